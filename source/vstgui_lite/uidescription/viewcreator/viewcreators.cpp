#include "standardcreators.h"
#include "viewcreator.h"
#include "vstgui_lite/lib/ccontrol.h"
#include "vstgui_lite/lib/ckickbutton.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/cparamdisplay.h"
#include "vstgui_lite/lib/cslider.h"
#include "vstgui_lite/lib/cviewcontainer.h"

namespace VSTGUI {

using namespace CreatorAttributes;

CRect rectFromAttributes (const UIAttributes& attributes)
{
	CPoint origin;
	CPoint size;
	attributes.getPointAttribute ("origin", origin);
	attributes.getPointAttribute ("size", size);
	return CRect (origin, size);
}

namespace {

struct AutosizeWord
{
	const char* word;
	int32 flag;
};
constexpr AutosizeWord kAutosizeWords[] = {
    {"left", kAutosizeLeft}, {"top", kAutosizeTop},  {"right", kAutosizeRight},
    {"bottom", kAutosizeBottom}, {"row", kAutosizeRow}, {"column", kAutosizeColumn},
};

Attribute<CView> autosizeAttribute ()
{
	return {"autosize", IViewCreator::kStringType,
	        [] (CView& view, const std::string& text, const IUIDescription*) {
		        int32 flags = kAutosizeNone;
		        for (const auto& w : kAutosizeWords)
			        if (text.find (w.word) != std::string::npos)
				        flags |= w.flag;
		        view.setAutosizeFlags (flags);
		        return true;
	        },
	        [] (CView& view, std::string& text, const IUIDescription*) {
		        text.clear ();
		        for (const auto& w : kAutosizeWords)
			        if (view.getAutosizeFlags () & w.flag)
				        text += (text.empty () ? "" : " ") + std::string (w.word);
		        return true;
	        }};
}

// The background offset lives in a different member in each control family.
CPoint backgroundOffset (CControl& control)
{
	if (auto c = dynamic_cast<CKickButton*> (&control))
		return c->getOffset ();
	if (auto c = dynamic_cast<CKnobBase*> (&control))
		return c->getBackgroundOffset ();
	if (auto c = dynamic_cast<CSlider*> (&control))
		return c->getOffset ();
	if (auto c = dynamic_cast<CParamDisplay*> (&control))
		return c->getBackOffset ();
	return {};
}

void setBackgroundOffset (CControl& control, const CPoint& offset)
{
	if (auto c = dynamic_cast<CKickButton*> (&control))
		c->setOffset (offset);
	else if (auto c = dynamic_cast<CKnobBase*> (&control))
		c->setBackgroundOffset (offset);
	else if (auto c = dynamic_cast<CSlider*> (&control))
		c->setOffset (offset);
	else if (auto c = dynamic_cast<CParamDisplay*> (&control))
		c->setBackOffset (offset);
}

} // namespace

void addViewCreators (ViewCreatorList& creators)
{
	creators.push_back (std::make_unique<ViewCreator<CView>> (
	    "CView", "",
	    [] (const UIAttributes& a, const IUIDescription*) { return new CView (rectFromAttributes (a)); },
	    std::vector<Attribute<CView>> {
	        point<CView> (
	            "origin", [] (CView& v) { return v.getViewSize ().getTopLeft (); },
	            [] (CView& v, const CPoint& p) {
		            CRect r = v.getViewSize ();
		            v.setViewSize (r.moveTo (p));
	            }),
	        point<CView> (
	            "size", [] (CView& v) { return v.getViewSize ().getSize (); },
	            [] (CView& v, const CPoint& p) {
		            CRect r = v.getViewSize ();
		            v.setViewSize (r.setSize (p));
	            }),
	        boolean<CView> ("transparent", &CView::getTransparency, &CView::setTransparency),
	        boolean<CView> ("mouse-enabled", &CView::getMouseEnabled, &CView::setMouseEnabled),
	        boolean<CView> ("wants-focus", &CView::wantsFocus, &CView::setWantsFocus),
	        bitmap<CView> ("bitmap", &CView::getBackground, &CView::setBackground),
	        bitmap<CView> ("disabled-bitmap", &CView::getDisabledBackground, &CView::setDisabledBackground),
	        autosizeAttribute (),
	        string<CView> (
	            "tooltip", [] (CView& v) { return v.getTooltipText ().getString (); },
	            [] (CView& v, const std::string& t) { v.setTooltipText (t.c_str ()); }),
	        number<CView> ("opacity", &CView::getAlphaValue, &CView::setAlphaValue),
	    }));

	creators.push_back (std::make_unique<ViewCreator<CViewContainer>> (
	    "CViewContainer", "CView",
	    [] (const UIAttributes& a, const IUIDescription*) { return new CViewContainer (rectFromAttributes (a)); },
	    std::vector<Attribute<CViewContainer>> {
	        color<CViewContainer> ("background-color", &CViewContainer::getBackgroundColor,
	                               &CViewContainer::setBackgroundColor),
	        list<CViewContainer> (
	            "background-color-draw-style", {"stroked", "filled", "filled and stroked"},
	            [] (CViewContainer& v) { return static_cast<int32> (v.getBackgroundColorDrawStyle ()); },
	            [] (CViewContainer& v, int32 i) { v.setBackgroundColorDrawStyle (static_cast<CDrawStyle> (i)); }),
	    }));

	// The control tag is applied by the factory, after every creator.
	creators.push_back (std::make_unique<ViewCreator<CControl>> (
	    "CControl", "CView",
	    [] (const UIAttributes& a, const IUIDescription*) { return new CControl (rectFromAttributes (a)); },
	    std::vector<Attribute<CControl>> {
	        {"control-tag", IViewCreator::kTagType,
	         [] (CControl&, const std::string&, const IUIDescription*) { return true; },
	         [] (CControl& c, std::string& t, const IUIDescription* d) {
		         auto name = d ? d->lookupControlTagName (c.getTag ()) : nullptr;
		         if (!name)
			         return false;
		         t = name;
		         return true;
	         }},
	        number<CControl> ("min-value", &CControl::getMin, &CControl::setMin),
	        number<CControl> ("max-value", &CControl::getMax, &CControl::setMax),
	        number<CControl> ("default-value", &CControl::getDefaultValue, &CControl::setDefaultValue),
	        number<CControl> ("wheel-inc-value", &CControl::getWheelInc, &CControl::setWheelInc),
	        point<CControl> ("background-offset", backgroundOffset, setBackgroundOffset),
	    }));
}

} // VSTGUI
