// CViewContainer: a view holding child views in drawing order (the last added is on top).
// Children are positioned in the container's content coordinates: the container's own
// rectangle origin is their (0, 0), and the container's transform (identity by default) maps
// content coordinates further. The container owns one reference of each child.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cgraphicstransform.h"
#include "cview.h"
#include <functional>

namespace VSTGUI {

enum GetViewOptions : uint32
{
	kGetViewNone = 0,
	kGetViewDeep = 1 << 0,                 // look into child containers
	kGetViewMouseEnabled = 1 << 1,         // only views whose mouse is enabled
	kGetViewIncludeViewContainer = 1 << 2, // a container itself can be the answer
	kGetViewIncludeInvisible = 1 << 3,     // invisible views count too
};

class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	// Copies the container's properties and a copy (newCopy) of every child.
	CViewContainer (const CViewContainer& other);
	~CViewContainer () noexcept override;

	// --- children
	// Takes over the caller's reference on success; a view that already has a parent is
	// refused (false, the caller keeps its reference).
	virtual bool addView (CView* view);
	// Inserted below `before` (on top when `before` is not a child).
	virtual bool addView (CView* view, CView* before);
	virtual bool addView (CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
	// A view that is being tracked gets onMouseCancel first; an attached view leaves the frame
	// (the frame's observer hears of it and of all its descendants). With `withForget` the
	// container's reference is released, else it passes to the caller.
	virtual bool removeView (CView* view, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool changeViewZOrder (CView* view, uint32 newIndex);
	bool isChild (const CView* view, bool deep = false) const;
	uint32 getNbViews () const noexcept { return static_cast<uint32> (children.size ()); }
	CView* getView (uint32 index) const;
	// The topmost view under `where` (this container's parent coordinates).
	CView* getViewAt (const CPoint& where, uint32 options = kGetViewNone) const;
	// Every child in drawing order; the callback must not add or remove children.
	void forEachChild (const std::function<void (CView*)>& callback) const;
	template <class T>
	uint32 getChildViewsOfType (std::vector<T*>& result, bool deep = false) const
	{
		for (auto child : children)
		{
			if (auto typed = dynamic_cast<T*> (child))
				result.push_back (typed);
			if (deep)
				if (auto container = child->asViewContainer ())
					container->getChildViewsOfType<T> (result, true);
		}
		return static_cast<uint32> (result.size ());
	}

	// --- look
	void setBackgroundColor (const CColor& color);
	const CColor& getBackgroundColor () const noexcept { return backgroundColor; }
	void setBackgroundColorDrawStyle (CDrawStyle style);
	CDrawStyle getBackgroundColorDrawStyle () const noexcept { return backgroundColorDrawStyle; }
	// The content transform after the origin offset; children keep their coordinates.
	virtual void setTransform (const CGraphicsTransform& transform);
	const CGraphicsTransform& getTransform () const noexcept { return transform; }
	// Content coordinates to parent coordinates: the transform, then the origin offset.
	virtual CGraphicsTransform getContentTransform () const;
	// The content area's size (the view size through the inverse transform).
	CPoint getContentSize () const;
	// Autosizing of children when the content size changes (on by default).
	void setAutosizingEnabled (bool state) noexcept { autosizingEnabled = state; }
	bool getAutosizingEnabled () const noexcept { return autosizingEnabled; }

	// --- drawing
	// Clipped to the container: background, then every visible child that meets the update
	// rectangle, each clipped to itself and drawn with the container's alpha times its own.
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	// Background colour (unless transparent), then the background bitmap, over the view rect.
	virtual void drawBackgroundRect (CDrawContext* context, const CRect& updateRect);
	// The children meeting `updateRect` (content coordinates), under the current transform.
	void drawChildren (CDrawContext* context, const CRect& updateRect);
	void draw (CDrawContext* context) override;
	void invalid () override;
	// `rect` is in content coordinates (a child's rectangle).
	void invalidRect (const CRect& rect) override;
	// Calls invalid on every visible descendant that reports isDirty.
	void invalidateDirtyViews ();

	// --- events: hit-tested top-down in content coordinates
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	// The child that holds the mouse between a press and its release, or null.
	CView* getMouseDownView () const noexcept { return mouseDownView; }

	// A frame point into this container's content coordinates (and back).
	CPoint& frameToLocal (CPoint& point) const override;
	CPoint& localToFrame (CPoint& point) const override;

	void setViewSize (const CRect& rect, bool invalid = true) override;
	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CViewContainer* asViewContainer () override { return this; }
	const CViewContainer* asViewContainer () const override { return this; }
	CBaseObject* newCopy () const override { return new CViewContainer (*this); }

protected:
	void beforeDelete () override;
	// Moves children whose autosize flags ask for it by the change of the content size.
	void autosizeChildren (const CPoint& oldContentSize, const CPoint& newContentSize);
	// Drops the tracking (without telling the view) when `view` is that view.
	void clearMouseDownView (const CView* view);

	std::vector<CView*> children;

private:
	CColor backgroundColor {kBlackCColor};
	CDrawStyle backgroundColorDrawStyle {kDrawFilledAndStroked};
	CGraphicsTransform transform;
	SharedPointer<CView> mouseDownView;
	bool autosizingEnabled {true};
};

} // VSTGUI
