/*
 * Checks how attribute texts become rectangles, points, numbers and booleans, and how the setters
 * turn such values back into text. The reading tests rely on one rule: a getter that refuses a
 * text returns false and leaves the caller's variable as it was. The other tests cover presence,
 * name matching, the order of entries and removal.
 */
#include "vstgui_lite/uidescription/uiattributes.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

struct ReadCase
{
	const char* text;
	bool ok;
	CRect rect; // the rect read (for rect cases) or left/top as the point
};

TEST (UIAttributes, ReadsRectanglesWithOrWithoutBlanksAndRefusesTheRest)
{
	// Blanks, tabs, a plus sign and exponents are accepted, so "1.5e1" reads as 15. Commas are
	// required, there must be exactly four numbers, and each must be finite: 1e400 is too large
	// for a double.
	const ReadCase cases[] = {
	    {"0, 0, 400, 200", true, CRect (0, 0, 400, 200)},
	    {"0,0,1126.4,768", true, CRect (0, 0, 1126.4, 768)},
	    {"  -5 ,\t1.5e1, 3 , 4  ", true, CRect (-5, 15, 3, 4)},
	    {"+1, 2, 3, 4", true, CRect (1, 2, 3, 4)},
	    {"1, 2, 3", false, {}},
	    {"1, 2, 3, 4, 5", false, {}},
	    {"1 2 3 4", false, {}},
	    {"1, 2, 3, x", false, {}},
	    {"1, 2, 3, nan", false, {}},
	    {"1, 2, 3, inf", false, {}},
	    {"1, 2, 3, 1e400", false, {}},
	    {"", false, {}},
	    {"1,,2,3", false, {}},
	};
	for (const auto& c : cases)
	{
		UIAttributes a {{"r", c.text}};
		// No accepted case yields 9, 9, 9, 9, so a refused text that still wrote some of the sides
		// would show up below.
		CRect rect (9, 9, 9, 9);
		EXPECT_EQ (a.getRectAttribute ("r", rect), c.ok) << c.text;
		EXPECT_EQ (rect, c.ok ? c.rect : CRect (9, 9, 9, 9)) << c.text;
	}
}

TEST (UIAttributes, ReadsPointsIntegersDoublesAndBooleans)
{
	// "ibig" is above the int32 maximum of 2147483647, and "TRUE" is there because only lower-case
	// words count as booleans.
	UIAttributes a {{"p", "10,20"},  {"p2", " 10.5 , -3 "}, {"pbad", "100"}, {"i", " 42 "},
	                {"ibig", "3000000000"}, {"ifrac", "2.5"}, {"d", "0.25"}, {"dbad", "0.25x"},
	                {"t", "true"}, {"f", "false"}, {"b", "TRUE"}};
	CPoint p;
	EXPECT_TRUE (a.getPointAttribute ("p", p));
	EXPECT_EQ (p, CPoint (10, 20));
	EXPECT_TRUE (a.getPointAttribute ("p2", p));
	EXPECT_EQ (p, CPoint (10.5, -3));
	EXPECT_FALSE (a.getPointAttribute ("pbad", p));
	int32 i = 7;
	EXPECT_TRUE (a.getIntegerAttribute ("i", i));
	EXPECT_EQ (i, 42);
	EXPECT_FALSE (a.getIntegerAttribute ("ibig", i));
	EXPECT_FALSE (a.getIntegerAttribute ("ifrac", i));
	// Still 42 from the text " 42 ": neither refused read touched it.
	EXPECT_EQ (i, 42);
	double d = 0.;
	EXPECT_TRUE (a.getDoubleAttribute ("d", d));
	EXPECT_EQ (d, 0.25);
	EXPECT_FALSE (a.getDoubleAttribute ("dbad", d));
	bool b = false;
	EXPECT_TRUE (a.getBooleanAttribute ("t", b));
	EXPECT_TRUE (b);
	EXPECT_TRUE (a.getBooleanAttribute ("f", b));
	EXPECT_FALSE (b);
	EXPECT_FALSE (a.getBooleanAttribute ("b", b));
	EXPECT_FALSE (a.getIntegerAttribute ("missing", i));
}

TEST (UIAttributes, AnEmptyValueIsPresentAndDistinctFromAMissingOne)
{
	UIAttributes a {{"Path", ""}};
	ASSERT_NE (a.getAttributeValue ("Path"), nullptr);
	EXPECT_EQ (*a.getAttributeValue ("Path"), "");
	EXPECT_TRUE (a.hasAttribute ("Path"));
	// Names are matched with their case, so "path" does not find "Path".
	EXPECT_FALSE (a.hasAttribute ("path"));
	EXPECT_EQ (a.getAttributeValue ("Other"), nullptr);
}

TEST (UIAttributes, SettersWriteReadableTextsAndKeepTheOrder)
{
	UIAttributes a;
	a.setAttribute ("z", "1");
	a.setRectAttribute ("EditorSize", CRect (0, 0, 1126.4, 768));
	a.setPointAttribute ("size", CPoint (600, 300));
	// Negative zero must come out as "0", not "-0".
	a.setDoubleAttribute ("d", -0.0);
	a.setBooleanAttribute ("b", true);
	a.setIntegerAttribute ("i", -12);
	a.setAttribute ("z", "2"); // replaced in place
	std::vector<std::string> order;
	for (const auto& [name, value] : a)
		order.push_back (name + "=" + value);
	EXPECT_EQ (order, (std::vector<std::string> {"z=2", "EditorSize=0, 0, 1126.4, 768", "size=600, 300",
	                                             "d=0", "b=true", "i=-12"}));
	CRect r;
	EXPECT_TRUE (a.getRectAttribute ("EditorSize", r));
	EXPECT_EQ (r, CRect (0, 0, 1126.4, 768));
	// The second removal finds nothing and says so. Six names were set, "z" only once despite two
	// calls, so five remain.
	EXPECT_TRUE (a.removeAttribute ("z"));
	EXPECT_FALSE (a.removeAttribute ("z"));
	EXPECT_EQ (a.size (), 5u);
}

} // namespace
