// CustomKnobView: a film-strip knob (the library CAnimKnob, drawing, mouse and binding
// unchanged) that a plug-in core can also send messages to. sendMessage answers a presence
// query at once, in the caller's record, and queues a copy of every record; updateView drains
// the queue, applies alpha messages (the last one wins) and redraws.
//
// Thread contract: sendMessage from one producer thread (any thread, no lock; allocates only
// when the queue grows or a text needs heap storage); everything else on the UI thread.
#pragma once

#include "customviewmessage.h"
#include "pluginstructures.h"
#include "vstgui_lite/lib/canimknob.h"
#include "spscqueue.h"
#include <memory>

namespace VSTGUI {

class CustomKnobView : public CAnimKnob, public ICustomView
{
public:
	using MessageQueue = moodycamel::ReaderWriterQueue<CustomViewMessage, 32>;
	static constexpr const char* kHelloQuery = "Hello There!";
	static constexpr const char* kHelloReply = "I'm Here!!";

	// A strip of `subPixmaps` frames of `heightOfOneImage` at `offset`; `switchKnob` is
	// accepted and not used.
	CustomKnobView (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
	                double heightOfOneImage, CBitmap* background, const CPoint& offset,
	                bool switchKnob);
	~CustomKnobView () noexcept override;
	// newCopy is the library knob's: a copy is a plain CAnimKnob.
	CustomKnobView (const CustomKnobView&) = delete;
	CustomKnobView& operator= (const CustomKnobView&) = delete;

	// [producer thread] `data` is the caller's CustomViewMessage (not null).
	void sendMessage (void* data) override;
	// [UI thread]
	void updateView () override;

private:
	std::unique_ptr<MessageQueue> dataQueue;
};

} // VSTGUI
