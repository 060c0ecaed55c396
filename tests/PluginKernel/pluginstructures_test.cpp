/*
 * Pins the numeric and default-value contract of the plug-in records: channel-format codes,
 * reserved tags, freshly constructed structures and the base-class answers of the GUI interfaces.
 * Two table-driven suites check the code-to-count and count-to-code lookups separately, and two
 * loops then check the lookups against each other. The record tests build an object, sometimes
 * copy it, and read its fields back. The interface tests use small implementers at the end, called
 * mostly through a reference to the interface so that the inherited defaults answer. The tests
 * share no state, so their order does not matter.
 */
#include "pluginstructures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace
{
struct ChannelCountCase
{
    uint32_t format;
    uint32_t channels;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing row then prints as "code 21" instead of as raw bytes.
void PrintTo(const ChannelCountCase& c, std::ostream* os) { *os << "code " << c.format; }

class ChannelCountTest : public ::testing::TestWithParam<ChannelCountCase>
{
};

TEST_P(ChannelCountTest, CountOfFormatCode)
{
    EXPECT_EQ(PluginDescriptor::getChannelCountForChannelIOConfig(GetParam().format), GetParam().channels);
}

// The mapping is not one to one: codes 9, 10 and 11 all count 7 channels. Code 21 lies inside the
// range yet expects 0, and so do 27, 1000 and the largest uint32_t, so an unknown code has to
// answer 0 rather than read past a table.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, ChannelCountTest,
    ::testing::Values(ChannelCountCase{0, 0}, ChannelCountCase{1, 1}, ChannelCountCase{2, 2},
                      ChannelCountCase{3, 3}, ChannelCountCase{4, 4}, ChannelCountCase{5, 4},
                      ChannelCountCase{6, 5}, ChannelCountCase{7, 6}, ChannelCountCase{8, 6},
                      ChannelCountCase{9, 7}, ChannelCountCase{10, 7}, ChannelCountCase{11, 7},
                      ChannelCountCase{12, 8}, ChannelCountCase{13, 8}, ChannelCountCase{14, 8},
                      ChannelCountCase{15, 9}, ChannelCountCase{16, 9}, ChannelCountCase{17, 10},
                      ChannelCountCase{18, 10}, ChannelCountCase{19, 11}, ChannelCountCase{20, 12},
                      ChannelCountCase{21, 0}, ChannelCountCase{22, 12}, ChannelCountCase{23, 13},
                      ChannelCountCase{24, 13}, ChannelCountCase{25, 14}, ChannelCountCase{26, 24},
                      ChannelCountCase{27, 0}, ChannelCountCase{1000, 0},
                      ChannelCountCase{0xFFFFFFFFu, 0}));

struct DefaultFormatCase
{
    uint32_t channels;
    uint32_t format;
};

void PrintTo(const DefaultFormatCase& c, std::ostream* os) { *os << c.channels << " channels"; }

class DefaultFormatTest : public ::testing::TestWithParam<DefaultFormatCase>
{
};

TEST_P(DefaultFormatTest, DefaultCodeOfChannelCount)
{
    EXPECT_EQ(PluginDescriptor::getDefaultChannelIOConfigForChannelCount(GetParam().channels), GetParam().format);
}

// Where several codes share a count, this fixes which one is the default. Counts without a layout
// expect kChannelFormatNone, and they are not just the large ones: 15, 23 and 25 have none, while
// 24 between them does.
INSTANTIATE_TEST_SUITE_P(
    EveryCount, DefaultFormatTest,
    ::testing::Values(DefaultFormatCase{0, kChannelFormatNone}, DefaultFormatCase{1, kChannelFormatMono},
                      DefaultFormatCase{2, kChannelFormatStereo}, DefaultFormatCase{3, kChannelFormatLCR},
                      DefaultFormatCase{4, kChannelFormatQuad}, DefaultFormatCase{5, kChannelFormat50},
                      DefaultFormatCase{6, kChannelFormat51}, DefaultFormatCase{7, kChannelFormat61Music},
                      DefaultFormatCase{8, kChannelFormat71Music}, DefaultFormatCase{9, kChannelFormat9chA},
                      DefaultFormatCase{10, kChannelFormat10chA}, DefaultFormatCase{11, kChannelFormat11ch},
                      DefaultFormatCase{12, kChannelFormat12chB}, DefaultFormatCase{13, kChannelFormat13chB},
                      DefaultFormatCase{14, kChannelFormat14ch}, DefaultFormatCase{15, kChannelFormatNone},
                      DefaultFormatCase{23, kChannelFormatNone}, DefaultFormatCase{24, kChannelFormat24ch},
                      DefaultFormatCase{25, kChannelFormatNone}, DefaultFormatCase{128, kChannelFormatNone}));

TEST(ChannelFormats, EveryDefaultCodeCountsBackToItsChannelCount)
{
    for (uint32_t channels = 1; channels <= 30; ++channels)
    {
        const uint32_t format = PluginDescriptor::getDefaultChannelIOConfigForChannelCount(channels);
        // Counts such as 15 have no default, and there is no code to convert back, so they are
        // skipped here; the table above pins them.
        if (format != kChannelFormatNone)
        {
            EXPECT_EQ(PluginDescriptor::getChannelCountForChannelIOConfig(format), channels) << channels;
        }
    }
}

TEST(ChannelFormats, CodesWithoutAChannelCountOfTheirOwnAreNeverDefaults)
{
    for (uint32_t channels = 0; channels <= 200; ++channels)
    {
        const uint32_t format = PluginDescriptor::getDefaultChannelIOConfigForChannelCount(channels);
        // Apart from 21, which counts 0 channels, each listed code shares its count with another
        // code that is the default. For 7 channels the candidates are 9, 10 and 11, and ruling out
        // 10 and 11 leaves 9.
        for (uint32_t never : {4u, 8u, 10u, 11u, 12u, 14u, 16u, 18u, 20u, 21u, 23u})
            EXPECT_NE(format, never) << channels;
    }
}

TEST(Records, DefaultsOfBlockAndFrameRecords)
{
    // A const object without an initialiser compiles only if its type supplies its own defaults,
    // so these declarations also require that the record has them.
    const ChannelIOConfig config;
    EXPECT_EQ(config.inputChannelFormat, 2u);
    EXPECT_EQ(config.outputChannelFormat, 2u);

    const ProcessBufferInfo buffer;
    EXPECT_EQ(buffer.inputs, nullptr);
    EXPECT_EQ(buffer.outputs, nullptr);
    EXPECT_EQ(buffer.auxInputs, nullptr);
    EXPECT_EQ(buffer.auxOutputs, nullptr);
    // One sum covers five counts, so a failure shows a non-zero total but not which count caused
    // it.
    EXPECT_EQ(buffer.numAudioInChannels + buffer.numAudioOutChannels + buffer.numAuxAudioInChannels
                  + buffer.numAuxAudioOutChannels + buffer.numFramesToProcess,
              0u);
    EXPECT_EQ(buffer.channelIOConfig.inputChannelFormat, 2u);
    EXPECT_EQ(buffer.auxChannelIOConfig.outputChannelFormat, 2u);
    EXPECT_EQ(buffer.hostInfo, nullptr);
    EXPECT_EQ(buffer.midiEventQueue, nullptr);

    const ProcessFrameInfo frame;
    EXPECT_EQ(frame.audioInputFrame, nullptr);
    EXPECT_EQ(frame.auxAudioOutputFrame, nullptr);
    EXPECT_EQ(frame.currentFrame, 0u);
    EXPECT_EQ(frame.channelIOConfig.outputChannelFormat, 2u);
    EXPECT_EQ(frame.auxChannelIOConfig.inputChannelFormat, 2u);
    EXPECT_EQ(frame.hostInfo, nullptr);
    EXPECT_EQ(frame.midiEventQueue, nullptr);
}

TEST(Records, DefaultsOfSetUpRecords)
{
    const ResetInfo resetInfo;
    EXPECT_EQ(resetInfo.sampleRate, 44100.0);
    EXPECT_EQ(resetInfo.bitDepth, 16u);
    const AudioProcDescriptor procDescriptor;
    EXPECT_EQ(procDescriptor.sampleRate, 44100.0);
    EXPECT_EQ(procDescriptor.bitDepth, 16u);
    const PluginInfo info;
    EXPECT_EQ(info.componentFolderPath, nullptr);

    const PluginDescriptor descriptor;
    EXPECT_EQ(descriptor.pluginName, "Long Plugin Name");
    EXPECT_EQ(descriptor.shortPluginName, "ShortPIName");
    EXPECT_EQ(descriptor.vendorName, "Plugin Developer");
    EXPECT_TRUE(descriptor.processFrames);
    EXPECT_EQ(descriptor.supportedIOCombinations, nullptr);

    const APISpecificInfo apiInfo;
    EXPECT_EQ(apiInfo.aaxPluginCategoryCode, 0x2000u);
    EXPECT_EQ(apiInfo.vst3SampleAccuracyGranularity, 1u);
    EXPECT_FALSE(apiInfo.vst3SampleAccurateAutomation);
}

TEST(Records, MessageInfoHoldsItsCodeAndNothingElse)
{
    // Comparing with the literal 5 fixes the number behind the enumerator, so inserting a code
    // ahead of it makes this fail.
    const MessageInfo message(kRegisterSubcontroller);
    EXPECT_EQ(message.message, 5u);
    EXPECT_EQ(message.inMessageData, nullptr);
    EXPECT_EQ(message.outMessageData, nullptr);
    EXPECT_TRUE(message.inMessageString.empty());
    EXPECT_TRUE(message.outMessageString.empty());
}

TEST(Records, ParameterUpdateInfoFlags)
{
    const ParameterUpdateInfo byDefault;
    EXPECT_FALSE(byDefault.isSmoothingUpdate);
    EXPECT_FALSE(byDefault.isQueueUpdate);
    EXPECT_FALSE(byDefault.boundVariableRefreshed);
    EXPECT_FALSE(byDefault.isBlockStartUpdate);
    EXPECT_TRUE(byDefault.applyTaper);

    // Of the two arguments, the true one has to land in isSmoothingUpdate and the false one in
    // isQueueUpdate. The flags without an argument keep the values of the default constructor,
    // including applyTaper, which is true.
    const ParameterUpdateInfo smoothing(true, false);
    EXPECT_TRUE(smoothing.isSmoothingUpdate);
    EXPECT_FALSE(smoothing.isQueueUpdate);
    EXPECT_FALSE(smoothing.boundVariableRefreshed);
    EXPECT_FALSE(smoothing.isBlockStartUpdate);
    EXPECT_TRUE(smoothing.applyTaper);
}

TEST(Records, AuxAttributeValueSitsInTheFirstFourBytes)
{
    AuxParameterAttribute attribute;
    // The 0xAB fill makes stale bytes visible: unless reset or the setter clears them, the second
    // word reads 0xABABABAB instead of 0.
    std::memset(attribute.attributeValue, 0xAB, sizeof(attribute.attributeValue));
    attribute.reset(6);
    attribute.setUintAttribute(0x60000000);

    EXPECT_EQ(attribute.attributeID, 6u);
    uint32_t first = 0;
    // Starts at 1 so that the 0 expected below has to come from the copied bytes.
    uint32_t second = 1;
    std::memcpy(&first, attribute.attributeValue, 4);
    std::memcpy(&second, attribute.attributeValue + 4, 4);
    EXPECT_EQ(first, 0x60000000u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(attribute.getUintAttribute(), 0x60000000u);
}

TEST(Records, PresetRecordsCopyTheirLists)
{
    PresetInfo preset(4, "Warm");
    preset.presetParameters.emplace_back(7, 0.5);
    PresetInfo copy = preset;
    // Emptying the source after the copy tells a real copy of the list from a shared one, which
    // would now be empty as well. The size is asserted first because indexing an empty vector is
    // undefined.
    preset.presetParameters.clear();
    ASSERT_EQ(copy.presetParameters.size(), 1u);
    EXPECT_EQ(copy.presetIndex, 4u);
    EXPECT_EQ(copy.presetName, "Warm");
    EXPECT_EQ(copy.presetParameters[0].controlID, 7u);

    // A null name is accepted and gives an empty name.
    EXPECT_EQ(PresetInfo(0, nullptr).presetName, "");

    HostMessageInfo message;
    message.guiUpdateData.guiParameters.push_back({3, 1.5});
    const HostMessageInfo messageCopy = message;
    // No code was assigned to this message, so the check also fixes kPushGUIParameters as its
    // default.
    EXPECT_EQ(messageCopy.hostMessage, kPushGUIParameters);
    ASSERT_EQ(messageCopy.guiUpdateData.guiParameters.size(), 1u);
    EXPECT_EQ(messageCopy.guiUpdateData.guiParameters[0].actualValue, 1.5);
}

TEST(Constants, ReservedTagsAndCodes)
{
    // The first reserved tag and the bypass tag are the same number, so the reserved range begins
    // with a tag in use. It runs from 131072 to 131999.
    EXPECT_EQ(kFirstReservedTag, 131072u);
    EXPECT_EQ(kBypassTag, 131072u);
    EXPECT_EQ(kXYPadTag, 131073u);
    EXPECT_EQ(kWritePresetFileTag, 131076u);
    EXPECT_EQ(kScaleGUITag, 131077u);
    EXPECT_EQ(kLastReservedTag, 131999u);
    EXPECT_EQ(kPresetListTag, makeFourCharCode("prst"));
    // The first character goes into the highest byte: V, L, M, R are 0x56, 0x4C, 0x4D, 0x52, which
    // gives 0x564C4D52 whatever the byte order of the machine.
    EXPECT_EQ(makeFourCharCode("VLMR"), 0x564C4D52u);
    EXPECT_EQ(kDeRegisterSubcontroller, 6u);
    EXPECT_EQ(kScaleGUIGiant, 5u);
}

// Implementers that override only what an interface requires.
class BareConnector : public IGUIPluginConnector
{
public:
    bool registerCustomView(std::string, ICustomView*) override { return true; }
    bool deRegisterCustomView(ICustomView*) override { return true; }
    bool guiDidOpen() override { return true; }
    bool guiWillClose() override { return true; }
    bool guiTimerPing() override { return true; }
};

// Counts its updates and leaves pushDataValue and sendMessage to the interface, so a test can see
// whether those defaults call updateView.
class BareView : public ICustomView
{
public:
    void updateView() override { ++updates; }
    int updates = 0;
};

class BareWindowFrame : public IGUIWindowFrame
{
public:
    // Keeps right and bottom as the size and drops left and top. That equals the size only for a
    // frame at the origin, which is also the origin the getter reports.
    bool setWindowFrameSize(double, double, double right, double bottom) override
    {
        width = right;
        height = bottom;
        return true;
    }
    bool getWindowFrameSize(double& left, double& top, double& right, double& bottom) override
    {
        left = top = 0.0;
        right = width;
        bottom = height;
        return true;
    }
    double width = 0.0;
    double height = 0.0;
};

TEST(Interfaces, ConnectorDefaultsAnswerAsIfNothingWereBehindThem)
{
    BareConnector connector;
    IGUIPluginConnector& face = connector;
    BareView view;
    // Registration answers false although the view is valid, because the base class keeps no
    // record of it.
    EXPECT_FALSE(face.registerSubcontroller("sub", &view));
    EXPECT_FALSE(face.deRregisterSubcontroller(&view));
    EXPECT_FALSE(face.checkNonBoundValueChange(3, 0.5f));
    EXPECT_EQ(face.getNonBoundVariableCount(), 0u);
    // The tag lookup signals "none" with -1, since 0 is itself passed as a parameter ID in the
    // calls below.
    EXPECT_EQ(face.getNextNonBoundVariableTag(0), -1);
    EXPECT_EQ(face.getNormalizedPluginParameter(0), 0.0);
    EXPECT_EQ(face.getActualPluginParameter(0), 0.0);
    // These calls return nothing to compare; the test passes if they come back, including the one
    // with null pointers.
    face.parameterChanged(0, 1.0, 1.0);
    face.setNormalizedPluginParameter(0, 1.0);
    face.setActualPluginParameter(0, 1.0);
    face.checkSendUpdateGUI(0, 1.0f, true, nullptr, nullptr);
    face.beginParameterChangeGesture(0);
    face.endParameterChangeGesture(0);
}

TEST(Interfaces, CustomViewDefaultsIgnoreDataAndMessages)
{
    BareView view;
    ICustomView& face = view;
    int message = 3;
    face.pushDataValue(0.25);
    face.sendMessage(&message);
    face.updateView();
    // One update after three calls shows that neither pushDataValue nor sendMessage leads to
    // updateView.
    EXPECT_EQ(view.updates, 1);
    EXPECT_EQ(message, 3);
}

TEST(Interfaces, EnableGUIDesignerDefaultHasNoEffect)
{
    BareWindowFrame frame;
    frame.setWindowFrameSize(0, 0, 400, 300);
    static_cast<IGUIWindowFrame&>(frame).enableGUIDesigner(true);
    // The starting values differ from the expected ones, so 400 and 300 can only come from the
    // stored size.
    double left = 1, top = 1, right = 0, bottom = 0;
    EXPECT_TRUE(frame.getWindowFrameSize(left, top, right, bottom));
    EXPECT_EQ(right, 400.0);
    EXPECT_EQ(bottom, 300.0);
}
}  // namespace
