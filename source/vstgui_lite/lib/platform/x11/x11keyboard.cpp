/*
 * Turns X keycodes into VstKeyCode values through xkbcommon. A keymap, read from the server's core
 * keyboard or built from layout names, gives a state object; translate loads an event's modifiers
 * and group into it, looks up the keysym, feeds presses to the compose state and otherwise fills
 * in a virtual key and a character. With a connection, the constructor also selects XKB keymap
 * events, which have to be passed to handleEvent for the keymap to follow changes. Compose
 * progress lives on between calls of translate, so presses must arrive in the order they were
 * typed.
 */
#include "x11keyboard.h"
#include "x11input.h"
// xcb's XKB header names a field "explicit", a keyword in C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
#include <cstdarg>
#include <cstdlib>
#include <initializer_list>

namespace VSTGUI {
namespace Platform {

namespace {

struct VirtualKey
{
	xkb_keysym_t sym;
	unsigned char virt;
};

// Several keysyms may share a virtual key, as left and right shift do. A keysym not listed here
// gives 0, and translate then depends on its character alone.
constexpr VirtualKey kVirtualKeys[] = {
    {XKB_KEY_BackSpace, VKEY_BACK},     {XKB_KEY_Tab, VKEY_TAB},
    {XKB_KEY_ISO_Left_Tab, VKEY_TAB},   {XKB_KEY_Clear, VKEY_CLEAR},
    {XKB_KEY_Return, VKEY_RETURN},      {XKB_KEY_Pause, VKEY_PAUSE},
    {XKB_KEY_Escape, VKEY_ESCAPE},      {XKB_KEY_space, VKEY_SPACE},
    {XKB_KEY_KP_Space, VKEY_SPACE},     {XKB_KEY_Page_Down, VKEY_PAGEDOWN},
    {XKB_KEY_KP_Page_Down, VKEY_PAGEDOWN}, {XKB_KEY_Page_Up, VKEY_PAGEUP},
    {XKB_KEY_KP_Page_Up, VKEY_PAGEUP},  {XKB_KEY_End, VKEY_END},
    {XKB_KEY_KP_End, VKEY_END},         {XKB_KEY_Home, VKEY_HOME},
    {XKB_KEY_KP_Home, VKEY_HOME},       {XKB_KEY_Left, VKEY_LEFT},
    {XKB_KEY_KP_Left, VKEY_LEFT},       {XKB_KEY_Up, VKEY_UP},
    {XKB_KEY_KP_Up, VKEY_UP},           {XKB_KEY_Right, VKEY_RIGHT},
    {XKB_KEY_KP_Right, VKEY_RIGHT},     {XKB_KEY_Down, VKEY_DOWN},
    {XKB_KEY_KP_Down, VKEY_DOWN},       {XKB_KEY_Select, VKEY_SELECT},
    {XKB_KEY_Print, VKEY_PRINT},        {XKB_KEY_KP_Enter, VKEY_ENTER},
    {XKB_KEY_Insert, VKEY_INSERT},      {XKB_KEY_KP_Insert, VKEY_INSERT},
    {XKB_KEY_Delete, VKEY_DELETE},      {XKB_KEY_KP_Delete, VKEY_DELETE},
    {XKB_KEY_Help, VKEY_HELP},          {XKB_KEY_KP_0, VKEY_NUMPAD0},
    {XKB_KEY_KP_1, VKEY_NUMPAD1},       {XKB_KEY_KP_2, VKEY_NUMPAD2},
    {XKB_KEY_KP_3, VKEY_NUMPAD3},       {XKB_KEY_KP_4, VKEY_NUMPAD4},
    {XKB_KEY_KP_5, VKEY_NUMPAD5},       {XKB_KEY_KP_6, VKEY_NUMPAD6},
    {XKB_KEY_KP_7, VKEY_NUMPAD7},       {XKB_KEY_KP_8, VKEY_NUMPAD8},
    {XKB_KEY_KP_9, VKEY_NUMPAD9},       {XKB_KEY_KP_Multiply, VKEY_MULTIPLY},
    {XKB_KEY_KP_Add, VKEY_ADD},         {XKB_KEY_KP_Separator, VKEY_SEPARATOR},
    {XKB_KEY_KP_Subtract, VKEY_SUBTRACT}, {XKB_KEY_KP_Decimal, VKEY_DECIMAL},
    {XKB_KEY_KP_Divide, VKEY_DIVIDE},   {XKB_KEY_F1, VKEY_F1},
    {XKB_KEY_F2, VKEY_F2},              {XKB_KEY_F3, VKEY_F3},
    {XKB_KEY_F4, VKEY_F4},              {XKB_KEY_F5, VKEY_F5},
    {XKB_KEY_F6, VKEY_F6},              {XKB_KEY_F7, VKEY_F7},
    {XKB_KEY_F8, VKEY_F8},              {XKB_KEY_F9, VKEY_F9},
    {XKB_KEY_F10, VKEY_F10},            {XKB_KEY_F11, VKEY_F11},
    {XKB_KEY_F12, VKEY_F12},            {XKB_KEY_Num_Lock, VKEY_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VKEY_SCROLL}, {XKB_KEY_Shift_L, VKEY_SHIFT},
    {XKB_KEY_Shift_R, VKEY_SHIFT},      {XKB_KEY_Control_L, VKEY_CONTROL},
    {XKB_KEY_Control_R, VKEY_CONTROL},  {XKB_KEY_Alt_L, VKEY_ALT},
    {XKB_KEY_Alt_R, VKEY_ALT},          {XKB_KEY_Meta_L, VKEY_ALT},
    {XKB_KEY_Meta_R, VKEY_ALT},         {XKB_KEY_KP_Equal, VKEY_EQUALS},
};

unsigned char virtualKeyOf (xkb_keysym_t sym)
{
	for (const auto& entry : kVirtualKeys)
		if (entry.sym == sym)
			return entry.virt;
	return 0;
}

// Goes through buttonStateFromX so that keys and pointer events read the same bits as the same
// modifiers: state 0x05 gives shift and control in both.
unsigned char modifiersOf (uint16_t state)
{
	const int32 buttons = buttonStateFromX (state).getModifierState ();
	unsigned char m = 0;
	if (buttons & kShift)
		m |= MODIFIER_SHIFT;
	if (buttons & kControl)
		m |= MODIFIER_CONTROL;
	if (buttons & kAlt)
		m |= MODIFIER_ALTERNATE;
	if (buttons & kApple)
		m |= MODIFIER_COMMAND;
	return m;
}

// The first code point of UTF-8 text (compose results are single characters).
int32 firstCodePoint (const char* text)
{
	// Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below.
	const auto* s = reinterpret_cast<const unsigned char*> (text);
	if (s[0] < 0x80)
		return s[0];
	int extra = 0;
	int32 c = 0;
	if ((s[0] & 0xE0) == 0xC0)
		extra = 1, c = s[0] & 0x1F;
	else if ((s[0] & 0xF0) == 0xE0)
		extra = 2, c = s[0] & 0x0F;
	else if ((s[0] & 0xF8) == 0xF0)
		extra = 3, c = s[0] & 0x07;
	else
		return 0;
	// The bytes C3 A9 start with c = 3 and end as (3 << 6) | 0x29 = 0xE9. A terminating zero is no
	// continuation byte, so a cut sequence returns 0 before anything behind its end is read.
	for (int i = 1; i <= extra; ++i)
	{
		if ((s[i] & 0xC0) != 0x80)
			return 0;
		c = (c << 6) | (s[i] & 0x3F);
	}
	return c;
}

// The library's messages would go to the host's standard error; a plug-in keeps quiet.
void quiet (xkb_context*, xkb_log_level, const char*, va_list) {}

xkb_context* newContext ()
{
	xkb_context* context = xkb_context_new (XKB_CONTEXT_NO_FLAGS);
	if (context)
		xkb_context_set_log_fn (context, quiet);
	return context;
}

constexpr uint16_t kKeymapEvents =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;

} // namespace

// A variable that is set but empty is skipped like an unset one. The result belongs to the
// environment or is a literal, so the caller must not free it.
const char* composeLocale ()
{
	for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
		if (const char* value = std::getenv (name); value && *value)
			return value;
	return "C";
}

// Each early return leaves the keymap null, so isValid and translate give false. A deviceId still
// negative also turns reload and handleEvent into no-ops.
X11Keyboard::X11Keyboard (xcb_connection_t* connection) : connection (connection)
{
	context = newContext ();
	if (!context)
		return;
	uint16_t major = 0, minor = 0;
	uint8_t errorBase = 0;
	if (!xkb_x11_setup_xkb_extension (connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
	                                  XKB_X11_MIN_MINOR_XKB_VERSION,
	                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor,
	                                  &eventBase, &errorBase))
		return;
	deviceId = xkb_x11_get_core_keyboard_device_id (connection);
	if (deviceId < 0)
		return;
	constexpr uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
	                              XCB_XKB_MAP_PART_MODIFIER_MAP |
	                              XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
	                              XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
	                              XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
	// Selected before the first reload, so a mapping changed in between still sends an event and
	// is read again.
	xcb_xkb_select_events (connection, static_cast<xcb_xkb_device_spec_t> (deviceId), kKeymapEvents,
	                       0, kKeymapEvents, mapParts, mapParts, nullptr);
	reload ();
	createCompose (composeLocale ());
}

// With no connection, reload and handleEvent do nothing. The zeroed fields of names leave the
// other rule names to the library's defaults.
X11Keyboard::X11Keyboard (const char* layout, const char* variant, const char* locale)
{
	context = newContext ();
	if (!context)
		return;
	xkb_rule_names names {};
	names.layout = layout;
	names.variant = variant;
	setKeymap (xkb_keymap_new_from_names (context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
	if (locale)
		createCompose (locale);
}

X11Keyboard::~X11Keyboard () noexcept
{
	// The unref functions accept null, so this also works after a constructor that returned early.
	// The connection is not closed here.
	xkb_compose_state_unref (compose);
	xkb_compose_table_unref (composeTable);
	setKeymap (nullptr);
	xkb_context_unref (context);
}

// Takes over the caller's reference to newKeymap; null just clears. Afterwards keymap and state
// are either both set or both null, which lets isValid test the keymap alone.
void X11Keyboard::setKeymap (xkb_keymap* newKeymap)
{
	xkb_state_unref (state);
	xkb_keymap_unref (keymap);
	keymap = newKeymap;
	state = keymap ? xkb_state_new (keymap) : nullptr;
	if (!state)
	{
		xkb_keymap_unref (keymap);
		keymap = nullptr;
	}
}

void X11Keyboard::createCompose (const char* locale)
{
	composeTable = xkb_compose_table_new_from_locale (context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
	if (composeTable)
		compose = xkb_compose_state_new (composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

void X11Keyboard::reload ()
{
	if (!connection || deviceId < 0)
		return;
	// Keep the old keymap when the new one cannot be read.
	if (auto* fresh = xkb_x11_keymap_new_from_device (context, connection, deviceId,
	                                                  XKB_KEYMAP_COMPILE_NO_FLAGS))
		setKeymap (fresh);
}

bool X11Keyboard::handleEvent (const xcb_generic_event_t* event)
{
	// The mask drops the bit that marks events sent by another client. XKB events share one event
	// code, with their kind in the second byte; an eventBase of 0 would match X errors, whose type
	// is 0.
	if (!connection || deviceId < 0 || eventBase == 0 || (event->response_type & 0x7f) != eventBase)
		return false;
	// Every XKB event starts with its own type and the device it is about.
	struct XkbEventHeader
	{
		uint8_t responseType;
		uint8_t xkbType;
		uint16_t sequence;
		xcb_timestamp_t time;
		uint8_t deviceID;
	};
	const auto* header = reinterpret_cast<const XkbEventHeader*> (event);
	if (header->deviceID != deviceId)
		return false;
	if (header->xkbType != XCB_XKB_NEW_KEYBOARD_NOTIFY && header->xkbType != XCB_XKB_MAP_NOTIFY)
		return false;
	// The new state starts without modifiers, which loses nothing because translate sets them anew
	// from each event.
	reload ();
	return true;
}

bool X11Keyboard::translate (xcb_keycode_t keycode, uint16_t eventState, bool press, VstKeyCode& key)
{
	if (!state)
		return false;
	// The event's state holds the modifiers (bits 0-7, the keymap's first eight modifiers) and
	// the group (bits 13-14) in force for this key.
	xkb_state_update_mask (state, eventState & 0xff, 0, 0, 0, 0, (eventState >> 13) & 3);
	// State 0x2001 was loaded as shift (mask 1) in group 1, the second one; the pointer button
	// bits 8-12 were masked out.
	xkb_keysym_t sym = xkb_state_key_get_one_sym (state, keycode);
	if (sym == XKB_KEY_NoSymbol)
		return false;
	// From here on the caller's key is overwritten, even if false is returned.
	key = VstKeyCode ();
	key.modifier = modifiersOf (eventState);
	// Modifier keysyms are ignored by the compose state rather than accepted, so pressing shift
	// between a dead key and its letter does not break the sequence.
	if (compose && press && xkb_compose_state_feed (compose, sym) == XKB_COMPOSE_FEED_ACCEPTED)
	{
		switch (xkb_compose_state_get_status (compose))
		{
			case XKB_COMPOSE_COMPOSING: return false;
			// The key that breaks a sequence is swallowed with it; the reset lets the next press
			// start afresh.
			case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset (compose); return false;
			case XKB_COMPOSE_COMPOSED:
			{
				char text[16] = {};
				xkb_compose_state_get_utf8 (compose, text, sizeof text);
				const xkb_keysym_t composed = xkb_compose_state_get_one_sym (compose);
				// Text and keysym have to be fetched before this, as the reset discards the
				// result. A dead acute followed by e ends here with the character 0xE9 and no
				// virtual key.
				xkb_compose_state_reset (compose);
				key.character = firstCodePoint (text);
				if (key.character == 0 && composed != XKB_KEY_NoSymbol)
					key.character = static_cast<int32> (xkb_keysym_to_utf32 (composed));
				return key.character != 0;
			}
			case XKB_COMPOSE_NOTHING: break;
		}
	}
	key.virt = virtualKeyOf (sym);
	// The character without the control transformation: control-a is 'a' with the control
	// modifier. Keys such as space and the keypad digits carry both.
	const auto c = static_cast<int32> (xkb_keysym_to_utf32 (sym));
	// Control codes are left out, so Return (0x0D) and Delete (0x7F) carry only their virtual key.
	if (c >= 0x20 && c != 0x7F)
		key.character = c;
	// A lone shift passes through its virtual key, while AltGr has neither part and gives false.
	return key.virt != 0 || key.character != 0;
}

} // Platform
} // VSTGUI
