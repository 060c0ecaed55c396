/*
 * Turns component state into raw bytes and back, and manages one plug-in instance for a test.
 * State leaves the plug-in through a memory stream that getState copies into a vector, and returns
 * through readStream in setState or setComponentState, so tests can compare it with bytes built by
 * stateBytes. The recorder is attached only once the plug-in has initialized, and the destructor
 * detaches it before terminate.
 */
#include "testplugin.h"

#include "plugincore.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cstring>

namespace VstSourceTest {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

void appendLittleEndian(Bytes& bytes, uint64_t value, int size)
{
    // Shifting instead of copying memory puts the low byte first whatever the machine's byte
    // order: 0x1234 with size 2 becomes 34 12.
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

Bytes doubleBytes(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes bytes;
    appendLittleEndian(bytes, bits, 8);
    return bytes;
}

Bytes stateBytes(const std::vector<double>& values, int16_t bypassFlag, uint64_t version)
{
    Bytes bytes;
    appendLittleEndian(bytes, version, 8);
    for (double value : values)
    {
        const Bytes encoded = doubleBytes(value);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    appendLittleEndian(bytes, static_cast<uint16_t>(bypassFlag), 2);
    return bytes;
}

IPtr<IBStream> readStream(const Bytes& bytes)
{
    // MemoryStream only reads through the pointer it is given.
    void* memory = const_cast<uint8_t*>(bytes.data());
    // owned takes over the reference that new creates, so the stream goes away with the last IPtr.
    return owned(new MemoryStream(memory, static_cast<TSize>(bytes.size())));
}

tresult PLUGIN_API ShortWriteStream::read(void*, int32, int32* numBytesRead)
{
    if (numBytesRead)
        *numBytesRead = 0;
    return kResultFalse;
}

tresult PLUGIN_API ShortWriteStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    // Cannot wrap below zero, because each write takes at most the room left and bytes never grows
    // past limit.
    const size_t room = limit - bytes.size();
    const size_t taken = std::min(room, static_cast<size_t>(std::max(numBytes, 0)));
    const auto* source = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), source, source + taken);
    if (numBytesWritten)
        *numBytesWritten = static_cast<int32>(taken);
    // A short write still reports success, so a caller learns of it only from numBytesWritten.
    // With a limit of 10 and 8 bytes held, a write of 8 takes 2.
    return kResultOk;
}

tresult PLUGIN_API ShortWriteStream::seek(int64, int32, int64*)
{
    return kNotImplemented;
}

tresult PLUGIN_API ShortWriteStream::tell(int64* pos)
{
    if (pos)
        *pos = static_cast<int64>(bytes.size());
    return kResultOk;
}

tresult PLUGIN_API ShortWriteStream::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IBStream)
    QUERY_INTERFACE(iid, obj, IBStream::iid, IBStream)
    *obj = nullptr;
    return kNoInterface;
}

TestPlugin::TestPlugin(Morvel::VST3Plugin::PluginCoreFactory makeCore)
    : recorder(owned(new Vst3Harness::ComponentHandlerRecorder)),
      plugin(owned(makeCore ? new Morvel::VST3Plugin(makeCore) : new Morvel::VST3Plugin))
{
}

TestPlugin::~TestPlugin()
{
    plugin->setComponentHandler(nullptr);
    plugin->terminate();
}

tresult TestPlugin::initialize()
{
    const tresult result = plugin->initialize(host.get());
    if (result == kResultOk)
        plugin->setComponentHandler(recorder);
    return result;
}

double TestPlugin::kernelValue(int controlID) const
{
    const PluginParameter* parameter = core().getPluginParameterByControlID(controlID);
    // An unknown control ID gives -12345.0, a marker that makes a comparison fail instead of
    // dereferencing null.
    return parameter ? parameter->getControlValue() : -12345.0;
}

Bytes TestPlugin::getState() const
{
    IPtr<MemoryStream> stream = owned(new MemoryStream);
    if (plugin->getState(stream) != kResultOk)
        return {};
    const auto* data = reinterpret_cast<const uint8_t*>(stream->getData());
    return data ? Bytes(data, data + stream->getSize()) : Bytes {};
}

tresult TestPlugin::setState(const Bytes& bytes) const
{
    return plugin->setState(readStream(bytes));
}

tresult TestPlugin::setComponentState(const Bytes& bytes) const
{
    return plugin->setComponentState(readStream(bytes));
}

} // namespace VstSourceTest
