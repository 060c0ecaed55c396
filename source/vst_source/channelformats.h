// The mapping between the kernel's channel-format codes and VST 3 speaker arrangements, for the
// fifteen codes that have an arrangement (kChannelFormatNone 0 to kChannelFormat71Proximity 14).
// Codes 15 to 26 describe layouts by channel count only and have no arrangement here.
//
// Thread contract: pure lookups on a constant table; safe on any thread, allocation-free.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace Steinberg {
namespace Vst {
namespace Morvel {

// Indexed by channel-format code.
extern const SpeakerArrangement speakerArrangements[15];

// 15: the number of codes with an arrangement.
uint32_t getNumSupportedChannelFormats();

// The arrangement of a code; the empty arrangement (0) for codes without one.
SpeakerArrangement getSupportedSpeakerArrangement(uint32_t channelFormat);

// The arrangement's name without speaker names ("Stereo", "5.1", "7.1 Cine (SDDS)", ...): the
// table's own names for its arrangements, so bus names stay the same whatever SDK version names
// them; the SDK's name for any other arrangement.
const char* getSpeakerArrangementName(SpeakerArrangement arrangement);

// The code whose arrangement this is; kChannelFormatNone for the empty arrangement and for every
// arrangement outside the table.
uint32_t getChannelFormatForSpkrArrangement(SpeakerArrangement arrangement);

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
