#include "attributevalues.h"

namespace VSTGUI {
namespace AttributeValues {

bool toColor (const std::string& text, CColor& color, const IUIDescription* description)
{
	if (description && description->getColor (text.c_str (), color))
		return true;
	return CColor::fromString (text, color);
}

std::string fromColor (const CColor& color, const IUIDescription* description)
{
	if (description)
		if (auto name = description->lookupColorName (color))
			return name;
	return color.toString ();
}

bool toBitmap (const std::string& text, CBitmap*& bitmap, const IUIDescription* description)
{
	if (text.empty ())
	{
		bitmap = nullptr;
		return true;
	}
	auto found = description ? description->getBitmap (text.c_str ()) : nullptr;
	if (!found)
		return false;
	bitmap = found;
	return true;
}

bool fromBitmap (const CBitmap* bitmap, std::string& text, const IUIDescription* description)
{
	if (!bitmap || !description)
		return false;
	auto name = description->lookupBitmapName (bitmap);
	if (!name)
		return false;
	text = name;
	return true;
}

bool toFont (const std::string& text, CFontRef& font, const IUIDescription* description)
{
	auto found = description ? description->getFont (text.c_str ()) : nullptr;
	if (!found)
		return false;
	font = found;
	return true;
}

bool fromFont (const CFontRef font, std::string& text, const IUIDescription* description)
{
	if (!font || !description)
		return false;
	auto name = description->lookupFontName (font);
	if (!name)
		return false;
	text = name;
	return true;
}

bool toGradient (const std::string& text, CGradient*& gradient, const IUIDescription* description)
{
	auto found = description ? description->getGradient (text.c_str ()) : nullptr;
	if (!found)
		return false;
	gradient = found;
	return true;
}

bool fromGradient (const CGradient* gradient, std::string& text, const IUIDescription* description)
{
	if (!gradient || !description)
		return false;
	auto name = description->lookupGradientName (gradient);
	if (!name)
		return false;
	text = name;
	return true;
}

bool toListIndex (const std::string& text, const std::vector<std::string>& choices, int32& index)
{
	for (size_t i = 0; i < choices.size (); ++i)
	{
		if (choices[i] == text)
		{
			index = static_cast<int32> (i);
			return true;
		}
	}
	return false;
}

} // AttributeValues
} // VSTGUI
