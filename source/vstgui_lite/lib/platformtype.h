// The kinds of native parent a frame can be opened in.
#pragma once

namespace VSTGUI {

enum class PlatformType
{
	kHWND,
	kHWNDTopLevel,
	kNSView,
	kUIView,
	// An X11 window ID given by a Linux host: the frame becomes a child window of it.
	kX11EmbedWindowID,
	// No native window: the frame draws into its image only (tests, headless rendering).
	kOffscreen,
	kDefaultNative = kX11EmbedWindowID,
};

} // VSTGUI
