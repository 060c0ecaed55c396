// The framework's custom views, in namespace VSTGUI: views a plug-in core feeds through
// lock-free queues (ICustomView, declared with the kernel's framework interfaces) and the knob
// link sub-controller.
#pragma once

// WaveView: a scrolling display of pushed magnitudes.
#include "waveview.h"

// CustomKnobView: a film-strip knob that takes CustomViewMessage records.
#include "customknobview.h"
#include "customviewmessage.h"

// KnobLinkController: turns a group of knobs together.
#include "knoblinkcontroller.h"
