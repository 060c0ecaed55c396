// The table between channel-format codes and VST 3 speaker arrangements.
#include "channelformats.h"

#include "pluginstructures.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Morvel;

// One row ties a format code to its speaker bits, channel count and display name. The code also
// serves as an index into speakerArrangements.
struct Entry
{
    uint32_t code;
    SpeakerArrangement arrangement;
    int32_t channels;
    const char* name;
};

// An arrangement has one bit per speaker, so the channel count is the number of set bits: 0x3F has
// six. Going from 0x7 to 0xF adds the LFE bit and a fourth channel. The proximity row combines
// 0x3F with two bits so high that it needs a 64-bit literal.
const Entry kTable[] = {
    {kChannelFormatNone, 0x0, 0, ""},
    {kChannelFormatMono, 0x80000, 1, "Mono"},
    {kChannelFormatStereo, 0x3, 2, "Stereo"},
    {kChannelFormatLCR, 0x7, 3, "LRC"},
    {kChannelFormatLCRLfe, 0xF, 4, "LRC+LFE"},
    {kChannelFormatQuad, 0x33, 4, "Quadro"},
    {kChannelFormat50, 0x37, 5, "5.0"},
    {kChannelFormat51, 0x3F, 6, "5.1"},
    {kChannelFormat60Music, 0x633, 6, "6.0 Music"},
    {kChannelFormat61Music, 0x63B, 7, "6.1 Music"},
    {kChannelFormat70Cine, 0xF7, 7, "7.0 Cine (SDDS)"},
    {kChannelFormat70Music, 0x637, 7, "7.0 Music (Dolby)"},
    {kChannelFormat71Cine, 0xFF, 8, "7.1 Cine (SDDS)"},
    {kChannelFormat71Music, 0x63F, 8, "7.1 Music (Dolby)"},
    {kChannelFormat71Proximity, 0x18000003FULL, 8, "7.1 Proximity"},
};

TEST (ChannelFormats, HoldFifteenArrangementsByCode)
{
    EXPECT_EQ(getNumSupportedChannelFormats(), 15u);
    for (const Entry& entry : kTable)
    {
        SCOPED_TRACE(entry.code);
        // The raw table and the accessor have to agree, so the same code is looked up both ways.
        EXPECT_EQ(speakerArrangements[entry.code], entry.arrangement);
        EXPECT_EQ(getSupportedSpeakerArrangement(entry.code), entry.arrangement);
        EXPECT_EQ(SpeakerArr::getChannelCount(entry.arrangement), entry.channels);
        EXPECT_STREQ(getSpeakerArrangementName(entry.arrangement), entry.name);
        // The descriptor counts channels from the code rather than from the arrangement, and both
        // counts must match.
        EXPECT_EQ(PluginDescriptor::getChannelCountForChannelIOConfig(entry.code), static_cast<uint32_t>(entry.channels));
    }
}

TEST (ChannelFormats, MapArrangementsBackToTheirCodes)
{
    // The way back is unambiguous because no two rows share an arrangement.
    for (const Entry& entry : kTable)
        EXPECT_EQ(getChannelFormatForSpkrArrangement(entry.arrangement), entry.code);
    EXPECT_EQ(getChannelFormatForSpkrArrangement(0x80000), static_cast<uint32_t>(kChannelFormatMono));
    // Both bits of 0x30 are part of quad, 0x33, so the search must match whole arrangements and
    // not accept a subset.
    EXPECT_EQ(getChannelFormatForSpkrArrangement(0x30), static_cast<uint32_t>(kChannelFormatNone)) << "a surround pair";
    EXPECT_EQ(getChannelFormatForSpkrArrangement(SpeakerArr::k222), static_cast<uint32_t>(kChannelFormatNone));
    // With all bits set, each row's bits are contained in the value, yet none equals it.
    EXPECT_EQ(getChannelFormatForSpkrArrangement(~SpeakerArrangement(0)), static_cast<uint32_t>(kChannelFormatNone));
}

TEST (ChannelFormats, NameOtherArrangementsAsTheSdkDoes)
{
    EXPECT_STREQ(getSpeakerArrangementName(SpeakerArr::k222), SpeakerArr::getSpeakerArrangementString(SpeakerArr::k222, false));
    // 0x30 has no format code but still has a name, so a missing row must not lead to an empty
    // text.
    EXPECT_STREQ(getSpeakerArrangementName(0x30), SpeakerArr::getSpeakerArrangementString(0x30, false));
}

TEST (ChannelFormats, AnswerTheEmptyArrangementForCodesWithoutOne)
{
    // The largest value can't be an index, so the accessor has to answer it without reading the
    // table.
    for (const uint32_t code : {15u, 20u, 26u, 27u, 0xFFFFFFFFu})
        EXPECT_EQ(getSupportedSpeakerArrangement(code), SpeakerArr::kEmpty) << code;
}

} // namespace
