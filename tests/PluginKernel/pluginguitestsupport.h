// What the GUI controller's tests share: a connector that records what the controller tells the
// plug-in and answers values a test sets, a window frame that records size requests, small UI
// descriptions written into a temporary folder (bitmaps by absolute path, so no resource folder
// is needed), a set of parameters of every kind, and a controller whose fields a test can reach.
#pragma once

#include "plugingui.h"
#include "pluginparameter.h"

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cfileselector.h"
#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/lib/platform/manualrunloop.h"

#include <deque>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PluginGUITest {

// Tags of the test parameters.
constexpr int kGainTag = 1;   // continuous 0..100 "dB", default 50
constexpr int kModeTag = 2;   // string list "Off,Soft,Hard", default "Soft"
constexpr int kLevelTag = 3;  // meter (writable)
constexpr int kXTag = 5;      // continuous 0..1
constexpr int kYTag = 6;      // continuous 0..1
constexpr int kScaleTag = 131077;

class RecordingConnector : public IGUIPluginConnector
{
public:
    bool registerCustomView(std::string name, ICustomView* view) override
    {
        record("register " + name);
        registered.push_back(view);
        return true;
    }
    bool deRegisterCustomView(ICustomView* view) override
    {
        record("deregister");
        deregistered.push_back(view);
        return true;
    }
    bool guiDidOpen() override { return record("didOpen"); }
    bool guiWillClose() override { return record("willClose"); }
    bool guiTimerPing() override { return record("ping"); }
    bool registerSubcontroller(std::string name, ICustomView*) override { return record("subcontroller " + name); }
    void parameterChanged(int controlID, double actual, double normalized) override
    {
        changes.push_back({controlID, actual, normalized});
    }
    double getNormalizedPluginParameter(int controlID) override
    {
        const auto found = values.find(controlID);
        return found == values.end() ? 0.0 : found->second;
    }
    double getActualPluginParameter(int controlID) override
    {
        const auto found = actualValues.find(controlID);
        return found == actualValues.end() ? 0.0 : found->second;
    }

    struct Change
    {
        int tag;
        double actual;
        double normalized;
    };

    // Notices other than timer pings, in order.
    std::vector<std::string> events;
    int pings = 0;
    std::vector<Change> changes;
    std::vector<ICustomView*> registered;
    std::vector<ICustomView*> deregistered;
    // What getNormalizedPluginParameter answers by tag (0 for others).
    std::map<int, double> values;
    // What getActualPluginParameter answers by control ID (0 for others).
    std::map<int, double> actualValues;

private:
    bool record(const std::string& event)
    {
        if (event == "ping")
            ++pings;
        else
            events.push_back(event);
        return true;
    }
};

class RecordingWindowFrame : public IGUIWindowFrame
{
public:
    bool setWindowFrameSize(double left, double top, double right, double bottom) override
    {
        sizes.push_back({left, top, right, bottom});
        return true;
    }
    bool getWindowFrameSize(double& left, double& top, double& right, double& bottom) override
    {
        left = top = right = bottom = 0;
        return true;
    }
    void enableGUIDesigner(bool enable) override { designer.push_back(enable); }

    std::vector<VSTGUI::CRect> sizes;
    std::vector<bool> designer;
};

// Answers the file dialogs for its lifetime instead of a dialog program: each dialog is recorded
// and answered with the next queued answer (a path; an empty one cancels), cancelled when none is
// left.
class FileDialogs
{
public:
    struct Asked
    {
        VSTGUI::CNewFileSelector::Style style;
        std::string title;
        std::string defaultSaveName;
        std::string initialDirectory;
    };

    FileDialogs();
    ~FileDialogs();
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;

    void answer(const std::string& path) { answers.push_back(path); }
    void cancel() { answers.push_back({}); }

    std::vector<Asked> asked;

private:
    std::deque<std::string> answers;
};

// A global C++ locale as a host process may set one, in force for the object's lifetime: a
// comma for the decimal point and dots between thousands.
class CommaGlobalLocale
{
public:
    CommaGlobalLocale();
    ~CommaGlobalLocale();
    CommaGlobalLocale(const CommaGlobalLocale&) = delete;
    CommaGlobalLocale& operator=(const CommaGlobalLocale&) = delete;

private:
    std::locale before;
};

// The parameters a plug-in core would give the editor; owned here.
class Parameters
{
public:
    Parameters();
    ~Parameters();
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    const std::vector<PluginParameter*>* get() const { return &list; }
    PluginParameter* byTag(int tag) const;

private:
    std::vector<PluginParameter*> list;
};

// A UI description file in a temporary folder: the control tags of the test parameters
// ("Gain", "Mode", "Level", "X", "Y", "Scale", "Preset", "Bypass", "Unknown" is not defined),
// `custom` inside <custom>, and `templates` (whole <template> elements). Bitmaps named in
// attributes are written by `bitmap`, and named by their absolute path without ".png".
class Description
{
public:
    explicit Description(const std::string& templates, const std::string& custom = {});
    // An "Editor" template of 600 x 300 around `views`, and `custom`.
    static Description editor(const std::string& views, const std::string& custom = {});

    const std::string& path() const { return file; }
    // A 40 x 40 PNG of that colour; answers the attribute text that names it.
    std::string bitmap(const std::string& name, const VSTGUI::CColor& colour = VSTGUI::CColor(200, 80, 40));

private:
    std::shared_ptr<VSTGUI::Test::TempFolder> folder;
    std::string file;
};

// The controller with its protected state open to tests.
class TestGUI : public VSTGUI::PluginGUI
{
public:
    using PluginGUI::PluginGUI;
    using PluginGUI::guiDesignerHeight;
    using PluginGUI::guiDesignerWidth;
    using PluginGUI::guiHeight;
    using PluginGUI::guiPluginConnector;
    using PluginGUI::guiTimer;
    using PluginGUI::guiWidth;
    using PluginGUI::guiWindowFrame;
    using PluginGUI::uiDescription;
    using PluginGUI::knobAction;
    using PluginGUI::rebuildGUI;
    using PluginGUI::showGUIDesigner;
    using PluginGUI::zoomFactor;

    // Opens offscreen with the test parameters.
    bool openWith(const Parameters& parameters, IGUIPluginConnector* connector, const char* name = "Editor")
    {
        return open(name, nullptr, parameters.get(), VSTGUI::PlatformType::kOffscreen, connector);
    }
};

// A manual run loop in force for the test's lifetime, so the GUI timer runs when told.
struct ManualTime
{
    VSTGUI::SharedPointer<VSTGUI::ManualRunLoop> loop {VSTGUI::makeOwned<VSTGUI::ManualRunLoop>()};
    VSTGUI::RunLoop::ScopedBackend backend {loop};
};

// The views of type T in the tree under `root` (depth first, `root` included).
template <class T>
std::vector<T*> viewsOf(VSTGUI::CView* root)
{
    std::vector<T*> found;
    if (!root)
        return found;
    if (auto* view = dynamic_cast<T*>(root))
        found.push_back(view);
    if (auto* container = root->asViewContainer())
    {
        for (VSTGUI::uint32 index = 0; index < container->getNbViews(); ++index)
        {
            for (T* child : viewsOf<T>(container->getView(index)))
                found.push_back(child);
        }
    }
    return found;
}

} // namespace PluginGUITest
