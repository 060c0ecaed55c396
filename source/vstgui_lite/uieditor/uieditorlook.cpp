/*
 * Holds the designer's colours and fonts as built-in XML and turns them into plain values for
 * drawing. createDescription parses the text into a UIDescription, and fromDescription looks up
 * each name once and stores the result, so drawing needs no lookups. The names in the XML must
 * match the strings in fromDescription, as a name that is not found raises no error here.
 */
#include "uieditorlook.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include <cstring>

namespace VSTGUI {

namespace {

// The colour digits are red, green, blue and alpha. "hover" is the "focus" blue with alpha dd, 221
// of 255, so the outline lets a little of the preview through; the other colours are opaque.
const char* const kEditorDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
	<fonts>
		<font name="text" font-name="DejaVu Sans" size="11"/>
		<font name="bold" font-name="DejaVu Sans" size="11" bold="true"/>
		<font name="small" font-name="DejaVu Sans" size="10"/>
	</fonts>
	<colors>
		<color name="focus" rgba="#4da3ffff"/>
		<color name="window" rgba="#1e1f22ff"/>
		<color name="panel" rgba="#2b2d31ff"/>
		<color name="header" rgba="#3a3d43ff"/>
		<color name="separator" rgba="#15161aff"/>
		<color name="text" rgba="#e4e6ebff"/>
		<color name="text-dim" rgba="#8d929cff"/>
		<color name="row-selected" rgba="#2f5d8cff"/>
		<color name="field" rgba="#202226ff"/>
		<color name="canvas" rgba="#18191cff"/>
		<color name="grid" rgba="#26282dff"/>
		<color name="selection" rgba="#ff9f1cff"/>
		<color name="handle" rgba="#ffffffff"/>
		<color name="hover" rgba="#4da3ffdd"/>
	</colors>
</vstgui-ui-description>
)";

CColor colorOf (const UIDescription& d, const char* name)
{
	CColor c;
	d.getColor (name, c);
	return c;
}

// Falls back to a built-in font for an unknown name, because users of the look, such as the menu
// bar measuring its titles, call the font without a null test. The SharedPointer adds its own
// reference, so the font does not depend on the description staying alive.
SharedPointer<CFontDesc> fontOf (const UIDescription& d, const char* name)
{
	CFontRef f = d.getFont (name);
	return SharedPointer<CFontDesc> (f ? f : kNormalFontSmall);
}

} // namespace

void UIEditorLook::drawHeader (CDrawContext& context, const CRect& rect, UTF8StringPtr title) const
{
	context.setFillColor (header);
	context.drawRect (rect, kDrawFilled);
	context.setFont (boldFont);
	context.setFontColor (text);
	// Only the text moves in by 8; the fill above covers the whole `rect`.
	CRect titleRect (rect);
	titleRect.left += 8.;
	context.drawString (title, titleRect, kLeftText);
}

UIDescription* UIEditorLook::createDescription ()
{
	auto description = new UIDescription ();
	// The length leaves out the terminating zero, so the parser is given the XML text alone.
	description->parseData (kEditorDescription, std::strlen (kEditorDescription));
	return description;
}

// Takes a snapshot: a colour changed in the description later does not reach a look made before. A
// new field needs an entry in the XML and a line here.
UIEditorLook UIEditorLook::fromDescription (const UIDescription& d)
{
	UIEditorLook look;
	look.focus = colorOf (d, "focus");
	look.window = colorOf (d, "window");
	look.panel = colorOf (d, "panel");
	look.header = colorOf (d, "header");
	look.separator = colorOf (d, "separator");
	look.text = colorOf (d, "text");
	look.dimText = colorOf (d, "text-dim");
	look.rowSelected = colorOf (d, "row-selected");
	look.field = colorOf (d, "field");
	look.canvas = colorOf (d, "canvas");
	look.grid = colorOf (d, "grid");
	look.selection = colorOf (d, "selection");
	look.handle = colorOf (d, "handle");
	look.hover = colorOf (d, "hover");
	look.font = fontOf (d, "text");
	look.boldFont = fontOf (d, "bold");
	look.smallFont = fontOf (d, "small");
	return look;
}

} // VSTGUI
