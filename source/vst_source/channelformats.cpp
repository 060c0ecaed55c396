/*
 * Translates channel-format codes to speaker arrangements, back again, and to display names. Two
 * parallel tables, both indexed by code, hold all the data, and the lookups fall back to the
 * kChannelFormatNone entry or to the SDK's own naming for values outside them.
 */
#include "channelformats.h"

#include "pluginstructures.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

// The position of an entry is its code, so entries must not be reordered, and kArrangementNames
// has to follow the same order. The extern declaration in the header gives this const array
// external linkage.
const SpeakerArrangement speakerArrangements[15] = {
    SpeakerArr::kEmpty,       // kChannelFormatNone
    SpeakerArr::kMono,        // kChannelFormatMono
    SpeakerArr::kStereo,      // kChannelFormatStereo
    SpeakerArr::k30Cine,      // kChannelFormatLCR
    SpeakerArr::k31Cine,      // kChannelFormatLCRLfe
    SpeakerArr::k40Music,     // kChannelFormatQuad
    SpeakerArr::k50,          // kChannelFormat50
    SpeakerArr::k51,          // kChannelFormat51
    SpeakerArr::k60Music,     // kChannelFormat60Music
    SpeakerArr::k61Music,     // kChannelFormat61Music
    SpeakerArr::k70Cine,      // kChannelFormat70Cine
    SpeakerArr::k70Music,     // kChannelFormat70Music
    SpeakerArr::k71Cine,      // kChannelFormat71Cine
    SpeakerArr::k71Music,     // kChannelFormat71Music
    SpeakerArr::k71Proximity, // kChannelFormat71Proximity
};

namespace {

const char* const kArrangementNames[15] = {
    "",       "Mono",      "Stereo",    "LRC",             "LRC+LFE",           "Quadro",          "5.0",
    "5.1",    "6.0 Music", "6.1 Music", "7.0 Cine (SDDS)", "7.0 Music (Dolby)", "7.1 Cine (SDDS)", "7.1 Music (Dolby)",
    "7.1 Proximity",
};

} // namespace

// Ties the last code to the last index of the 15-entry tables. The order of the entries before it
// is not checked here.
static_assert(kChannelFormat71Proximity == 14, "one table entry per code with an arrangement");

uint32_t getNumSupportedChannelFormats()
{
    return sizeof(speakerArrangements) / sizeof(speakerArrangements[0]);
}

SpeakerArrangement getSupportedSpeakerArrangement(uint32_t channelFormat)
{
    // The code is unsigned, so one comparison covers all bad values; code 20, for example, gives
    // the empty arrangement.
    if (channelFormat >= getNumSupportedChannelFormats())
        return speakerArrangements[kChannelFormatNone];
    return speakerArrangements[channelFormat];
}

const char* getSpeakerArrangementName(SpeakerArrangement arrangement)
{
    // Handled first because the reverse lookup answers kChannelFormatNone both for the empty
    // arrangement and for an unknown one; only the unknown one should go on to the SDK. For k51
    // the lookup gives 7, and entry 7 is "5.1".
    if (arrangement == SpeakerArr::kEmpty)
        return kArrangementNames[kChannelFormatNone];
    const uint32_t code = getChannelFormatForSpkrArrangement(arrangement);
    if (code != kChannelFormatNone)
        return kArrangementNames[code];
    return SpeakerArr::getSpeakerArrangementString(arrangement, false);
}

uint32_t getChannelFormatForSpkrArrangement(SpeakerArrangement arrangement)
{
    // Starts at mono, since kChannelFormatNone is already the answer when nothing matches. The
    // whole arrangement is compared, not the channel count: k70Cine gives 10 and k70Music gives
    // 11, though both have seven channels.
    for (uint32_t code = kChannelFormatMono; code < getNumSupportedChannelFormats(); ++code)
    {
        if (speakerArrangements[code] == arrangement)
            return code;
    }
    return kChannelFormatNone;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
