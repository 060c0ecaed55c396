#include "standardcreators.h"
#include "viewcreator.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/lib/cxypad.h"
#include <algorithm>

namespace VSTGUI {

using namespace CreatorAttributes;

namespace {

const std::vector<std::string> kTextAlignments {"left", "center", "right"};

template <class T>
Attribute<T> textAlignment (const char* name, CHoriTxtAlign (T::*get) () const noexcept,
                            void (T::*set) (CHoriTxtAlign))
{
	return list<T> (
	    name, kTextAlignments, [get] (T& v) { return static_cast<int32> ((v.*get) ()); },
	    [set] (T& v, int32 i) { (v.*set) (static_cast<CHoriTxtAlign> (i)); });
}

// One colour of an option menu's popup.
Attribute<COptionMenu> popupColor (const char* name, CColor COptionMenu::PopupColors::*member)
{
	return color<COptionMenu> (
	    name, [member] (COptionMenu& v) { return v.getPopupColors ().*member; },
	    [member] (COptionMenu& v, const CColor& c) {
		    auto colors = v.getPopupColors ();
		    colors.*member = c;
		    v.setPopupColors (colors);
	    });
}

} // namespace

void addTextCreators (ViewCreatorList& creators)
{
	using D = CParamDisplay;
	creators.push_back (std::make_unique<ViewCreator<D>> (
	    "CParamDisplay", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) { return new D (rectFromAttributes (a)); },
	    std::vector<Attribute<D>> {
	        font<D> ("font", &D::getFont, &D::setFont),
	        color<D> ("font-color", &D::getFontColor, &D::setFontColor),
	        color<D> ("back-color", &D::getBackColor, &D::setBackColor),
	        color<D> ("frame-color", &D::getFrameColor, &D::setFrameColor),
	        color<D> ("shadow-color", &D::getShadowColor, &D::setShadowColor),
	        number<D> ("round-rect-radius", &D::getRoundRectRadius, &D::setRoundRectRadius),
	        number<D> ("frame-width", &D::getFrameWidth, &D::setFrameWidth),
	        point<D> ("text-inset", &D::getTextInset, &D::setTextInset),
	        boolean<D> ("font-antialias", &D::getAntialias, &D::setAntialias),
	        textAlignment<D> ("text-alignment", &D::getHoriAlign, &D::setHoriAlign),
	        integer<D> (
	            "value-precision", [] (D& v) { return static_cast<int32> (v.getPrecision ()); },
	            [] (D& v, int32 p) { v.setPrecision (static_cast<uint8> (std::clamp (p, 0, 255))); }),
	        styleBit<D> ("style-3D-in", k3DIn, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-3D-out", k3DOut, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-no-frame", kNoFrame, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-no-text", kNoTextStyle, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-no-draw", kNoDrawStyle, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-shadow-text", kShadowText, &D::getStyle, &D::setStyle),
	        styleBit<D> ("style-round-rect", kRoundRectStyle, &D::getStyle, &D::setStyle),
	    }));

	using L = CTextLabel;
	creators.push_back (std::make_unique<ViewCreator<L>> (
	    "CTextLabel", "CParamDisplay",
	    [] (const UIAttributes& a, const IUIDescription*) { return new L (rectFromAttributes (a)); },
	    std::vector<Attribute<L>> {
	        string<L> (
	            "title", [] (L& v) { return v.getText ().getString (); },
	            [] (L& v, const std::string& t) { v.setText (t); }),
	        list<L> (
	            "text-truncate-mode", {"none", "head", "tail"},
	            [] (L& v) { return static_cast<int32> (v.getTextTruncateMode ()); },
	            [] (L& v, int32 i) { v.setTextTruncateMode (static_cast<L::TextTruncateMode> (i)); }),
	    }));

	creators.push_back (std::make_unique<ViewCreator<CTextEdit>> (
	    "CTextEdit", "CTextLabel",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new CTextEdit (rectFromAttributes (a), nullptr, -1);
	    },
	    std::vector<Attribute<CTextEdit>> {}));

	using M = COptionMenu;
	creators.push_back (std::make_unique<ViewCreator<M>> (
	    "COptionMenu", "CParamDisplay",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new M (rectFromAttributes (a), nullptr, -1);
	    },
	    std::vector<Attribute<M>> {
	        styleBit<M> ("menu-check-style", M::kCheckStyle, &M::getStyle, &M::setStyle),
	        popupColor ("popup-background-color", &M::PopupColors::background),
	        popupColor ("popup-frame-color", &M::PopupColors::frame),
	        popupColor ("popup-separator-color", &M::PopupColors::separator),
	        popupColor ("popup-highlight-color", &M::PopupColors::highlight),
	        popupColor ("popup-text-color", &M::PopupColors::text),
	        popupColor ("popup-highlighted-text-color", &M::PopupColors::highlightedText),
	        popupColor ("popup-disabled-text-color", &M::PopupColors::disabledText),
	        popupColor ("popup-title-text-color", &M::PopupColors::titleText),
	    }));

	creators.push_back (std::make_unique<ViewCreator<CXYPad>> (
	    "CXYPad", "CParamDisplay",
	    [] (const UIAttributes& a, const IUIDescription*) { return new CXYPad (rectFromAttributes (a)); },
	    std::vector<Attribute<CXYPad>> {}));
}

} // VSTGUI
