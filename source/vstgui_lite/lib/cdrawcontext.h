// CDrawContext: draws on a pixel surface (the frame's image). Coordinates are user coordinates
// mapped to device pixels by the current transform; the clip rectangle is kept in device
// pixels and replaced (not intersected) by setClipRect.
//
// Defaults: line width 1, solid line, aliasing in integral mode, frame colour white, fill colour
// black, font colour white, font kSystemFont, global alpha 1, clip = the whole surface.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicstransform.h"
#include "sharedpointer.h"
#include <memory>
#include <utility>
#include <vector>

namespace VSTGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;

class CDrawContext : public CBaseObject
{
public:
	enum PathDrawMode
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked,
	};
	using LinePair = std::pair<CPoint, CPoint>;
	using LineList = std::vector<LinePair>;
	using PointList = std::vector<CPoint>;

	// The platform side (the surface and its cairo context), built by the renderer.
	struct Impl;
	explicit CDrawContext (std::unique_ptr<Impl> impl);
	~CDrawContext () noexcept override;
	CDrawContext (const CDrawContext&) = delete;
	CDrawContext& operator= (const CDrawContext&) = delete;

	// --- lines and shapes (frame colour strokes, fill colour fills)
	void drawLine (const CPoint& start, const CPoint& end);
	void drawLine (const LinePair& line) { drawLine (line.first, line.second); }
	void drawLines (const LineList& lines);
	void drawPolygon (const PointList& polygon, CDrawStyle style = kDrawStroked);
	// A stroked rectangle keeps its outline inside the rectangle.
	void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked);
	// An arc of the ellipse inscribed in `rect`, angles in degrees, clockwise from 3 o'clock.
	void drawArc (const CRect& rect, float startAngle, float endAngle, CDrawStyle style = kDrawStroked);
	void drawEllipse (const CRect& rect, CDrawStyle style = kDrawStroked);
	// One device pixel at `point`.
	void drawPoint (const CPoint& point, const CColor& color);
	// Makes the rectangle fully transparent.
	void clearRect (const CRect& rect);

	// --- bitmaps: the part of the image from `offset` on, unscaled, clipped to `dest`.
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                 float alpha = 1.f);

	// --- paths
	// A new empty path, owned by the caller (forget it when done).
	CGraphicsPath* createGraphicsPath ();
	void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                       CGraphicsTransform* transformation = nullptr);
	void fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
	                         const CPoint& endPoint, bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr);
	void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
	                         CCoord radius, const CPoint& originOffset = CPoint (0, 0),
	                         bool evenOdd = false, CGraphicsTransform* transformation = nullptr);

	// --- text (font colour)
	// Inside `rect`: vertically centred, aligned horizontally as asked; clipped to nothing.
	void drawString (UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign = kCenterText,
	                 bool antialias = true);
	// With its baseline starting at `point`.
	void drawString (UTF8StringPtr string, const CPoint& point, bool antialias = true);
	CCoord getStringWidth (UTF8StringPtr string);

	// --- state
	void setLineStyle (const CLineStyle& style) { currentState.lineStyle = style; }
	const CLineStyle& getLineStyle () const noexcept { return currentState.lineStyle; }
	void setLineWidth (CCoord width) noexcept { currentState.lineWidth = width; }
	CCoord getLineWidth () const noexcept { return currentState.lineWidth; }
	void setDrawMode (CDrawMode mode) noexcept { currentState.drawMode = mode; }
	CDrawMode getDrawMode () const noexcept { return currentState.drawMode; }
	void setFrameColor (const CColor& color) noexcept { currentState.frameColor = color; }
	const CColor& getFrameColor () const noexcept { return currentState.frameColor; }
	void setFillColor (const CColor& color) noexcept { currentState.fillColor = color; }
	const CColor& getFillColor () const noexcept { return currentState.fillColor; }
	void setFontColor (const CColor& color) noexcept { currentState.fontColor = color; }
	const CColor& getFontColor () const noexcept { return currentState.fontColor; }
	// With a size above 0 or a style other than -1 a copy of the font with them is used.
	void setFont (const CFontRef font, const CCoord& size = 0, const int32& style = -1);
	CFontRef getFont () const noexcept { return currentState.font; }
	// Multiplies every colour's and bitmap's opacity (0..1).
	void setGlobalAlpha (float alpha) noexcept { currentState.globalAlpha = alpha; }
	float getGlobalAlpha () const noexcept { return currentState.globalAlpha; }

	// The clip in user coordinates (the bounding box through the current transform).
	void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	void resetClipRect ();

	// Saves colours, line settings, draw mode, font, alpha and clip; the transform is kept
	// apart (see Transform).
	void saveGlobalState ();
	void restoreGlobalState ();

	// The line width in user units that covers one device pixel.
	CCoord getHairlineSize () const noexcept;
	// Device pixels per user unit of the current transform (the geometric mean of both axes).
	double getScaleFactor () const noexcept;

	// --- transform
	// Applies `transformation` before the current transform for the object's lifetime.
	class Transform
	{
	public:
		Transform (CDrawContext& context, const CGraphicsTransform& transformation);
		~Transform () noexcept;
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;

	private:
		CDrawContext& context;
		CGraphicsTransform saved;
	};
	const CGraphicsTransform& getCurrentTransform () const noexcept { return currentTransform; }
	// The whole surface in device pixels.
	CRect getSurfaceRect () const noexcept;

private:
	struct State
	{
		CColor frameColor {kWhiteCColor};
		CColor fillColor {kBlackCColor};
		CColor fontColor {kWhiteCColor};
		SharedPointer<CFontDesc> font;
		CCoord lineWidth {1.};
		CLineStyle lineStyle;
		CDrawMode drawMode {kAliasing};
		CRect deviceClip;
		float globalAlpha {1.f};
	};

	void applyClip ();
	bool deviceSpace () const noexcept;
	void prepare (bool antialias);
	void useColor (const CColor& color);
	void useLineSettings ();
	double deviceLineWidth () const noexcept;
	CRect alignFillRect (const CRect& rect) const;
	CRect alignStrokeRect (const CRect& rect) const;
	CPoint alignLinePoint (const CPoint& p, bool alignX, bool alignY) const;
	void strokeOrFill (CDrawStyle style);
	void addPathToCairo (const CGraphicsPath& path);
	// Starts a path under the current transform (and `transformation`, when given) with the
	// draw mode's antialiasing; false, and nothing started, when the transform is not finite.
	bool beginPath (CGraphicsTransform* transformation);
	// Fills the path with `pattern` (a cairo gradient, given the gradient's stops here) and
	// destroys the pattern.
	void fillPathWithGradient (CGraphicsPath* path, const CGradient& gradient, void* pattern,
	                           bool evenOdd);

	std::unique_ptr<Impl> impl;
	State currentState;
	std::vector<State> stateStack;
	CGraphicsTransform currentTransform;
};

} // VSTGUI
