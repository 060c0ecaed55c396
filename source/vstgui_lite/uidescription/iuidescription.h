// IUIDescription: what controllers and view creators ask of a UI description while views are
// built: resources by name, control tags, the listener for a tag, and the reverse lookups the
// creators use to write a view's attributes back as names.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/ccolor.h"
#include "vstgui_lite/lib/cfont.h"

namespace VSTGUI {

class CBitmap;
class CGradient;
class IController;
class IControlListener;
class IViewFactory;

class IUIDescription
{
public:
	// The attribute naming a view for the controller's own factory.
	static constexpr const char* kCustomViewName = "custom-view-name";

	virtual ~IUIDescription () = default;

	// Resources of the description; null (false for colours) for a name it does not define.
	// The objects belong to the description and live as long as it does.
	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	virtual CFontRef getFont (UTF8StringPtr name) const = 0;
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	virtual CGradient* getGradient (UTF8StringPtr name) const = 0;

	// The tag of a control-tag name as the controller in force sees it (its getTagForName
	// with the description's tag); -1 for a name the description does not define.
	virtual int32 getTagForName (UTF8StringPtr name) const = 0;
	// The listener for controls of that tag name: the controller in force decides; null
	// without a controller.
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	// The controller in force (the innermost sub-controller while one is building).
	virtual IController* getController () const = 0;
	virtual IViewFactory* getViewFactory () const = 0;

	// Names for values, for writing attributes back; null when the description has none.
	virtual UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const = 0;
	virtual UTF8StringPtr lookupFontName (const CFontRef font) const = 0;
	virtual UTF8StringPtr lookupColorName (const CColor& color) const = 0;
	virtual UTF8StringPtr lookupGradientName (const CGradient* gradient) const = 0;
	virtual UTF8StringPtr lookupControlTagName (int32 tag) const = 0;
};

} // VSTGUI
