#include "coptionmenu.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "coptionmenupopup.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

COptionMenu::COptionMenu () : COptionMenu (CRect (0, 0, 0, 0), nullptr, -1) {}

COptionMenu::COptionMenu (const CRect& size, IControlListener* listener, int32 tag,
                          CBitmap* background, CBitmap* bgWhenClick, int32 style)
: CParamDisplay (size, background, style), bgWhenClick (bgWhenClick)
{
	// The tag first, while there is no listener to hear of it: a new control is not bound yet.
	setTag (tag);
	setListener (listener);
	setWantsFocus (true);
	setMin (0.f);
	setMax (0.f);
	setValue (0.f);
	setDefaultValue (0.f);
}

COptionMenu::COptionMenu (const COptionMenu& menu)
: CParamDisplay (menu), popupColors (menu.popupColors), bgWhenClick (menu.bgWhenClick)
{
	for (const auto& item : menu.items)
		if (auto copy = dynamic_cast<CMenuItem*> (item->newCopy ()))
			items.push_back (owned (copy));
}

COptionMenu::~COptionMenu () noexcept = default;

void COptionMenu::setPopupColors (const PopupColors& colors)
{
	popupColors = colors;
	if (popupView)
		popupView->invalid ();
}

//------------------------------------------------------------------------
void COptionMenu::entriesChanged ()
{
	// Three entries give a maximum of 2. The empty list is a case of its own because size () - 1
	// would wrap around.
	setMax (items.empty () ? 0.f : static_cast<float> (items.size () - 1));
	setDirty (true);
	if (popupView)
		popupView->entriesChanged ();
}

CMenuItem* COptionMenu::addEntry (CMenuItem* item, int32 index)
{
	if (!item)
		return nullptr;
	// Takes over the caller's reference, so the caller must not forget the item afterwards. An
	// index below 0 or past the last entry appends.
	auto owner = owned (item);
	if (index < 0 || index >= getNbEntries ())
		items.push_back (owner);
	else
		items.insert (items.begin () + index, owner);
	entriesChanged ();
	return item;
}

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32 index, int32 itemFlags)
{
	return addEntry (new CMenuItem (title, "", 0, nullptr, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry (COptionMenu* submenu, const UTF8String& title)
{
	return addEntry (new CMenuItem (title, submenu));
}

CMenuItem* COptionMenu::addSeparator (int32 index)
{
	return addEntry (new CMenuItem ("", "", 0, nullptr, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry (int32 index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	items.erase (items.begin () + index);
	entriesChanged ();
	return true;
}

bool COptionMenu::removeAllEntry ()
{
	items.clear ();
	entriesChanged ();
	return true;
}

CMenuItem* COptionMenu::getEntry (int32 index) const
{
	if (index < 0 || index >= getNbEntries ())
		return nullptr;
	return items[static_cast<size_t> (index)];
}

//------------------------------------------------------------------------
int32 COptionMenu::getCurrentIndex () const
{
	const float v = getValue ();
	// NaN would pass both range comparisons below and reach the integer cast.
	if (!std::isfinite (v))
		return -1;
	// Rounds to the nearest entry: 1.4 gives 1, 1.5 gives 2, and -0.4 still gives 0.
	const double index = std::round (static_cast<double> (v));
	if (index < 0. || index >= static_cast<double> (items.size ()))
		return -1;
	return static_cast<int32> (index);
}

CMenuItem* COptionMenu::getCurrent () const { return getEntry (getCurrentIndex ()); }

bool COptionMenu::setCurrent (int32 index)
{
	if (!getEntry (index))
		return false;
	// No edit bracket and no valueChanged here, unlike entryChosen, which handles the user's
	// choice.
	setValue (static_cast<float> (index));
	return true;
}

bool COptionMenu::checkEntry (int32 index, bool state)
{
	CMenuItem* item = getEntry (index);
	if (!item)
		return false;
	item->setChecked (state);
	return true;
}

bool COptionMenu::checkEntryAlone (int32 index)
{
	// Checked first, so that a bad index leaves the existing check marks as they are.
	if (!getEntry (index))
		return false;
	for (int32 i = 0; i < getNbEntries (); ++i)
		items[static_cast<size_t> (i)]->setChecked (i == index);
	return true;
}

bool COptionMenu::isCheckEntry (int32 index) const
{
	CMenuItem* item = getEntry (index);
	return item && item->isChecked ();
}

//------------------------------------------------------------------------
void COptionMenu::validateCommandItems ()
{
	// A target may change the list while validating: walk a copy.
	auto list = items;
	for (const auto& item : list)
		if (auto command = item.cast<CCommandMenuItem> ())
			command->validate ();
}

bool COptionMenu::popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback)
{
	return openPopup (frame, frameLocation, CRect (), callback);
}

bool COptionMenu::openPopup (CFrame* frame, const CPoint& location, const CRect& avoid,
                             const Callback& callback)
{
	if (!frame || popupView || items.empty ())
		return false;
	SharedPointer<COptionMenu> keep (this);
	// Cleared before the popup opens, so getLastItemMenu returns null until something is chosen.
	lastResult = -1;
	lastSubmenu = nullptr;
	// Runs before the view is built, so that it starts from the updated titles and flags.
	validateCommandItems ();
	auto view = owned (new COptionMenuPopup (frame, this, location, avoid, callback));
	popupView = view;
	if (!frame->addOverlayView (view))
	{
		popupView = nullptr;
		return false;
	}
	// The overlay took over the reference the view was born with.
	view->remember ();
	view->invalid ();
	// The control redraws as well, since draw uses bgWhenClick while popupView is set.
	invalid ();
	return true;
}

bool COptionMenu::popup (const Callback& callback)
{
	CFrame* frame = getFrame ();
	if (!frame)
		return false;
	CPoint topLeft = getViewSize ().getTopLeft ();
	CPoint bottomRight = getViewSize ().getBottomRight ();
	localToFrame (topLeft);
	localToFrame (bottomRight);
	CRect control (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
	// Puts the corners back in order should the conversion to frame coordinates have swapped them.
	control.normalize ();
	return openPopup (frame, control.getBottomLeft (), control, callback);
}

void COptionMenu::closePopup ()
{
	if (popupView)
		popupView->dismiss ();
}

COptionMenu* COptionMenu::getLastItemMenu (int32& idxInMenu) const
{
	idxInMenu = lastResult;
	if (lastResult < 0)
		return nullptr;
	// With a valid result, an empty lastSubmenu means that the entry was chosen in this menu
	// itself.
	return lastSubmenu ? lastSubmenu.get () : const_cast<COptionMenu*> (this);
}

void COptionMenu::popupViewGone (COptionMenuPopup* view)
{
	// A late call from an earlier popup must not clear the pointer to a newer one.
	if (popupView == view)
	{
		popupView = nullptr;
		setDirty (true);
	}
}

void COptionMenu::popupClosed (COptionMenu* chosenMenu, int32 chosenIndex, const Callback& callback)
{
	SharedPointer<COptionMenu> keep (this);
	if (chosenMenu && chosenMenu->getEntry (chosenIndex))
	{
		// Recorded before entryChosen, so that a listener or command can already ask
		// getLastItemMenu. Without a valid choice the -1 from openPopup stays, and the callback is
		// still called.
		lastResult = chosenIndex;
		// This menu is stored as null, because a counted pointer to itself would keep it alive
		// forever.
		lastSubmenu = chosenMenu == this ? nullptr : chosenMenu;
		chosenMenu->entryChosen (chosenIndex);
	}
	if (callback)
		callback (this);
}

void COptionMenu::entryChosen (int32 index)
{
	SharedPointer<COptionMenu> keep (this);
	// Held from here on: a listener may change the list during the edit, and the command must
	// still be that of the chosen entry.
	SharedPointer<CMenuItem> item (getEntry (index));
	beginEdit ();
	setValue (static_cast<float> (index));
	valueChanged ();
	endEdit ();
	invalid ();
	// Runs after endEdit, so the command finds the new value set and the edit closed.
	if (auto command = item.cast<CCommandMenuItem> ())
		command->execute ();
}

//------------------------------------------------------------------------
void COptionMenu::setBackgroundWhenClick (CBitmap* bitmap)
{
	bgWhenClick = bitmap;
	setDirty (true);
}

void COptionMenu::draw (CDrawContext* context)
{
	if (getStyle () & kNoDrawStyle)
	{
		// Nothing is drawn, but the dirty state still has to be cleared.
		setDirty (false);
		return;
	}
	drawBack (context, popupView && bgWhenClick ? bgWhenClick.get () : nullptr);
	if (!(getStyle () & kNoTextStyle))
		if (CMenuItem* current = getCurrent ())
			if (!current->isSeparator ())
				drawPlatformText (context, current->getTitle ());
	setDirty (false);
}

CMouseEventResult COptionMenu::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	// The result is ignored: the press counts as handled even if the list is empty and nothing
	// opens.
	popup ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 COptionMenu::onKeyDown (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode))
		return -1;
	popup ();
	return 1;
}

bool COptionMenu::removed (CView* parent)
{
	if (popupView)
	{
		// The callback belongs to the control's life in the frame; it is not called now.
		popupView->abandon ();
	}
	return CParamDisplay::removed (parent);
}

} // VSTGUI
