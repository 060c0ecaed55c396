// Constants shared by the kernel, the plug-in adapter and the editor: reserved control tags,
// the GUI scale steps, button mouse modes and meter detector modes.
// Plain constants only, so that GUI code can include this header without pulling in the kernel.
#pragma once

#include <cstdint>

// Control tags are the control IDs of parameters (the same number is the host's parameter ID
// and the tag of the GUI controls bound to it). Tags from kFirstReservedTag up to and including
// kLastReservedTag (that is, below 132000) are reserved for the framework.
constexpr uint32_t kFirstReservedTag = 0x20000;    // 131072
constexpr uint32_t kBypassTag = 0x20000;           // the host-side "Bypass" parameter
constexpr uint32_t kXYPadTag = 0x20001;            // an XY pad bound by its own x and y tags
constexpr uint32_t kWritePresetFileTag = 0x20004;  // the editor's "Preset" switch
constexpr uint32_t kScaleGUITag = 0x20005;         // the core's "Scale GUI" parameter
constexpr uint32_t kLastReservedTag = 0x2039F;     // 131999

// The program list "Presets" and the "Factory Presets" parameter: the characters 'prst'.
// Outside the reserved range.
constexpr uint32_t kPresetListTag = 0x70727374;

// Steps of the "Scale GUI" parameter (its list index).
enum scaleGUIIndex : uint32_t
{
    kScaleGUITiny = 0,
    kScaleGUISmall = 1,
    kScaleGUIMedium = 2,
    kScaleGUINormal = 3,
    kScaleGUILarge = 4,
    kScaleGUIGiant = 5
};

// When a button reports a click.
enum buttonMouseMode : uint32_t
{
    kMouseModeDownUp = 0,  // on press and on release
    kMouseModeUp = 1,      // on release only
    kMouseModeDown = 2     // on press only
};

// Envelope detector of a meter parameter; the kernel only stores it, the meters interpret it.
enum meterDetectorMode : uint32_t
{
    kDetectModePeak = 0,
    kDetectModeMeanSquare = 1,
    kDetectModeRMS = 2
};
