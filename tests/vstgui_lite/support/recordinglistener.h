// RecordingListener: a control listener that records every notice with the control's value,
// normalized value and tag at that moment, so tests can check what was reported and in which
// order.
#pragma once

#include "vstgui_lite/lib/ccontrol.h"
#include <vector>

namespace VSTGUI {
namespace Test {

class RecordingListener : public IControlListener
{
public:
	enum class Kind
	{
		ValueChanged,
		BeginEdit,
		EndEdit,
		TagWillChange,
		TagDidChange,
		ModifierClicked,
	};
	struct Event
	{
		Kind kind;
		CControl* control;
		float value;
		float normalized;
		int32 tag;
		bool editing; // isEditing () at the notice
		CButtonState buttons {};
	};

	void valueChanged (CControl* c) override { record (Kind::ValueChanged, c); }
	void controlBeginEdit (CControl* c) override { record (Kind::BeginEdit, c); }
	void controlEndEdit (CControl* c) override { record (Kind::EndEdit, c); }
	void controlTagWillChange (CControl* c) override { record (Kind::TagWillChange, c); }
	void controlTagDidChange (CControl* c) override { record (Kind::TagDidChange, c); }
	int32 controlModifierClicked (CControl* c, CButtonState buttons) override
	{
		record (Kind::ModifierClicked, c, buttons);
		return modifierClickResult;
	}

	std::vector<Kind> kinds () const
	{
		std::vector<Kind> result;
		for (const auto& e : events)
			result.push_back (e.kind);
		return result;
	}
	size_t count (Kind kind) const
	{
		size_t n = 0;
		for (const auto& e : events)
			n += e.kind == kind;
		return n;
	}
	// The values reported with valueChanged, in order.
	std::vector<float> reportedValues () const
	{
		std::vector<float> result;
		for (const auto& e : events)
			if (e.kind == Kind::ValueChanged)
				result.push_back (e.value);
		return result;
	}
	void clear () { events.clear (); }

	std::vector<Event> events;
	// What controlModifierClicked answers (non-zero consumes the click).
	int32 modifierClickResult {0};

private:
	void record (Kind kind, CControl* c, CButtonState buttons = {})
	{
		events.push_back ({kind, c, c->getValue (), c->getValueNormalized (), c->getTag (),
		                   c->isEditing (), buttons});
	}
};

} // Test
} // VSTGUI
