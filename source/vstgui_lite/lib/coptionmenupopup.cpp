/*
 * Lays out, draws and runs an open menu as a stack of entry lists: the root first, then each
 * submenu opened from the list before it. Mouse presses, moves and releases and key presses first
 * go through syncLevels, which matches the stored rectangles to the menus' current entry counts,
 * and then act on those rectangles. A choice runs from choose to finish, a dismissal goes straight
 * to finish, and abandon closes without reporting; the finished flag lets just one of them take
 * effect. Closing can release the last reference on the view, so the code on these paths holds one
 * of its own.
 */
#include "coptionmenupopup.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cgraphicspath.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr CCoord kListPadding = 3.;    // above the first and below the last entry
constexpr CCoord kMarkGutter = 22.;    // check mark or icon, left of the titles
constexpr CCoord kShortcutGap = 24.;   // between the longest title and the shortcuts
constexpr CCoord kArrowGutter = 14.;   // submenu arrows at the right
constexpr CCoord kRightPadding = 10.;

CRect frameRect (const CFrame* frame) { return CRect (0, 0, frame->getWidth (), frame->getHeight ()); }

} // namespace

// The base class must get the frame's rectangle first, because layout reads it back through
// getViewSize as the limits for every list.
COptionMenuPopup::COptionMenuPopup (CFrame* frame, COptionMenu* menu, const CPoint& location,
                                    const CRect& avoid, const COptionMenu::Callback& callback)
: CView (frameRect (frame)), frame (frame), callback (callback)
{
	openLevel (menu, location, avoid);
	if (!levels.empty ())
		levels.front ().highlighted = -1;
}

// This also runs after finish or abandon, which leave the levels filled. The menu may by then show
// a newer popup, opened from the callback, so the view passes itself to let the menu tell which
// one is gone.
COptionMenuPopup::~COptionMenuPopup () noexcept
{
	if (!levels.empty () && levels.front ().menu)
		levels.front ().menu->popupViewGone (this);
}

//------------------------------------------------------------------------
COptionMenu* COptionMenuPopup::getLevelMenu (int32 level) const
{
	if (level < 0 || level >= getLevelCount ())
		return nullptr;
	return levels[static_cast<size_t> (level)].menu;
}

CRect COptionMenuPopup::getLevelRect (int32 level) const
{
	if (level < 0 || level >= getLevelCount ())
		return {};
	return levels[static_cast<size_t> (level)].rect;
}

// The index is checked against the rectangles of the last layout, not against the menu's entry
// count; the two can differ while a shown menu is being refilled.
CRect COptionMenuPopup::getEntryRect (int32 level, int32 index) const
{
	if (level < 0 || level >= getLevelCount ())
		return {};
	const auto& entries = levels[static_cast<size_t> (level)].entries;
	if (index < 0 || index >= static_cast<int32> (entries.size ()))
		return {};
	return entries[static_cast<size_t> (index)];
}

int32 COptionMenuPopup::getHighlighted (int32 level) const
{
	if (level < 0 || level >= getLevelCount ())
		return -1;
	return levels[static_cast<size_t> (level)].highlighted;
}

//------------------------------------------------------------------------
void COptionMenuPopup::openLevel (COptionMenu* menu, const CPoint& location, const CRect& avoid)
{
	Level level;
	level.menu = menu;
	// A root list popped up from a control gets at least the control's width; submenus pass an
	// empty `avoid` and so have no minimum.
	layout (level, location, avoid, avoid.isEmpty () ? 0. : avoid.getWidth ());
	invalidRect (level.rect);
	levels.push_back (std::move (level));
}

// Works in two passes: the entries are placed relative to the list's own corner, then the finished
// list is positioned in the frame and the entries are shifted along. Both `rect` and `entries` end
// up in frame pixels, while `keyColumn` stays relative to an entry's left edge.
void COptionMenuPopup::layout (Level& level, const CPoint& location, const CRect& avoid,
                               CCoord minWidth)
{
	const CFontRef font = kSystemFont;
	const int32 count = level.menu->getNbEntries ();
	CCoord titleWidth = 0.;
	CCoord shortcutWidth = 0.;
	bool hasSubmenus = false;
	for (int32 i = 0; i < count; ++i)
	{
		CMenuItem* item = level.menu->getEntry (i);
		if (item->isSeparator ())
			continue;
		titleWidth = std::max (titleWidth, font->getStringWidth (item->getTitle ()));
		shortcutWidth = std::max (shortcutWidth, font->getStringWidth (item->getShortcutText ()));
		hasSubmenus = hasSubmenus || item->getSubmenu ();
	}
	// With titles up to 60 wide and shortcuts up to 30, the column is 22 + 60 + 10 + 24 + 30 = 146
	// and keyColumn is 106. The shortcut area then runs from 106 to 146 - 10 = 136, just the 30
	// needed. A submenu arrow anywhere in the list widens every column by 14.
	CCoord columnWidth = kMarkGutter + titleWidth + kRightPadding;
	level.keyColumn = kMarkGutter + titleWidth + kShortcutGap;
	if (shortcutWidth > 0.)
		columnWidth += kShortcutGap + shortcutWidth;
	if (hasSubmenus)
		columnWidth += kArrowGutter;
	// Whole-pixel widths keep the edges of further columns on pixel boundaries.
	columnWidth = std::ceil (std::max (columnWidth, minWidth));

	// Entries top to bottom; a list that would leave the frame goes on in a new column.
	const CRect bounds = getViewSize ();
	const CCoord maxBottom = bounds.getHeight () - kListPadding;
	CCoord y = kListPadding;
	CCoord height = 0.;
	int32 column = 0;
	level.entries.clear ();
	for (int32 i = 0; i < count; ++i)
	{
		const CCoord h = level.menu->getEntry (i)->isSeparator () ? kSeparatorHeight : kEntryHeight;
		// The second condition gives each column at least one entry, even in a frame too low for
		// one. In a frame 100 high the limit is 97: entries of 20 start at 3, 23, 43 and 63, and a
		// fifth would end at 103, so it opens the next column.
		if (y + h > maxBottom && y > kListPadding)
		{
			++column;
			y = kListPadding;
		}
		const CCoord left = column * columnWidth;
		level.entries.emplace_back (left, y, left + columnWidth, y + h);
		y += h;
		// Columns can differ in height, as the last is often shorter, so the list takes the
		// tallest one.
		height = std::max (height, y + kListPadding);
	}
	const CCoord width = (column + 1) * columnWidth;

	CPoint origin (std::floor (location.x), std::floor (location.y));
	if (!avoid.isEmpty ())
	{
		// The list goes above `avoid` only if it fits there completely; otherwise it stays below
		// and the clamping that follows pushes it up, possibly over `avoid`.
		origin.y = std::floor (avoid.bottom);
		if (origin.y + height > bounds.bottom && avoid.top - height >= bounds.top)
			origin.y = std::floor (avoid.top - height);
	}
	// The outer max wins, so a list larger than the frame keeps its left and top edges visible. In
	// a frame 300 wide, a list of 120 asked for at x 250 moves to 180.
	origin.x = std::max (bounds.left, std::min (origin.x, bounds.right - width));
	origin.y = std::max (bounds.top, std::min (origin.y, bounds.bottom - height));
	level.rect = CRect (origin.x, origin.y, origin.x + width, origin.y + height);
	for (auto& entry : level.entries)
		entry.offset (origin.x, origin.y);
}

//------------------------------------------------------------------------
COptionMenuPopup::Hit COptionMenuPopup::hitTestEntries (const CPoint& where) const
{
	// Deeper lists are drawn later and may overlap their parents, so the search runs from the
	// deepest down.
	for (int32 l = getLevelCount () - 1; l >= 0; --l)
	{
		const Level& level = levels[static_cast<size_t> (l)];
		if (!level.rect.pointInside (where))
			continue;
		for (size_t i = 0; i < level.entries.size (); ++i)
			if (level.entries[i].pointInside (where))
				return {l, static_cast<int32> (i)};
		// The padding and the free space below a short column belong to the list: they hit no
		// entry, but they neither reach a list underneath nor count as a click beside the menu.
		return {l, -1};
	}
	return {};
}

void COptionMenuPopup::highlight (int32 levelIndex, int32 index)
{
	Level& level = levels[static_cast<size_t> (levelIndex)];
	CMenuItem* item = level.menu->getEntry (index);
	const int32 newHighlight = item && item->isSelectable () ? index : -1;
	if (newHighlight != level.highlighted)
	{
		level.highlighted = newHighlight;
		invalidRect (level.rect);
	}
	COptionMenu* submenu = newHighlight >= 0 ? item->getSubmenu () : nullptr;
	// Mouse moves within one entry arrive here repeatedly. Returning early keeps its open submenu,
	// with its highlight and deeper lists, instead of rebuilding it each time.
	if (submenu && levelIndex + 1 < getLevelCount () &&
	    levels[static_cast<size_t> (levelIndex + 1)].menu == submenu)
		return;
	closeLevelsAbove (levelIndex);
	if (submenu)
		openSubmenu (levelIndex);
}

void COptionMenuPopup::openSubmenu (int32 levelIndex)
{
	closeLevelsAbove (levelIndex);
	const Level& parent = levels[static_cast<size_t> (levelIndex)];
	CMenuItem* item = parent.menu->getEntry (parent.highlighted);
	// Holds the submenu while its commands are validated, which runs code outside this class.
	SharedPointer<COptionMenu> submenu (item ? item->getSubmenu () : nullptr);
	if (!submenu || submenu->getNbEntries () == 0)
		return;
	submenu->validateCommandItems ();
	// Copied because openLevel appends to `levels`, which can reallocate and leave `parent`
	// dangling.
	const CRect entry = parent.entries[static_cast<size_t> (parent.highlighted)];
	const CRect parentRect = parent.rect;
	// Raising the list by its padding puts its first entry level with the parent entry.
	openLevel (submenu, CPoint (entry.right, entry.top - kListPadding), CRect ());
	Level& level = levels.back ();
	// No room on the right: open to the left of the parent list instead.
	if (level.rect.left < entry.right && parentRect.left - level.rect.getWidth () >= 0.)
	{
		const CCoord dx = parentRect.left - level.rect.getWidth () - level.rect.left;
		invalidRect (level.rect);
		level.rect.offset (dx, 0.);
		for (auto& e : level.entries)
			e.offset (dx, 0.);
		invalidRect (level.rect);
	}
}

void COptionMenuPopup::closeLevelsAbove (int32 levelIndex)
{
	while (getLevelCount () > levelIndex + 1)
	{
		invalidRect (levels.back ().rect);
		levels.pop_back ();
	}
}

// Moves within the deepest list and skips entries that can't be selected. Unlike highlight, it
// doesn't open a submenu it lands on. If no entry is selectable, the loop ends after one round and
// changes nothing.
void COptionMenuPopup::moveHighlight (int32 step)
{
	const int32 levelIndex = getLevelCount () - 1;
	Level& level = levels.back ();
	const int32 count = level.menu->getNbEntries ();
	int32 index = level.highlighted;
	for (int32 tries = 0; tries < count; ++tries)
	{
		// Without a highlight, Down starts at the first entry and Up at the last. Adding count
		// keeps the remainder from going negative: with 5 entries, Up from 0 gives (0 - 1 + 5) % 5
		// = 4.
		index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
		if (level.menu->getEntry (index)->isSelectable ())
		{
			level.highlighted = index;
			invalidRect (level.rect);
			closeLevelsAbove (levelIndex);
			return;
		}
	}
}

void COptionMenuPopup::choose (int32 levelIndex, int32 index)
{
	CMenuItem* item = getLevelMenu (levelIndex) ? getLevelMenu (levelIndex)->getEntry (index) : nullptr;
	if (!item || !item->isSelectable ())
		return;
	// An entry with a submenu is never a result itself; choosing it just makes sure its list is
	// open.
	if (item->getSubmenu ())
	{
		highlight (levelIndex, index);
		return;
	}
	finish (levelIndex, index);
}

void COptionMenuPopup::finish (int32 levelIndex, int32 index)
{
	if (finished || levels.empty ())
		return;
	// Set before any outside call, so that a dismiss or abandon triggered from there returns at
	// once.
	finished = true;
	// Removing the overlay can drop the frame's reference on this view and the caller may have
	// forgotten the menu, so the view, both menus and the callback are held locally until the end.
	SharedPointer<COptionMenuPopup> keep (this);
	SharedPointer<COptionMenu> root = levels.front ().menu;
	SharedPointer<COptionMenu> chosen (getLevelMenu (levelIndex));
	const COptionMenu::Callback closed = callback;
	root->popupViewGone (this);
	frame->removeOverlayView (this);
	// Reported last, so the listener, the command and the callback run with the overlay already
	// gone and can open another popup. A dismissal passes level -1, which gives a null menu and
	// index -1.
	root->popupClosed (chosen, chosen ? index : -1, closed);
}

void COptionMenuPopup::dismiss () { finish (-1, -1); }

void COptionMenuPopup::abandon ()
{
	if (finished || levels.empty ())
		return;
	finished = true;
	SharedPointer<COptionMenuPopup> keep (this);
	levels.front ().menu->popupViewGone (this);
	frame->removeOverlayView (this);
}

void COptionMenuPopup::entriesChanged () { syncLevels (false); }

// Only entry counts are compared, so a changed title alone doesn't trigger a new layout. The loop
// stops at the first list that differs, since the deeper ones are closed with it. After a false
// result the caller must not touch the levels any further.
bool COptionMenuPopup::syncLevels (bool closeEmpty)
{
	if (finished)
		return false;
	for (int32 l = 0; l < getLevelCount (); ++l)
	{
		Level& level = levels[static_cast<size_t> (l)];
		const int32 count = level.menu->getNbEntries ();
		if (static_cast<int32> (level.entries.size ()) == count)
			continue;
		if (count == 0)
		{
			// A menu being refilled is empty for a moment; only a user event finds it empty
			// for good.
			if (!closeEmpty)
				break;
			if (l == 0)
			{
				abandon ();
				return false;
			}
			closeLevelsAbove (l - 1);
			break;
		}
		// Invalidated before and after the layout, because the new list may be smaller or shifted
		// and the old area has to be repainted too.
		invalidRect (level.rect);
		layout (level, level.rect.getTopLeft (), CRect (), level.rect.getWidth ());
		// The highlight is used to index `entries` in openSubmenu, so it must stay below the new
		// count.
		if (level.highlighted >= count)
			level.highlighted = -1;
		invalidRect (level.rect);
		// Deeper lists belonged to entries that may have moved.
		closeLevelsAbove (l);
		break;
	}
	return true;
}

//------------------------------------------------------------------------
CMouseEventResult COptionMenuPopup::onMouseDown (CPoint& where, const CButtonState&)
{
	SharedPointer<COptionMenuPopup> keep (this);
	if (!syncLevels (true))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	pressed = hitTestEntries (where);
	if (pressed.level < 0)
	{
		dismiss ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// A press just highlights, or opens a submenu; the choice is made on release.
	if (pressed.index >= 0)
		highlight (pressed.level, pressed.index);
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseMoved (CPoint& where, const CButtonState&)
{
	SharedPointer<COptionMenuPopup> keep (this);
	if (!syncLevels (true))
		return kMouseEventHandled;
	const Hit hit = hitTestEntries (where);
	// Off the entries nothing changes, so the highlight and open submenus survive while the
	// pointer crosses padding or leaves the lists.
	if (hit.index >= 0)
		highlight (hit.level, hit.index);
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseUp (CPoint& where, const CButtonState&)
{
	SharedPointer<COptionMenuPopup> keep (this);
	pressed = {};
	if (!syncLevels (true))
		return kMouseEventHandled;
	// The release position decides: pressing one entry and releasing on another chooses the
	// second, and releasing beside the lists chooses nothing.
	const Hit hit = hitTestEntries (where);
	if (hit.index >= 0)
		choose (hit.level, hit.index);
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseCancel ()
{
	pressed = {};
	return kMouseEventHandled;
}

bool COptionMenuPopup::onWheel (const CPoint&, const CMouseWheelAxis&, const float&,
                                const CButtonState&)
{
	// Consumed without effect; long lists continue in columns instead of scrolling.
	return true;
}

// Answers 1 for a key it used and -1 for one it didn't. Keys act on the deepest list only.
int32 COptionMenuPopup::onKeyDown (VstKeyCode& keyCode)
{
	SharedPointer<COptionMenuPopup> keep (this);
	if (!syncLevels (true))
		return 1;
	const int32 deepest = getLevelCount () - 1;
	if (deepest < 0)
		return -1;
	const int32 highlighted = levels.back ().highlighted;
	switch (keyCode.virt)
	{
		case VKEY_ESCAPE:
			if (deepest > 0)
				closeLevelsAbove (deepest - 1);
			else
				dismiss ();
			return 1;
		case VKEY_UP: moveHighlight (-1); return 1;
		case VKEY_DOWN: moveHighlight (1); return 1;
		case VKEY_LEFT:
			if (deepest > 0)
				closeLevelsAbove (deepest - 1);
			return 1;
		case VKEY_RIGHT:
		case VKEY_RETURN:
		case VKEY_ENTER:
		case VKEY_SPACE:
		{
			if (highlighted < 0)
				return 1;
			CMenuItem* item = levels.back ().menu->getEntry (highlighted);
			if (item && item->getSubmenu ())
			{
				openSubmenu (deepest);
				// An empty submenu opens no list; without this check moveHighlight would move the
				// highlight of the parent list instead.
				if (getLevelCount () > deepest + 1)
					moveHighlight (1);
			}
			else if (keyCode.virt != VKEY_RIGHT)
				choose (deepest, highlighted);
			return 1;
		}
		default: break;
	}
	return -1;
}

int32 COptionMenuPopup::onKeyUp (VstKeyCode&) { return 1; }

//------------------------------------------------------------------------
void COptionMenuPopup::draw (CDrawContext* context)
{
	// Root first, so that submenus cover the lists they overlap.
	for (const auto& level : levels)
		drawLevel (context, level);
	setDirty (false);
}

void COptionMenuPopup::drawLevel (CDrawContext* context, const Level& level)
{
	const COptionMenu::PopupColors& colors = levels.front ().menu->getPopupColors ();
	context->saveGlobalState ();
	context->setDrawMode (kAliasing);
	context->setLineStyle (kLineSolid);
	context->setLineWidth (1.);
	context->setFillColor (colors.background);
	context->drawRect (level.rect, kDrawFilled);
	context->setFrameColor (colors.frame);
	context->drawRect (level.rect, kDrawStroked);
	context->setFont (kSystemFont);

	const COptionMenu* menu = level.menu;
	const int32 current = menu->getStyle () & COptionMenu::kCheckStyle ? menu->getCurrentIndex () : -1;
	for (size_t i = 0; i < level.entries.size (); ++i)
	{
		const int32 index = static_cast<int32> (i);
		CMenuItem* item = menu->getEntry (index);
		// Entries removed while shown are gone until the list is laid out again.
		if (!item)
			continue;
		const CRect& e = level.entries[i];
		if (item->isSeparator ())
		{
			// The half pixel centres the 1 wide line on a pixel row: a separator from 43 to 50 has
			// its middle at 46.5, which floors to 46 and gives 46.5.
			const CCoord y = std::floor (e.top + e.getHeight () / 2.) + 0.5;
			context->setFrameColor (colors.separator);
			context->drawLine (CPoint (e.left + 6., y), CPoint (e.right - 6., y));
			continue;
		}
		const bool highlighted = index == level.highlighted;
		if (highlighted)
		{
			context->setFillColor (colors.highlight);
			// Inset at the sides so the highlight doesn't paint over the list's frame line.
			context->drawRect (CRect (e).inset (1., 0.), kDrawFilled);
		}
		const CColor textColor = highlighted           ? colors.highlightedText
		                         : !item->isEnabled () ? colors.disabledText
		                         : item->isTitle ()    ? colors.titleText
		                                               : colors.text;
		const CCoord middle = e.top + e.getHeight () / 2.;
		// The check mark and the icon share the gutter, so a checked or current entry shows no
		// icon.
		if (item->isChecked () || index == current)
		{
			// `false` takes over the reference that createGraphicsPath returns instead of adding
			// one, which would leak the path.
			SharedPointer<CGraphicsPath> mark (context->createGraphicsPath (), false);
			mark->beginSubpath (CPoint (e.left + 7., middle));
			mark->addLine (CPoint (e.left + 10., middle + 3.5));
			mark->addLine (CPoint (e.left + 16., middle - 4.));
			// Saved and restored around the mark so its line width and antialiasing don't carry
			// over to later separators.
			context->saveGlobalState ();
			context->setDrawMode (kAntiAliasing);
			context->setLineWidth (1.6);
			context->setFrameColor (textColor);
			context->drawGraphicsPath (mark, CDrawContext::kPathStroked);
			context->restoreGlobalState ();
		}
		else if (CBitmap* icon = item->getIcon ())
		{
			CRect iconRect (0., 0., icon->getWidth (), icon->getHeight ());
			iconRect.centerInside (CRect (e.left, e.top, e.left + kMarkGutter, e.bottom));
			iconRect.makeIntegral ();
			icon->draw (context, iconRect);
		}
		context->setFontColor (textColor);
		context->drawString (item->getTitle (), CRect (e.left + kMarkGutter, e.top, e.right, e.bottom),
		                     kLeftText);
		const UTF8String shortcut = item->getShortcutText ();
		const CCoord arrowSpace = item->getSubmenu () ? kArrowGutter : 0.;
		if (!shortcut.empty ())
			context->drawString (shortcut,
			                     CRect (e.left + level.keyColumn, e.top,
			                            e.right - kRightPadding - arrowSpace, e.bottom),
			                     kRightText);
		if (item->getSubmenu ())
		{
			const CCoord x = e.right - kRightPadding - 4.;
			context->saveGlobalState ();
			context->setDrawMode (kAntiAliasing);
			context->setFillColor (textColor);
			context->drawPolygon ({CPoint (x, middle - 4.), CPoint (x + 4., middle), CPoint (x, middle + 4.)},
			                      kDrawFilled);
			context->restoreGlobalState ();
		}
	}
	context->restoreGlobalState ();
}

} // VSTGUI
