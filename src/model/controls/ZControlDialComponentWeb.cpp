// Web panel export of a dial or slider: its object-list entry and its page fragment.
#include "model/controls/ZControlDialComponent.h"

#include <charconv>
#include <string>

namespace
{
// The order matters: the values before Z_SIMPLE_ROTATE_THUMB index the divs table in
// zputInnerLine. A new plain line needs its value and its table row at the same position, ahead of
// the two that are written by hand.
enum ZInnerLine
{
    Z_ROTATE_THUMB,
    Z_UP,
    Z_DOWN,
    Z_1X,
    Z_5X,
    Z_10X,
    Z_TEXT_THUMB,
    Z_INDICATOR,
    Z_VERTICAL_SLIT,
    Z_HORIZONTAL_SLIT,
    Z_VERTICAL_THUMB,
    Z_HORIZONTAL_THUMB,
    Z_VERTICAL_SIMPLE_THUMB,
    Z_HORIZONTAL_SIMPLE_THUMB,
    Z_SIMPLE_ROTATE_THUMB,
    Z_OPTION_SELECT,
    Z_END
};

// Used as an index into the prefixes of zputValueLines, so both must keep the same order.
enum ZValueClasses
{
    Z_NO_VALUE,
    Z_DIAL_VALUE,
    Z_VERTICAL_VALUE,
    Z_HORIZONTAL_VALUE
};

struct ZDialKind
{
    const char* kind;
    const char* comment;
    const char* objectClass;
    // The list must end with Z_END, which stops the loop that writes it. UpDownScaleDial fills all
    // six places with five lines and the end mark, so a longer list needs a larger array. Places
    // left out are zero, which means Z_ROTATE_THUMB rather than an end.
    ZInnerLine lines[6];
    ZValueClasses value;
};

// The dial types 1 to 12.
const ZDialKind C_kinds[] = {
    {"Dial", "Round Dial", "ZDialObject", {Z_ROTATE_THUMB, Z_UP, Z_DOWN, Z_END}, Z_DIAL_VALUE},
    {"VerticalSlider",
     "Vertical Slider",
     "ZVerticalSliderObject",
     {Z_VERTICAL_SLIT, Z_VERTICAL_THUMB, Z_END},
     Z_VERTICAL_VALUE},
    {"HorizontalSlider",
     "Horizontal Slider",
     "ZHorizontalSliderObject",
     {Z_HORIZONTAL_SLIT, Z_HORIZONTAL_THUMB, Z_END},
     Z_HORIZONTAL_VALUE},
    {"TextDial", "Text Dial", "ZDialObject", {Z_TEXT_THUMB, Z_INDICATOR, Z_END}, Z_DIAL_VALUE},
    {"UpDownDial", "Up Down Dial", "ZDialObject", {Z_UP, Z_DOWN, Z_END}, Z_DIAL_VALUE},
    {"UpDownScaleDial", "Up Down Scale Dial", "ZDialObject", {Z_UP, Z_DOWN, Z_1X, Z_5X, Z_10X, Z_END}, Z_DIAL_VALUE},
    {"OptionDial", "Option Dial", "ZOptionObject", {Z_OPTION_SELECT, Z_END}, Z_NO_VALUE},
    {"CompactDial", "Text Dial", "ZDialObject", {Z_TEXT_THUMB, Z_INDICATOR, Z_END}, Z_DIAL_VALUE},
    {"VerticalSimpleSlider",
     "Vertical Simple Slider",
     "ZVerticalSliderObject",
     {Z_VERTICAL_SLIT, Z_VERTICAL_SIMPLE_THUMB, Z_END},
     Z_VERTICAL_VALUE},
    {"HorizontalSimpleSlider",
     "Horizontal Simple Slider",
     "ZHorizontalSliderObject",
     {Z_HORIZONTAL_SLIT, Z_HORIZONTAL_SIMPLE_THUMB, Z_END},
     Z_HORIZONTAL_VALUE},
    {"SimpleDial", "Simple Round Dial", "ZDialObject", {Z_SIMPLE_ROTATE_THUMB, Z_UP, Z_DOWN, Z_END}, Z_DIAL_VALUE},
    {"OptionDial", "Radio Button Dial TEMP use Option menu", "ZOptionObject", {Z_OPTION_SELECT, Z_END}, Z_NO_VALUE},
};

// Appends one part of the dial's body. Z_END must not be passed: it has no row in the table and no
// branch of its own.
void zputInnerLine(std::string& text, ZInnerLine line, const char* id, bool nonControllable)
{
    // Class, id suffix, and whether a blank stands before the closing "></div>".
    struct ZDiv
    {
        const char* cls;
        const char* suffix;
        bool blank;
    };
    static const ZDiv divs[] = {
        {"ZDialRotateThumb", "_RotateThumb", true},
        {"ZDialUp", "_Up", true},
        {"ZDialDown", "_Down", true},
        {"ZDial1X", "_1X", true},
        {"ZDial5X", "_5X", true},
        {"ZDial10X", "_10X", true},
        {"ZDialThumb", "_Thumb", true},
        {"ZDialIndicator", "_Indicator", true},
        {"ZVerticalSliderSlit", "_Slit", false},
        {"ZHorizontalSliderSlit", "_Slit", false},
        {"ZVerticalSliderThumb", "_Thumb", false},
        {"ZHorizontalSliderThumb", "_Thumb", false},
        {"ZVerticalSimpleSliderThumb", "_Thumb", false},
        {"ZHorizontalSimpleSliderThumb", "_Thumb", false},
    };
    // This part is nested: the mark lies inside the thumb and has an ID of its own, so that each
    // can be addressed separately. The one-row table format can't express that.
    if (line == Z_SIMPLE_ROTATE_THUMB)
    {
        text += "   <div class=\"ZDialSimpleRotateThumb\" id=\"";
        text += id;
        text += "_RotateThumb\" >\n        <div class=\"ZDialSimpleRotateMark\" id=\"";
        text += id;
        text += "_RotateMark\" ></div>\n</div>\n";
    }
    else if (line == Z_OPTION_SELECT)
    {
        text += "   <select class=\"ZOptionSelect\" id=\"";
        text += id;
        text += nonControllable ? "_Select\" disabled></select>\n" : "_Select\" ></select>\n";
    }
    else
    {
        text += "   <div class=\"";
        // For Z_UP, which is 1, this takes the second row: class ZDialUp and, for an ID of c7, the
        // element ID c7_Up.
        text += divs[line].cls;
        text += "\" id=\"";
        text += id;
        text += divs[line].suffix;
        text += divs[line].blank ? "\" ></div>\n" : "\"></div>\n";
    }
}

void zputValueLines(std::string& text, ZValueClasses value, const char* id, bool nonControllable)
{
    static const char* const prefixes[] = {"", "ZDial", "ZVerticalSlider", "ZHorizontalSlider"};
    if (value == Z_NO_VALUE)
        return;
    // Z_VERTICAL_VALUE picks ZVerticalSlider, giving the classes ZVerticalSliderValueHolder and
    // ZVerticalSliderValue. The empty first prefix keeps the positions aligned and isn't used, as
    // Z_NO_VALUE has returned by now.
    const char* prefix = prefixes[value];
    text += "   <div class=\"";
    text += prefix;
    text += "ValueHolder\" id=\"";
    text += id;
    text += "_ValueHolder\">\n   <input class=\"";
    text += prefix;
    text += "Value\" id=\"";
    text += id;
    text += "_Value\" type=\"text\" ";
    text += nonControllable ? "readonly></div>\n" : "></div>\n";
}

// The option text split at every blank, tab, carriage return and line feed; each separator
// ends one item, so adjacent separators give empty items.
juce::StringArray zsplitOptions(const juce::String& text)
{
    juce::StringArray items;
    juce::String item;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            items.add(item);
            item.clear();
        }
        else
            item << juce::String::charToString(c);
    }
    // The last item is added without a separator after it. Empty text therefore gives one empty
    // item, and "a b " gives a, b and an empty one.
    items.add(item);
    return items;
}
} // namespace

bool ZControlDialComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                              ZWebControlMap& controlHash,
                                              int& pageNumber, int& entryCounter)
{
    const int type = dialType;
    // A type outside 1 to 12 has no kind. Its entry is still written and closed, with an empty
    // kind name, but it gets no page fragment.
    const ZDialKind* kind = type >= 1 && type <= 12 ? &C_kinds[type - 1] : nullptr;
    zwriteWebEntryHead(scriptStream, kind != nullptr ? kind->kind : "", componentID, entryCounter);

    if (type == C_optionBoxType && ZgetBinding().ZluaDriverObject() && optionLabel.isNotEmpty())
    {
        // The single word dynamic is reserved: it sets a flag instead of becoming a list of one
        // option.
        if (optionLabel == "dynamic")
            ZwriteText(scriptStream, "dynamicOptions:true,\n");
        else
        {
            juce::StringArray items;
            for (const auto& item : zsplitOptions(optionLabel))
                items.add(zwebQuoted(item));
            // An option text of "Low High" gives two quoted items. This part ends with a comma
            // because the base class's properties follow, whereas the tail further down begins
            // with one.
            ZwriteText(scriptStream, "mapStr:true, str:[" + items.joinIntoString(", ") + "],\n");
        }
    }

    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, controlHash, pageNumber, entryCounter))
        return false;

    // The entry's tail and the page fragment are each made in one local text and written in one step.
    std::string text;
    text.reserve(640);
    const auto quoted = [&text](const juce::String& piece)
    {
        // The converted text is held in a local so that the pointer from toRawUTF8 stays valid
        // through the append.
        const juce::String escaped = ZconvertTextForJavaScript(piece);
        text += '"';
        text.append(escaped.toRawUTF8(), escaped.getNumBytesAsUTF8());
        text += '"';
    };
    if (type == 9 || type == 10 || type == 11)
    {
        text += ",\nobjKnobColor:";
        quoted(knobColorName);
        text += ", objRailColor:";
        quoted(railColorName);
    }
    text += "\n};\n";
    if (!scriptStream->write(text.data(), text.size()))
        return false;

    if (kind == nullptr)
        return true;
    // Kept in a local for the whole fragment, since id points into it.
    const auto webID = zwebElementID();
    const char* id = webID.data();
    text.clear();
    text += "   <!-- ";
    text += kind->comment;
    text += " -->\n   <div class=\"";
    text += kind->objectClass;
    text += "\" id=\"";
    text += id;
    text += "_Obj\" >\n";
    // The parts go inside the outer element in table order, followed by the value field. The last
    // piece adds the Off element and closes the outer one.
    for (int i = 0; kind->lines[i] != Z_END; ++i)
        zputInnerLine(text, kind->lines[i], id, nonControllable);
    zputValueLines(text, kind->value, id, nonControllable);
    text += "   <div class=\"ZControlOff\" id=\"";
    text += id;
    text += "_Off\"></div>\n   </div>\n";
    pageStream->write(text.data(), text.size());
    return true;
}
