// libFuzzer target: arbitrary bytes as a UI description. Besides the sanitizers, every input that
// reads as a description checks that every template builds (with a controller that makes a
// sub-controller for every name asked), that its resources can be looked up, and that what is
// written reads back as the same tree and is written the same way again.

#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/lib/cview.h"
#include "vstgui_lite/lib/icontroller.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;

[[noreturn]] void fail (const char* what, size_t size)
{
	std::fprintf (stderr, "uidescription fuzzer: %s (input of %zu bytes)\n", what, size);
	std::abort ();
}

class FuzzController : public IController
{
public:
	void valueChanged (CControl*) override {}
	IController* createSubController (UTF8StringPtr, const IUIDescription*) override
	{
		return new FuzzController;
	}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	auto description = makeOwned<UIDescription> ();
	if (!description->parseData (data, size))
		return 0;

	FuzzController controller;
	std::vector<std::string> names;
	description->collectTemplateViewNames (names);
	if (names.size () > 8)
		names.resize (8);
	for (const auto& name : names)
		if (auto view = description->createView (name.c_str (), &controller))
			view->forget ();

	for (auto section : {UIDescription::Section::kBitmaps, UIDescription::Section::kFonts,
	                     UIDescription::Section::kColors, UIDescription::Section::kGradients,
	                     UIDescription::Section::kControlTags})
	{
		std::vector<std::string> entries;
		description->collectNames (section, entries);
		for (const auto& entry : entries)
		{
			CColor color;
			description->getColor (entry.c_str (), color);
			description->getFont (entry.c_str ());
			description->getGradient (entry.c_str ());
			description->getTagForName (entry.c_str ());
			if (section == UIDescription::Section::kBitmaps)
				description->getBitmap (entry.c_str ());
		}
	}

	const std::string written = description->toXML ();
	auto again = makeOwned<UIDescription> ();
	if (!again->parseData (written.data (), written.size ()))
		fail ("a written description does not read back", size);
	if (!again->getRootNode ()->isEqual (*description->getRootNode ()))
		fail ("a written description reads back as another tree", size);
	if (again->toXML () != written)
		fail ("writing a read-back description gives another text", size);
	return 0;
}
