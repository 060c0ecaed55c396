/*
 * Takes values from the queue into a ring of doubles and paints that ring as bars. pushDataValue
 * only enqueues; updateView empties the queue, folds what it found into at most one slot and asks
 * for a redraw; draw then walks the ring backwards from the slot before writeIndex. The ring's
 * length is set at construction and stays, so a later resize changes the bars' height but not
 * their number.
 */
#include "waveview.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

int32 ringLengthFor (CCoord width)
{
	// Also false for NaN.
	if (!(width >= 1.))
		return 0;
	// The limit is applied before the cast because converting a double beyond the int32 range is
	// undefined; a width of 300.7 gives 300 slots.
	return static_cast<int32> (std::min (std::trunc (width), static_cast<double> (WaveView::kMaxRingLength)));
}

constexpr CColor kBackgroundColor {200, 200, 200, 255};
constexpr CColor kBorderColor {0, 0, 0, 255};
constexpr CColor kBarColor {32, 0, 255, 200};

} // namespace

WaveView::WaveView (const CRect& size, IControlListener* listener, int32 tag)
: CControl (size, listener, tag, nullptr)
, circularBufferLength (ringLengthFor (size.getWidth ()))
, dataQueue (std::make_unique<DataQueue> (15))
{
	if (circularBufferLength > 0)
		circularBuffer = std::make_unique<double[]> (static_cast<size_t> (circularBufferLength));
}

WaveView::WaveView (const WaveView& other)
: CControl (other)
, ICustomView (other)
, paintXAxis (other.paintXAxis)
, writeIndex (other.writeIndex)
, circularBufferLength (other.circularBufferLength)
, dataQueue (std::make_unique<DataQueue> (15))
{
	if (other.circularBuffer)
	{
		circularBuffer = std::make_unique<double[]> (static_cast<size_t> (circularBufferLength));
		std::copy_n (other.circularBuffer.get (), circularBufferLength, circularBuffer.get ());
	}
}

WaveView::~WaveView () noexcept = default;

void WaveView::pushDataValue (double value) { dataQueue->enqueue (value); }

void WaveView::updateView ()
{
	double value = 0.;
	bool any = false;
	double kept = 0.;
	while (dataQueue->try_dequeue (value))
	{
		if (!any || value > kept)
			kept = value;
		any = true;
	}
	// An empty queue adds no slot, so the bars stand still although the view is redrawn.
	if (any)
		addWaveDataPoint (static_cast<float> (std::fabs (kept)));
	invalid ();
}

void WaveView::addWaveDataPoint (float magnitude)
{
	if (!circularBuffer)
		return;
	circularBuffer[static_cast<size_t> (writeIndex)] = magnitude;
	if (++writeIndex > circularBufferLength - 1)
		writeIndex = 0;
}

void WaveView::clearBuffer ()
{
	if (circularBuffer)
		std::fill_n (circularBuffer.get (), circularBufferLength, 0.);
	writeIndex = 0;
}

double WaveView::getRingValue (int32 index) const noexcept
{
	if (!circularBuffer || index < 0 || index >= circularBufferLength)
		return 0.;
	return circularBuffer[static_cast<size_t> (index)];
}

void WaveView::draw (CDrawContext* context)
{
	const CRect& r = getViewSize ();
	context->setLineWidth (1);
	context->setFillColor (kBackgroundColor);
	context->setFrameColor (kBorderColor);
	context->drawRect (r, kDrawFilledAndStroked);

	context->setFrameColor (kBarColor);
	context->setLineWidth (1);
	if (circularBuffer)
	{
		const CCoord height = r.getHeight ();
		const CCoord middle = r.bottom - height / 2.;
		int32 index = writeIndex - 1;
		if (index < 0)
			index = circularBufferLength - 1;
		// With 4 slots and writeIndex 2 the bars show slots 1, 0 and 3; slot 2, the next to be
		// overwritten, is left out.
		for (int32 i = 1; i < circularBufferLength; ++i)
		{
			const CCoord x = r.left + i;
			// A magnitude of 1.0 spans the view. In a view 100 high, 0.985 gives 98.5, which is
			// above 98 and becomes 100: 50 up and 50 down.
			double h = circularBuffer[static_cast<size_t> (index--)] * height;
			if (h > height - 2)
				h = height;
			if (h == 0.)
				h = static_cast<double> (0.1f); // an empty slot still shows a dot
			if (paintXAxis)
				context->drawLine (CPoint (x, middle), CPoint (x, middle - 1));
			h /= 2.;
			context->drawLine (CPoint (x, middle), CPoint (x, middle - h));
			context->drawLine (CPoint (x, middle), CPoint (x, middle + h));
			if (index < 0)
				index = circularBufferLength - 1;
		}
	}
	setDirty (false);
}

} // VSTGUI
