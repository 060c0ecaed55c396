/*
 * Mirrors the turn of one knob onto its group while a switch is on, and sits between the group's
 * controls and a parent controller. verifyView gathers the knobs and the switch as views are
 * built; valueChanged relies on that state to decide whether a change fans out before it is
 * forwarded.
 */
#include "knoblinkcontroller.h"
#include "vstgui_lite/lib/canimknob.h"
#include "vstgui_lite/lib/ctextbutton.h"
#include <algorithm>

namespace VSTGUI {

namespace {
// NaN counts as on: it is not 0.
bool isOn (const CControl& control) { return control.getValueNormalized () != 0.f; }
} // namespace

KnobLinkController::KnobLinkController (IController* parentController)
: parentController (parentController)
{
}

KnobLinkController::~KnobLinkController () { knobControls.clear (); }

CView* KnobLinkController::verifyView (CView* view, const UIAttributes&, const IUIDescription*)
{
	if (auto button = dynamic_cast<CTextButton*> (view))
	{
		// The state is read here as well, so a switch built in the on position links without a
		// click.
		linkControl = button;
		linkedMode = isOn (*button);
	}
	else if (auto knob = dynamic_cast<CAnimKnob*> (view))
		knobControls.push_back (knob);
	return view;
}

bool KnobLinkController::isLinkedControl (CControl* control) const
{
	return std::find (knobControls.begin (), knobControls.end (), control) != knobControls.end ();
}

void KnobLinkController::valueChanged (CControl* control)
{
	// Switching on moves no knob: the others align at the next turn of one.
	if (control && control == linkControl)
		linkedMode = isOn (*control);
	else if (linkedMode && isLinkedControl (control))
	{
		// With knobs A, B, C and B turned to 0.25, the parent hears A, C, then B.
		for (auto knob : knobControls)
		{
			if (!knob || knob == control)
				continue;
			knob->setValueNormalized (control->getValueNormalized ());
			// Setting a value does not notify the listener, so the parent is told here.
			if (parentController)
				parentController->valueChanged (knob);
			knob->invalid ();
		}
	}
	if (parentController)
		parentController->valueChanged (control);
}

void KnobLinkController::controlBeginEdit (CControl* control)
{
	if (parentController)
		parentController->controlBeginEdit (control);
}

void KnobLinkController::controlEndEdit (CControl* control)
{
	if (parentController)
		parentController->controlEndEdit (control);
}

template <class Notice>
void KnobLinkController::passTagNotice (CControl* control, Notice notice)
{
	if (!control || !parentController)
		return;
	control->setListener (parentController);
	(parentController->*notice) (control);
	// Without this, later turns would reach the parent directly and bypass the link.
	control->setListener (this);
}

void KnobLinkController::controlTagWillChange (CControl* control)
{
	passTagNotice (control, &IControlListener::controlTagWillChange);
}

void KnobLinkController::controlTagDidChange (CControl* control)
{
	passTagNotice (control, &IControlListener::controlTagDidChange);
}

CView* KnobLinkController::createView (const UIAttributes& attributes, const IUIDescription* description)
{
	return parentController ? parentController->createView (attributes, description) : nullptr;
}

} // VSTGUI
