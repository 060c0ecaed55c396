// Internal: keys of an X11 keyboard as VstKeyCode, through xkbcommon, so a key gives the
// character of the user's layout (and group), dead keys and compose sequences included.
#pragma once

#include "../../vstkeycode.h"
#include <xcb/xcb.h>
#include <cstdint>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace VSTGUI {
namespace Platform {

class X11Keyboard
{
public:
	// The core keyboard of the connection's server; isValid is false when the server has no
	// XKB extension.
	explicit X11Keyboard (xcb_connection_t* connection);
	// A keymap of the given layout and variant (null for the defaults), with
	// no server behind it; `locale` chooses the compose sequences (null: none).
	X11Keyboard (const char* layout, const char* variant, const char* locale);
	~X11Keyboard () noexcept;
	X11Keyboard (const X11Keyboard&) = delete;
	X11Keyboard& operator= (const X11Keyboard&) = delete;

	bool isValid () const noexcept { return keymap != nullptr; }

	// An XKB event that changes the keymap (a new keyboard, a new mapping): the keymap is read
	// again. False for every other event.
	bool handleEvent (const xcb_generic_event_t* event);
	// Reads the keymap of the server's keyboard again (after a core MappingNotify).
	void reload ();

	// The key `keycode` with the core event state `state` (modifiers and group). False when the
	// key means nothing to a frame (a lone modifier such as AltGr, or a dead key that starts a
	// compose sequence). Releases do not advance compose sequences.
	bool translate (xcb_keycode_t keycode, uint16_t state, bool press, VstKeyCode& key);

private:
	void setKeymap (xkb_keymap* newKeymap);
	void createCompose (const char* locale);

	xcb_connection_t* connection {nullptr};
	xkb_context* context {nullptr};
	xkb_keymap* keymap {nullptr};
	xkb_state* state {nullptr};
	xkb_compose_table* composeTable {nullptr};
	xkb_compose_state* compose {nullptr};
	int32_t deviceId {-1};
	uint8_t eventBase {0};
};

// The locale compose sequences follow, from the environment as the C library reads it.
const char* composeLocale ();

} // Platform
} // VSTGUI
