// UIEditCanvas: the designer's work area. It shows the template's preview on a stage (mouse
// disabled, never autosized) and covers it with an input layer that takes every mouse event,
// so the preview's controls are never operated. The layer draws the selection, the handles,
// the view under the mouse and the selection rectangle, and turns presses, drags and the
// wheel into selections, moves, resizes and scrolling (see UIEditController).
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cviewcontainer.h"
#include <vector>

namespace VSTGUI {

class UIEditController;
class UINode;

class UIEditCanvas : public CViewContainer
{
public:
	// Space between the canvas edge and the unscrolled preview.
	static constexpr CCoord kMargin = 24.;
	static constexpr CCoord kHandleSize = 7.;
	static constexpr CCoord kScrollStep = 24.;

	// The handles of a single selected view, clockwise from the top-left corner.
	enum Handle
	{
		kNoHandle = -1,
		kTopLeft,
		kTop,
		kTopRight,
		kRight,
		kBottomRight,
		kBottom,
		kBottomLeft,
		kLeft,
	};

	UIEditCanvas (const CRect& size, UIEditController* controller);

	// Puts the preview on the stage (taking the caller's reference), replacing the old one
	// (which is released). Null leaves the stage empty.
	void setPreview (CView* view);
	CView* getPreview () const noexcept { return preview; }
	// A note shown on the empty canvas (the template is missing, for example).
	void setNote (const std::string& text);

	// The scroll position (0, 0 shows the preview's top-left corner at the margin).
	void setScrollOffset (const CPoint& offset);
	const CPoint& getScrollOffset () const noexcept { return scroll; }

	// The handle rectangles of a view rectangle, in frame pixels.
	static CRect handleRect (const CRect& frameRect, Handle handle);
	// Which handles a node offers: all for a view, the right and bottom ones for the template.
	static bool handleAllowed (Handle handle, bool isTemplate);

	// Redraws the selection layer (the selection or the hover changed).
	void selectionChanged ();

	void drawBackgroundRect (CDrawContext* context, const CRect& updateRect) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;
	CBaseObject* newCopy () const override { return nullptr; }

private:
	class InputLayer;
	friend class InputLayer;

	void placeStage ();
	CPoint clampScroll (const CPoint& offset) const;

	SharedPointer<UIEditController> controller;
	CViewContainer* stage {nullptr};
	InputLayer* input {nullptr};
	CView* preview {nullptr};
	std::string note;
	CPoint scroll;
};

} // VSTGUI
