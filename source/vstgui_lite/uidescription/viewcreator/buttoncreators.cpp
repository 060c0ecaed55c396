#include "standardcreators.h"
#include "viewcreator.h"
#include "vstgui_lite/lib/ckickbutton.h"
#include "vstgui_lite/lib/conoffbutton.h"
#include "vstgui_lite/lib/ctextbutton.h"

namespace VSTGUI {

using namespace CreatorAttributes;

namespace {

// Film-strip frames of a multi-bitmap control.
template <class T>
void addFrameAttributes (std::vector<Attribute<T>>& attributes)
{
	attributes.push_back (number<T> (
	    "height-of-one-image", [] (T& v) { return v.getHeightOfOneImage (); },
	    [] (T& v, double h) { v.setHeightOfOneImage (h); }));
	attributes.push_back (integer<T> (
	    "sub-pixmaps", [] (T& v) { return v.getNumSubPixmaps (); },
	    [] (T& v, int32 n) { v.setNumberOfSubPixmaps (n); }));
}

template <class T>
std::vector<Attribute<T>> frameAttributes ()
{
	std::vector<Attribute<T>> attributes;
	addFrameAttributes<T> (attributes);
	return attributes;
}

} // namespace

void addButtonCreators (ViewCreatorList& creators)
{
	creators.push_back (std::make_unique<ViewCreator<CKickButton>> (
	    "CKickButton", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new CKickButton (rectFromAttributes (a), nullptr, -1, nullptr);
	    },
	    frameAttributes<CKickButton> ()));

	creators.push_back (std::make_unique<ViewCreator<COnOffButton>> (
	    "COnOffButton", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) { return new COnOffButton (rectFromAttributes (a)); },
	    frameAttributes<COnOffButton> ()));

	using B = CTextButton;
	creators.push_back (std::make_unique<ViewCreator<B>> (
	    "CTextButton", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) { return new B (rectFromAttributes (a)); },
	    std::vector<Attribute<B>> {
	        string<B> (
	            "title", [] (B& v) { return v.getTitle ().getString (); },
	            [] (B& v, const std::string& t) { v.setTitle (t.c_str ()); }),
	        font<B> ("font", &B::getFont, &B::setFont),
	        color<B> ("text-color", &B::getTextColor, &B::setTextColor),
	        color<B> ("text-color-highlighted", &B::getTextColorHighlighted, &B::setTextColorHighlighted),
	        gradient<B> ("gradient", &B::getGradient, &B::setGradient),
	        gradient<B> ("gradient-highlighted", &B::getGradientHighlighted, &B::setGradientHighlighted),
	        color<B> ("frame-color", &B::getFrameColor, &B::setFrameColor),
	        color<B> ("frame-color-highlighted", &B::getFrameColorHighlighted, &B::setFrameColorHighlighted),
	        number<B> ("round-radius", &B::getRoundRadius, &B::setRoundRadius),
	        number<B> ("frame-width", &B::getFrameWidth, &B::setFrameWidth),
	        number<B> ("icon-text-margin", &B::getTextMargin, &B::setTextMargin),
	        list<B> (
	            "text-alignment", {"left", "center", "right"},
	            [] (B& v) { return static_cast<int32> (v.getTextAlignment ()); },
	            [] (B& v, int32 i) { v.setTextAlignment (static_cast<CHoriTxtAlign> (i)); }),
	        boolean<B> (
	            "kick-style", [] (B& v) { return v.getStyle () == B::kKickStyle; },
	            [] (B& v, bool kick) { v.setStyle (kick ? B::kKickStyle : B::kOnOffStyle); }),
	        bitmap<B> ("icon", &B::getIcon, &B::setIcon),
	        bitmap<B> ("icon-highlighted", &B::getIconHighlighted, &B::setIconHighlighted),
	        list<B> (
	            "icon-position", {"left", "center above text", "center below text", "right"},
	            [] (B& v) { return static_cast<int32> (v.getIconPosition ()); },
	            [] (B& v, int32 i) { v.setIconPosition (static_cast<CDrawMethods::IconPosition> (i)); }),
	    }));
}

} // VSTGUI
