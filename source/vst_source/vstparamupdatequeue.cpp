#include "vstparamupdatequeue.h"

#include <algorithm>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace Morvel {

void VSTParamUpdateQueue::initialize(double /*defaultValue*/, double /*minValue*/,
                                     double /*maxValue*/, const uint32_t* sampleAccuracyGranularity)
{
    blockSize = 0;
    lastProducedValue = 0.0;
    granularity = sampleAccuracyGranularity;
}

void VSTParamUpdateQueue::setParamValueQueue(IParamValueQueue* queue, uint32_t numFrames)
{
    hostQueue = queue;
    blockSize = numFrames;
    pointIndex = 0;
    nextOffset = 0;
    parameterId = queue ? queue->getParameterId() : kNoParamId;

    // Offsets of the previous block mean nothing in this one: its last segment shrinks to this
    // block's first frame, holding the value it ended with, so the first new segment starts
    // there and a block without points replays nothing.
    segmentStartOffset = 0;
    segmentEndOffset = 0;
    segmentStartValue = segmentEndValue;
    setLine();
}

uint32_t VSTParamUpdateQueue::getParameterIndex()
{
    return parameterId;
}

bool VSTParamUpdateQueue::getValueAtOffset(long sampleOffset, double /*value*/, double& nextValue)
{
    if (sampleOffset < 0 || static_cast<unsigned long>(sampleOffset) >= blockSize)
    {
        nextOffset = blockSize;
        return false;
    }
    nextOffset = static_cast<uint32_t>(sampleOffset);
    double value = 0.0;
    if (evaluate(nextOffset, value) != kNewValue)
        return false;
    nextValue = value;
    return true;
}

bool VSTParamUpdateQueue::getNextValue(double& nextValue)
{
    double value = 0.0;
    const Evaluation result = evaluate(nextOffset, value);
    // Stops at the block's end, so later blocks' polls never wrap back into the old host queue.
    if (nextOffset < blockSize)
        ++nextOffset;
    if (result != kNewValue)
        return false;
    nextValue = value;
    return true;
}

VSTParamUpdateQueue::Evaluation VSTParamUpdateQueue::evaluate(uint32_t offset, double& value)
{
    if (!hostQueue || offset >= blockSize)
        return kNoValue;

    const int64_t at = offset;
    // The block's first evaluation reads its first segment; reaching a segment's end reads the
    // next. Points sharing an offset are walked through to the last of them.
    if (pointIndex == 0 || at == segmentEndOffset)
    {
        bool advanced = advanceSegment();
        while (advanced && at == segmentEndOffset)
            advanced = advanceSegment();
    }

    const double current = valueAt(offset);
    const uint32_t step = granularity ? *granularity : 1;
    const bool atSegmentEnd = at == segmentStartOffset || at == segmentEndOffset;
    if (!atSegmentEnd && (step == 0 || offset % step != 0))
        return kNoValue;
    if (current == lastProducedValue)
        return kUnchangedValue;
    lastProducedValue = current;
    value = current;
    return kNewValue;
}

bool VSTParamUpdateQueue::advanceSegment()
{
    int32 offset = 0;
    ParamValue value = 0.0;
    if (hostQueue->getPoint(static_cast<int32>(pointIndex), offset, value) != kResultOk)
        return false;

    if (pointIndex == 0 && offset == 0)
    {
        // A point on the block's first frame starts the segment; without a second point the
        // value holds to the block's end.
        segmentStartOffset = 0;
        segmentStartValue = value;
        segmentEndOffset = static_cast<int32_t>(
            std::min<uint32_t>(blockSize, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
        segmentEndValue = value;
        if (hostQueue->getPointCount() >= 2)
        {
            ++pointIndex;
            int32 endOffset = 0;
            ParamValue endValue = 0.0;
            if (hostQueue->getPoint(static_cast<int32>(pointIndex), endOffset, endValue) == kResultOk)
            {
                segmentEndOffset = endOffset;
                segmentEndValue = endValue;
            }
        }
    }
    else
    {
        segmentStartOffset = segmentEndOffset;
        segmentStartValue = segmentEndValue;
        segmentEndOffset = offset;
        segmentEndValue = value;
    }

    setLine();
    ++pointIndex;
    return true;
}

void VSTParamUpdateQueue::setLine()
{
    // In double: the difference of two host offsets may not fit 32 bits.
    const double run = static_cast<double>(segmentEndOffset) - static_cast<double>(segmentStartOffset);
    if (run == 0.0)
    {
        slope = 0.0;
        intercept = segmentStartValue;
        return;
    }
    slope = (segmentEndValue - segmentStartValue) / run;
    intercept = segmentStartValue - slope * static_cast<double>(segmentStartOffset);
}

double VSTParamUpdateQueue::valueAt(uint32_t offset) const
{
    const int64_t at = offset;
    if (at >= segmentEndOffset)
        return segmentEndValue;
    if (at <= segmentStartOffset)
        return segmentStartValue;
    const double onLine = slope * static_cast<double>(offset) + intercept;
    const double low = std::min(segmentStartValue, segmentEndValue);
    const double high = std::max(segmentStartValue, segmentEndValue);
    return std::min(high, std::max(low, onLine));
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
