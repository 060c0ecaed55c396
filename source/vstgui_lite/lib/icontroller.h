// IController: the controller a UI description asks while it builds views. A controller can be
// attached to a view (kCViewControllerAttribute); it then dies with that view: forgotten when
// it is a CBaseObject, deleted otherwise.
//
// Thread contract: UI thread only.
#pragma once

#include "icontrollistener.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IController : public IControlListener
{
public:
	// The tag for a control-tag name; by default the tag the description registered.
	virtual int32 getTagForName (UTF8StringPtr, int32 registeredTag) const { return registeredTag; }
	// The listener for controls with that tag name; by default this controller.
	virtual IControlListener* getControlListener (UTF8StringPtr) { return this; }
	// A view for a description node; null lets the description build it from its class.
	virtual CView* createView (const UIAttributes&, const IUIDescription*) { return nullptr; }
	// Called for every view built, after its attributes; answers the view to use.
	virtual CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) { return view; }
	// A controller for the subtree of a container; null for none.
	virtual IController* createSubController (UTF8StringPtr, const IUIDescription*) { return nullptr; }
};

// The controller attached to `view`, or with `deep` the nearest one of its ancestors.
IController* getViewController (const CView* view, bool deep = false);

} // VSTGUI
