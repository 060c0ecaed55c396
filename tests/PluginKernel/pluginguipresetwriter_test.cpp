// The preset source writer, with the file dialog answered by the test: the product's example
// byte for byte, the preset name taken from the chosen file, the numbers as a default text stream
// writes them, and what a cancel, a second save, odd IDs and a GUI without parameters leave.
#include "pluginguitestsupport.h"

#include "plugincore.h"

#include "vstgui_lite/lib/ccontrol.h"
#include "vstgui_lite/support/testimages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace PluginGUITest;
using namespace VSTGUI;

namespace {

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as an empty string, so tests that must tell missing from empty
// use exists().
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The four header lines for a preset named `n`.
std::string header(const std::string& n)
{
    // Tests compare this text with the start of a written file, or with the whole file when there
    // are no parameters.
    return "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n"
           "\t// --- Plugin Preset: " + n + "\n"
           "\tPresetInfo* " + n + " = new PresetInfo(index++, \"" + n + "\");\n"
           "\tinitPresetParameters(" + n + "->presetParameters);\n";
}

class PresetWriter : public ::testing::Test
{
protected:
    // A test may end without having opened a GUI, hence the null check. The live object count is
    // taken only after the GUI is closed and destroyed, since anything it still held would be
    // counted as a leak.
    void TearDown() override
    {
        if (gui)
            gui->close();
        gui.reset();
        EXPECT_EQ(baseline.alive(), 0);
    }

    // Replaces the fixture's GUI, so a test that opens twice closes the first one itself.
    // ASSERT_TRUE only leaves this function when opening fails; the calling test carries on.
    void open(const std::vector<PluginParameter*>& list, IGUIPluginConnector* withConnector)
    {
        gui = std::make_unique<TestGUI>(description.path().c_str());
        ASSERT_TRUE(gui->open("Editor", nullptr, &list, PlatformType::kOffscreen, withConnector));
    }
    // The file written when the dialog answers `path`.
    std::string writeTo(const std::string& path)
    {
        // The answer has to be in place before the save starts, because the dialog is asked during
        // that call.
        dialogs.answer(path);
        gui->writeToPresetFile();
        return readFile(path);
    }

    ManualTime time;
    VSTGUI::Test::LiveObjectBaseline baseline;
    RecordingConnector connector;
    FileDialogs dialogs;
    VSTGUI::Test::TempFolder folder;
    Description description = Description::editor("");
    // Declared last and therefore destroyed first, while the connector, the dialogs and the
    // description still exist.
    std::unique_ptr<TestGUI> gui;
};

TEST_F(PresetWriter, TheProductsParametersGiveThePresetSourceByteForByte)
{
    PluginCore core;
    std::vector<PluginParameter*>* copies = core.makePluginParameterVectorCopy(true);
    open(*copies, &connector);
    // The test owns both the vector and its parameters, and frees them before saving. The writer
    // therefore has to manage without the list that was passed to open().
    for (PluginParameter* parameter : *copies)
        delete parameter;
    delete copies;
    // Load01 on, the GUI at "normal".
    connector.actualValues[0] = 1.0;
    // Values are keyed by parameter ID; this one comes out as the "Scale GUI" line, with 3.0
    // written as 3.
    connector.actualValues[131077] = 3.0;

    const std::string file = folder.file("MyPreset.txt");
    EXPECT_EQ(writeTo(file), "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out "
                             "otherwise */\n"
                             "\t// --- Plugin Preset: MyPreset\n"
                             "\tPresetInfo* MyPreset = new PresetInfo(index++, \"MyPreset\");\n"
                             "\tinitPresetParameters(MyPreset->presetParameters);\n"
                             "\tsetPresetParameter(MyPreset->presetParameters, 0, 1);\t// --- Load01\n"
                             "\tsetPresetParameter(MyPreset->presetParameters, 131077, 3);\t// --- Scale GUI\n"
                             "\taddPreset(MyPreset);\n"
                             "\n");
    // An assertion that stops the test, because the next checks index the first entry.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(dialogs.asked[0].title, "Save Preset File");
    EXPECT_EQ(dialogs.asked[0].defaultSaveName, "Preset_X.txt");
}

TEST_F(PresetWriter, ThePresetIsNamedAfterTheChosenFile)
{
    const Parameters parameters;
    open(*parameters.get(), &connector);
    // A dot in the folder name checks that only the file name is searched for an extension. The
    // folder must exist before the first save into it.
    std::filesystem::create_directories(folder.file("my.presets"));
    struct Case
    {
        std::string path;
        std::string name;
    };
    // The name runs from after the last separator to the last dot: "x.y.txt" gives "x.y", and
    // ".hidden" gives an empty name because its only dot comes first. A backslash counts as a
    // separator even where the platform allows it inside a file name.
    const Case cases[] = {
        {folder.file("my.presets/My Set.txt"), "My Set"},
        {folder.file("preset"), "preset"},
        {folder.file("x.y.txt"), "x.y"},
        {folder.file("my.presets/.hidden"), ""},
        {folder.file("back\\slash.txt"), "slash"},
        {folder.file("trailing."), "trailing"},
    };
    for (const Case& c : cases)
    {
        const std::string written = writeTo(c.path);
        // Taking just the header's length from the front checks that the file begins with it, and
        // a mismatch prints only that part.
        EXPECT_EQ(written.substr(0, header(c.name).size()), header(c.name)) << c.path;
        EXPECT_NE(written.find("\taddPreset(" + c.name + ");\n\n"), std::string::npos) << c.path;
    }
    EXPECT_EQ(PluginGUI::presetNameFromPath("plain"), "plain");
    EXPECT_EQ(PluginGUI::presetNameFromPath("C:\\Presets\\Warm.Pad.txt"), "Warm.Pad");
}

TEST_F(PresetWriter, NumbersAreWrittenAsADefaultTextStreamWritesThem)
{
    struct Case
    {
        int id;
        double value;
        const char* id_text;
        const char* value_text;
    };
    // A default stream keeps six significant digits, so 1234.5678 becomes 1234.57 and 1234567
    // becomes 1.23457e+06, while 123456 still fits. Small values turn to exponents below 0.0001.
    // The ID -1 is written as its unsigned 32-bit value, 4294967295.
    const Case cases[] = {
        {1, 0.0, "1", "0"},
        {2, 3.0, "2", "3"},
        {3, 0.5, "3", "0.5"},
        {4, 1234.5678, "4", "1234.57"},
        {5, 0.00001, "5", "1e-05"},
        {6, 1500000.0, "6", "1.5e+06"},
        {7, -0.0, "7", "-0"},
        {8, 0.0001, "8", "0.0001"},
        {9, 123456.0, "9", "123456"},
        {10, 1234567.0, "10", "1.23457e+06"},
        {-1, -2.25, "4294967295", "-2.25"},
        {131077, 5.0, "131077", "5"},
    };
    std::vector<PluginParameter*> list;
    for (const Case& c : cases)
    {
        // The range is wide enough to hold every value in the table, so none lies outside its
        // parameter's limits.
        list.push_back(new PluginParameter(c.id, ("P" + std::to_string(c.id)).c_str(), "", kContinuousA, -1e9, 1e9, 0.0));
        connector.actualValues[c.id] = c.value;
    }
    open(list, &connector);
    for (PluginParameter* parameter : list)
        delete parameter;

    const std::string written = writeTo(folder.file("numbers.txt"));
    std::string expected = header("numbers");
    // Parameter lines are expected in list order, not sorted by ID: -1 stays next to last.
    for (const Case& c : cases)
        expected += std::string("\tsetPresetParameter(numbers->presetParameters, ") + c.id_text + ", " + c.value_text +
                    ");\t// --- P" + std::to_string(c.id) + "\n";
    expected += "\taddPreset(numbers);\n\n";
    EXPECT_EQ(written, expected);
}

TEST_F(PresetWriter, AHostsLocaleDoesNotChangeTheNumbers)
{
    std::vector<PluginParameter*> list {new PluginParameter(1, "Gain", "", kContinuousA, 0.0, 1e9, 0.0)};
    connector.actualValues[1] = 1234.5678;
    open(list, &connector);
    delete list[0];
    const CommaGlobalLocale hostLocale;
    // Without this probe the test could pass with no comma locale in force and prove nothing. The
    // locale both groups thousands and changes the decimal sign, and neither may reach the file.
    std::ostringstream probe;
    probe << 1234.5678;
    ASSERT_EQ(probe.str(), "1.234,57") << "the host's locale is in force";
    const std::string written = writeTo(folder.file("locale.txt"));
    EXPECT_NE(written.find(", 1, 1234.57);\t// --- Gain\n"), std::string::npos) << written;
}

TEST_F(PresetWriter, ACancelWritesNothingAndASecondSaveLeavesOnlyItsContent)
{
    const Parameters parameters;
    open(*parameters.get(), &connector);
    const std::string file = folder.file("twice.txt");
    connector.actualValues[kGainTag] = 12.5;
    const std::string first = writeTo(file);
    ASSERT_NE(first.find(", 1, 12.5);"), std::string::npos);

    // Cancelled, or answered without a file: the earlier file stays as it was.
    dialogs.cancel();
    gui->writeToPresetFile();
    EXPECT_EQ(readFile(file), first);
    // The count includes the cancelled dialog: it was shown, and only the writing was skipped.
    EXPECT_EQ(dialogs.asked.size(), 2u);

    // The same file again with other values: only the second content, shorter than the first.
    {
        // The temporary stream closes at the end of the statement, so the padding is on disk
        // before the next save. It makes the old file longer than the new content, and any '#'
        // left over would show that the file was not truncated.
        std::ofstream(file, std::ios::app) << std::string(500, '#');
    }
    connector.actualValues[kGainTag] = 1.0;
    const std::string second = writeTo(file);
    EXPECT_EQ(second.find('#'), std::string::npos);
    EXPECT_NE(second.find(", 1, 1);"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so 0 means the file begins
    // with the header.
    EXPECT_EQ(second.rfind(header("twice"), 0), 0u);

    // A path that cannot be opened leaves nothing.
    const std::string unwritable = folder.file("no-such-folder/p.txt");
    dialogs.answer(unwritable);
    gui->writeToPresetFile();
    EXPECT_FALSE(exists(unwritable));
}

TEST_F(PresetWriter, WithoutParametersOnlyTheHeaderAndWithoutConnectorNothing)
{
    const std::vector<PluginParameter*> none;
    open(none, &connector);
    ASSERT_EQ(gui->getGUIControlList().size(), 1u) << "only the GUI's own Preset switch";
    // Comparing the whole file shows that the closing addPreset line is left out too when there
    // are no parameters.
    EXPECT_EQ(writeTo(folder.file("empty.txt")), header("empty"));

    // No connector: no dialog and no file.
    const Parameters parameters;
    // open() overwrites the pointer, so the first GUI has to be closed before that.
    gui->close();
    open(*parameters.get(), nullptr);
    const std::string file = folder.file("none.txt");
    dialogs.answer(file);
    gui->writeToPresetFile();
    // Still the one dialog from the empty save above; the attempt without a connector added none.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(exists(file));
}

TEST_F(PresetWriter, OperatingThePresetSwitchWritesTheFile)
{
    // As the product has it: a text button that reports its release only.
    const Description withButton = Description::editor(
        R"(<view class="CTextButton" custom-view-name="CustomTextButton" origin="10, 10" size="80, 40"
                 control-tag="Preset" title="SAVE PRESET"/>)");
    const Parameters parameters;
    gui = std::make_unique<TestGUI>(withButton.path().c_str());
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    const std::string file = folder.file("clicked.txt");
    dialogs.answer(file);
    VSTGUI::Test::FrameDriver driver(gui->getGUIFrame());
    // The button covers 10 to 90 across and 10 to 50 down, so this point lies inside it.
    driver.click(30, 30);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(readFile(file).rfind(header("clicked"), 0), 0u);
    EXPECT_NE(readFile(file).find("// --- Scale GUI\n"), std::string::npos);
    const auto& receivers = gui->getControlUpdateReceivers();
    // After the click the button is back at 0 rather than staying pressed.
    EXPECT_EQ(receivers.at(131076)->getControls().at(0)->getValue(), 0.f);
    // The switch starts the save inside the GUI, and the connector sees no parameter change from
    // it.
    EXPECT_TRUE(connector.changes.empty());
    driver.release();
}

} // namespace
