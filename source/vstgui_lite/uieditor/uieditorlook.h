// The designer's own look: a UI description of its colours and fonts (the editor description
// the GUI controller asks for its colour "focus"), and the values the designer's views draw
// with, read from it once.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/ccolor.h"
#include "vstgui_lite/lib/cfont.h"
#include "vstgui_lite/lib/sharedpointer.h"

namespace VSTGUI {

class CDrawContext;
struct CRect;
class UIDescription;

struct UIEditorLook
{
	// Colours by their names in the editor description.
	CColor focus;        // "focus": the keyboard focus ring
	CColor window;       // "window": behind the panels
	CColor panel;        // "panel": the view list and the inspector
	CColor header;       // "header": panel titles and the menu bar
	CColor separator;    // "separator": lines between panels and rows
	CColor text;         // "text"
	CColor dimText;      // "text-dim": hints, unset attributes
	CColor rowSelected;  // "row-selected": the selected views in the list
	CColor field;        // "field": behind editable values
	CColor canvas;       // "canvas": around the preview
	CColor grid;         // "grid": the canvas grid
	CColor selection;    // "selection": outline of the selected views
	CColor handle;       // "handle": the resize handles
	CColor hover;        // "hover": outline of the view under the mouse
	SharedPointer<CFontDesc> font;      // "text"
	SharedPointer<CFontDesc> boldFont;  // "bold"
	SharedPointer<CFontDesc> smallFont; // "small"

	// A panel's title bar: `rect` filled in the header colour, `title` in bold at its left.
	void drawHeader (CDrawContext& context, const CRect& rect, UTF8StringPtr title) const;

	// The editor description (one reference, the caller's), parsed from the built-in text.
	static UIDescription* createDescription ();
	static UIEditorLook fromDescription (const UIDescription& description);
};

} // VSTGUI
