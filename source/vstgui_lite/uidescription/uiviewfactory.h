// UIViewFactory: the view factory of UI descriptions. It holds one creator per view class
// (the toolkit's classes from the start; more can be registered) and runs a class's creator
// chain, base class first, to apply or read attributes.
//
// The control tag ("control-tag") is applied after every other attribute, so a listener that
// binds the control when its tag is set sees its final range: the listener comes from the
// description's getControlListener and the tag from its getTagForName for the tag's name.
//
// Thread contract: UI thread only.
#pragma once

#include "iviewcreator.h"
#include "iviewfactory.h"
#include <memory>
#include <vector>

namespace VSTGUI {

class UIViewFactory : public IViewFactory
{
public:
	UIViewFactory ();
	~UIViewFactory () override;

	// Adds a creator; one of the same class name is replaced.
	void registerViewCreator (std::unique_ptr<IViewCreator> creator);
	// Null for a class without a creator.
	const IViewCreator* getViewCreator (const std::string& className) const;
	// The class names of every creator, in registration order.
	void collectRegisteredViewNames (std::vector<std::string>& names) const;
	// The creators from the root class down to `creator`.
	std::vector<const IViewCreator*> getCreatorChain (const IViewCreator* creator) const;
	// The creator that applies to a view: the class's when it takes the view, else the one of
	// the view's most derived type; null when none takes it.
	const IViewCreator* creatorForView (CView* view, const std::string* className = nullptr) const;

	CView* createView (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* description) const override;
	bool getAttributesForView (CView* view, const IUIDescription* description,
	                           UIAttributes& attributes) const override;
	UTF8StringPtr getViewName (CView* view) const override;

private:
	std::vector<std::unique_ptr<IViewCreator>> creators;
};

} // VSTGUI
