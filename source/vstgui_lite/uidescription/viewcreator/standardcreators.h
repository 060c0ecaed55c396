// The creators of the toolkit's own view classes, by family.
//
// Thread contract: UI thread only.
#pragma once

#include "../iviewcreator.h"
#include "vstgui_lite/lib/crect.h"
#include <memory>
#include <vector>

namespace VSTGUI {

using ViewCreatorList = std::vector<std::unique_ptr<IViewCreator>>;

// CView, CViewContainer, CControl.
void addViewCreators (ViewCreatorList& list);
// CParamDisplay, CTextLabel, CTextEdit, COptionMenu, CXYPad.
void addTextCreators (ViewCreatorList& list);
// CKickButton, COnOffButton, CTextButton.
void addButtonCreators (ViewCreatorList& list);
// CKnob, CAnimKnob.
void addKnobCreators (ViewCreatorList& list);
// CSlider (either orientation), CVerticalSlider, CHorizontalSlider, CVuMeter.
void addSliderAndMeterCreators (ViewCreatorList& list);

// The rectangle of a node from "origin" and "size" (each (0, 0) when missing or unreadable),
// for constructors that need the size.
CRect rectFromAttributes (const UIAttributes& attributes);

} // VSTGUI
