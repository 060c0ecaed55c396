/*
 * Runs the plug-in's editor from window opening to teardown and keeps the process-wide reference
 * to the bundle folder that resources are loaded from. The constructor takes that reference and
 * parses the UI description; open copies the parameters, creates the frame and has createGUI fill
 * it with views. While the editor is open, a timer calls notify, which rebuilds the views on
 * request and does the idle work. close undoes what open did, and the destructor gives the bundle
 * reference back.
 */
#include "plugingui.h"

#include "guiconstants.h"
#include "pluginguinumbers.h"
#include "pluginparameter.h"

#include "vstgui_lite/lib/cfileselector.h"
#include "vstgui_lite/lib/cfont.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/cresourcedescription.h"
#include "vstgui_lite/lib/cvstguitimer.h"
#include "vstgui_lite/uidescription/uiattributes.h"
#include "vstgui_lite/uidescription/uidescription.h"

#include <dlfcn.h>

#include <cstdio>
#include <iterator>

namespace VSTGUI {

//------------------------------------------------------------------------------------------------
// The bundle reference

void* gBundleRef = nullptr;
// Counts acquisitions, failed ones included, while BundleFolder::references counts just the
// successful ones. The two can therefore differ.
int32 openCount = 0;

namespace {

// What gBundleRef points at: the bundle folder and the number of holders that took it.
struct BundleFolder
{
    std::string path;
    // Starts at 1 for the holder whose acquisition creates the object.
    int32 references = 1;
};

// Begins with a slash because the bundle folder is stored without a trailing one.
constexpr const char* kResourcesSubfolder = "/Contents/Resources";

// Lives in this module, so dladdr of its address names this module's file.
const char moduleAnchor = 0;

} // namespace

// Cuts the last three path components: "/a/X.vst3/Contents/MacOS/X" becomes "/a/X.vst3". A path
// with fewer than three slashes fails, and bundleFolder then keeps its old value because the work
// is done on a copy.
bool bundleFolderFromModulePath(const std::string& modulePath, std::string& bundleFolder)
{
    std::string path = modulePath;
    for (int component = 0; component < 3; ++component)
    {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos)
        {
            std::fputs("Could not determine bundle location.\n", stdout);
            return false;
        }
        path.erase(slash);
    }
    bundleFolder = path;
    return true;
}

bool acquireVSTGUIBundleRef(const char* modulePath)
{
    // Counted before anything can fail, since ReleaseVSTGUIBundleRef decrements unconditionally.
    // Each call needs one release, which must be passed the result returned here.
    ++openCount;
    if (gBundleRef)
    {
        // Once a folder is held, modulePath is no longer looked at; later holders share the first
        // one's folder.
        ++static_cast<BundleFolder*>(gBundleRef)->references;
        return true;
    }
    if (!modulePath || !*modulePath)
        return false;
    std::string folder;
    if (!bundleFolderFromModulePath(modulePath, folder))
        return false;
    gBundleRef = new BundleFolder {folder};
    setResourceFolder(folder + kResourcesSubfolder);
    return true;
}

bool CreateVSTGUIBundleRef()
{
    // dladdr returns 0 on failure, and the null path passed on then still counts the holder but
    // takes no reference.
    Dl_info module {};
    const bool found = dladdr(&moduleAnchor, &module) != 0;
    return acquireVSTGUIBundleRef(found ? module.dli_fname : nullptr);
}

void ReleaseVSTGUIBundleRef(bool heldReference)
{
    // For example, A fails to acquire and B succeeds: openCount is 2 and references is 1. A's
    // release with false lowers openCount to 1 and leaves B's folder in place.
    --openCount;
    // Only a holder that took the reference gives one back: a holder whose acquisition found no
    // bundle must not release the one a later holder made.
    if (heldReference && gBundleRef)
    {
        auto* folder = static_cast<BundleFolder*>(gBundleRef);
        if (--folder->references == 0)
        {
            delete folder;
            gBundleRef = nullptr;
            setResourceFolder({});
        }
    }
    // With no holder left, a folder that still exists is dropped whatever its reference count
    // says.
    if (openCount == 0 && gBundleRef)
    {
        delete static_cast<BundleFolder*>(gBundleRef);
        gBundleRef = nullptr;
        setResourceFolder({});
    }
    // No editor left: nothing of the host's font libraries stays held.
    if (openCount == 0)
        releaseTextMeasuring();
}

std::string bundleFolderOf(const void* bundleRef)
{
    return bundleRef ? static_cast<const BundleFolder*>(bundleRef)->path : std::string();
}

//------------------------------------------------------------------------------------------------
// Construction

PluginGUI::PluginGUI(UTF8StringPtr path)
{
    // Taken before the description is parsed, so the resource folder is already set by then. The
    // result is kept because the destructor must hand it back.
    holdsBundleRef = CreateVSTGUIBundleRef();
    uiDescriptionPath = path ? path : "";

    uiDescription = new UIDescription(CResourceDescription(uiDescriptionPath));
    if (!uiDescription->parse())
    {
        // A null uiDescription marks the failed parse, and open then returns false.
        uiDescription->forget();
        uiDescription = nullptr;
    }

    guiPluginConnector = nullptr;
    // These sizes stand until open finds others in the description.
    guiDesignerWidth = 1024.0;
    guiDesignerHeight = 768.0;
    guiWidth = 400.f;
    guiHeight = 200.f;
    zoomFactor = 1.0;
    showGUIDesigner = false;
    rebuildGUI = true;
    setGUIWindowFrame(nullptr);
    knobAction = 2;

    // Created stopped; open sets the interval to 50 and starts it once the views are built.
    guiTimer = new CVSTGUITimer(this, 100, false);
}

PluginGUI::~PluginGUI()
{
    // An owner that skipped close: the frame must not outlive the controller it calls back.
    if (guiFrame)
    {
        // Cleared first so that close doesn't call guiWillClose on the connector.
        guiPluginConnector = nullptr;
        close();
    }
    // Does work when open failed after copying the parameters, as that path releases the frame but
    // leaves the copies.
    deleteGUIControlList();
    if (uiDescription)
        uiDescription->forget();
    if (guiTimer)
        guiTimer->forget();
    ReleaseVSTGUIBundleRef(holdsBundleRef);
}

//------------------------------------------------------------------------------------------------
// Opening and closing

bool PluginGUI::open(const char* name, void* parent, const std::vector<PluginParameter*>* pluginParameters,
                     const PlatformType& platformType, IGUIPluginConnector* connector, void* /*data*/)
{
    // A GUI still open would be orphaned with its frame and bindings.
    if (guiFrame)
        close();

    // Set after the close above, which still needs the previous connector for its guiWillClose.
    guiPluginConnector = connector;
    viewName = name ? name : "";
    guiWindowFrame = nullptr;

    if (!pluginParameters || !uiDescription)
        return false;

    // The editor works on its own copies, which it owns and deletes in deleteGUIControlList. Null
    // entries in the caller's list are skipped.
    deleteGUIControlList();
    for (const PluginParameter* parameter : *pluginParameters)
    {
        if (parameter)
            guiControlList.push_back(new PluginParameter(*parameter));
    }
    // Exists just in the editor's list; it is added here and not copied from the caller's
    // parameters.
    auto* presetSwitch = new PluginParameter(static_cast<int>(kWritePresetFileTag), "Preset",
                                             "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF");
    presetSwitch->setIsDiscreteSwitch(true);
    guiControlList.push_back(presetSwitch);

    if (const UIAttributes* settings = uiDescription->getCustomAttributes("Settings", true))
    {
        int32 action = 0;
        settings->getIntegerAttribute("KnobAction", action);
        // Without a "Settings" section the constructor's value of 2 stays.
        knobAction = action;
    }
    if (const UIAttributes* editorSettings = uiDescription->getCustomAttributes("UIEditController", true))
    {
        CRect size;
        if (editorSettings->getRectAttribute("EditorSize", size))
        {
            guiDesignerWidth = size.getWidth();
            guiDesignerHeight = size.getHeight();
        }
    }
    if (const UIAttributes* editorTemplate = uiDescription->getViewAttributes("Editor"))
    {
        CPoint size;
        if (editorTemplate->getPointAttribute("size", size))
        {
            guiWidth = static_cast<float>(size.x);
            guiHeight = static_cast<float>(size.y);
        }
    }

    // Opened with no size; createGUI sets it from the view it builds.
    guiFrame = new CFrame(CRect(0, 0, 0, 0), this);
    guiFrame->open(parent, platformType, nullptr);
    frame = guiFrame;

    // The observers are in place before createGUI runs, so this controller is told about the views
    // as they are added.
    guiFrame->setTransparency(true);
    guiFrame->registerMouseObserver(this);
    guiFrame->setViewAddedRemovedObserver(this);
    guiFrame->registerKeyboardHook(this);
    guiFrame->enableTooltips(true, 1000);

    preCreateGUI();
    if (createGUI(showGUIDesigner))
    {
        if (guiTimer)
        {
            guiTimer->setFireTime(50);
            guiTimer->start();
        }
        if (guiPluginConnector)
            guiPluginConnector->guiDidOpen();
        return true;
    }

    // The timer has not been started and guiDidOpen has not been sent, so the frame is all that
    // has to be undone here.
    releaseFrame();
    return false;
}

void PluginGUI::close()
{
    // Sent first, while the frame and its views still exist.
    if (guiPluginConnector)
        guiPluginConnector->guiWillClose();
    if (!guiFrame)
        return;
    guiFrame->unregisterKeyboardHook(this);
    guiFrame->unregisterMouseObserver(this);
    deleteControlUpdateReceivers();
    forgetWriteableControls();
    deleteGUIControlList();
    // Stopped before the frame goes, so no tick arrives for a closed editor.
    if (guiTimer)
        guiTimer->stop();
    releaseFrame();
}

void PluginGUI::releaseFrame()
{
    // Both members are cleared before the views are removed, so code called back during removal
    // finds no open frame: getSize gives 0 by 0 and scaleGUISize returns early.
    CFrame* closing = guiFrame;
    frame = nullptr;
    guiFrame = nullptr;
    if (!closing)
        return;
    // The views leave while this controller still observes them (deregistration, unbinding);
    // then the frame forgets it, so a frame that something else keeps alive a moment longer
    // never calls back.
    closing->removeAll(true);
    closing->setViewAddedRemovedObserver(nullptr);
    closing->unregisterKeyboardHook(this);
    closing->unregisterMouseObserver(this);
    closing->forget();
}

void PluginGUI::deleteGUIControlList()
{
    for (PluginParameter* parameter : guiControlList)
        delete parameter;
    guiControlList.clear();
}

//------------------------------------------------------------------------------------------------
// Building and scaling

bool PluginGUI::createGUI(bool bShowGUIDesigner)
{
    // Cleared before the build, so a failed build isn't tried again on the next timer tick.
    rebuildGUI = false;
    if (!guiFrame)
        return false;
    guiFrame->removeAll(true);

    if (bShowGUIDesigner)
        return createDesignerGUI();

    showGUIDesigner = false;
    // Null when there is no description or no view for viewName; the frame then stays empty.
    CView* view = uiDescription ? uiDescription->createView(viewName.c_str(), this) : nullptr;
    if (!view)
        return false;

    // The view keeps its unscaled size while the frame takes the zoomed one, and the transform
    // below scales the drawing to match. A 400 by 200 view at zoom 1.5 gives a 600 by 300 frame.
    const double width = view->getWidth() * zoomFactor;
    const double height = view->getHeight() * zoomFactor;
    guiFrame->setSize(width, height);
    guiFrame->addView(view);
    guiFrame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    guiFrame->invalid();

    if (guiWindowFrame)
    {
        guiWindowFrame->setWindowFrameSize(0, 0, width, height);
        guiWindowFrame->enableGUIDesigner(false);
    }
    guiFrame->setFocusDrawingEnabled(false);
    return true;
}

void PluginGUI::scaleGUISize(uint32 index)
{
    // An index past the table gives 100 percent, though appliedScaleIndex still records the index
    // as passed. The zoom is stored before the early return below, so createGUI can apply it
    // later.
    const float percent = index < std::size(kScalePercent) ? kScalePercent[index] : 100.f;
    zoomFactor = static_cast<double>(percent / 100.f);
    appliedScaleIndex = index;

    const double width = guiWidth * zoomFactor;
    const double height = guiHeight * zoomFactor;
    // The designer is never zoomed: the normal GUI takes the zoom when it is built again.
    if (!guiFrame || showGUIDesigner || buildingDesigner)
        return;
    guiFrame->setSize(width, height);
    guiFrame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    guiFrame->invalid();
    if (guiWindowFrame)
        guiWindowFrame->setWindowFrameSize(0, 0, width, height);
}

void PluginGUI::getSize(float& width, float& height)
{
    // This is the zoomed size, as the frame is sized after scaling; without a frame it is 0 by 0.
    width = guiFrame ? static_cast<float>(guiFrame->getWidth()) : 0.f;
    height = guiFrame ? static_cast<float>(guiFrame->getHeight()) : 0.f;
}

//------------------------------------------------------------------------------------------------
// File dialogs

std::string PluginGUI::chooseFileToSave(const char* title, const std::string& defaultName,
                                        const std::string& initialDirectory) const
{
    // An empty result covers both a selector that couldn't be created and a dialog that ended
    // without a choice.
    CNewFileSelector* selector = CNewFileSelector::create(guiFrame, CNewFileSelector::kSelectSaveFile);
    if (!selector)
        return {};
    selector->setTitle(title);
    if (!initialDirectory.empty())
        selector->setInitialDirectory(initialDirectory);
    selector->setDefaultSaveName(defaultName);
    std::string chosen;
    if (selector->runModal())
    {
        if (UTF8StringPtr file = selector->getSelectedFile(0))
            chosen = file;
    }
    // Released after the path has been copied into chosen, so the result doesn't depend on the
    // selector's memory.
    selector->forget();
    return chosen;
}

//------------------------------------------------------------------------------------------------
// The timer and the frame's callbacks

CMessageResult PluginGUI::notify(CBaseObject* /*sender*/, IdStringPtr message)
{
    // Compares addresses, not text: a message matches only if it is the kMsgTimer pointer itself.
    if (message == CVSTGUITimer::kMsgTimer)
    {
        // Setting rebuildGUI therefore takes effect at the next tick, not at once.
        if (rebuildGUI)
            createGUI(showGUIDesigner);
        if (getFrame())
            idle();
    }
    return kMessageNotified;
}

int32 PluginGUI::getKnobMode() const
{
    // 0 and 1 select the circular modes; other values, such as the constructor's 2, give linear.
    switch (knobAction)
    {
        case 0:
            return kCircularMode;
        case 1:
            return kRelativCircularMode;
        default:
            return kLinearMode;
    }
}

} // namespace VSTGUI
