// UIEditView: the designer's window content: menu bar, view list, canvas, inspector and status
// line, laid out to follow the view's size. While it is in a frame it is the frame's keyboard
// hook for the designer's shortcuts and canvas keys (see UIEditController).
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/lib/frameobservers.h"

namespace VSTGUI {

class CTextLabel;
class UIAttributeInspector;
class UIEditCanvas;
class UIEditController;
class UIEditMenuBar;
class UIViewTreeList;

class UIEditView : public CViewContainer, public IKeyboardHook
{
public:
	static constexpr CCoord kMenuBarHeight = 24.;
	static constexpr CCoord kStatusHeight = 22.;

	UIEditView (const CRect& size, UIEditController* controller);
	~UIEditView () noexcept override;

	UIEditMenuBar* getMenuBar () const noexcept { return menuBar; }
	UIViewTreeList* getTreeList () const noexcept { return treeList; }
	UIEditCanvas* getCanvas () const noexcept { return canvas; }
	UIAttributeInspector* getInspector () const noexcept { return inspector; }
	CTextLabel* getStatusLine () const noexcept { return statusLine; }

	// The description or the selection changed: the parts show it.
	void documentChanged ();
	void selectionChanged ();

	// --- IKeyboardHook
	int32 onKeyDown (const VstKeyCode& code, CFrame* frame) override;
	int32 onKeyUp (const VstKeyCode& code, CFrame* frame) override;

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CBaseObject* newCopy () const override { return nullptr; }

protected:
	void beforeDelete () override;

private:
	// Keys for the canvas: arrows nudge, Delete and Backspace remove. -1 when not handled.
	int32 canvasKey (const VstKeyCode& code);
	void updateStatus ();
	// True while a text edit in the frame takes typed characters.
	bool typingIn (CFrame* frame) const;

	UIEditController* controller; // owned through the controller attribute
	UIEditMenuBar* menuBar {nullptr};
	UIViewTreeList* treeList {nullptr};
	UIEditCanvas* canvas {nullptr};
	UIAttributeInspector* inspector {nullptr};
	CTextLabel* statusLine {nullptr};
	CFrame* hookedFrame {nullptr};
};

} // VSTGUI
