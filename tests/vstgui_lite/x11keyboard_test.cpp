// Keys of an X11 keyboard as VstKeyCode, on keymaps compiled from layout names (no server):
// characters of the layout and group in force, virtual keys, modifiers, dead keys.
#include "vstgui_lite/lib/platform/x11/x11input.h"
#include "vstgui_lite/lib/platform/x11/x11keyboard.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Platform;

namespace {

// Core state bits (key codes below are evdev's + 8, as X servers number them).
constexpr uint16_t kShift = XState::kShift;
constexpr uint16_t kControl = XState::kControl;
constexpr uint16_t kAlt = XState::kMod1;
constexpr uint16_t kSuper = XState::kMod4;
constexpr uint16_t kNumLock = 1 << 4;  // Mod2
constexpr uint16_t kAltGr = 1 << 7;    // Mod5
constexpr uint16_t kSecondGroup = 1 << 13;

struct KeyCase
{
	xcb_keycode_t keycode;
	uint16_t state;
	int32 character;
	unsigned char virt;
	unsigned char modifier;
};

void PrintTo (const KeyCase& c, std::ostream* os) { *os << "keycode " << int (c.keycode) << " state " << c.state; }

class UsKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P (UsKeys, TranslateToCharactersAndVirtualKeys)
{
	X11Keyboard keyboard ("us", nullptr, nullptr);
	ASSERT_TRUE (keyboard.isValid ());
	const auto& c = GetParam ();
	VstKeyCode key;
	ASSERT_TRUE (keyboard.translate (c.keycode, c.state, true, key));
	EXPECT_EQ (key.character, c.character);
	EXPECT_EQ (key.virt, c.virt);
	EXPECT_EQ (key.modifier, c.modifier);
}

INSTANTIATE_TEST_SUITE_P (
    Table, UsKeys,
    ::testing::Values (KeyCase {38, 0, 'a', 0, 0}, KeyCase {38, kShift, 'A', 0, MODIFIER_SHIFT},
                       // control-a is 'a' with the modifier, not the control character
                       KeyCase {38, kControl, 'a', 0, MODIFIER_CONTROL},
                       KeyCase {38, kAlt, 'a', 0, MODIFIER_ALTERNATE},
                       KeyCase {38, kSuper, 'a', 0, MODIFIER_COMMAND},
                       KeyCase {10, kShift, '!', 0, MODIFIER_SHIFT},
                       KeyCase {36, 0, 0, VKEY_RETURN, 0}, KeyCase {9, 0, 0, VKEY_ESCAPE, 0},
                       KeyCase {22, 0, 0, VKEY_BACK, 0}, KeyCase {23, 0, 0, VKEY_TAB, 0},
                       KeyCase {23, kShift, 0, VKEY_TAB, MODIFIER_SHIFT},
                       KeyCase {65, 0, ' ', VKEY_SPACE, 0}, KeyCase {119, 0, 0, VKEY_DELETE, 0},
                       KeyCase {113, 0, 0, VKEY_LEFT, 0}, KeyCase {111, 0, 0, VKEY_UP, 0},
                       KeyCase {67, 0, 0, VKEY_F1, 0}, KeyCase {96, 0, 0, VKEY_F12, 0},
                       KeyCase {87, kNumLock, '1', VKEY_NUMPAD1, 0}, KeyCase {87, 0, 0, VKEY_END, 0},
                       KeyCase {104, 0, 0, VKEY_ENTER, 0}, KeyCase {86, 0, '+', VKEY_ADD, 0},
                       KeyCase {50, 0, 0, VKEY_SHIFT, 0}, KeyCase {37, 0, 0, VKEY_CONTROL, 0},
                       KeyCase {64, 0, 0, VKEY_ALT, 0}));

TEST (X11Keyboard, TheGroupInTheStateChoosesTheLayout)
{
	X11Keyboard keyboard ("us,de", nullptr, nullptr);
	ASSERT_TRUE (keyboard.isValid ());
	VstKeyCode key;
	ASSERT_TRUE (keyboard.translate (29, 0, true, key));
	EXPECT_EQ (key.character, 'y');
	ASSERT_TRUE (keyboard.translate (29, kSecondGroup, true, key));
	EXPECT_EQ (key.character, 'z');
	ASSERT_TRUE (keyboard.translate (48, kSecondGroup, true, key));
	EXPECT_EQ (key.character, 0xe4); // a-umlaut
	ASSERT_TRUE (keyboard.translate (48, kSecondGroup | kShift, true, key));
	EXPECT_EQ (key.character, 0xc4);
}

TEST (X11Keyboard, AltGrGivesTheThirdLevelAndAloneMeansNothing)
{
	X11Keyboard keyboard ("de", nullptr, nullptr);
	VstKeyCode key;
	EXPECT_FALSE (keyboard.translate (108, 0, true, key)); // ISO_Level3_Shift
	ASSERT_TRUE (keyboard.translate (24, kAltGr, true, key));
	EXPECT_EQ (key.character, '@');
	EXPECT_EQ (key.modifier, 0); // not control or alt: a text field takes it
}

TEST (X11Keyboard, DeadKeysComposeWithTheNextKey)
{
	X11Keyboard keyboard ("de", nullptr, "en_US.UTF-8");
	VstKeyCode key;
	EXPECT_FALSE (keyboard.translate (21, 0, true, key)); // dead_acute starts a sequence
	EXPECT_FALSE (keyboard.translate (21, 0, false, key)); // its release is not a key
	ASSERT_TRUE (keyboard.translate (26, 0, true, key));
	EXPECT_EQ (key.character, 0xe9); // e-acute
	// The sequence is over: the next key is itself again.
	ASSERT_TRUE (keyboard.translate (26, 0, true, key));
	EXPECT_EQ (key.character, 'e');
}

TEST (X11Keyboard, WithoutAKeymapNothingTranslates)
{
	X11Keyboard keyboard ("no-such-layout", nullptr, nullptr);
	VstKeyCode key;
	EXPECT_FALSE (keyboard.isValid ());
	EXPECT_FALSE (keyboard.translate (38, 0, true, key));
}

} // namespace
