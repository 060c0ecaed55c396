// UIAttributes: the attributes of one UI description node, as texts by name, in the order they
// were read or first set (so a saved description keeps it).
//
// The typed readers answer false, and leave the out value alone, when the attribute is missing
// or its text does not read as that type:
// - integer: a whole decimal number in the signed 32-bit range ("12", "-3");
// - double: a finite decimal number ("0.5", "1e3"), read the same whatever the locale;
// - boolean: "true" or "false";
// - point: two doubles separated by a comma ("10, 20" or "10,20");
// - rectangle: four doubles left, top, right, bottom ("0, 0, 400, 200").
// Blanks around the numbers are allowed. The setters write those forms (points and rectangles
// with a blank after each comma, doubles in their shortest exact form).
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/crect.h"
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI {

class UIAttributes
{
public:
	using Attribute = std::pair<std::string, std::string>;
	using List = std::vector<Attribute>;

	UIAttributes () = default;
	UIAttributes (std::initializer_list<Attribute> attributes);

	bool hasAttribute (const std::string& name) const { return getAttributeValue (name) != nullptr; }
	// The text of the attribute (possibly empty), or null when the node does not carry it.
	const std::string* getAttributeValue (const std::string& name) const;
	// Replaces the value of an existing attribute in place, or appends a new one.
	void setAttribute (const std::string& name, const std::string& value);
	bool removeAttribute (const std::string& name);
	void clear () { attributes.clear (); }

	size_t size () const noexcept { return attributes.size (); }
	bool empty () const noexcept { return attributes.empty (); }
	List::const_iterator begin () const noexcept { return attributes.begin (); }
	List::const_iterator end () const noexcept { return attributes.end (); }
	const List& getList () const noexcept { return attributes; }

	bool getIntegerAttribute (const std::string& name, int32& value) const;
	bool getDoubleAttribute (const std::string& name, double& value) const;
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	bool getPointAttribute (const std::string& name, CPoint& point) const;
	bool getRectAttribute (const std::string& name, CRect& rect) const;

	void setIntegerAttribute (const std::string& name, int32 value);
	void setDoubleAttribute (const std::string& name, double value);
	void setBooleanAttribute (const std::string& name, bool value);
	void setPointAttribute (const std::string& name, const CPoint& point);
	void setRectAttribute (const std::string& name, const CRect& rect);

	// The conversions the readers and setters use.
	static bool stringToInteger (const std::string& text, int32& value);
	static bool stringToDouble (const std::string& text, double& value);
	static bool stringToBoolean (const std::string& text, bool& value);
	static bool stringToPoint (const std::string& text, CPoint& point);
	static bool stringToRect (const std::string& text, CRect& rect);
	static std::string integerToString (int32 value);
	static std::string doubleToString (double value);
	// The shortest text that reads back as the same float: a float member's 0.1f is "0.1", not
	// the digits of its double expansion.
	static std::string floatToString (float value);
	static std::string booleanToString (bool value) { return value ? "true" : "false"; }
	static std::string pointToString (const CPoint& point);
	static std::string rectToString (const CRect& rect);

	bool operator== (const UIAttributes& other) const { return attributes == other.attributes; }
	bool operator!= (const UIAttributes& other) const { return attributes != other.attributes; }

private:
	List attributes;
};

} // VSTGUI
