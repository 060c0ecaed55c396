#include "standardcreators.h"
#include "viewcreator.h"
#include "vstgui_lite/lib/cslider.h"
#include "vstgui_lite/lib/cvumeter.h"

namespace VSTGUI {

using namespace CreatorAttributes;

namespace {

// The usual anchor puts the minimum at the bottom of a vertical and the left of a horizontal
// slider; "reverse-orientation" puts it at the other end.
bool isReversed (const CSlider& s) { return (s.getStyle () & (s.isHorizontal () ? kRight : kTop)) != 0; }

void setGeometry (CSlider& s, bool vertical, bool reversed)
{
	const int32 keep = s.getStyle () & ~(kHorizontal | kVertical | kLeft | kRight | kTop | kBottom);
	const int32 anchor = vertical ? (reversed ? kTop : kBottom) : (reversed ? kRight : kLeft);
	s.setStyle (keep | (vertical ? kVertical : kHorizontal) | anchor);
}

const std::vector<std::string> kOrientations {"horizontal", "vertical"};

bool isVerticalNode (const UIAttributes& a)
{
	auto orientation = a.getAttributeValue ("orientation");
	return orientation && *orientation == "vertical";
}

CView* makeSlider (const CRect& r, bool vertical)
{
	if (vertical)
		return new CVerticalSlider (r, nullptr, -1, 0, 0, nullptr, nullptr);
	return new CHorizontalSlider (r, nullptr, -1, 0, 0, nullptr, nullptr);
}

} // namespace

void addSliderAndMeterCreators (ViewCreatorList& creators)
{
	using S = CSlider;
	const std::pair<const char*, int32> drawBits[] = {
	    {"draw-frame", S::kDrawFrame},
	    {"draw-back", S::kDrawBack},
	    {"draw-value", S::kDrawValue},
	    {"draw-value-from-center", S::kDrawValueFromCenter},
	};
	std::vector<Attribute<S>> slider {
	    list<S> (
	        "mode", {"touch", "relative touch", "free click", "ramp", "use global"},
	        [] (S& v) { return static_cast<int32> (v.getSliderMode ()); },
	        [] (S& v, int32 i) { v.setSliderMode (static_cast<S::Mode> (i)); }),
	    bitmap<S> ("handle-bitmap", &S::getHandle, &S::setHandle),
	    point<S> ("handle-offset", &S::getOffsetHandle, &S::setOffsetHandle),
	    number<S> ("zoom-factor", &S::getZoomFactor, &S::setZoomFactor),
	    list<S> (
	        "orientation", kOrientations, [] (S& v) { return v.isHorizontal () ? 0 : 1; },
	        [] (S& v, int32 i) { setGeometry (v, i == 1, isReversed (v)); }),
	    boolean<S> ("reverse-orientation", isReversed,
	                [] (S& v, bool r) { setGeometry (v, !v.isHorizontal (), r); }),
	    color<S> ("draw-frame-color", &S::getFrameColor, &S::setFrameColor),
	    color<S> ("draw-back-color", &S::getBackColor, &S::setBackColor),
	    color<S> ("draw-value-color", &S::getValueColor, &S::setValueColor),
	};
	for (const auto& [name, bit] : drawBits)
		slider.push_back (styleBit<S> (name, bit, &S::getDrawStyle, &S::setDrawStyle));
	creators.push_back (std::make_unique<ViewCreator<S>> (
	    "CSlider", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return makeSlider (rectFromAttributes (a), isVerticalNode (a));
	    },
	    std::move (slider)));
	creators.push_back (std::make_unique<ViewCreator<CVerticalSlider>> (
	    "CVerticalSlider", "CSlider",
	    [] (const UIAttributes& a, const IUIDescription*) { return makeSlider (rectFromAttributes (a), true); },
	    std::vector<Attribute<CVerticalSlider>> {}));
	creators.push_back (std::make_unique<ViewCreator<CHorizontalSlider>> (
	    "CHorizontalSlider", "CSlider",
	    [] (const UIAttributes& a, const IUIDescription*) { return makeSlider (rectFromAttributes (a), false); },
	    std::vector<Attribute<CHorizontalSlider>> {}));

	using V = CVuMeter;
	creators.push_back (std::make_unique<ViewCreator<V>> (
	    "CVuMeter", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new V (rectFromAttributes (a), nullptr, nullptr, 0,
		                  isVerticalNode (a) || !a.hasAttribute ("orientation") ? kVertical : kHorizontal);
	    },
	    std::vector<Attribute<V>> {
	        // The lit bar is drawn from the view's bitmap.
	        bitmap<V> ("bitmap", &V::getOnBitmap, &V::setOnBitmap),
	        bitmap<V> ("off-bitmap", &V::getOffBitmap, &V::setOffBitmap),
	        integer<V> ("num-led", &V::getNbLed, &V::setNbLed),
	        list<V> (
	            "orientation", kOrientations, [] (V& v) { return (v.getStyle () & kVertical) ? 1 : 0; },
	            [] (V& v, int32 i) { v.setStyle (i == 1 ? kVertical : kHorizontal); }),
	        number<V> ("decrease-step-value", &V::getDecreaseStepValue, &V::setDecreaseStepValue),
	    }));
}

} // VSTGUI
