// PluginGUI's preset source writer: the plug-in's current parameter values as the source lines
// of a factory preset, written to a file the user chooses.
#include "plugingui.h"

#include "pluginparameter.h"

#include "vstgui_lite/lib/cfilestream.h"

#include <cstdint>
#include <locale>
#include <sstream>

namespace VSTGUI {

std::string PluginGUI::presetNameFromPath(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string PluginGUI::presetSourceText(const std::string& presetName) const
{
    std::ostringstream text;
    // The numbers as a default text stream writes them, whatever locale the host has set.
    text.imbue(std::locale::classic());
    const std::string& n = presetName;
    text << "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n"
         << "\t// --- Plugin Preset: " << n << "\n"
         << "\tPresetInfo* " << n << " = new PresetInfo(index++, \"" << n << "\");\n"
         << "\tinitPresetParameters(" << n << "->presetParameters);\n";

    // Every parameter copy but the last, which is the GUI's own "Preset" switch.
    const size_t parameterCount = guiControlList.empty() ? 0 : guiControlList.size() - 1;
    for (size_t index = 0; index < parameterCount; ++index)
    {
        const PluginParameter* parameter = guiControlList[index];
        if (!parameter)
            continue;
        const int controlID = parameter->getControlID();
        text << "\tsetPresetParameter(" << n << "->presetParameters, " << static_cast<std::uint32_t>(controlID)
             << ", " << guiPluginConnector->getActualPluginParameter(controlID) << ");\t// --- "
             << parameter->getControlName() << "\n";
    }
    if (guiControlList.size() >= 2)
        text << "\taddPreset(" << n << ");\n\n";
    return text.str();
}

void PluginGUI::writeToPresetFile()
{
    if (!guiPluginConnector)
        return;
    const std::string path = chooseFileToSave("Save Preset File", std::string("Preset_X") + ".txt", {});
    if (path.empty())
        return;

    const std::string source = presetSourceText(presetNameFromPath(path));
    CFileStream stream;
    if (!stream.open(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode))
        return;
    stream.seek(0, CFileStream::kSeekEnd);
    // A write error leaves what could be written; there is no one to tell.
    stream << source;
    stream.close();
}

} // namespace VSTGUI
