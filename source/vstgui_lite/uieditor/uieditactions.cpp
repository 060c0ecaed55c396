/*
 * Applies, reverts and repeats edits on the node tree. Each action carries what both directions
 * need, and UIUndoHistory passes it between the stacks done and undone. Recorded attributes and
 * indexes fit the tree only as the neighbouring actions left it, so actions are taken from the
 * tops of the stacks alone.
 */
#include "uieditactions.h"

namespace VSTGUI {

UIAttributesAction::UIAttributesAction (std::string name, std::vector<Change> changes)
: name (std::move (name)), changes (std::move (changes))
{
}

void UIAttributesAction::perform ()
{
	// Replaces the whole attribute set, so anything changed outside the history since the action
	// was made is overwritten.
	for (auto& change : changes)
		change.node->getAttributes () = change.after;
}

void UIAttributesAction::undo ()
{
	for (auto& change : changes)
		change.node->getAttributes () = change.before;
}

//------------------------------------------------------------------------
UINodesAction::UINodesAction (std::string name, std::vector<Placement> placements, bool insert)
: name (std::move (name)), placements (std::move (placements)), insert (insert)
{
}

void UINodesAction::perform () { insert ? insertAll () : removeAll (); }

void UINodesAction::undo () { insert ? removeAll () : insertAll (); }

// In document order, so every earlier sibling is back when a node takes its index.
void UINodesAction::insertAll ()
{
	for (auto& p : placements)
	{
		// The added reference is for the parent; the placement keeps its own, so the node survives
		// its next removal.
		p.node->remember ();
		p.parent->addChild (p.node.get (), p.index);
	}
}

// In reverse document order, so the indexes of the nodes still to go stay as recorded.
void UINodesAction::removeAll ()
{
	for (auto it = placements.rbegin (); it != placements.rend (); ++it)
		it->parent->removeChild (it->node.get ());
}

//------------------------------------------------------------------------
void UIUndoHistory::perform (std::unique_ptr<UIEditAction> action)
{
	// Keeps null off the stacks, so the other methods use the top entry unchecked.
	if (!action)
		return;
	action->perform ();
	done.push_back (std::move (action));
	undone.clear ();
}

bool UIUndoHistory::undo ()
{
	if (done.empty ())
		return false;
	auto action = std::move (done.back ());
	done.pop_back ();
	action->undo ();
	undone.push_back (std::move (action));
	return true;
}

bool UIUndoHistory::redo ()
{
	if (undone.empty ())
		return false;
	auto action = std::move (undone.back ());
	undone.pop_back ();
	// Unlike a new action, a redo leaves the rest of undone in place, so further redos remain
	// possible.
	action->perform ();
	done.push_back (std::move (action));
	return true;
}

std::string UIUndoHistory::undoName () const { return done.empty () ? std::string () : done.back ()->getName (); }

std::string UIUndoHistory::redoName () const
{
	return undone.empty () ? std::string () : undone.back ()->getName ();
}

void UIUndoHistory::clear ()
{
	done.clear ();
	undone.clear ();
}

} // VSTGUI
