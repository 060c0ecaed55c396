// Proves that IAudioProcessor::process takes no lock: this binary (linked with its symbols
// exported, so the loaded bundle's calls come here too) puts its own pthread lock functions in
// front of the C library's and counts every call made while counting is on, around blocks that
// carry parameter changes, events, a process context and output parameter changes, processed,
// bypassed and without audio. A core that takes a mutex in its frame shows that the count works.

#include "vst3plugin.h"
#include "vst3harness.h"

#include "plugincore.h"

#include "hostblocks.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> countingLocks {false};
std::atomic<int> lockCount {0};

void noteLock()
{
    if (countingLocks.load(std::memory_order_relaxed))
        lockCount.fetch_add(1, std::memory_order_relaxed);
}

template <class Function>
Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Counts the lock calls of one scope.
class LockCounter
{
public:
    LockCounter()
    {
        lockCount = 0;
        countingLocks = true;
    }
    ~LockCounter() { countingLocks = false; }
    int count() const { return lockCount.load(); }
};

} // namespace

extern "C" {

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    static const auto next = nextDefinition<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
    noteLock();
    return next(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex)
{
    static const auto next = nextDefinition<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
    noteLock();
    return next(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    static const auto next = nextDefinition<int (*)(pthread_rwlock_t*)>("pthread_rwlock_rdlock");
    noteLock();
    return next(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    static const auto next = nextDefinition<int (*)(pthread_rwlock_t*)>("pthread_rwlock_wrlock");
    noteLock();
    return next(lock);
}

int pthread_spin_lock(pthread_spinlock_t* lock)
{
    static const auto next = nextDefinition<int (*)(pthread_spinlock_t*)>("pthread_spin_lock");
    noteLock();
    return next(lock);
}

int sem_wait(sem_t* semaphore)
{
    static const auto next = nextDefinition<int (*)(sem_t*)>("sem_wait");
    noteLock();
    return next(semaphore);
}

} // extern "C"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Morvel::VST3Plugin;

// The product's core with a smoothed parameter and a meter; optionally one that locks per frame.
class BusyCore : public PluginCore
{
public:
    explicit BusyCore(bool locksInItsFrame) : locks(locksInItsFrame)
    {
        auto* smoothed = new PluginParameter(20, "Smoothed", "", kContinuousA, 0.0, 1.0, 0.0);
        smoothed->setParameterSmoothing(true);
        addPluginParameter(smoothed);
        addPluginParameter(new PluginParameter(30, "Meter", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
        initPluginParameterArray();
    }

    bool processAudioFrame(ProcessFrameInfo& frame) override
    {
        if (locks)
        {
            const std::lock_guard<std::mutex> guard(mutex);
        }
        return PluginCore::processAudioFrame(frame);
    }

private:
    bool locks;
    std::mutex mutex;
};

PluginCore* makeQuietCore()
{
    return new BusyCore(false);
}

PluginCore* makeLockingCore()
{
    return new BusyCore(true);
}

int countLocksOverBlocks(IAudioProcessor* processor, Vst3Harness::ProcessBlock& block)
{
    LockCounter counter;
    VstSourceTest::processBlocksOfEveryKind(processor, block, 256);
    return counter.count();
}

int countLocksInProcess(VST3Plugin::PluginCoreFactory makeCore)
{
    HostApplication host;
    IPtr<VST3Plugin> plugin = owned(new VST3Plugin(makeCore));
    EXPECT_EQ(plugin->initialize(&host), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
    EXPECT_EQ(plugin->setupProcessing(setup), kResultOk);
    EXPECT_EQ(plugin->setActive(true), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 256, 48000.0);
    block.inputs().fillRamp(0, 0, 0.1f, 0.001f);
    const int locks = countLocksOverBlocks(plugin.get(), block);
    plugin->setActive(false);
    plugin->terminate();
    return locks;
}

TEST (ProcessLocks, ACoreThatLocksIsSeen)
{
    EXPECT_GT(countLocksInProcess(makeLockingCore), 0);
}

TEST (ProcessLocks, InProcessBlocksTakeNoLock)
{
    EXPECT_EQ(countLocksInProcess(makeQuietCore), 0);
}

TEST (ProcessLocks, TheBundlesBlocksTakeNoLock)
{
    std::string error;
    auto module = Vst3Harness::Module::load(TAVELMOOR_BUNDLE_PATH, error);
    ASSERT_TRUE(module) << error;
    auto instance = Vst3Harness::PluginInstance::createAudioEffect(*module, error);
    ASSERT_TRUE(instance) << error;
    ASSERT_EQ(instance->initialize(), kResultOk);
    ASSERT_EQ(instance->setupProcessing(44100.0, 256), kResultOk);
    ASSERT_EQ(instance->activate(), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 256, 44100.0);
    block.inputs().fillRamp(0, 1, -0.1f, 0.001f);
    EXPECT_EQ(countLocksOverBlocks(instance->processor(), block), 0);
    instance.reset();
}

} // namespace
