// CVerticalSliderEx and CHorizontalSliderEx: the editor's sliders. They behave identically and
// differ only in their library base (which fixes the orientation bit of the style).
//
// The handle follows the pointer by the library's slider mode (CSlider::getMode):
// - kTouchMode: a press beside the handle is refused (kMouseEventNotHandled, no edit);
// - kRelativeTouchMode: a press anywhere grips the handle where it stands;
// - kFreeClickMode: the handle's centre jumps to the pointer.
// The handle travels over the view less the handle and twice the handle offset; kRight and
// kBottom put the minimum at the end of the axis. While CControl::kZoomModifier is held the
// value moves by the pointer's travel divided by the zoom factor, from where the modifier went
// down; held at the press, the press moves nothing. A left press with exactly
// CControl::kDefaultValueModifier restores the default value (the library's checkDefaultValue,
// the knob's rule), except in relative-touch mode beside the handle. A cancelled drag returns to the value of the press, reporting it when it
// differs. A slider whose handle fills its whole track does not move.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cslider.h"

namespace VSTGUI {

// The press and drag handling of both framework sliders, on the library slider of each.
template <class LibrarySlider>
class SliderEx : public LibrarySlider
{
public:
	using LibrarySlider::LibrarySlider;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;

private:
	// Pointer offset from the value position, taken at the press.
	double delta {0.};
	// Normalized value the fine adjustment starts from; not a number until taken.
	float oldValue {0.f};
	// Button and modifier state when the old value was last taken; 0 when no drag runs.
	CButtonState oldButton {0};
	// The value at the press, restored by a cancelled drag.
	float pressValue {0.f};
};

extern template class SliderEx<CVerticalSlider>;
extern template class SliderEx<CHorizontalSlider>;

class CVerticalSliderEx : public SliderEx<CVerticalSlider>
{
public:
	CVerticalSliderEx (const CRect& size, IControlListener* listener, int32 tag, int32 iMinPos,
	                   int32 iMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
	                   int32 style);
	CVerticalSliderEx (const CVerticalSliderEx& slider) = default;

	CBaseObject* newCopy () const override { return new CVerticalSliderEx (*this); }
};

class CHorizontalSliderEx : public SliderEx<CHorizontalSlider>
{
public:
	CHorizontalSliderEx (const CRect& size, IControlListener* listener, int32 tag, int32 iMinPos,
	                     int32 iMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
	                     int32 style);
	CHorizontalSliderEx (const CHorizontalSliderEx& slider) = default;

	CBaseObject* newCopy () const override { return new CHorizontalSliderEx (*this); }
};

} // VSTGUI
