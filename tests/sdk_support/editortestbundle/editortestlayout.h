// What the editor test effect's editor shows and where, shared by the bundle and the host tests
// that click on it and read its pixels. Plain values, no SDK or toolkit types.
//
// The editor is one window filled with the "Switch" colour. A grey size button sits at the top
// left; a white marker to its right appears once the host's run-loop timer has fired. A click on
// the size button toggles "View Size" and asks the host for that size; a click anywhere else
// toggles "Switch".
#pragma once

#include <cstdint>

namespace EditorTestLayout {

struct Box {
	int left, top, right, bottom;  // right and bottom exclusive
	bool contains (int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
	int centreX () const { return (left + right) / 2; }
	int centreY () const { return (top + bottom) / 2; }
};

// Colours as 0xRRGGBB.
constexpr std::uint32_t kSwitchOffColour = 0x3050A0;
constexpr std::uint32_t kSwitchOnColour = 0xE0A020;
constexpr std::uint32_t kSizeButtonColour = 0x808080;
constexpr std::uint32_t kTimerMarkerColour = 0xFFFFFF;

constexpr Box kSizeButton {10, 10, 50, 50};
constexpr Box kTimerMarker {60, 10, 70, 20};
// A point that shows the switch colour at either size.
constexpr int kBackgroundX = 120;
constexpr int kBackgroundY = 100;

// The editor's size for the two "View Size" entries.
constexpr int kSmallWidth = 240;
constexpr int kSmallHeight = 160;
constexpr int kLargeWidth = 400;
constexpr int kLargeHeight = 300;

// Parameter IDs.
constexpr std::uint32_t kSwitchId = 1;
constexpr std::uint32_t kViewSizeId = 2;

// How often the editor asks the host's run loop for its timer, in milliseconds.
constexpr int kTimerIntervalMs = 20;

} // namespace EditorTestLayout
