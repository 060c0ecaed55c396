// KnobLinkController: the sub-controller of a group of film-strip knobs. While the group's
// views are built it collects every CAnimKnob (CAnimKnobEx and CustomKnobView included) in
// build order and the last CTextButton, the link switch. With the switch on, turning one
// collected knob sets every other collected knob to the same normalized position, in list
// order, each reported to the parent as its own edit, before the turned knob is reported.
// Everything else goes to the parent controller, so the group's controls are built and bound
// like any others; a tag change is handed to the parent with the control's listener set to
// the parent for the call, so the parent binds it, and set back afterwards.
//
// The knobs and the switch are not reference counted: the sub-controller lives and dies with
// the container whose views they are.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/icontroller.h"
#include <vector>

namespace VSTGUI {

class CAnimKnob;
class CTextButton;

class KnobLinkController : public IController
{
public:
	// `parentController` (not owned) is asked for everything the group does not handle.
	explicit KnobLinkController (IController* parentController);
	~KnobLinkController () override;

	void valueChanged (CControl* control) override;
	void controlBeginEdit (CControl* control) override;
	void controlEndEdit (CControl* control) override;
	void controlTagWillChange (CControl* control) override;
	void controlTagDidChange (CControl* control) override;
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	// Collects the link switch and the knobs; answers the view it is given.
	CView* verifyView (CView* view, const UIAttributes& attributes,
	                   const IUIDescription* description) override;

	bool isLinkedControl (CControl* control) const;
	bool isLinked () const noexcept { return linkedMode; }
	CTextButton* getLinkControl () const noexcept { return linkControl; }
	const std::vector<CAnimKnob*>& getKnobControls () const noexcept { return knobControls; }

private:
	// Calls a tag notice of the parent with the control's listener set to the parent.
	template <class Notice>
	void passTagNotice (CControl* control, Notice notice);

	IController* parentController;
	CTextButton* linkControl {nullptr};
	std::vector<CAnimKnob*> knobControls;
	bool linkedMode {false};
};

} // VSTGUI
