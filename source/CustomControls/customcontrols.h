// The framework's controls, in namespace VSTGUI: each derives from one toolkit control,
// replaces its mouse handling (some also their drawing) and reports user edits to its listener
// between beginEdit and endEdit. One header per class family.
//
// Thread contract: UI thread only (every control and its listener calls).
#pragma once

// Buttons: the mouse modes they report in; CKickButtonEx, TextButtonEx.
#include "mousemode.h"
#include "kickbuttonex.h"
#include "textbuttonex.h"

// Knob: CAnimKnobEx (film-strip and switch knob).
#include "animknobex.h"

// Sliders: CVerticalSliderEx, CHorizontalSliderEx.
#include "sliderex.h"

// Meters: CMeterDetector, CVuMeterEx.
#include "vumeterex.h"

// XY pad: CXYPadEx.
#include "xypadex.h"
