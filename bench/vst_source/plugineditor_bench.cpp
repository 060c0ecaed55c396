// The built bundle's editor as a Linux host opens it (dlopen, createView ("editor"), a host frame
// with its run loop): opening it, from attached until its first full picture is drawn and handed
// to the window (an X11 child window on a private Xvfb, or offscreen without a display), and one
// tick of the host's timers while nothing is dirty (the GUI timer's work and the window's event
// look-up).
#include "../../tests/vst_source/fakehostframe.h"
#include "vst3harness.h"

#include "x11testclient.h"
#include "xvfbserver.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace Steinberg;

namespace {

// The bundle's plug-in instance, a host frame with its run loop, and a parent window when asked.
class EditorSession
{
public:
    explicit EditorSession(bool inWindow)
    {
        if (inWindow)
        {
            server = std::make_unique<testsupport::XvfbServer>();
            server->exportDisplay();
            client = std::make_unique<testsupport::X11TestClient>(server->display());
            parent = client->createTopLevel(0, 0, 1000, 600);
        }
        std::string error;
        module = Vst3Harness::Module::load(TAVELMOOR_BUNDLE_PATH, error);
        if (module)
            plugin = Vst3Harness::PluginInstance::createAudioEffect(*module, error);
        if (plugin && plugin->initialize() != kResultOk)
            plugin.reset();
        this->error = error;
    }
    ~EditorSession()
    {
        close();
        plugin.reset();
        module.reset();
        host->release();
    }

    bool ok() const { return plugin != nullptr && (!server || parent != 0); }
    const std::string& why() const { return error; }

    // createView and setFrame; false without an editor.
    bool create()
    {
        view = owned(plugin->controller()->createView(Vst::ViewType::kEditor));
        if (!view)
            return false;
        view->setFrame(host);
        return true;
    }
    tresult attach()
    {
        return view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), kPlatformTypeX11EmbedWindowID);
    }
    void close()
    {
        if (!view)
            return;
        view->removed();
        view->setFrame(nullptr);
        view = nullptr;
    }
    FakeHost& frame() { return *host; }

private:
    std::unique_ptr<testsupport::XvfbServer> server;
    std::unique_ptr<testsupport::X11TestClient> client;
    xcb_window_t parent = 0;
    std::unique_ptr<Vst3Harness::Module> module;
    std::unique_ptr<Vst3Harness::PluginInstance> plugin;
    FakeHost* host = new FakeHost(true);
    IPtr<IPlugView> view;
    std::string error;
};

void editorOpen(benchmark::State& state, bool inWindow)
{
    EditorSession session(inWindow);
    if (!session.ok())
    {
        state.SkipWithError(("no editor session: " + session.why()).c_str());
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!session.create())
        {
            state.SkipWithError("no editor view");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(session.attach());
        state.PauseTiming();
        session.close();
        state.ResumeTiming();
    }
}

void editorIdleTick(benchmark::State& state, bool inWindow)
{
    EditorSession session(inWindow);
    if (!session.ok() || !session.create() || session.attach() != kResultTrue)
    {
        state.SkipWithError(("no editor: " + session.why()).c_str());
        return;
    }
    // Whatever the first ticks still have to draw or read.
    for (int i = 0; i < 10; ++i)
    {
        session.frame().dispatch(10);
        session.frame().tick();
    }
    for (auto _ : state)
        session.frame().tick();
}

void BM_EditorOpenInWindow(benchmark::State& state) { editorOpen(state, true); }
void BM_EditorOpenOffscreen(benchmark::State& state) { editorOpen(state, false); }
void BM_EditorIdleTickInWindow(benchmark::State& state) { editorIdleTick(state, true); }
void BM_EditorIdleTickOffscreen(benchmark::State& state) { editorIdleTick(state, false); }

BENCHMARK(BM_EditorOpenInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpenOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorIdleTickInWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorIdleTickOffscreen)->Unit(benchmark::kMicrosecond);

} // namespace
