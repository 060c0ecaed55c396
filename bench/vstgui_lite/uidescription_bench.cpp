// Reading a UI description and building its views: a template of 200 views (20 panels, each a
// container with a label, four knobs, two sliders, a button and a menu), with control tags,
// colours and fonts by name, as an editor description holds them.
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/lib/cview.h"
#include "vstgui_lite/lib/icontroller.h"
#include <benchmark/benchmark.h>
#include <string>

using namespace VSTGUI;

namespace {

// Builds the XML in memory, the same text on every call. Each panel holds 10 views counting its
// own container, so 20 panels make 200; the template's root container comes on top of that.
std::string description200 ()
{
	std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vstgui-ui-description version=\"1\">\n"
	                   "<fonts><font name=\"label\" font-name=\"DejaVu Sans\" size=\"11\"/></fonts>\n"
	                   "<colors><color name=\"back\" rgba=\"#202428ff\"/><color name=\"text\" rgba=\"#e0e0e0ff\"/></colors>\n"
	                   "<control-tags>\n";
	// One tag for each control that uses one: 20 panels with 4 knobs and 2 sliders take P0 to
	// P119.
	for (int i = 0; i < 120; ++i)
		text += "<control-tag name=\"P" + std::to_string (i) + "\" tag=\"" + std::to_string (i) + "\"/>\n";
	text += "</control-tags>\n<template name=\"Editor\" class=\"CViewContainer\" size=\"1000, 400\" background-color=\"back\">\n";
	// Runs on across the panels, so no two controls share a tag: panel 0 takes P0 to P5, panel 1
	// starts at P6. More knobs or sliders per panel need a higher tag count above, or their names
	// would have no definition.
	int tag = 0;
	for (int panel = 0; panel < 20; ++panel)
	{
		// Ten panels to a row, two rows, filling the 1000 x 400 template: panel 13 sits at 300,
		// 200.
		const int x = (panel % 10) * 100;
		const int y = (panel / 10) * 200;
		text += "<view class=\"CViewContainer\" origin=\"" + std::to_string (x) + ", " + std::to_string (y) +
		        "\" size=\"100, 200\" background-color=\"back\" transparent=\"false\">\n";
		text += "<view class=\"CTextLabel\" origin=\"0, 0\" size=\"100, 16\" title=\"Panel " + std::to_string (panel) +
		        "\" font=\"label\" font-color=\"text\" back-color=\"back\"/>\n";
		// Two by two within the panel: knob 3 lands at 50, 70.
		for (int k = 0; k < 4; ++k)
			text += "<view class=\"CKnob\" origin=\"" + std::to_string ((k % 2) * 50) + ", " +
			        std::to_string (20 + (k / 2) * 50) + "\" size=\"40, 40\" control-tag=\"P" +
			        std::to_string (tag++) + "\" min-value=\"0\" max-value=\"1\" default-value=\"0.5\" "
			        "angle-start=\"135\" angle-range=\"270\" corona-drawing=\"true\" corona-color=\"text\"/>\n";
		for (int s = 0; s < 2; ++s)
			text += "<view class=\"CSlider\" origin=\"" + std::to_string (s * 50) + ", 120\" size=\"20, 60\" "
			        "orientation=\"vertical\" control-tag=\"P" + std::to_string (tag++) + "\" draw-back=\"true\"/>\n";
		text += "<view class=\"CTextButton\" origin=\"0, 182\" size=\"48, 16\" title=\"On\" kick-style=\"false\"/>\n";
		text += "<view class=\"COptionMenu\" origin=\"50, 182\" size=\"48, 16\" font=\"label\"/>\n";
		text += "</view>\n";
	}
	return text + "</template>\n</vstgui-ui-description>\n";
}

// Receives value changes and ignores them, so no handler work enters the build times.
class Controller : public IController
{
public:
	void valueChanged (CControl*) override {}
};

// Times the whole path from text to views. Both objects are made anew in each iteration, and their
// release is timed too: the view goes first, being declared last, then the description.
void BM_ParseAndBuild200Views (benchmark::State& state)
{
	const std::string text = description200 ();
	Controller controller;
	for (auto _ : state)
	{
		auto description = makeOwned<UIDescription> ();
		description->parseData (text.data (), text.size ());
		auto view = owned (description->createView ("Editor", &controller));
		benchmark::DoNotOptimize (view.get ());
	}
	state.SetLabel (std::to_string (text.size ()) + " bytes");
}
BENCHMARK (BM_ParseAndBuild200Views)->Unit (benchmark::kMillisecond);

// Parsing alone, into a new description each time, so nothing is left over from the iteration
// before; its destruction is part of the figure.
void BM_Parse200Views (benchmark::State& state)
{
	const std::string text = description200 ();
	for (auto _ : state)
	{
		UIDescription description;
		benchmark::DoNotOptimize (description.parseData (text.data (), text.size ()));
	}
}
BENCHMARK (BM_Parse200Views)->Unit (benchmark::kMillisecond);

// Parses once before the loop, so only building and releasing the view tree is timed. The
// description and the controller outlive every view built from them.
void BM_Build200Views (benchmark::State& state)
{
	const std::string text = description200 ();
	UIDescription description;
	description.parseData (text.data (), text.size ());
	Controller controller;
	for (auto _ : state)
	{
		auto view = owned (description.createView ("Editor", &controller));
		benchmark::DoNotOptimize (view.get ());
	}
}
BENCHMARK (BM_Build200Views)->Unit (benchmark::kMillisecond);

// Writes the parsed description back to XML; no views are created here.
void BM_Save200Views (benchmark::State& state)
{
	const std::string text = description200 ();
	UIDescription description;
	description.parseData (text.data (), text.size ());
	for (auto _ : state)
		benchmark::DoNotOptimize (description.toXML ());
}
BENCHMARK (BM_Save200Views)->Unit (benchmark::kMillisecond);

} // namespace
