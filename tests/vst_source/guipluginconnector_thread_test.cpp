// A core pushing into its custom view proxy from another thread while the UI thread re-points
// the proxy, closes the GUI and destroys the views: no view is reached after its proxy let go of
// it (AddressSanitizer reports a use after free, ThreadSanitizer a race on the view otherwise).

#include "guipluginconnector.h"

#include "plugincore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using Steinberg::Vst::Morvel::CustomViewController;
using Steinberg::Vst::Morvel::GUIPluginConnector;

std::atomic<long> valuesReceived {0};

// Written by the producer only, as a view's own single-producer queue would be.
class ProducerSideView final : public ICustomView
{
public:
    void updateView() override {}
    void pushDataValue(double data) override
    {
        last = data;
        ++count;
        valuesReceived.fetch_add(1, std::memory_order_relaxed);
    }
    void sendMessage(void* data) override { lastMessage = data; }

private:
    double last = 0.0;
    long count = 0;
    void* lastMessage = nullptr;
};

TEST (CustomViewProxyThreads, AViewIsNotReachedOnceItsProxyHasLetGoOfIt)
{
    PluginCore core;
    GUIPluginConnector connector(&core, nullptr);
    auto current = std::make_unique<ProducerSideView>();
    connector.registerCustomView("CustomWaveView", current.get());
    CustomViewController* proxy = connector.getCustomViewController(current.get());
    ASSERT_NE(proxy, nullptr);

    valuesReceived.store(0);
    std::atomic<bool> running {true};
    std::thread producer([&] {
        int message = 0;
        for (double value = 0.0; running.load(); value += 1.0)
        {
            proxy->pushDataValue(value);
            proxy->sendMessage(&message);
        }
    });
    while (valuesReceived.load() == 0)
        std::this_thread::yield();

    for (int round = 0; round < 3000; ++round)
    {
        auto next = std::make_unique<ProducerSideView>();
        switch (round % 3)
        {
        case 0: // a second view under the same name: the later one wins
            connector.registerCustomView("CustomWaveView", next.get());
            break;
        case 1: // removed while the GUI stays open, then built again
            connector.deRegisterCustomView(current.get());
            connector.registerCustomView("CustomWaveView", next.get());
            break;
        default: // the GUI closes and opens again
            connector.guiWillClose();
            connector.registerCustomView("CustomWaveView", next.get());
            break;
        }
        current = std::move(next); // the editor destroys the view it no longer shows
    }
    running.store(false);
    producer.join();
    EXPECT_GT(valuesReceived.load(), 0);
}

} // namespace
