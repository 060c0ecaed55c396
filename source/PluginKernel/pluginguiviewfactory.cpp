// PluginGUI: the custom views of the UI description. The description asks createView for every
// node; a node whose "custom-view-name" is in the table below becomes one of the framework's
// controls or views (the description then applies the node's attributes, the control tag last,
// which binds it). Rows are tried in order and the first whose name test matches decides:
//
//   1  "CustomWaveView", "CustomSpectrumView"    WaveView (only with "origin" and "size")
//   2  "CustomKnobView"                          CustomKnobView
//   3  contains "TrackPad_" (…_X<tag>_Y<tag>)    CXYPadEx with its X and Y tags
//   4  "CustomKickButton" [DU|U|D]               CKickButtonEx with that mouse mode
//   5  "CustomTextButton" [DU|U|D]               TextButtonEx with that mouse mode
//   6  "KnobSwitchView", "UniversalAPIKnob"      CAnimKnobEx (switch knob or not)
//   7  "UniversalAPISlider"                      CVerticalSliderEx / CHorizontalSliderEx
//   8  contains "AnalogMeterView" (…_H<h>_Z<z>)  CVuMeterEx as analog meter
//   9  "MeterView", "InvertedMeterView"          CVuMeterEx as LED meter
//
// A missing required attribute, or (rows 2, 6 to 9) a tag without parameter copy, answers null
// and leaves no view or bitmap behind. Views of rows 1 and 2 implement ICustomView and are
// registered with the connector under their name; removal deregisters them.
#include "plugingui.h"

#include "pluginguinumbers.h"
#include "pluginparameter.h"

#include "animknobex.h"
#include "customknobview.h"
#include "kickbuttonex.h"
#include "knoblinkcontroller.h"
#include "sliderex.h"
#include "textbuttonex.h"
#include "vumeterex.h"
#include "waveview.h"
#include "xypadex.h"

#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cresourcedescription.h"
#include "vstgui_lite/uidescription/iuidescription.h"
#include "vstgui_lite/uidescription/uiattributes.h"

#include <initializer_list>

namespace VSTGUI {

namespace {

// The attributes of one node that the rows read; null where the node lacks one.
struct NodeAttributes
{
    // Holds a reference to the node's attributes and pointers to their texts, no copies, so it
    // must not outlive the attributes passed to createView.
    explicit NodeAttributes(const UIAttributes& attributes)
        : attributes(attributes)
        , size(attributes.getAttributeValue("size"))
        , origin(attributes.getAttributeValue("origin"))
        , controlTag(attributes.getAttributeValue("control-tag"))
    {
    }

    const std::string* get(const char* name) const { return attributes.getAttributeValue(name); }
    // An attribute with an empty text counts as present. After a successful check the rows
    // dereference get() without a null test, so a name that is read with `*` or `->` must stand in
    // the list checked before it.
    bool has(std::initializer_list<const char*> names) const
    {
        for (const char* name : names)
        {
            if (!get(name))
                return false;
        }
        return true;
    }

    // "origin" is the top left corner and "size" the width and height: origin "10, 20" with size
    // "30, 40" gives the rectangle 10, 20, 40, 60. An absent attribute, or one without a comma,
    // counts as 0, 0.
    CRect rect() const
    {
        CPoint topLeft;
        CPoint extent;
        if (origin)
            PluginGUI::parseSize(*origin, topLeft);
        if (size)
            PluginGUI::parseSize(*size, extent);
        return CRect(topLeft.x, topLeft.y, topLeft.x + extent.x, topLeft.y + extent.y);
    }

    // For optional attributes: a node without the attribute gets 0, 0, so the rows don't list the
    // offsets among the required names.
    CPoint offset(const char* name) const
    {
        CPoint point(0, 0);
        if (const std::string* text = get(name))
            PluginGUI::parseSize(*text, point);
        return point;
    }

    // -1 stands for "no tag", the same value onViewRemoved tests before it unbinds a control.
    int32 tag(const IUIDescription* description) const
    {
        return controlTag && description ? description->getTagForName(controlTag->c_str()) : -1;
    }

    IControlListener* listener(const IUIDescription* description) const
    {
        return controlTag && description ? description->getControlListener(controlTag->c_str()) : nullptr;
    }

    // A new bitmap of the file "<attribute text>.png" among the resources (one reference, the
    // caller's).
    CBitmap* bitmap(const char* name) const
    {
        const std::string* text = get(name);
        // The rows check the attribute with has() first, since an absent one would ask for a file
        // named just ".png". Each call makes a new bitmap, which the row must forget once the view
        // has been constructed with it.
        return new CBitmap(CResourceDescription((text ? *text : std::string()) + ".png"));
    }

    const UIAttributes& attributes;
    const std::string* size;
    const std::string* origin;
    const std::string* controlTag;
};

bool isOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
    {
        if (name == candidate)
            return true;
    }
    return false;
}

bool endsWith(const std::string& text, const char* suffix)
{
    // The length is compared first; for a text shorter than the suffix the unsigned subtraction
    // would wrap around.
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The mouse mode a button name asks for: "...DU" press and release, "...D" press only, "...U"
// and no suffix release only.
uint32 mouseModeOf(const std::string& name)
{
    // "DU" needs its own test ahead of the fallback: it does not end with "D", so
    // "CustomKickButtonDU" would otherwise come out as release only.
    if (endsWith(name, "DU"))
        return kMouseModeDownUp;
    if (endsWith(name, "D"))
        return kMouseModeDown;
    return kMouseModeUp;
}

// The text of `name` from `start`, `count` characters, or to the end when `count` is negative.
std::string partOf(const std::string& name, long start, long count)
{
    const auto from = static_cast<size_t>(start);
    // substr throws std::out_of_range for a start beyond the end; such a start gives an empty text
    // here, which the number readers turn into 0.
    if (from > name.size())
        return {};
    return count < 0 ? name.substr(from) : name.substr(from, static_cast<size_t>(count));
}

// Gives the first occurrence as a signed value, so that -1 can mean "not found" and the rows can
// compare and subtract positions.
long positionOf(const std::string& name, const char* marker)
{
    const size_t found = name.find(marker);
    return found == std::string::npos ? -1 : static_cast<long>(found);
}

} // namespace

//------------------------------------------------------------------------------------------------
// The factory

CView* PluginGUI::createView(const UIAttributes& attributes, const IUIDescription* description)
{
    const std::string* customViewName = attributes.getAttributeValue(IUIDescription::kCustomViewName);
    if (!customViewName || customViewName->empty())
        return nullptr;
    const std::string& name = *customViewName;
    const NodeAttributes node(attributes);

    // Row 1: skipped, not failed, without "origin" and "size".
    if (node.origin && node.size)
    {
        // Without a "control-tag" the view reports to this object under tag -1. With one, both tag
        // and listener come from the description.
        int32 tag = -1;
        IControlListener* listener = this;
        if (node.controlTag)
        {
            tag = node.tag(description);
            listener = node.listener(description);
        }
        // Each name with both attributes is offered here first; null only means that the name is
        // not a user view, and the search goes on with the next row.
        if (CView* view = createUserCustomView(name, node.rect(), listener, tag))
        {
            registerCustomView(name, view);
            return view;
        }
    }

    if (name == "CustomKnobView")
    {
        if (!node.has({"size", "origin", "control-tag", "bitmap", "height-of-one-image", "sub-pixmaps"}))
            return nullptr;
        const int32 tag = node.tag(description);
        // Tested before the bitmap and the knob exist, so this early return has nothing to
        // release.
        if (!getGuiControlWithTag(tag))
            return nullptr;
        CBitmap* strip = node.bitmap("bitmap");
        auto* knob = new CustomKnobView(node.rect(), node.listener(description), tag,
                                        leadingInteger(*node.get("sub-pixmaps")),
                                        leadingDecimalOrZero(*node.get("height-of-one-image")), strip,
                                        node.offset("background-offset"), false);
        // Drops the reference that came with the new bitmap; without this the strip would outlive
        // the knob.
        strip->forget();
        registerCustomView(name, knob);
        return knob;
    }

    if (name.find("TrackPad_") != std::string::npos)
    {
        if (!node.size || !node.origin)
            return nullptr;
        // The tags come from the name, not from "control-tag". In "TrackPad_X12_Y13" the "_X" is
        // found at 8, sharing the underscore of "TrackPad_", and "_Y" at 12: the X text starts at
        // 10 and has 12 - 8 - 2 = 2 characters, "12", and the Y text runs from 14 to the end,
        // "13".
        const long x = positionOf(name, "_X");
        const long y = positionOf(name, "_Y");
        if (x < 0 || y < 0)
            return nullptr;
        if (x < y)
        {
            auto* pad = new CXYPadEx(node.rect());
            pad->setTagX(leadingInteger(partOf(name, x + 2, y - x - 2)));
            pad->setTagY(leadingInteger(partOf(name, y + 2, -1)));
            return pad;
        }
        // "_Y" before "_X": not a pad name; the later rows decide.
    }

    if (isOneOf(name, {"CustomKickButton", "CustomKickButtonDU", "CustomKickButtonU", "CustomKickButtonD"}))
    {
        // "background-offset" is left out of the list because it may be missing. The tag needs no
        // parameter copy here, unlike in the knob, slider and meter rows.
        if (!node.has({"size", "origin", "bitmap", "control-tag"}))
            return nullptr;
        CBitmap* background = node.bitmap("bitmap");
        auto* button = new CKickButtonEx(node.rect(), node.listener(description), node.tag(description),
                                         background, node.offset("background-offset"));
        background->forget();
        button->setMouseMode(mouseModeOf(name));
        return button;
    }

    if (isOneOf(name, {"CustomTextButton", "CustomTextButtonDU", "CustomTextButtonU", "CustomTextButtonD"}))
    {
        if (!node.has({"size", "origin", "control-tag", "title"}))
            return nullptr;
        auto* button = new TextButtonEx(node.rect(), node.listener(description), node.tag(description),
                                        node.get("title")->c_str(), CTextButton::kKickStyle);
        // The style is the same for the four names; only the suffix changes when the button acts.
        button->setMouseMode(mouseModeOf(name));
        return button;
    }

    if (isOneOf(name, {"KnobSwitchView", "UniversalAPIKnob"}))
    {
        if (!node.has({"size", "origin", "bitmap", "control-tag", "height-of-one-image", "sub-pixmaps"}))
            return nullptr;
        const int32 tag = node.tag(description);
        // The pointer is kept, not just tested, because the switch knob takes its upper limit from
        // the parameter below.
        const PluginParameter* parameter = getGuiControlWithTag(tag);
        if (!parameter)
            return nullptr;
        const bool switchKnob = name == "KnobSwitchView";
        CBitmap* strip = node.bitmap("bitmap");
        auto* knob = new CAnimKnobEx(node.rect(), node.listener(description), tag,
                                     leadingInteger(*node.get("sub-pixmaps")),
                                     leadingDecimalOrZero(*node.get("height-of-one-image")), strip,
                                     node.offset("background-offset"), switchKnob);
        // Only "KnobSwitchView" gets a switch limit; "UniversalAPIKnob" is built by the same call
        // with the flag off.
        if (switchKnob)
            knob->setSwitchMax(static_cast<float>(parameter->getMaxValue()));
        strip->forget();
        return knob;
    }

    if (name == "UniversalAPISlider")
    {
        if (!node.has({"size", "origin", "bitmap", "handle-bitmap", "control-tag", "orientation"}))
            return nullptr;
        const int32 tag = node.tag(description);
        if (!getGuiControlWithTag(tag))
            return nullptr;
        CBitmap* background = node.bitmap("bitmap");
        CBitmap* handle = node.bitmap("handle-bitmap");
        const CPoint offset = node.offset("handle-offset");
        CControl* slider = nullptr;
        // The comparison is exact: any other text, "Vertical" included, gives the horizontal
        // slider. Both constructors take the handle before the background.
        if (*node.get("orientation") == "vertical")
            slider = new CVerticalSliderEx(node.rect(), node.listener(description), tag, 0, 1, handle,
                                           background, offset, kBottom);
        else
            slider = new CHorizontalSliderEx(node.rect(), node.listener(description), tag, 0, 1, handle,
                                             background, offset, kLeft);
        background->forget();
        handle->forget();
        return slider;
    }

    // A contained name is enough, because the analog meter carries its numbers as a suffix.
    // "InvertedAnalogMeterView" contains the plain name and so enters here too, while the LED
    // names must match exactly.
    const bool analogMeter = name.find("AnalogMeterView") != std::string::npos;
    if (analogMeter || isOneOf(name, {"InvertedMeterView", "MeterView"}))
    {
        if (!node.has({"size", "origin", "bitmap", "off-bitmap", "num-led", "control-tag"}))
            return nullptr;
        CBitmap* onBitmap = node.bitmap("bitmap");
        CBitmap* offBitmap = node.bitmap("off-bitmap");
        const int32 leds = leadingInteger(*node.get("num-led"));
        CVuMeterEx* meter = nullptr;
        if (analogMeter)
        {
            const bool inverted = name.find("InvertedAnalogMeterView") != std::string::npos;
            meter = new CVuMeterEx(node.rect(), onBitmap, offBitmap, leds, inverted, true, kVertical);
            // "AnalogMeterView_H72_Z48" has "_H" at 15 and "_Z" at 19: the image height is read
            // from 17 with 19 - 15 - 2 = 2 characters, "72", and the zero dB frame from 21 to the
            // end, "48". "num-led" serves as the image count as well as the LED count.
            const long h = positionOf(name, "_H");
            const long z = positionOf(name, "_Z");
            meter->setHtOneImage(leadingDecimalOrZero(partOf(name, h + 2, z - h - 2)));
            meter->setZero_dB_Frame(leadingDecimalOrZero(partOf(name, z + 2, -1)));
            meter->setImageCount(leadingDecimalOrZero(*node.get("num-led")));
        }
        else
        {
            meter = new CVuMeterEx(node.rect(), onBitmap, offBitmap, leds, name == "InvertedMeterView",
                                   false, kVertical);
        }
        // Released before the parameter is looked up, so that both ways out below leave no extra
        // reference behind.
        onBitmap->forget();
        offBitmap->forget();
        const PluginParameter* parameter = getGuiControlWithTag(node.tag(description));
        if (!parameter)
        {
            // In this row the view already exists when the parameter turns out to be missing, so
            // the meter has to be released before null is returned.
            meter->forget();
            return nullptr;
        }
        // The parameter supplies the detector's attack and release times, its mode and the log
        // setting, which is why a meter cannot be finished without one.
        meter->initDetector(20.f, static_cast<float>(parameter->getMeterAttack_ms()),
                            static_cast<float>(parameter->getMeterRelease_ms()), true,
                            parameter->getDetectorMode(), parameter->getLogMeter());
        return meter;
    }

    // Reached by names that match no row, and by a "TrackPad_" name with its markers in the wrong
    // order unless a later row takes it.
    return nullptr;
}

// The place to add a view of one's own: a name answered here wins over the later rows, and
// createView registers the result without further code if the class implements ICustomView.
CView* PluginGUI::createUserCustomView(std::string viewname, CRect rect, IControlListener* listener, int32_t tag)
{
    if (viewname == "CustomWaveView" || viewname == "CustomSpectrumView")
        return new WaveView(rect, listener, tag);
    return nullptr;
}

// Reads two whole numbers separated by a comma; fractions are cut, so "12.7, 5" gives 12 and 5,
// and a side without a number gives 0. Without a comma `point` stays untouched, which lets rect()
// and offset() ignore the result and rely on their zero start values.
bool PluginGUI::parseSize(const std::string& text, CPoint& point)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    point.x = leadingInteger(text);
    point.y = leadingInteger(text.substr(comma + 1));
    return true;
}

bool PluginGUI::hasICustomView(CView* view)
{
    // A run-time check of the actual object, so a view class takes part just by also deriving from
    // ICustomView; null gives false.
    return view && dynamic_cast<ICustomView*>(view);
}

bool PluginGUI::hasICustomView(IController* controller)
{
    return controller && dynamic_cast<ICustomView*>(controller);
}

// Views without ICustomView are passed over silently, so callers need not test first.
// onViewRemoved holds the matching deregistration under the same two conditions; the two must
// change together.
void PluginGUI::registerCustomView(const std::string& viewname, CView* view)
{
    if (hasICustomView(view) && guiPluginConnector)
        guiPluginConnector->registerCustomView(viewname, dynamic_cast<ICustomView*>(view));
}

//------------------------------------------------------------------------------------------------
// Sub-controllers and removed views

IController* PluginGUI::createSubController(UTF8StringPtr name, const IUIDescription* /*description*/)
{
    // The null test has to come first, as a std::string must not be built from null. A contained
    // name is enough, so "KnobLinkController_2" also matches and is registered under that full
    // name.
    if (!name || std::string(name).find("KnobLinkController") == std::string::npos)
        return nullptr;
    IController* controller = new KnobLinkController(this);
    if (hasICustomView(controller) && guiPluginConnector)
        guiPluginConnector->registerSubcontroller(name, dynamic_cast<ICustomView*>(controller));
    return controller;
}

void PluginGUI::onViewRemoved(CFrame* /*frame*/, CView* view)
{
    // Done before the control tests below, because a custom view that is no control, or has tag
    // -1, must be deregistered too.
    if (hasICustomView(view) && guiPluginConnector)
        guiPluginConnector->deRegisterCustomView(dynamic_cast<ICustomView*>(view));
    auto* control = dynamic_cast<CControl*>(view);
    if (!control || control->getTag() == -1)
        return;
    // A pad is unbound by its X and Y tags, either of which may be unset, and not by its own tag;
    // the return keeps it from the single-tag case below.
    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        for (const int32 tag : {pad->getTagX(), pad->getTagY()})
        {
            if (tag != -1)
                unbindControl(pad, tag);
        }
        return;
    }
    unbindControl(control, control->getTag());
}

} // namespace VSTGUI
