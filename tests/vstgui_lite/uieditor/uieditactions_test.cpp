/*
 * Runs the undoable edits on a bare node tree, with no frame or designer around it. Each test
 * performs actions through a history, steps it back and forth, and compares child order, child
 * counts, attributes and step names with what they were. A removal case passes only if the tree
 * equals a freshly built one afterwards.
 */
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/uieditor/uieditactions.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

SharedPointer<UINode> tree ()
{
	auto root = makeOwned<UINode> ("template", UIAttributes {{"name", "Editor"}});
	for (const char* name : {"a", "b", "c", "d", "e"})
		root->addChild ("view", {{"name", name}});
	return root;
}

// Each child must have a name, as the attribute is dereferenced unchecked.
std::string names (const UINode& node)
{
	std::string text;
	for (const auto& child : node.getChildren ())
		text += *child->getNameAttribute ();
	return text;
}

// Removing several siblings and putting them back restores every index, whichever of them.
TEST (UIEditActions, RemovedNodesComeBackAtTheirIndexes)
{
	LiveObjectBaseline baseline;
	{
		// For {1, 3} the removal leaves a, c and e; b must return to 1 and d to 3 to read "abcde"
		// again.
		const std::vector<std::vector<size_t>> cases = {{0}, {4}, {1, 3}, {0, 1, 2}, {0, 2, 4}, {0, 1, 2, 3, 4}};
		for (const auto& indexes : cases)
		{
			auto root = tree ();
			std::vector<UINodesAction::Placement> placements;
			// The indexes are those of the untouched row, collected before anything is removed.
			for (size_t i : indexes)
				placements.push_back ({root, root->getChild (i), i});
			UIUndoHistory history;
			history.perform (std::make_unique<UINodesAction> ("Delete", std::move (placements), false));
			EXPECT_EQ (root->getNbChildren (), 5 - indexes.size ());
			ASSERT_TRUE (history.undo ());
			EXPECT_EQ (names (*root), "abcde");
			ASSERT_TRUE (history.redo ());
			EXPECT_EQ (root->getNbChildren (), 5 - indexes.size ());
			ASSERT_TRUE (history.undo ());
			EXPECT_TRUE (root->isEqual (*tree ()));
		}
	}
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (UIEditActions, TheHistoryUndoesInReverseOrderAndANewEditDropsTheRedos)
{
	auto root = tree ();
	UINode* a = root->getChild (0);
	UIUndoHistory history;
	EXPECT_FALSE (history.undo ());
	EXPECT_FALSE (history.redo ());
	auto set = [&] (const char* title) {
		// The current attributes are copied at call time, so undoing "2" restores "1", not the
		// empty start.
		UIAttributes after = a->getAttributes ();
		after.setAttribute ("title", title);
		history.perform (std::make_unique<UIAttributesAction> (
		    std::string ("Change ") + title,
		    std::vector<UIAttributesAction::Change> {{a, a->getAttributes (), after}}));
	};
	set ("1");
	set ("2");
	history.perform (std::make_unique<UINodesAction> (
	    "Add", std::vector<UINodesAction::Placement> {{root, makeOwned<UINode> ("view"), 2}}, true));
	EXPECT_EQ (root->getNbChildren (), 6u);
	EXPECT_EQ (history.undoName (), "Add");
	EXPECT_EQ (history.undoSteps (), 3u);

	ASSERT_TRUE (history.undo ());
	EXPECT_EQ (root->getNbChildren (), 5u);
	ASSERT_TRUE (history.undo ());
	EXPECT_EQ (*a->getAttributes ().getAttributeValue ("title"), "1");
	EXPECT_EQ (history.redoName (), "Change 2");
	// "Change 2" and "Add" wait to be redone here. The new edit discards both and leaves two
	// steps, "Change 1" and "Change 3", which the two undos below use up.
	set ("3");
	EXPECT_FALSE (history.canRedo ());
	ASSERT_TRUE (history.undo ());
	ASSERT_TRUE (history.undo ());
	EXPECT_FALSE (a->getAttributes ().hasAttribute ("title"));
	EXPECT_FALSE (history.canUndo ());
	EXPECT_EQ (history.undoName (), "");
}

} // namespace
