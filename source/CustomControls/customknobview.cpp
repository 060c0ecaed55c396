/*
 * Passes records from a producer thread to the UI thread: sendMessage answers a presence query and
 * queues, and updateView later applies what has queued up.
 */
#include "customknobview.h"

namespace VSTGUI {

CustomKnobView::CustomKnobView (const CRect& size, IControlListener* listener, int32 tag,
                                int32 subPixmaps, double heightOfOneImage, CBitmap* background,
                                const CPoint& offset, bool /*switchKnob*/)
: CAnimKnob (size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
, dataQueue (std::make_unique<MessageQueue> (15))
{
}

CustomKnobView::~CustomKnobView () noexcept = default;

void CustomKnobView::sendMessage (void* data)
{
	if (!data)
		return;
	auto& record = *static_cast<CustomViewMessage*> (data);
	if (record.message == kCustomViewMessageHello && record.queryString == kHelloQuery)
	{
		// Filled in before the enqueue, so the queued copy carries the reply too.
		record.replyString = kHelloReply;
		record.messageData = this;
	}
	dataQueue->enqueue (record);
}

void CustomKnobView::updateView ()
{
	CustomViewMessage received;
	// Alphas 0.2 then 0.7 queued leave 0.7, with one redraw for the batch.
	while (dataQueue->try_dequeue (received))
		if (received.message == kCustomViewMessageSetAlpha)
			setAlphaValue (static_cast<float> (received.messageValue));
	invalid ();
}

} // VSTGUI
