/*
 * Keeps a node's attributes as a plain list searched from the front and converts between their
 * texts and typed values. The typed getters fetch the text and pass it to a stringTo function, so
 * a missing attribute and an unreadable text both end as false. Numbers go through std::from_chars
 * and std::to_chars, which ignore the locale, and readDoubles serves single numbers, points and
 * rectangles alike. The typed setters format the value and then go through setAttribute, which
 * keeps names unique.
 */
#include "uiattributes.h"
#include <charconv>
#include <cmath>

namespace VSTGUI {

namespace {

bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skipBlanks (const char* p, const char* end)
{
	while (p < end && isBlank (*p))
		++p;
	return p;
}

// Reads one double from [p, end) after blanks; p moves past it and the blanks after it.
bool readDouble (const char*& p, const char* end, double& value)
{
	p = skipBlanks (p, end);
	// std::from_chars takes a leading minus but no plus, so the plus is stepped over here.
	if (p < end && *p == '+')
		++p;
	double result = 0.;
	auto [next, error] = std::from_chars (p, end, result);
	// from_chars also reads "inf" and "nan", which isfinite turns away; a number too large for a
	// double comes back as an error.
	if (error != std::errc () || !std::isfinite (result))
		return false;
	p = skipBlanks (next, end);
	value = result;
	return true;
}

// Reads `count` doubles separated by commas, and nothing else.
bool readDoubles (const std::string& text, double* values, int count)
{
	// With "10, 20" and count 2, the first read stops at the comma, the loop steps over it, and
	// the second read ends at the end of the text. "10, 20, 30" fails the last test because p
	// still stands on a comma.
	const char* p = text.data ();
	const char* end = p + text.size ();
	for (int i = 0; i < count; ++i)
	{
		if (i > 0)
		{
			if (p == end || *p != ',')
				return false;
			++p;
		}
		if (!readDouble (p, end, values[i]))
			return false;
	}
	return p == end;
}

} // namespace

UIAttributes::UIAttributes (std::initializer_list<Attribute> list)
{
	// Going through setAttribute means that a name given twice keeps its first position and takes
	// its last value.
	for (const auto& a : list)
		setAttribute (a.first, a.second);
}

// The result points into the list, so it must not be kept across adding or removing attributes.
const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	for (const auto& a : attributes)
		if (a.first == name)
			return &a.second;
	return nullptr;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	for (auto& a : attributes)
	{
		if (a.first == name)
		{
			a.second = value;
			return;
		}
	}
	attributes.emplace_back (name, value);
}

bool UIAttributes::removeAttribute (const std::string& name)
{
	for (auto it = attributes.begin (); it != attributes.end (); ++it)
	{
		if (it->first == name)
		{
			// erase invalidates the iterator, so the loop must end here; one removal is enough
			// because names are unique.
			attributes.erase (it);
			return true;
		}
	}
	return false;
}

//------------------------------------------------------------------------
bool UIAttributes::stringToInteger (const std::string& text, int32& value)
{
	const char* p = skipBlanks (text.data (), text.data () + text.size ());
	const char* end = text.data () + text.size ();
	if (p < end && *p == '+')
		++p;
	int32 result = 0;
	auto [next, error] = std::from_chars (p, end, result, 10);
	// Only blanks may follow the number: "12 " reads as 12, while "12.5" stops at the point and
	// fails. A value outside the range, such as 2147483648, already comes back as an error.
	if (error != std::errc () || skipBlanks (next, end) != end)
		return false;
	value = result;
	return true;
}

bool UIAttributes::stringToDouble (const std::string& text, double& value)
{
	return readDoubles (text, &value, 1);
}

bool UIAttributes::stringToBoolean (const std::string& text, bool& value)
{
	if (text == "true")
		value = true;
	else if (text == "false")
		value = false;
	else
		return false;
	return true;
}

bool UIAttributes::stringToPoint (const std::string& text, CPoint& point)
{
	// The local array keeps a half-read text such as "10, x" from reaching the caller's point.
	double v[2];
	if (!readDoubles (text, v, 2))
		return false;
	point = CPoint (v[0], v[1]);
	return true;
}

bool UIAttributes::stringToRect (const std::string& text, CRect& rect)
{
	double v[4];
	if (!readDoubles (text, v, 4))
		return false;
	rect = CRect (v[0], v[1], v[2], v[3]);
	return true;
}

std::string UIAttributes::integerToString (int32 value) { return std::to_string (value); }

std::string UIAttributes::doubleToString (double value)
{
	if (value == 0.)
		value = 0.; // no "-0"
	char buffer[64];
	// Without a format or precision, to_chars writes the shortest text that reads back as the same
	// double.
	auto [end, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
	if (error != std::errc ())
		return "0";
	return std::string (buffer, end);
}

std::string UIAttributes::floatToString (float value)
{
	if (value == 0.f)
		value = 0.f; // no "-0"
	char buffer[64];
	// This picks the float overload; going through double would write 0.1f as 0.10000000149011612.
	auto [end, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
	if (error != std::errc ())
		return "0";
	return std::string (buffer, end);
}

std::string UIAttributes::pointToString (const CPoint& point)
{
	return doubleToString (point.x) + ", " + doubleToString (point.y);
}

std::string UIAttributes::rectToString (const CRect& rect)
{
	return doubleToString (rect.left) + ", " + doubleToString (rect.top) + ", " +
	       doubleToString (rect.right) + ", " + doubleToString (rect.bottom);
}

//------------------------------------------------------------------------
bool UIAttributes::getIntegerAttribute (const std::string& name, int32& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToInteger (*text, value);
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToDouble (*text, value);
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToBoolean (*text, value);
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& point) const
{
	auto text = getAttributeValue (name);
	return text && stringToPoint (*text, point);
}

bool UIAttributes::getRectAttribute (const std::string& name, CRect& rect) const
{
	auto text = getAttributeValue (name);
	return text && stringToRect (*text, rect);
}

void UIAttributes::setIntegerAttribute (const std::string& name, int32 value)
{
	setAttribute (name, integerToString (value));
}

void UIAttributes::setDoubleAttribute (const std::string& name, double value)
{
	setAttribute (name, doubleToString (value));
}

void UIAttributes::setBooleanAttribute (const std::string& name, bool value)
{
	setAttribute (name, booleanToString (value));
}

void UIAttributes::setPointAttribute (const std::string& name, const CPoint& point)
{
	setAttribute (name, pointToString (point));
}

void UIAttributes::setRectAttribute (const std::string& name, const CRect& rect)
{
	setAttribute (name, rectToString (rect));
}

} // VSTGUI
