// IControlListener: what a control tells its listener (the GUI controller, a sub-controller).
//
// Thread contract: UI thread only; controls call their listener while handling events.
#pragma once

#include "cbuttonstate.h"

namespace VSTGUI {

class CControl;

class IControlListener
{
public:
	virtual ~IControlListener () = default;

	// The user changed the control's value.
	virtual void valueChanged (CControl* control) = 0;
	// A click with a modifier key or the right button; answering non-zero consumes it.
	virtual int32 controlModifierClicked (CControl*, CButtonState) { return 0; }
	virtual void controlBeginEdit (CControl*) {}
	virtual void controlEndEdit (CControl*) {}
	// Before and after the control's tag changes (also when it is set to the same value).
	virtual void controlTagWillChange (CControl*) {}
	virtual void controlTagDidChange (CControl*) {}
};

} // VSTGUI
