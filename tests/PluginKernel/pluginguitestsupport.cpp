/*
 * Swaps process-wide state for a test's lifetime and builds the data a GUI test opens with. The
 * dialog responder and the global C++ locale are each set in a constructor and undone in the
 * matching destructor. The parameters use the same numbers as the control tags written to the
 * description file, so a control tagged "Gain" meets parameter 1. That file is complete once its
 * object is constructed.
 */
#include "pluginguitestsupport.h"

#include <fstream>

namespace PluginGUITest {

FileDialogs::FileDialogs()
{
    // The lambda captures this, so the object must stay at one address until the destructor clears
    // the responder.
    VSTGUI::CNewFileSelector::setResponder([this](const VSTGUI::CNewFileSelector& selector,
                                                  std::vector<std::string>& selected) {
        asked.push_back({selector.getStyle(), selector.getTitle().getString(),
                         selector.getDefaultSaveName().getString(), selector.getInitialDirectory().getString()});
        std::string path;
        if (!answers.empty())
        {
            path = answers.front();
            answers.pop_front();
        }
        // A queued empty path and an empty queue both end here as a cancel; the request is already
        // recorded.
        if (path.empty())
            return false;
        selected.push_back(path);
        return true;
    });
}

FileDialogs::~FileDialogs()
{
    VSTGUI::CNewFileSelector::setResponder(nullptr);
}

namespace {

struct CommaPunctuation : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: 1234567.5 is printed as 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

// std::locale::global returns the locale it replaces, which is kept for the destructor. The new
// locale owns the facet and deletes it.
CommaGlobalLocale::CommaGlobalLocale()
    : before(std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation)))
{
}

CommaGlobalLocale::~CommaGlobalLocale()
{
    std::locale::global(before);
}

Parameters::Parameters()
{
    list.push_back(new PluginParameter(kGainTag, "Gain", "dB", kContinuousA, 0.0, 100.0, 50.0));
    list.push_back(new PluginParameter(kModeTag, "Mode", "Off,Soft,Hard", "Soft"));
    list.push_back(new PluginParameter(kLevelTag, "Level", 10.0, 500.0, kDetectModePeak, kLogMeterCal));
    list.push_back(new PluginParameter(kXTag, "X", "", kContinuousA, 0.0, 1.0, 0.25));
    list.push_back(new PluginParameter(kYTag, "Y", "", kContinuousA, 0.0, 1.0, 0.75));
    list.push_back(new PluginParameter(kScaleTag, "Scale GUI", "tiny,small,medium,normal,large,giant", "normal"));
}

Parameters::~Parameters()
{
    for (PluginParameter* parameter : list)
        delete parameter;
}

PluginParameter* Parameters::byTag(int tag) const
{
    for (PluginParameter* parameter : list)
    {
        if (parameter->getControlID() == tag)
            return parameter;
    }
    return nullptr;
}

// The folder is declared before file, so it exists when file asks it for a path. Copies of a
// description share the one folder.
Description::Description(const std::string& templates, const std::string& custom)
    : folder(std::make_shared<VSTGUI::Test::TempFolder>()), file(folder->file("PluginGUI.uidesc"))
{
    std::ofstream out(file);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="Gain" tag="1"/>
    <control-tag name="Mode" tag="2"/>
    <control-tag name="Level" tag="3"/>
    <control-tag name="X" tag="5"/>
    <control-tag name="Y" tag="6"/>
    <control-tag name="Pad" tag="131073"/>
    <control-tag name="Preset" tag="131076"/>
    <control-tag name="Scale" tag="131077"/>
    <control-tag name="Bypass" tag="131072"/>
  </control-tags>
  <custom>)" << custom << R"(</custom>
)" << templates << R"(
</vstgui-ui-description>
)";
}

Description Description::editor(const std::string& views, const std::string& custom)
{
    return Description(R"(<template name="Editor" class="CViewContainer" size="600, 300" background-color="#202020ff">)" +
                           views + "</template>",
                       custom);
}

std::string Description::bitmap(const std::string& name, const VSTGUI::CColor& colour)
{
    const std::string base = folder->file(name);
    VSTGUI::Test::writeSolidPNG(base + ".png", 40, 40, colour);
    return base;
}

} // namespace PluginGUITest
