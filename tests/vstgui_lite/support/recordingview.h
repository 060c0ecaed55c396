// RecordingView: a test view that fills itself with a colour and records what reaches it.
#pragma once

#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/cview.h"
#include <vector>

namespace VSTGUI {
namespace Test {

// Each handler appends to one shared list and then returns an answer the test can set beforehand.
// This lets a test choose whether the view accepts an event and check the order across all kinds.
class RecordingView : public CView
{
public:
	enum class Kind
	{
		Down,
		Moved,
		Up,
		Cancel,
		Entered,
		Exited,
		Wheel,
		KeyDown,
		KeyUp,
		Idle,
	};
	// Only the fields that suit the kind are filled: distance for Wheel, key for the two key
	// kinds. Cancel, key and Idle events carry a default point and no buttons.
	struct Event
	{
		Kind kind;
		CPoint where;
		CButtonState buttons;
		float distance {0.f};
		VstKeyCode key {};
	};

	explicit RecordingView (const CRect& size, const CColor& color = kTransparentCColor)
	: CView (size), color (color)
	{
	}

	void draw (CDrawContext* context) override
	{
		// Counted before the colour check, so a transparent view, the default, counts its draws
		// without painting.
		++drawCount;
		if (color.alpha > 0)
		{
			context->setFillColor (color);
			context->drawRect (getViewSize (), kDrawFilled);
		}
		CView::draw (context);
	}

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Down, where, buttons});
		return downResult;
	}
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Moved, where, buttons});
		return movedResult;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Up, where, buttons});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseCancel () override
	{
		events.push_back ({Kind::Cancel, {}, {}});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseEntered (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Entered, where, buttons});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Exited, where, buttons});
		return kMouseEventHandled;
	}
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override
	{
		events.push_back ({Kind::Wheel, where, buttons, distance});
		return wheelResult;
	}
	int32 onKeyDown (VstKeyCode& key) override
	{
		Event e {Kind::KeyDown, {}, {}};
		e.key = key;
		events.push_back (e);
		return keyResult;
	}
	int32 onKeyUp (VstKeyCode& key) override
	{
		Event e {Kind::KeyUp, {}, {}};
		e.key = key;
		events.push_back (e);
		return keyResult;
	}
	// Idle passes land in the same list, so look events up with count or last rather than by index
	// when the view gets idle calls.
	void onIdle () override { events.push_back ({Kind::Idle, {}, {}}); }

	size_t count (Kind kind) const
	{
		size_t n = 0;
		for (const auto& e : events)
			n += e.kind == kind;
		return n;
	}
	// Searches from the newest event backwards; null when there is none of that kind. The pointer
	// goes into the vector, so the next recorded event may invalidate it.
	const Event* last (Kind kind) const
	{
		for (auto it = events.rbegin (); it != events.rend (); ++it)
			if (it->kind == kind)
				return &*it;
		return nullptr;
	}

	CColor color;
	std::vector<Event> events;
	int drawCount {0};
	CMouseEventResult downResult {kMouseEventHandled};
	CMouseEventResult movedResult {kMouseEventHandled};
	bool wheelResult {true};
	// -1 is VSTGUI's answer for a key the view did not use.
	int32 keyResult {-1};
};

} // Test
} // VSTGUI
