// CTextLabel: a display that shows a text of its own instead of its value, shortened with
// "..." at the head or the tail when it does not fit (the truncation mode).
//
// Thread contract: UI thread only.
#pragma once

#include "cdrawmethods.h"
#include "cparamdisplay.h"

namespace VSTGUI {

class CTextLabel : public CParamDisplay
{
public:
	enum TextTruncateMode
	{
		kTruncateNone = 0,
		kTruncateHead,
		kTruncateTail,
	};

	explicit CTextLabel (const CRect& size, UTF8StringPtr text = nullptr, CBitmap* background = nullptr,
	                     int32 style = 0);
	CTextLabel (const CTextLabel& label) = default;

	// Redraws at the next idle when the text changes.
	virtual void setText (const UTF8String& text);
	virtual const UTF8String& getText () const { return text; }

	virtual void setTextTruncateMode (TextTruncateMode mode);
	TextTruncateMode getTextTruncateMode () const noexcept { return truncateMode; }
	// The text as drawn: shortened to the view's width less the text inset on both sides.
	const UTF8String& getTruncatedText () const noexcept { return truncatedText; }

	void draw (CDrawContext* context) override;
	// Widens or narrows the view to its text plus the text inset on both sides.
	bool sizeToFit () override;

	void setViewSize (const CRect& rect, bool invalid = true) override;
	void setFont (CFontRef font) override;
	void setTextInset (const CPoint& inset) override;

	CBaseObject* newCopy () const override { return new CTextLabel (*this); }

private:
	void calculateTruncatedText ();

	UTF8String text;
	UTF8String truncatedText;
	TextTruncateMode truncateMode {kTruncateNone};
};

} // VSTGUI
