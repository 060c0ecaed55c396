// Driver for callgrind.sh: processes blocks of the built Tavelmoor bundle (stereo, 48 kHz) and,
// under callgrind, collects only the instructions inside IAudioProcessor::process. One dump per
// case, named "<frames> frames, no change" or "<frames> frames, one change"; each case runs
// the given number of blocks (default 1000) after one warm-up block. A second argument "profile"
// leaves the collection switches to the caller (for example --toggle-collect on the process
// function, to see where inside it the instructions go).
#include "processsession.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

int main(int argc, char** argv)
{
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool toggle = !(argc > 2 && std::string(argv[2]) == "profile");
    VstBench::ProcessSession session;
    std::string error;
    if (!session.open(4096, 48000.0, error))
    {
        std::fprintf(stderr, "cannot open the bundle: %s\n", error.c_str());
        return 1;
    }

    for (const bool change : {false, true})
    {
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
            const std::string name = std::to_string(frames) + " frames, " + (change ? "one change" : "no change");
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    }
    std::printf("%d blocks per case\n", blocks);
    return 0;
}
