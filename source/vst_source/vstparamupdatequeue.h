// Sample-accurate automation of one kernel parameter: turns the host's value queue of a block
// (points of sample offset and normalized value) into per-frame values for the kernel.
//
// The queue draws straight lines between consecutive host points, one segment per pair. The
// first segment of a block starts at the block's first frame, either at a host point there or at
// the value the previous block ended with. A value is produced only at offsets that are a
// multiple of the granularity (granularity 0: none in between) or at a segment's ends, and only
// when it differs from the last value produced.
//
// The host queue is valid only during the process call of its block. The kernel keeps polling in
// later blocks that bring no change for the parameter; those polls run past the block's last
// frame and produce nothing, without touching the old host queue.
//
// Thread contract: setParamValueQueue, getNextValue, getValueAtOffset and getParameterIndex run
// on the audio thread inside one process call and allocate nothing; construction, initialize and
// destruction on the main thread while processing is off.
#pragma once

#include "pluginstructures.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstdint>

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VSTParamUpdateQueue final : public IParameterUpdateQueue
{
public:
    VSTParamUpdateQueue() = default;
    virtual ~VSTParamUpdateQueue() = default;

    VSTParamUpdateQueue(const VSTParamUpdateQueue&) = delete;
    VSTParamUpdateQueue& operator=(const VSTParamUpdateQueue&) = delete;

    // Forgets the produced value (back to 0.0) and refers to the adapter's granularity field,
    // which is read at every evaluation. The value and range are not used by the ramps.
    void initialize(double defaultValue, double minValue, double maxValue,
                    const uint32_t* sampleAccuracyGranularity);

    // The block's host queue and sample count; evaluation restarts at offset 0. The value the
    // previous block ended with carries over as the start of the first segment. A null queue
    // detaches the old one (for a block whose frames are never polled): polls produce nothing
    // until the next queue, which goes on from the value reached.
    void setParamValueQueue(IParamValueQueue* hostQueue, uint32_t blockSize);

    // The host's parameter ID of the last queue handed in (read when it was handed in);
    // kNoParamId before the first one.
    uint32_t getParameterIndex() override;

    // Evaluates sampleOffset and makes it the next offset (a following getNextValue evaluates it
    // again). True, with the value in nextValue, only when a new value is produced. The value
    // argument is not used.
    bool getValueAtOffset(long sampleOffset, double value, double& nextValue) override;

    // Evaluates the next offset and moves one frame on (not past the block's end). True, with
    // the value, only when a new value is produced; false when none is due or it is unchanged.
    bool getNextValue(double& nextValue) override;

private:
    enum Evaluation
    {
        kNoValue = 0,
        kNewValue = 1,
        kUnchangedValue = 2
    };

    Evaluation evaluate(uint32_t offset, double& value);
    // The next segment from the host's points; false (nothing changed) when there is none.
    bool advanceSegment();
    void setLine();
    double valueAt(uint32_t offset) const;

    uint32_t blockSize = 0;
    double lastProducedValue = 0.0;
    double slope = 1.0;
    double intercept = 0.0;
    const uint32_t* granularity = nullptr;
    uint32_t pointIndex = 0;
    IParamValueQueue* hostQueue = nullptr;
    int32_t segmentStartOffset = 0;
    int32_t segmentEndOffset = 0;
    double segmentStartValue = 0.0;
    double segmentEndValue = 0.0;
    uint32_t nextOffset = 0;
    ParamID parameterId = kNoParamId;
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
