// IViewCreator: builds one view class and knows its attributes. A creator handles only the
// attributes its own class adds; the factory runs the creators of the base classes first.
//
// Thread contract: UI thread only.
#pragma once

#include "uiattributes.h"
#include <string>
#include <vector>

namespace VSTGUI {

class CView;
class IUIDescription;

class IViewCreator
{
public:
	// What an attribute holds; the designer offers matching editors.
	enum AttrType
	{
		kUnknownType,
		kBooleanType,
		kIntegerType,
		kFloatType,
		kStringType,
		kColorType,
		kFontType,
		kBitmapType,
		kPointType,
		kRectType,
		kTagType,
		kListType,
		kGradientType,
	};

	virtual ~IViewCreator () = default;

	// The class name in descriptions ("CTextLabel") and that of its base class (empty for none).
	virtual UTF8StringPtr getViewName () const = 0;
	virtual UTF8StringPtr getBaseViewName () const = 0;
	// True when the view is of this creator's class (or derived from it).
	virtual bool matches (CView* view) const = 0;
	// A new view with construction defaults; null when the class cannot be built alone.
	virtual CView* create (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	// Applies the attributes this class adds; attributes it does not know are left alone.
	virtual bool apply (CView* view, const UIAttributes& attributes,
	                    const IUIDescription* description) const = 0;
	// The attributes this class adds, in writing order.
	virtual void getAttributeNames (std::vector<std::string>& names) const = 0;
	virtual AttrType getAttributeType (const std::string& name) const = 0;
	// The attribute's value as the view has it now; false when it has none to write.
	virtual bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                                const IUIDescription* description) const = 0;
	// The texts a kListType attribute accepts.
	virtual bool getPossibleListValues (const std::string& /*name*/,
	                                    std::vector<std::string>& /*values*/) const
	{
		return false;
	}
};

} // VSTGUI
