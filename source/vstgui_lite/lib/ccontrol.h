// CControl: a view with a value that the user edits and that reports to its listener.
//
// The value lives in minimum..maximum, but `setValue` stores what it is given (a packed XY pad
// value or a menu index may lie outside a 0..1 range); `bounceValue` limits it when a control
// needs that. The normalized accessors map minimum..maximum onto 0..1 and clamp.
//
// The old value is the value of the last redraw: `isDirty` is true while value and old value
// differ (or the view's own dirty flag is set), `setDirty (false)` makes old value := value.
//
// A user edit is reported as `beginEdit`, `valueChanged`, `endEdit`. Brackets nest: the
// listener hears controlBeginEdit when the first one opens and controlEndEdit when the last one
// closes, and `isEditing` stays true in between.
//
// Thread contract: UI thread only.
#pragma once

#include "cview.h"
#include "icontrollistener.h"

namespace VSTGUI {

// Style bits of the controls. The orientation and anchor bits (sliders, meters) and the text
// display bits (CParamDisplay and its descendants) are read by different classes, so the two
// groups may share values.
enum CControlStyle : int32
{
	kHorizontal = 1 << 0,
	kVertical = 1 << 1,
	kLeft = 1 << 2,
	kRight = 1 << 3,
	kTop = 1 << 4,
	kBottom = 1 << 5,

	kShadowText = 1 << 2,
	k3DIn = 1 << 3,
	k3DOut = 1 << 4,
	kNoTextStyle = 1 << 11,
	kNoDrawStyle = 1 << 12,
	kNoFrame = 1 << 14,
	kRoundRectStyle = 1 << 15,
};

class CControl : public CView
{
public:
	// Fine adjustment while dragging or turning the wheel (shift).
	static constexpr int32 kZoomModifier = kShift;
	// A click with exactly this modifier restores the default value (control).
	static constexpr int32 kDefaultValueModifier = kControl;

	CControl (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	          CBitmap* background = nullptr);
	// Copies value, range, default, tag, listener and wheel step; the copy is not editing.
	CControl (const CControl& control);

	// --- value
	virtual void setValue (float value) { this->value = value; }
	virtual float getValue () const { return value; }
	// `normalized` clamped to 0..1, then mapped onto minimum..maximum.
	virtual void setValueNormalized (float normalized);
	// The value mapped from minimum..maximum onto 0..1 and clamped; 0 for an empty range.
	virtual float getValueNormalized () const;
	virtual void setMin (float minimum) { vmin = minimum; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float maximum) { vmax = maximum; }
	virtual float getMax () const { return vmax; }
	float getRange () const { return vmax - vmin; }
	virtual void setDefaultValue (float value) { defaultValue = value; }
	virtual float getDefaultValue () const { return defaultValue; }
	virtual void setOldValue (float value) { oldValue = value; }
	virtual float getOldValue () const { return oldValue; }
	// Limits the value to minimum..maximum.
	virtual void bounceValue ();

	// --- dirty state: also dirty while the value differs from the old value
	void setDirty (bool state = true) override;
	bool isDirty () const override;

	// --- listener and tag
	virtual void setListener (IControlListener* newListener) { listener = newListener; }
	IControlListener* getListener () const noexcept { return listener; }
	// The listener hears controlTagWillChange before and controlTagDidChange after the change,
	// also when the tag stays the same (setting a tag is how a listener binds a control).
	virtual void setTag (int32 newTag);
	int32 getTag () const noexcept { return tag; }

	// --- edit brackets and reports
	virtual void beginEdit ();
	// Closing a bracket that was never opened does nothing.
	virtual void endEdit ();
	bool isEditing () const noexcept { return editing > 0; }
	// Tells the listener that the user changed the value.
	virtual void valueChanged ();

	// A left click with exactly kDefaultValueModifier: true, and when the default differs from
	// the value, the default is set and reported in an edit bracket of its own. Otherwise false.
	virtual bool checkDefaultValue (CButtonState buttons);

	// Offered by the container before a press with a modifier key or the right button: the
	// listener's controlModifierClicked decides (non-zero consumes the click).
	bool handlesModifierClick (const CButtonState& buttons) override;

	// --- wheel: the normalized step of one wheel unit (0.1 unless changed)
	virtual void setWheelInc (float increment) { wheelInc = increment; }
	virtual float getWheelInc () const { return wheelInc; }

	CBaseObject* newCopy () const override { return new CControl (*this); }

protected:
	// One wheel turn of `distance` units: the normalized value moves by distance x wheel step,
	// a tenth of that with kZoomModifier held. A change is redrawn and reported in an edit
	// bracket. True (handled) always; controls that turn with the wheel call it from onWheel.
	bool applyWheelStep (float distance, const CButtonState& buttons);
	// The arrow keys as one wheel unit each: up and right increase, down and left decrease the
	// value (a tenth of the step with shift). 1 for an arrow key, -1 for any other key.
	int32 applyArrowKey (const VstKeyCode& keyCode);
	// Reports and redraws when the value differs from `before` (a drag's move or cancel).
	void reportChange (float before);
	// Return, Enter or Space without modifiers: the keys that work a button.
	static bool isPressKey (const VstKeyCode& keyCode);

	float value {0.f};
	float vmin {0.f};
	float vmax {1.f};
	float defaultValue {0.5f};
	float oldValue {1.f};
	float wheelInc {0.1f};

private:
	IControlListener* listener {nullptr};
	int32 tag {-1};
	int32 editing {0};
};

// A control drawn from a film strip: a bitmap of several frames stacked vertically.
class IMultiBitmapControl
{
public:
	virtual ~IMultiBitmapControl () = default;

	virtual void setHeightOfOneImage (const CCoord& height) { heightOfOneImage = height; }
	virtual CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	virtual void setNumberOfSubPixmaps (int32 count) { subPixmaps = count; }
	virtual int32 getNumSubPixmaps () const { return subPixmaps; }
	// The frame height from the control's background bitmap: its height divided by the frame
	// count when one is set; otherwise the view's height, and the count is derived from it.
	void autoComputeHeightOfOneImage ();

protected:
	CCoord heightOfOneImage {0.};
	int32 subPixmaps {0};
};

} // VSTGUI
