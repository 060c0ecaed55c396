// ViewCreator<T>: an IViewCreator made from a table of attributes, each with a setter that reads
// the attribute's text into the view and a getter that writes the view's value back as text.
// The helpers below make table entries from a getter and a setter (member functions or
// lambdas taking the view).
//
// Thread contract: UI thread only.
#pragma once

#include <type_traits>

#include "../iviewcreator.h"
#include "attributevalues.h"
#include "vstgui_lite/lib/cview.h"
#include <functional>

namespace VSTGUI {

template <class T>
class ViewCreator : public IViewCreator
{
public:
	using Setter = std::function<bool (T& view, const std::string& text, const IUIDescription*)>;
	using Getter = std::function<bool (T& view, std::string& text, const IUIDescription*)>;
	struct Attribute
	{
		std::string name;
		AttrType type;
		Setter set;
		Getter get;
		std::vector<std::string> choices {};
	};
	using Maker = std::function<CView* (const UIAttributes&, const IUIDescription*)>;

	ViewCreator (const char* name, const char* baseName, Maker maker, std::vector<Attribute> attributes)
	: name (name), baseName (baseName), maker (std::move (maker)), attributes (std::move (attributes))
	{
	}

	UTF8StringPtr getViewName () const override { return name; }
	UTF8StringPtr getBaseViewName () const override { return baseName; }
	bool matches (CView* view) const override { return dynamic_cast<T*> (view) != nullptr; }
	CView* create (const UIAttributes& a, const IUIDescription* d) const override
	{
		return maker ? maker (a, d) : nullptr;
	}
	bool apply (CView* view, const UIAttributes& values, const IUIDescription* description) const override
	{
		auto typed = dynamic_cast<T*> (view);
		if (!typed)
			return false;
		for (const auto& attribute : attributes)
			if (auto text = values.getAttributeValue (attribute.name))
				attribute.set (*typed, *text, description);
		return true;
	}
	void getAttributeNames (std::vector<std::string>& names) const override
	{
		for (const auto& attribute : attributes)
			names.push_back (attribute.name);
	}
	AttrType getAttributeType (const std::string& attributeName) const override
	{
		auto attribute = find (attributeName);
		return attribute ? attribute->type : kUnknownType;
	}
	bool getAttributeValue (CView* view, const std::string& attributeName, std::string& value,
	                        const IUIDescription* description) const override
	{
		auto typed = dynamic_cast<T*> (view);
		auto attribute = find (attributeName);
		return typed && attribute && attribute->get && attribute->get (*typed, value, description);
	}
	bool getPossibleListValues (const std::string& attributeName,
	                            std::vector<std::string>& values) const override
	{
		auto attribute = find (attributeName);
		if (!attribute || attribute->choices.empty ())
			return false;
		values = attribute->choices;
		return true;
	}

private:
	const Attribute* find (const std::string& attributeName) const
	{
		for (const auto& attribute : attributes)
			if (attribute.name == attributeName)
				return &attribute;
		return nullptr;
	}

	const char* name;
	const char* baseName;
	Maker maker;
	std::vector<Attribute> attributes;
};

namespace CreatorAttributes {

template <class T>
using Attribute = typename ViewCreator<T>::Attribute;

// An attribute read with `read (text, value)` and written with `write (value)`.
template <class T, class V, class Read, class Write, class Get, class Set>
Attribute<T> make (std::string name, IViewCreator::AttrType type, Read read, Write write, Get get, Set set)
{
	return {std::move (name), type,
	        [=] (T& view, const std::string& text, const IUIDescription* d) {
		        V value {};
		        if (!read (text, value, d))
			        return false;
		        std::invoke (set, view, value);
		        return true;
	        },
	        [=] (T& view, std::string& text, const IUIDescription* d) {
		        return write (std::invoke (get, view), text, d);
	        }};
}

template <class T, class Get, class Set>
Attribute<T> boolean (std::string name, Get get, Set set)
{
	return make<T, bool> (
	    std::move (name), IViewCreator::kBooleanType,
	    [] (const std::string& t, bool& v, const IUIDescription*) { return UIAttributes::stringToBoolean (t, v); },
	    [] (bool v, std::string& t, const IUIDescription*) { t = UIAttributes::booleanToString (v); return true; },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> number (std::string name, Get get, Set set)
{
	return make<T, double> (
	    std::move (name), IViewCreator::kFloatType,
	    [] (const std::string& t, double& v, const IUIDescription*) { return UIAttributes::stringToDouble (t, v); },
	    [] (auto v, std::string& t, const IUIDescription*) {
		    // A float member is written as the float it holds.
		    if constexpr (std::is_same_v<decltype (v), float>)
			    t = UIAttributes::floatToString (v);
		    else
			    t = UIAttributes::doubleToString (v);
		    return true;
	    },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> integer (std::string name, Get get, Set set)
{
	return make<T, int32> (
	    std::move (name), IViewCreator::kIntegerType,
	    [] (const std::string& t, int32& v, const IUIDescription*) { return UIAttributes::stringToInteger (t, v); },
	    [] (int32 v, std::string& t, const IUIDescription*) { t = UIAttributes::integerToString (v); return true; },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> point (std::string name, Get get, Set set)
{
	return make<T, CPoint> (
	    std::move (name), IViewCreator::kPointType,
	    [] (const std::string& t, CPoint& v, const IUIDescription*) { return UIAttributes::stringToPoint (t, v); },
	    [] (const CPoint& v, std::string& t, const IUIDescription*) { t = UIAttributes::pointToString (v); return true; },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> string (std::string name, Get get, Set set)
{
	return make<T, std::string> (
	    std::move (name), IViewCreator::kStringType,
	    [] (const std::string& t, std::string& v, const IUIDescription*) { v = t; return true; },
	    [] (const std::string& v, std::string& t, const IUIDescription*) { t = v; return true; },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> color (std::string name, Get get, Set set)
{
	return make<T, CColor> (
	    std::move (name), IViewCreator::kColorType,
	    [] (const std::string& t, CColor& v, const IUIDescription* d) { return AttributeValues::toColor (t, v, d); },
	    [] (const CColor& v, std::string& t, const IUIDescription* d) { t = AttributeValues::fromColor (v, d); return true; },
	    get, set);
}

template <class T, class Get, class Set>
Attribute<T> font (std::string name, Get get, Set set)
{
	return make<T, CFontRef> (std::move (name), IViewCreator::kFontType, AttributeValues::toFont,
	                          AttributeValues::fromFont, get, set);
}

template <class T, class Get, class Set>
Attribute<T> bitmap (std::string name, Get get, Set set)
{
	return make<T, CBitmap*> (std::move (name), IViewCreator::kBitmapType, AttributeValues::toBitmap,
	                          AttributeValues::fromBitmap, get, set);
}

template <class T, class Get, class Set>
Attribute<T> gradient (std::string name, Get get, Set set)
{
	return make<T, CGradient*> (std::move (name), IViewCreator::kGradientType,
	                            AttributeValues::toGradient, AttributeValues::fromGradient, get, set);
}

// One of `choices`; the getter and setter take the index.
template <class T, class Get, class Set>
Attribute<T> list (std::string name, std::vector<std::string> choices, Get get, Set set)
{
	auto attribute = make<T, int32> (
	    std::move (name), IViewCreator::kListType,
	    [choices] (const std::string& t, int32& v, const IUIDescription*) {
		    return AttributeValues::toListIndex (t, choices, v);
	    },
	    [choices] (int32 v, std::string& t, const IUIDescription*) {
		    if (v < 0 || static_cast<size_t> (v) >= choices.size ())
			    return false;
		    t = choices[static_cast<size_t> (v)];
		    return true;
	    },
	    get, set);
	attribute.choices = std::move (choices);
	return attribute;
}

// One bit of a style word, as a boolean.
template <class T, class Get, class Set>
Attribute<T> styleBit (std::string name, int32 bit, Get getStyle, Set setStyle)
{
	return boolean<T> (
	    std::move (name), [=] (T& v) { return (std::invoke (getStyle, v) & bit) != 0; },
	    [=] (T& v, bool on) {
		    const int32 style = std::invoke (getStyle, v);
		    std::invoke (setStyle, v, on ? (style | bit) : (style & ~bit));
	    });
}

} // CreatorAttributes

} // VSTGUI
