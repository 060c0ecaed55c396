/*
 * Converts between channel-format codes and channel counts, and keeps 32-bit values in an
 * attribute's raw bytes. The two conversions must agree: a count turned into its default format
 * converts back to the same count.
 */
#include "pluginstructures.h"

#include <cstring>

uint32_t PluginDescriptor::getChannelCountForChannelIOConfig(uint32_t format)
{
    // Indexed by format code, so the order must follow channelFormat; the 0 at code 21 keeps code
    // 22 at 12 channels.
    static constexpr uint32_t kChannelCounts[] = {
        0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8, 8,   // codes 0 to 14
        9, 9, 10, 10, 11, 12, 0, 12, 13, 13, 14, 24     // codes 15 to 26
    };
    constexpr uint32_t kCodeCount = sizeof(kChannelCounts) / sizeof(kChannelCounts[0]);
    return format < kCodeCount ? kChannelCounts[format] : 0;
}

uint32_t PluginDescriptor::getDefaultChannelIOConfigForChannelCount(uint32_t channelCount)
{
    // Formats sharing a count collapse to one: kChannelFormatLCRLfe has 4 channels, and 4 gives
    // kChannelFormatQuad.
    switch (channelCount)
    {
        case 1: return kChannelFormatMono;
        case 2: return kChannelFormatStereo;
        case 3: return kChannelFormatLCR;
        case 4: return kChannelFormatQuad;
        case 5: return kChannelFormat50;
        case 6: return kChannelFormat51;
        case 7: return kChannelFormat61Music;
        case 8: return kChannelFormat71Music;
        case 9: return kChannelFormat9chA;
        case 10: return kChannelFormat10chA;
        case 11: return kChannelFormat11ch;
        case 12: return kChannelFormat12chB;
        case 13: return kChannelFormat13chB;
        case 14: return kChannelFormat14ch;
        case 24: return kChannelFormat24ch;
        default: return kChannelFormatNone;
    }
}

void AuxParameterAttribute::reset(uint32_t id)
{
    std::memset(attributeValue, 0, sizeof(attributeValue));
    attributeID = id;
}

void AuxParameterAttribute::setUintAttribute(uint32_t value)
{
    // Copied in native byte order; the last four bytes keep their earlier contents.
    std::memcpy(attributeValue, &value, sizeof(value));
}

uint32_t AuxParameterAttribute::getUintAttribute() const
{
    uint32_t value = 0;
    // Copying avoids reading a byte array through a uint32_t pointer, which could break alignment
    // and aliasing rules.
    std::memcpy(&value, attributeValue, sizeof(value));
    return value;
}
