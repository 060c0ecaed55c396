/*
 * Turns attribute sets into views, and views back into attribute sets, through a list of creators
 * looked up by class name. Each creator names its base, and following those names gives a chain
 * that is run base first for both applying and reading. Creating a view ends in the same apply
 * step that callers can use on a view made elsewhere.
 */
#include "uiviewfactory.h"
#include "iuidescription.h"
#include "viewcreator/standardcreators.h"
#include "vstgui_lite/lib/ccontrol.h"
#include "vstgui_lite/lib/icontroller.h"

namespace VSTGUI {

UIViewFactory::UIViewFactory ()
{
	addViewCreators (creators);
	addTextCreators (creators);
	addButtonCreators (creators);
	addKnobCreators (creators);
	addSliderAndMeterCreators (creators);
}

UIViewFactory::~UIViewFactory () = default;

void UIViewFactory::registerViewCreator (std::unique_ptr<IViewCreator> creator)
{
	if (!creator)
		return;
	for (auto& existing : creators)
	{
		if (std::string (existing->getViewName ()) == creator->getViewName ())
		{
			// The new creator takes the old one's slot, so the order stays. The old one is
			// destroyed here, and pointers to it obtained from getViewCreator or getCreatorChain
			// dangle.
			existing = std::move (creator);
			return;
		}
	}
	creators.push_back (std::move (creator));
}

const IViewCreator* UIViewFactory::getViewCreator (const std::string& className) const
{
	for (const auto& creator : creators)
		if (className == creator->getViewName ())
			return creator.get ();
	return nullptr;
}

void UIViewFactory::collectRegisteredViewNames (std::vector<std::string>& names) const
{
	for (const auto& creator : creators)
		names.push_back (creator->getViewName ());
}

std::vector<const IViewCreator*> UIViewFactory::getCreatorChain (const IViewCreator* creator) const
{
	// If C names base B and B names A, the chain grows from C to B, C to A, B, C, and ends when no
	// creator has the next name.
	std::vector<const IViewCreator*> chain;
	// Bounded by the number of creators, so a registered cycle of base names cannot loop.
	while (creator && chain.size () <= creators.size ())
	{
		chain.insert (chain.begin (), creator);
		creator = getViewCreator (creator->getBaseViewName ());
	}
	return chain;
}

const IViewCreator* UIViewFactory::creatorForView (CView* view, const std::string* className) const
{
	if (!view)
		return nullptr;
	// The named class may not fit a view that was made elsewhere, so its creator counts only when
	// it matches.
	if (className)
		if (auto creator = getViewCreator (*className); creator && creator->matches (view))
			return creator;
	const IViewCreator* best = nullptr;
	size_t bestDepth = 0;
	for (const auto& creator : creators)
	{
		if (!creator->matches (view))
			continue;
		const size_t depth = getCreatorChain (creator.get ()).size ();
		// The longest chain marks the most derived class: of matching chains of 2 and 4 creators,
		// the second wins. On a tie the one registered earlier stays.
		if (depth > bestDepth)
		{
			best = creator.get ();
			bestDepth = depth;
		}
	}
	return best;
}

CView* UIViewFactory::createView (const UIAttributes& attributes, const IUIDescription* description) const
{
	auto className = attributes.getAttributeValue ("class");
	if (!className)
		return nullptr;
	auto creator = getViewCreator (*className);
	if (!creator)
		return nullptr;
	CView* view = creator->create (attributes, description);
	if (view)
		applyAttributeValues (view, attributes, description);
	return view;
}

bool UIViewFactory::applyAttributeValues (CView* view, const UIAttributes& attributes,
                                          const IUIDescription* description) const
{
	auto creator = creatorForView (view, attributes.getAttributeValue ("class"));
	if (!creator)
		return false;
	for (auto c : getCreatorChain (creator))
		c->apply (view, attributes, description);

	auto control = dynamic_cast<CControl*> (view);
	auto tagName = attributes.getAttributeValue ("control-tag");
	if (control && tagName && !tagName->empty ())
	{
		// The listener goes in before the tag, so it is already in place when setTag runs. Without
		// a description the listener is cleared and the tag becomes -1.
		control->setListener (description ? description->getControlListener (tagName->c_str ()) : nullptr);
		control->setTag (description ? description->getTagForName (tagName->c_str ()) : -1);
	}
	return true;
}

bool UIViewFactory::getAttributesForView (CView* view, const IUIDescription* description,
                                          UIAttributes& attributes) const
{
	auto creator = creatorForView (view);
	if (!creator)
		return false;
	// Results are merged into the caller's set: entries that no creator in the chain answers for
	// keep their old values.
	attributes.setAttribute ("class", creator->getViewName ());
	std::vector<std::string> names;
	std::string value;
	for (auto c : getCreatorChain (creator))
	{
		names.clear ();
		c->getAttributeNames (names);
		for (const auto& name : names)
			if (c->getAttributeValue (view, name, value, description))
				attributes.setAttribute (name, value);
	}
	return true;
}

UTF8StringPtr UIViewFactory::getViewName (CView* view) const
{
	auto creator = creatorForView (view);
	return creator ? creator->getViewName () : nullptr;
}

} // VSTGUI
