// The edit-controller side of VST3Plugin: parameter edits that also reach the kernel, factory
// presets through 'prst', the program list answered from that parameter, program-list objects and
// their notices, the MIDI mapping and text messages.
#include "vst3plugin.h"

#include "guiconstants.h"
#include "plugincore.h"
#include "unicodetext.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cmath>
#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

constexpr ProgramListID kPresetsListId = static_cast<ProgramListID>(kPresetListTag);
// The text of a "TextMessage" is read into a buffer of this many UTF-16 units, as the SDK does.
constexpr size_t kTextMessageUnits = 256;

// Normalized values outside 0..1 are taken at the nearer end, as the parameter objects store
// them; the kernel then receives the same plain value the object shows.
ParamValue clampNormalized(ParamValue value)
{
    if (value < 0.0)
        return 0.0;
    if (value > 1.0)
        return 1.0;
    return value;
}

// Runs SDK code on what a host handed over. The SDK's conversions and lists throw on input they
// cannot take (std::range_error, std::out_of_range, std::bad_alloc); an exception crossing the
// plug-in boundary ends the host, so any of them answers `failure` instead.
template <class Call>
tresult answerWithoutThrowing(tresult failure, Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (...)
    {
        return failure;
    }
}

} // namespace

//------------------------------------------------------------------------------------------------
// Parameter edits

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value)
{
    if (std::isnan(value))
        return kInvalidArgument;
    value = clampNormalized(value);
    if (tag == kPresetListTag)
        return loadFactoryPreset(value);

    const tresult result = SingleComponentEffect::setParamNormalized(tag, value);
    if (pluginCore)
        pluginCore->setPIParamValue(tag, normalizedParamToPlain(tag, value));
    return result;
}

tresult VST3Plugin::loadFactoryPreset(ParamValue value)
{
    Parameter* presetParameter = getParameterObject(kPresetListTag);
    if (!presetParameter || !pluginCore)
        return kResultFalse;
    const ParamValue presetIndex = presetParameter->toPlain(value);
    if (presetIndex < 0.0)
        return kResultFalse;
    const PresetInfo* preset = pluginCore->getPreset(static_cast<uint32_t>(presetIndex));
    if (!preset)
        return kResultFalse;

    // The 'prst' object keeps its value: the preset acts only through the values it sets.
    tresult result = kResultFalse;
    for (const PresetParameter& entry : preset->presetParameters)
    {
        pluginCore->setPIParamValue(entry.controlID, entry.actualValue);
        result = SingleComponentEffect::setParamNormalized(
            entry.controlID, plainParamToNormalized(entry.controlID, entry.actualValue));
    }
    // Other parameters changed without the host setting them: it re-reads every value, so its
    // own view (generic editor, automation lanes) shows the preset.
    if (result == kResultTrue && componentHandler)
        componentHandler->restartComponent(kParamValuesChanged);
    return result;
}

tresult PLUGIN_API VST3Plugin::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    if (paramIndex < 0 || paramIndex >= getParameterCount())
        return kResultFalse;
    return SingleComponentEffect::getParameterInfo(paramIndex, info);
}

ParamValue PLUGIN_API VST3Plugin::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
    if (std::isnan(valueNormalized))
        return valueNormalized;
    return SingleComponentEffect::normalizedParamToPlain(tag, clampNormalized(valueNormalized));
}

tresult PLUGIN_API VST3Plugin::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                     String128 string)
{
    // The SDK's list parameter indexes its entries with the value unchecked.
    if (!string || std::isnan(valueNormalized))
        return kInvalidArgument;
    // A list without entries has no text for any value (its SDK object would throw).
    return answerWithoutThrowing(kResultFalse, [&] {
        return SingleComponentEffect::getParamStringByValue(tag, clampNormalized(valueNormalized), string);
    });
}

tresult PLUGIN_API VST3Plugin::getParamValueByString(ParamID tag, TChar* string,
                                                     ParamValue& valueNormalized)
{
    if (!string)
        return kInvalidArgument;
    // Malformed UTF-16 (an unpaired surrogate) is no value of any parameter. Checked here, before
    // any parameter object sees the text: the SDK's number parsers convert it with a converter
    // that throws on it.
    if (!UnicodeText::isWellFormedUtf16(string, static_cast<size_t>(tstrlen(string))))
        return kResultFalse;
    // The number parsers take "nan" as a number; a host would then hold a value no parameter has.
    ParamValue parsed = valueNormalized;
    const tresult result = answerWithoutThrowing(kResultFalse, [&] {
        return SingleComponentEffect::getParamValueByString(tag, string, parsed);
    });
    if (result == kResultTrue && std::isnan(parsed))
        return kResultFalse;
    if (result == kResultTrue)
        valueNormalized = parsed;
    return result;
}

//------------------------------------------------------------------------------------------------
// The program list "Presets", answered from the 'prst' parameter

int32 PLUGIN_API VST3Plugin::getProgramListCount()
{
    return getParameterObject(kPresetListTag) ? 1 : 0;
}

tresult PLUGIN_API VST3Plugin::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    Parameter* presetParameter = getParameterObject(kPresetListTag);
    if (!presetParameter || listIndex != 0)
        return kResultFalse;
    info.id = kPresetsListId;
    UString(info.name, str16BufferSize(String128)).assign(STR16("Presets"));
    // The plain value at 1.0 is the last entry's index.
    info.programCount = static_cast<int32>(presetParameter->toPlain(1.0)) + 1;
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex,
                                              String128 name)
{
    Parameter* presetParameter = getParameterObject(kPresetListTag);
    if (listId != kPresetsListId || !presetParameter || !name)
        return kResultFalse;
    // The list parameter's conversion would answer its first entry for an index it lacks.
    const int32 programCount = static_cast<int32>(presetParameter->toPlain(1.0)) + 1;
    if (programIndex < 0 || programIndex >= programCount)
        return kResultFalse;
    return answerWithoutThrowing(kResultFalse, [&] {
        presetParameter->toString(presetParameter->toNormalized(programIndex), name);
        return kResultOk;
    });
}

// The registered lists are SDK objects, indexed through containers that throw on an entry they
// lack; whatever they throw is answered here.
tresult PLUGIN_API VST3Plugin::getProgramInfo(ProgramListID listId, int32 programIndex,
                                              CString attributeId, String128 attributeValue)
{
    ProgramList* list = getProgramList(listId);
    if (!list || !attributeId || !attributeValue)
        return kResultFalse;
    return answerWithoutThrowing(kResultFalse, [&] {
        return list->getProgramInfo(programIndex, attributeId, attributeValue);
    });
}

tresult PLUGIN_API VST3Plugin::hasProgramPitchNames(ProgramListID listId, int32 programIndex)
{
    ProgramList* list = getProgramList(listId);
    if (!list)
        return kResultFalse;
    return answerWithoutThrowing(kResultFalse, [&] { return list->hasPitchNames(programIndex); });
}

tresult PLUGIN_API VST3Plugin::getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                   int16 midiPitch, String128 name)
{
    ProgramList* list = getProgramList(listId);
    if (!list || !name)
        return kResultFalse;
    return answerWithoutThrowing(kResultFalse, [&] { return list->getPitchName(programIndex, midiPitch, name); });
}

tresult VST3Plugin::setProgramName(ProgramListID listId, int32 programIndex, const String128 name)
{
    ProgramList* list = getProgramList(listId);
    if (!list || !name)
        return kResultFalse;
    return answerWithoutThrowing(kResultFalse, [&] { return list->setProgramName(programIndex, name); });
}

//------------------------------------------------------------------------------------------------
// Program-list objects and their notices

bool VST3Plugin::addProgramList(ProgramList* list)
{
    if (!list)
        return false;
    programListIndex[list->getID()] = programListTable.size();
    programListTable.emplace_back(list, false);
    list->addDependent(this);
    return true;
}

ProgramList* VST3Plugin::getProgramList(ProgramListID listId) const
{
    const auto found = programListIndex.find(listId);
    return found == programListIndex.end() ? nullptr : programListTable[found->second].get();
}

tresult VST3Plugin::notifyPogramListChange(ProgramListID listId, int32 programIndex)
{
    FUnknownPtr<IUnitHandler> unitHandler(componentHandler);
    if (!unitHandler)
        return kResultFalse;
    return unitHandler->notifyProgramListChange(listId, programIndex);
}

void PLUGIN_API VST3Plugin::update(FUnknown* changedUnknown, int32 /*message*/)
{
    auto* list = FCast<ProgramList>(changedUnknown);
    if (!list)
        return;
    FUnknownPtr<IUnitHandler> unitHandler(componentHandler);
    if (unitHandler)
        unitHandler->notifyProgramListChange(list->getID(), kAllProgramInvalid);
}

//------------------------------------------------------------------------------------------------
// MIDI mapping and text messages

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16 /*channel*/,
                                                           CtrlNumber /*midiControllerNumber*/,
                                                           ParamID& id)
{
    if (!pluginCore)
        return kResultFalse;
    id = kNoParamId;
    if (busIndex != 0)
        return kResultFalse;
    id = 0;
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::notify(IMessage* message)
{
    if (!message)
        return kInvalidArgument;
    const FIDString messageId = message->getMessageID();
    if (!messageId || std::strcmp(messageId, "TextMessage") != 0)
        return kResultFalse;
    IAttributeList* attributes = message->getAttributes();
    if (!attributes)
        return kResultFalse;
    // The host may fill the whole buffer without a terminator; only these units are read.
    TChar text[kTextMessageUnits] = {};
    if (attributes->getString("Text", text, sizeof(text)) != kResultOk)
        return kResultFalse;
    // Three bytes at most per unit (a surrogate pair takes four for two units).
    char8 utf8[kTextMessageUnits * 3 + 1];
    UnicodeText::utf16ToUtf8(text, kTextMessageUnits, utf8, sizeof(utf8));
    return receiveText(utf8);
}

tresult VST3Plugin::receiveText(const char8* /*text*/)
{
    return kResultOk;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
