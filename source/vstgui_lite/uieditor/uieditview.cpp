/*
 * Lays out the designer's panels, passes changes on to them and handles the keyboard while
 * attached to a frame. documentChanged refreshes the view list and then does everything
 * selectionChanged does, which ends in a new status text. As a keyboard hook of the frame,
 * onKeyDown offers a key to the menu shortcuts first, leaves it alone if text is being typed, and
 * otherwise tries it as a canvas key. beforeDelete clears the child pointers, so the update
 * methods can meet null ones.
 */
#include "uieditview.h"
#include "uiattributeinspector.h"
#include "uieditcanvas.h"
#include "uieditcontroller.h"
#include "uieditmenubar.h"
#include "uieditnodes.h"
#include "uiviewtreelist.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/ctextedit.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

std::string pointText (const CPoint& p)
{
	return UIAttributes::doubleToString (p.x) + ", " + UIAttributes::doubleToString (p.y);
}

} // namespace

UIEditView::UIEditView (const CRect& size, UIEditController* controller)
: CViewContainer (size), controller (controller)
{
	const auto& look = controller->getLook ();
	setBackgroundColor (look.window);
	setBackgroundColorDrawStyle (kDrawFilled);
	setAutosizeFlags (kAutosizeAll);

	const CCoord w = size.getWidth ();
	const CCoord h = size.getHeight ();
	const CCoord top = kMenuBarHeight;
	// In a view lower than the bar and the status line together, the panels get height 0 instead
	// of a negative one.
	const CCoord bottom = std::max (top, h - kStatusHeight);
	// Whole pixels, so the preview's views and their outlines stay crisp.
	const CCoord treeWidth = std::round (std::clamp (w * 0.2, 150., 240.));
	const CCoord inspectorWidth = std::round (std::clamp (w * 0.28, 200., 310.));
	// At width 1000 the list takes 200 and the inspector 280, so the canvas runs from 200 to 720.
	// At width 300 the lower limits 150 and 200 do not fit together; the canvas shrinks to nothing
	// at 150 and the inspector gets the remaining 150.
	const CCoord canvasRight = std::max (treeWidth, w - inspectorWidth);

	menuBar = new UIEditMenuBar (CRect (0., 0., w, kMenuBarHeight), controller);
	menuBar->setAutosizeFlags (kAutosizeLeft | kAutosizeRight | kAutosizeTop);
	addView (menuBar);

	treeList = new UIViewTreeList (CRect (0., top, treeWidth, bottom), controller);
	treeList->setAutosizeFlags (kAutosizeLeft | kAutosizeTop | kAutosizeBottom);
	addView (treeList);

	canvas = new UIEditCanvas (CRect (treeWidth, top, canvasRight, bottom), controller);
	// The canvas takes up size changes in both directions, while the panels beside it keep their
	// width and the bar and status line their height.
	canvas->setAutosizeFlags (kAutosizeAll);
	addView (canvas);

	inspector = new UIAttributeInspector (CRect (canvasRight, top, w, bottom), controller);
	inspector->setAutosizeFlags (kAutosizeRight | kAutosizeTop | kAutosizeBottom);
	addView (inspector);

	statusLine = new CTextLabel (CRect (0., bottom, w, h));
	statusLine->setFont (look.smallFont);
	statusLine->setFontColor (look.dimText);
	statusLine->setBackColor (look.header);
	statusLine->setFrameColor (look.separator);
	statusLine->setHoriAlign (kLeftText);
	statusLine->setTextInset (CPoint (8., 0.));
	statusLine->setTextTruncateMode (CTextLabel::kTruncateTail);
	statusLine->setMouseEnabled (false);
	statusLine->setAutosizeFlags (kAutosizeLeft | kAutosizeRight | kAutosizeBottom);
	addView (statusLine);
}

UIEditView::~UIEditView () noexcept = default;

void UIEditView::beforeDelete ()
{
	// Null if removed() has already taken the hook off; otherwise the frame would keep calling a
	// deleted view.
	if (hookedFrame)
	{
		hookedFrame->unregisterKeyboardHook (this);
		hookedFrame = nullptr;
	}
	// The controller is told while the children still exist. After removeAll the pointers would
	// dangle, so they are cleared before the base class goes on.
	controller->editViewGone (this);
	removeAll (true);
	menuBar = nullptr;
	treeList = nullptr;
	canvas = nullptr;
	inspector = nullptr;
	statusLine = nullptr;
	CViewContainer::beforeDelete ();
}

bool UIEditView::attached (CView* parent)
{
	if (!CViewContainer::attached (parent))
		return false;
	if (CFrame* frame = getFrame ())
	{
		// Remembered so that the hook later comes off the very frame it was put on, whatever
		// getFrame returns by then.
		hookedFrame = frame;
		frame->registerKeyboardHook (this);
	}
	return true;
}

bool UIEditView::removed (CView* parent)
{
	if (hookedFrame)
	{
		hookedFrame->unregisterKeyboardHook (this);
		hookedFrame = nullptr;
	}
	// Popups left open would run the designer's commands after it left the frame.
	controller->getMenuController ()->closePopups ();
	return CViewContainer::removed (parent);
}

void UIEditView::documentChanged ()
{
	// The rows must be rebuilt before selectionChanged searches them, or a node just added would
	// not be found and old rows could name nodes that are gone.
	if (treeList)
		treeList->refresh ();
	selectionChanged ();
	if (menuBar)
		menuBar->invalid ();
}

void UIEditView::selectionChanged ()
{
	// Stands for the inspector, canvas and status line too, since beforeDelete clears them
	// together with the list.
	if (!treeList)
		return;
	treeList->invalid ();
	const auto& rows = treeList->getRows ();
	// With several views selected, the list scrolls to the primary one only; a node without a row
	// leaves the scroll position alone.
	if (UINode* primary = controller->getPrimarySelection ())
		for (size_t i = 0; i < rows.size (); ++i)
			if (rows[i].node == primary)
				treeList->reveal (i);
	inspector->refresh ();
	canvas->selectionChanged ();
	updateStatus ();
}

void UIEditView::updateStatus ()
{
	std::string text;
	const auto& selection = controller->getSelection ();
	if (selection.empty ())
		text = "Click a view to select it, shift + click adds. Drag moves, handles resize, arrows "
		       "nudge (shift: 10), Delete removes. Right click: Edit menu.";
	else if (selection.size () > 1)
		text = std::to_string (selection.size ()) + " views selected";
	else
	{
		const UINode& node = *selection.back ();
		text = UIEditNodes::className (node) + "   origin " + pointText (UIEditNodes::origin (node)) +
		       "   size " + pointText (UIEditNodes::size (node));
		// The node is in the document, but the preview has no view for it, so there is nothing to
		// see on the canvas.
		if (!controller->getViewForNode (&node))
			text += "   (not built)";
	}
	statusLine->setText (text.c_str ());
}

// Focus on a text field is not enough: it must also report typing. Without a focus view the cast
// gives null and the answer is false.
bool UIEditView::typingIn (CFrame* frame) const
{
	auto edit = dynamic_cast<CTextEdit*> (frame->getFocusView ());
	return edit && edit->isTyping ();
}

// Returns 1 for a key that was used and -1 for one that others may still handle.
int32 UIEditView::canvasKey (const VstKeyCode& code)
{
	const int32 modifiers = UIEditMenuController::modifiersOf (code);
	// Shift is the one modifier allowed, and it sets the step: shift + left moves by (-10, 0),
	// left alone by (-1, 0). Control + left is passed on.
	if (modifiers & ~kShift)
		return -1;
	const CCoord step = (modifiers & kShift) ? 10. : 1.;
	CPoint delta;
	switch (code.virt)
	{
		case VKEY_LEFT: delta.x = -step; break;
		case VKEY_RIGHT: delta.x = step; break;
		case VKEY_UP: delta.y = -step; break;
		case VKEY_DOWN: delta.y = step; break;
		// A plain Delete normally matches the entry in the "Edit" menu before it gets here, which
		// leaves Backspace and shift + Delete to this case.
		case VKEY_BACK:
		case VKEY_DELETE: return controller->deleteSelection () ? 1 : -1;
		default: return -1;
	}
	// With nothing selected, the arrow keys stay free for other users.
	if (controller->getSelection ().empty ())
		return -1;
	controller->moveSelection (delta, "Nudge");
	return 1;
}

int32 UIEditView::onKeyDown (const VstKeyCode& code, CFrame* frame)
{
	// A press being dragged belongs to the canvas; Escape goes on to cancel it.
	if (!frame || frame->isTrackingMouse () || !isVisible ())
		return -1;
	// A shortcut can run any menu command, including one that closes the designer, so the view and
	// its controller are held until this method returns.
	SharedPointer<UIEditView> keepView (this);
	SharedPointer<UIEditController> keep (controller);
	// Read before the shortcut runs, since a command may move the focus.
	const bool typing = typingIn (frame);
	if (controller->getMenuController ()->handleShortcut (code, typing))
		return 1;
	// Arrows, Backspace and Delete belong to the text field while it is being typed in; canvasKey
	// would move or delete the selected views.
	if (typing)
		return -1;
	return canvasKey (code);
}

int32 UIEditView::onKeyUp (const VstKeyCode&, CFrame*) { return -1; }

} // VSTGUI
