// IViewFactory: builds views from description nodes and reads their attributes back.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/vstguibase.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IViewFactory
{
public:
	virtual ~IViewFactory () = default;

	// A new view (one reference, the caller's) of the class named by the attribute "class",
	// with the attributes applied; null for a missing or unknown class.
	virtual CView* createView (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	// Applies the attributes through the creators of the class named by "class" (or, without a
	// known class, of the view's own type); the control tag is applied last. False when no
	// creator takes the view.
	virtual bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                                   const IUIDescription* description) const = 0;
	// Writes every attribute the view's creators know, as the view has it now, with "class".
	virtual bool getAttributesForView (CView* view, const IUIDescription* description,
	                                   UIAttributes& attributes) const = 0;
	// The class name the factory writes for the view; null when no creator takes it.
	virtual UTF8StringPtr getViewName (CView* view) const = 0;
};

} // VSTGUI
