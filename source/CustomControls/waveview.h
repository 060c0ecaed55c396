// WaveView: a scrolling display of magnitudes that a plug-in core feeds through a lock-free
// queue. Each updateView drains the queue, keeps the largest value drained (a signed
// comparison), stores its magnitude in a ring of one slot per pixel column and redraws. The
// ring is drawn as vertical bars about the middle line, newest at the left (x = left + 1);
// column 0 stays empty, so the oldest slot is not drawn.
//
// The ring's length is the view's width at construction, truncated; a view narrower than one
// pixel has no ring and ignores data, and no ring is longer than kMaxRingLength.
//
// Thread contract: pushDataValue from one producer thread (any thread, no lock, allocates only
// when the queue grows); everything else on the UI thread (the single consumer).
#pragma once

#include "pluginstructures.h"
#include "vstgui_lite/lib/ccontrol.h"
#include "spscqueue.h"
#include <memory>

namespace VSTGUI {

class WaveView : public CControl, public ICustomView
{
public:
	using DataQueue = moodycamel::ReaderWriterQueue<double, 4096>;
	// Wider views share this many columns' worth of history (no screen is wider).
	static constexpr int32 kMaxRingLength = 1 << 16;

	WaveView (const CRect& size, IControlListener* listener, int32 tag);
	// The copy has its own ring holding the source's slots and its own empty queue.
	WaveView (const WaveView& other);
	~WaveView () noexcept override;
	WaveView& operator= (const WaveView&) = delete;

	CBaseObject* newCopy () const override { return new WaveView (*this); }
	void draw (CDrawContext* context) override;

	// [producer thread] Appends the value to the queue; no value is refused.
	void pushDataValue (double value) override;
	// [UI thread] Drains the queue, stores the largest value's magnitude, redraws.
	void updateView () override;

	// [UI thread] One magnitude into the ring at writeIndex, which then advances (wrapping).
	void addWaveDataPoint (float magnitude);
	// [UI thread] Every slot 0.0, writeIndex 0.
	void clearBuffer ();

	int32 getRingLength () const noexcept { return circularBufferLength; }
	int32 getWriteIndex () const noexcept { return writeIndex; }
	// Slot `index` of the ring, 0.0 outside it.
	double getRingValue (int32 index) const noexcept;

protected:
	bool paintXAxis {true};
	std::unique_ptr<double[]> circularBuffer;
	int32 writeIndex {0};
	int32 circularBufferLength {0};
	std::unique_ptr<DataQueue> dataQueue;
};

} // VSTGUI
