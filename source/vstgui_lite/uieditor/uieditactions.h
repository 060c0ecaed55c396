// The designer's edits as undoable actions on a UI description's node tree, and the undo
// history. Actions hold the nodes they touch (references), so they stay valid however the
// tree changes around them.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/uidescription/uinode.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class UIEditAction
{
public:
	virtual ~UIEditAction () = default;
	// What the Undo and Redo entries say ("Move", "Change title", ...).
	virtual const std::string& getName () const = 0;
	virtual void perform () = 0;
	virtual void undo () = 0;
};

// New attributes for some nodes (moves, resizes, typed values).
class UIAttributesAction : public UIEditAction
{
public:
	struct Change
	{
		SharedPointer<UINode> node;
		UIAttributes before;
		UIAttributes after;
	};
	UIAttributesAction (std::string name, std::vector<Change> changes);
	const std::string& getName () const override { return name; }
	void perform () override;
	void undo () override;

private:
	std::string name;
	std::vector<Change> changes;
};

// Nodes inserted into (or, as the reverse, removed from) their parents at given indexes.
class UINodesAction : public UIEditAction
{
public:
	struct Placement
	{
		SharedPointer<UINode> parent;
		SharedPointer<UINode> node;
		size_t index;
	};
	// `insert`: perform inserts, undo removes; otherwise the other way round. Placements are
	// given in document order with the indexes the nodes have (or get) in their parents.
	UINodesAction (std::string name, std::vector<Placement> placements, bool insert);
	const std::string& getName () const override { return name; }
	void perform () override;
	void undo () override;

private:
	void insertAll ();
	void removeAll ();

	std::string name;
	std::vector<Placement> placements;
	bool insert;
};

class UIUndoHistory
{
public:
	// Performs the action and puts it on top of the history; what was undone is dropped.
	void perform (std::unique_ptr<UIEditAction> action);
	bool undo ();
	bool redo ();
	bool canUndo () const noexcept { return !done.empty (); }
	bool canRedo () const noexcept { return !undone.empty (); }
	// How many actions undo can take back.
	size_t undoSteps () const noexcept { return done.size (); }
	// The name of the action undo (redo) would take back (do again); empty for none.
	std::string undoName () const;
	std::string redoName () const;
	void clear ();

private:
	std::vector<std::unique_ptr<UIEditAction>> done;
	std::vector<std::unique_ptr<UIEditAction>> undone;
};

} // VSTGUI
