// Driver for callgrind.sh: processes blocks of the built Tavelmoor bundle (48 kHz) in stereo, mono
// in and stereo out, and bypassed in stereo, and of the raw pass-through in stereo and mono in and
// stereo out; under callgrind it collects only the instructions of the IAudioProcessor::process
// calls. One dump per case, named "<plug-in> <layout> <frames> <change>" (plug-in "tavelmoor" or
// "raw", layout "stereo", "mono-stereo" or "bypassed", change "none" or "one", a change of
// "Load01" in every block; the raw pass-through runs without changes). Each case runs the given
// number of blocks (default 1000) after one warm-up block. A second argument "profile" leaves the
// collection switches to the caller (for example --toggle-collect on the process function, to see
// where inside it the instructions go).
#include "processsession.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct Case
{
    const char* plugin;
    const char* bundlePath;
    const char* layout;
    int32 inputs;
    int32 outputs;
    bool bypassed;
    bool withChanges;
};

const Case kCases[] = {
    {"tavelmoor", TAVELMOOR_BUNDLE_PATH, "stereo", 2, 2, false, true},
    {"tavelmoor", TAVELMOOR_BUNDLE_PATH, "mono-stereo", 1, 2, false, true},
    {"tavelmoor", TAVELMOOR_BUNDLE_PATH, "bypassed", 2, 2, true, true},
    {"raw", RAW_PASSTHROUGH_BUNDLE_PATH, "stereo", 2, 2, false, false},
    {"raw", RAW_PASSTHROUGH_BUNDLE_PATH, "mono-stereo", 1, 2, false, false},
};

bool runCase(const Case& c, int blocks, bool toggle)
{
    VstBench::ProcessSession session;
    std::string error;
    if (!session.open(c.bundlePath, c.inputs, c.outputs, 4096, 48000.0, error))
    {
        std::fprintf(stderr, "cannot open %s for %s: %s\n", c.plugin, c.layout, error.c_str());
        return false;
    }
    if (c.bypassed && session.switchBypass(true) != kResultOk)
        return false;

    for (const bool change : {false, true})
    {
        if (change && !c.withChanges)
            continue;
        for (const int32 frames : {64, 512, 4096})
        {
            // A playing transport a minute into the song, as a host plays it: a fresh block (and
            // change) each time, only the process call counted.
            session.block().context().projectTimeSamples = 60 * 48000;
            session.prepare(frames, change);
            session.process();

            CALLGRIND_ZERO_STATS;
            for (int block = 0; block < blocks; ++block)
            {
                ProcessData& data = session.prepare(frames, change);
                IAudioProcessor* processor = session.processor();
                if (toggle)
                    CALLGRIND_TOGGLE_COLLECT;
                processor->process(data);
                if (toggle)
                    CALLGRIND_TOGGLE_COLLECT;
                session.block().nextBlock();
            }
            const std::string name = std::string(c.plugin) + " " + c.layout + " " + std::to_string(frames) + " " +
                                     (change ? "one" : "none");
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool toggle = !(argc > 2 && std::string(argv[2]) == "profile");
    for (const Case& c : kCases)
    {
        if (!runCase(c, blocks, toggle))
            return 1;
    }
    std::printf("%d blocks per case\n", blocks);
    return 0;
}
