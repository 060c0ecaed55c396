#include "standardcreators.h"
#include "viewcreator.h"
#include "vstgui_lite/lib/canimknob.h"
#include "vstgui_lite/lib/cknob.h"
#include <cmath>

namespace VSTGUI {

using namespace CreatorAttributes;

namespace {

// Descriptions give the arc in degrees clockwise from 3 o'clock (y down); the knob keeps radians
// counter-clockwise (y up), so both directions flip.
double radiansFromDegrees (double degrees) { return -degrees * M_PI / 180.; }

double degreesFromRadians (double radians, bool wrap)
{
	double degrees = -radians * 180. / M_PI;
	if (wrap)
	{
		degrees = std::fmod (degrees, 360.);
		if (degrees < 0.)
			degrees += 360.;
	}
	// Float angles come back with noise in the last digits.
	return std::round (degrees * 10000.) / 10000.;
}

template <class T>
void addKnobBaseAttributes (std::vector<Attribute<T>>& attributes)
{
	attributes.push_back (number<T> (
	    "angle-start", [] (T& v) { return degreesFromRadians (v.getStartAngle (), true); },
	    [] (T& v, double d) { v.setStartAngle (static_cast<float> (radiansFromDegrees (d))); }));
	attributes.push_back (number<T> (
	    "angle-range", [] (T& v) { return degreesFromRadians (v.getRangeAngle (), false); },
	    [] (T& v, double d) { v.setRangeAngle (static_cast<float> (radiansFromDegrees (d))); }));
	attributes.push_back (number<T> ("value-inset", &T::getInsetValue, &T::setInsetValue));
	attributes.push_back (number<T> ("zoom-factor", &T::getZoomFactor, &T::setZoomFactor));
}

} // namespace

void addKnobCreators (ViewCreatorList& creators)
{
	std::vector<Attribute<CKnob>> knob;
	addKnobBaseAttributes<CKnob> (knob);
	knob.push_back (number<CKnob> ("corona-inset", &CKnob::getCoronaInset, &CKnob::setCoronaInset));
	knob.push_back (color<CKnob> ("corona-color", &CKnob::getCoronaColor, &CKnob::setCoronaColor));
	knob.push_back (color<CKnob> ("handle-shadow-color", &CKnob::getColorShadowHandle,
	                              &CKnob::setColorShadowHandle));
	knob.push_back (color<CKnob> ("handle-color", &CKnob::getColorHandle, &CKnob::setColorHandle));
	knob.push_back (bitmap<CKnob> ("handle-bitmap", &CKnob::getHandleBitmap, &CKnob::setHandleBitmap));
	knob.push_back (number<CKnob> ("handle-line-width", &CKnob::getHandleLineWidth,
	                               &CKnob::setHandleLineWidth));
	const std::pair<const char*, int32> drawBits[] = {
	    {"circle-drawing", CKnob::kHandleCircleDrawing},  {"corona-drawing", CKnob::kCoronaDrawing},
	    {"corona-from-center", CKnob::kCoronaFromCenter}, {"corona-inverted", CKnob::kCoronaInverted},
	    {"corona-outline", CKnob::kCoronaOutline},        {"skip-handle-drawing", CKnob::kSkipHandleDrawing},
	};
	for (const auto& [name, bit] : drawBits)
		knob.push_back (styleBit<CKnob> (name, bit, &CKnob::getDrawStyle, &CKnob::setDrawStyle));
	creators.push_back (std::make_unique<ViewCreator<CKnob>> (
	    "CKnob", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new CKnob (rectFromAttributes (a), nullptr, -1, nullptr, nullptr);
	    },
	    std::move (knob)));

	std::vector<Attribute<CAnimKnob>> animKnob;
	addKnobBaseAttributes<CAnimKnob> (animKnob);
	animKnob.push_back (number<CAnimKnob> (
	    "height-of-one-image", [] (CAnimKnob& v) { return v.getHeightOfOneImage (); },
	    [] (CAnimKnob& v, double h) { v.setHeightOfOneImage (h); }));
	animKnob.push_back (integer<CAnimKnob> (
	    "sub-pixmaps", [] (CAnimKnob& v) { return v.getNumSubPixmaps (); },
	    [] (CAnimKnob& v, int32 n) { v.setNumberOfSubPixmaps (n); }));
	animKnob.push_back (boolean<CAnimKnob> ("inverse-bitmap", &CAnimKnob::getInverseBitmap,
	                                        &CAnimKnob::setInverseBitmap));
	creators.push_back (std::make_unique<ViewCreator<CAnimKnob>> (
	    "CAnimKnob", "CControl",
	    [] (const UIAttributes& a, const IUIDescription*) {
		    return new CAnimKnob (rectFromAttributes (a), nullptr, -1, nullptr);
	    },
	    std::move (animKnob)));
}

} // VSTGUI
