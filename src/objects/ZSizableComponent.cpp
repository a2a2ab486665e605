/*
 * Holds an editor component's position, size, colours and font size, and carries them to and from
 * XML, into DXF drawings and into web-panel script. One field table describes the values for
 * loading, saving and the property sheet; the methods add what the table leaves out, mainly the
 * extent and children of a component that is also a container, which they reach through
 * ZgetContainerSide. Geometry is assigned through ZGeometryValue, which moves a shared change
 * count while the component is a container's child. ZsetGeometry keeps the old rows for undo
 * before it assigns new ones. Colours are stored as names and looked up when a DXF drawing needs
 * RGB.
 */
#include "objects/ZSizableComponent.h"

#include <charconv>
#include <cstdio>

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZGeometryBound.h"
#include "objects/ZWebText.h"
#include "objects/ZUndoableContainer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace
{
// Compared exactly, so "Default" or "default" is taken as an ordinary colour name.
const juce::String C_defaultColourName = "DEFAULT";

// RGB of the named colours of the colour table, keyed by the lower-case name.
const std::unordered_map<std::string, unsigned int>& zcolourTable()
{
    // Built once, on the first call; C++ makes other threads wait until the initialisation is
    // finished.
    static const std::unordered_map<std::string, unsigned int> table = []
    {
        static const std::pair<const char*, unsigned int> entries[] = {
            {"AliceBlue", 0xF0F8FF},
            {"AntiqueWhite", 0xFAEBD7},
            {"Aqua", 0x00FFFF},
            {"Aquamarine", 0x7FFFD4},
            {"Azure", 0xF0FFFF},
            {"Beige", 0xF5F5DC},
            {"Bisque", 0xFFE4C4},
            {"Black", 0x000000},
            {"BlanchedAlmond", 0xFFEBCD},
            {"Blue", 0x0000FF},
            {"BlueViolet", 0x8A2BE2},
            {"Brown", 0xA52A2A},
            {"BurlyWood", 0xDEB887},
            {"CadetBlue", 0x5F9EA0},
            {"Chartreuse", 0x7FFF00},
            {"Chocolate", 0xD2691E},
            {"Coral", 0xFF7F50},
            {"CornflowerBlue", 0x6495ED},
            {"Cornsilk", 0xFFF8DC},
            {"Crimson", 0xDC143C},
            {"Cyan", 0x00FFFF},
            {"DarkBlue", 0x00008B},
            {"DarkCyan", 0x008B8B},
            {"DarkGoldenRod", 0xB8860B},
            {"DarkGrey", 0xA9A9A9},
            {"DarkGreen", 0x006400},
            {"DarkKhaki", 0xBDB76B},
            {"DarkMagenta", 0x8B008B},
            {"DarkOliveGreen", 0x556B2F},
            {"DarkOrange", 0xFF8C00},
            {"DarkOrchid", 0x9932CC},
            {"DarkRed", 0x8B0000},
            {"DarkSalmon", 0xE9967A},
            {"DarkSeaGreen", 0x8FBC8F},
            {"DarkSlateBlue", 0x483D8B},
            {"DarkSlateGrey", 0x2F4F4F},
            {"DarkTurquoise", 0x00CED1},
            {"DarkViolet", 0x9400D3},
            {"DeepPink", 0xFF1493},
            {"DeepSkyBlue", 0x00BFFF},
            {"DimGrey", 0x696969},
            {"DodgerBlue", 0x1E90FF},
            {"FireBrick", 0xB22222},
            {"FloralWhite", 0xFFFAF0},
            {"ForestGreen", 0x228B22},
            {"Fuchsia", 0xFF00FF},
            {"Gainsboro", 0xDCDCDC},
            {"Gold", 0xFFD700},
            {"GoldenRod", 0xDAA520},
            {"Grey", 0x808080},
            {"Green", 0x008000},
            {"GreenYellow", 0xADFF2F},
            {"HoneyDew", 0xF0FFF0},
            {"HotPink", 0xFF69B4},
            {"IndianRed", 0xCD5C5C},
            {"Indigo", 0x4B0082},
            {"Ivory", 0xFFFFF0},
            {"Khaki", 0xF0E68C},
            {"Lavender", 0xE6E6FA},
            {"LavenderBlush", 0xFFF0F5},
            {"LawnGreen", 0x7CFC00},
            {"LemonChiffon", 0xFFFACD},
            {"LightBlue", 0xADD8E6},
            {"LightCoral", 0xF08080},
            {"LightCyan", 0xE0FFFF},
            {"LightGoldenRodYellow", 0xFAFAD2},
            {"LightGrey", 0xD3D3D3},
            {"LightGreen", 0x90EE90},
            {"LightPink", 0xFFB6C1},
            {"LightSalmon", 0xFFA07A},
            {"LightSeaGreen", 0x20B2AA},
            {"LightSkyBlue", 0x87CEFA},
            {"LightSlateGrey", 0x778899},
            {"LightSteelBlue", 0xB0C4DE},
            {"LightYellow", 0xFFFFE0},
            {"Lime", 0x00FF00},
            {"LimeGreen", 0x32CD32},
            {"Linen", 0xFAF0E6},
            {"Magenta", 0xFF00FF},
            {"Maroon", 0x800000},
            {"MediumAquaMarine", 0x66CDAA},
            {"MediumBlue", 0x0000CD},
            {"MediumOrchid", 0xBA55D3},
            {"MediumPurple", 0x9370DB},
            {"MediumSeaGreen", 0x3CB371},
            {"MediumSlateBlue", 0x7B68EE},
            {"MediumSpringGreen", 0x00FA9A},
            {"MediumTurquoise", 0x48D1CC},
            {"MediumVioletRed", 0xC71585},
            {"MidnightBlue", 0x191970},
            {"MintCream", 0xF5FFFA},
            {"MistyRose", 0xFFE4E1},
            {"NavajoWhite", 0xFFDEAD},
            {"Navy", 0x000080},
            {"OldLace", 0xFDF5E6},
            {"Olive", 0x808000},
            {"OliveDrab", 0x6B8E23},
            {"Orange", 0xFFA500},
            {"OrangeRed", 0xFF4500},
            {"Orchid", 0xDA70D6},
            {"PaleGoldenRod", 0xEEE8AA},
            {"PaleGreen", 0x98FB98},
            {"PaleTurquoise", 0xAFEEEE},
            {"PaleVioletRed", 0xDB7093},
            {"PapayaWhip", 0xFFEFD5},
            {"PeachPuff", 0xFFDAB9},
            {"Peru", 0xCD853F},
            {"Pink", 0xFFC0CB},
            {"Plum", 0xDDA0DD},
            {"PowderBlue", 0xB0E0E6},
            {"Purple", 0x800080},
            {"Red", 0xFF0000},
            {"RosyBrown", 0xBC8F8F},
            {"RoyalBlue", 0x4169E1},
            {"SaddleBrown", 0x8B4513},
            {"Salmon", 0xFA8072},
            {"SandyBrown", 0xF4A460},
            {"SeaGreen", 0x2E8B57},
            {"SeaShell", 0xFFF5EE},
            {"Sienna", 0xA0522D},
            {"Silver", 0xC0C0C0},
            {"SkyBlue", 0x87CEEB},
            {"SlateBlue", 0x6A5ACD},
            {"SlateGrey", 0x708090},
            {"Snow", 0xFFFAFA},
            {"SpringGreen", 0x00FF7F},
            {"SteelBlue", 0x4682B4},
            {"Tan", 0xD2B48C},
            {"Teal", 0x008080},
            {"Thistle", 0xD8BFD8},
            {"Tomato", 0xFF6347},
            {"Turquoise", 0x40E0D0},
            {"Violet", 0xEE82EE},
            {"Wheat", 0xF5DEB3},
            {"White", 0xFFFFFF},
            {"WhiteSmoke", 0xF5F5F5},
            {"Yellow", 0xFFFF00},
            {"YellowGreen", 0x9ACD32},
        };
        std::unordered_map<std::string, unsigned int> map;
        // Keys are lowered here and ZlookUpColour lowers the name it is asked for; both sides must
        // do the same or mixed-case names stop matching. Two names may share a value, as Aqua and
        // Cyan do, since only the keys have to differ.
        for (const auto& entry : entries)
            map.emplace(juce::String(entry.first).toLowerCase().toStdString(), entry.second);
        return map;
    }();
    return table;
}
} // namespace

namespace
{
// A position or size from a file, within the geometry bound.
int zreadGeometry(ZAttributeSource e, const char* name, int fallback)
{
    // The bound is symmetric, so negative positions can be read; the fallback is the caller's.
    return ZXMLAttributes::ZreadInteger<int>(e, name, fallback, -Z_GEOMETRY_BOUND, Z_GEOMETRY_BOUND,
                                             ZRangeRule::Saturate);
}

// A position or size: read within the geometry bound, written as an int; assigning counts as
// a geometry change.
struct ZGeometryCodec
{
    // The value is the first member of a geometry value.
    using ZInPlace = int;
    static constexpr bool C_setWhenNotNegative = false;
    static void Zload(ZGeometryValue& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        // Goes through ZGeometryValue's assignment, so loading a different value into a
        // container's child moves the change count too.
        value = zreadGeometry(e, name, (int) fallback);
    }
    static bool Zsave(const ZGeometryValue& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, (int) value);
    }
    // Any value but zero counts as set, negative ones included.
    static bool Zset(const ZGeometryValue& value) { return (int) value != 0; }
};

// A position (the component moved back inside when it would stick out) or a size (within 10 to
// 3000) kept on the 10 grid and within the container; an edit out of the container is refused.
template <int Property>
bool ztakeGeometry(ZSizableComponent& o, const juce::var& value, juce::String&)
{
    // The cast also gives null for a null pointer, so a component that lies in no container
    // refuses the edit.
    auto* containerSide = dynamic_cast<ZBaseContainer*>(o.containerComponent);
    if (containerSide == nullptr)
        return false;
    // Integer division drops the remainder towards zero: 47 becomes 40 and -7 becomes 0, which is
    // accepted, while -15 becomes -10 and is refused below.
    const int q = ((int) value / 10) * 10;
    // Property is the row's sheet number: 3 is X, 4 is Y, 5 is WIDTH and 6 is HEIGHT. The numbers
    // must stay in step with the Zsheet calls in the field table.
    constexpr bool horizontal = Property == 3 || Property == 5;
    const int extent = horizontal ? containerSide->width : containerSide->height;
    if (q < 0 || q > extent)
        return false;
    if constexpr (Property == 3 || Property == 4)
    {
        // With an extent of 500 and a size of 100, a request for 450 would end at 550, so the
        // position becomes 400. The moved position is extent minus size and need not lie on the 10
        // grid.
        const int size = horizontal ? o.width : o.height;
        (horizontal ? o.x : o.y) = (q + size > extent) ? extent - size : q;
    }
    else
    {
        // A size is cut at the container's edge while the position stays: at position 400 in an
        // extent of 500, a request for 200 gives 100. The limit of 10 to 3000 is applied last, so
        // a request for 0 gives 10.
        const int position = horizontal ? o.x : o.y;
        const int size = (position + q > extent) ? extent - position : q;
        (horizontal ? o.width : o.height) = juce::jlimit(10, 3000, size);
    }
    return true;
}

// "DEFAULT" gives a colour back its default.
template <juce::String ZSizableComponent::*Colour, const juce::String* Default>
bool ztakeColour(ZSizableComponent& o, const juce::var& value, juce::String&)
{
    const juce::String text = value.toString();
    // Other text is stored without a look in the colour table; a name the table lacks shows up
    // later, when ZgetDXFColour answers white for it.
    o.*Colour = text == C_defaultColourName ? *Default : text;
    return true;
}

// Colour names are escaped like every text, so a malformed name cannot break the element.
const ZField<ZSizableComponent> c_fields[] = {
    Zfield<&ZSizableComponent::x, ZGeometryCodec>("X", ZWhen::Set).Zsheet(3, ZSheet::Arranging).ZtakenBy(ztakeGeometry<3>),
    Zfield<&ZSizableComponent::y, ZGeometryCodec>("Y", ZWhen::Set).Zsheet(4, ZSheet::Arranging).ZtakenBy(ztakeGeometry<4>),
    Zfield<&ZSizableComponent::width, ZGeometryCodec>("WIDTH", ZWhen::Set)
        .Zsheet(5, ZSheet::Arranging)
        .ZtakenBy(ztakeGeometry<5>),
    Zfield<&ZSizableComponent::height, ZGeometryCodec>("HEIGHT", ZWhen::Set)
        .Zsheet(6, ZSheet::Arranging)
        .ZtakenBy(ztakeGeometry<6>),
    Zfield<&ZSizableComponent::fillColour, ZTextOrDefaultCodec<&ZComponent::C_blackColourName>>("COMP_COLOR", ZWhen::Set)
        .Zsheet(7, ZSheet::Arranging)
        .ZtakenBy(ztakeColour<&ZSizableComponent::fillColour, &ZComponent::C_blackColourName>),
    Zfield<&ZSizableComponent::borderColour, ZTextOrDefaultCodec<&ZComponent::C_darkGreyColourName>>("BORDER_COLOR",
                                                                                              ZWhen::Set)
        .Zsheet(8, ZSheet::Arranging)
        .ZtakenBy(ztakeColour<&ZSizableComponent::borderColour, &ZComponent::C_darkGreyColourName>),
    Zfield<&ZSizableComponent::textColour, ZTextOrDefaultCodec<&ZComponent::C_whiteColourName>>("TEXT_COLOR", ZWhen::Set)
        .Zsheet(9, ZSheet::Arranging)
        .ZtakenBy(ztakeColour<&ZSizableComponent::textColour, &ZComponent::C_whiteColourName>),
    Zfield<&ZSizableComponent::fontSize>("F_SIZE", ZWhen::NotFallback, 15).Zsheet(22, ZSheet::Arranging),
    Zcopied<&ZSizableComponent::pasteMask>(),
};
} // namespace

// The first four rows of c_fields must stay X, Y, WIDTH and HEIGHT, because ZsetGeometry takes
// them by position for undo. c_fields is defined above in the same source, so it is initialised
// before this list is built from it.
const ZFieldList<ZSizableComponent> ZSizableComponent::C_fields("ZSizableComponent", c_fields);

// One count serves all containers: a move inside one of them changes it for the others too. A
// different count therefore means that an extent may have changed, not that a particular one did.
juce::uint64 ZSizableComponent::C_childGeometryChanges = 0;

// The copy assignment and the += and -= operators end up here, so they are counted by the same
// rule. Only the number is taken over; the counted flag belongs to the owner and stays as it is.
ZGeometryValue& ZGeometryValue::operator=(int newValue)
{
    // Compared before the value is overwritten: storing 10 over 10 leaves the count alone, storing
    // 20 over 10 adds one.
    if (counted && newValue != value)
        ++ZSizableComponent::C_childGeometryChanges;
    value = newValue;
    return *this;
}

// Leaves the geometry and font size at 0 and the colour names empty; the usable defaults come from
// ZobjectInitialize.
ZSizableComponent::ZSizableComponent() = default;

ZSizableComponent::~ZSizableComponent() = default;

// Leaves the paste mask alone, so a caller that wants it cleared must do that itself, as
// ZobjectInitialize does.
void ZSizableComponent::zinitializeSizable()
{
    x = 0;
    y = 0;
    width = 10;
    height = 10;
    fontSize = 15;
    fillColour = C_blackColourName;
    borderColour = C_darkGreyColourName;
    textColour = C_whiteColourName;
}

void ZSizableComponent::ZobjectInitialize()
{
    zinitializeSizable();
    zinitializeComponent();
    pasteMask = 0;
}

bool ZSizableComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    // An undoable container is a container: anything else is answered without the cast.
    auto* undoable = ZgetContainerSide() != nullptr ? dynamic_cast<ZUndoableContainer*>(this) : nullptr;
    // Raised before the first field is read and held until the children are loaded. Each way out
    // below has to lower it again, so a new early return must do so too.
    if (undoable != nullptr)
        undoable->loading = true;
    // Runs before the children are loaded, so a container's own extent is already in place when
    // ZloadContainerXML starts.
    if (!ZloadXMLAttribute(element))
    {
        if (undoable != nullptr)
            undoable->loading = false;
        return false;
    }
    // A plain component has no children to load, so its attributes alone decide the result.
    bool result = true;
    if (auto* containerSide = ZgetContainerSide())
        result = containerSide->ZloadContainerXML(element);
    if (undoable != nullptr)
        undoable->loading = false;
    return result;
}

bool ZSizableComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    // The inherited fields come first, and a failure there leaves the container's extent
    // untouched.
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // A container has two sizes: WIDTH and HEIGHT give its block inside its parent, while
    // CONTAINER_WIDTH and CONTAINER_HEIGHT give the area its own children lie in. A missing extent
    // attribute falls back to 0.
    if (auto* containerSide = ZgetContainerSide())
    {
        containerSide->width = zreadGeometry(*element, "CONTAINER_WIDTH", 0);
        containerSide->height = zreadGeometry(*element, "CONTAINER_HEIGHT", 0);
    }
    return true;
}

bool ZSizableComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // Children are switched off for the base call because the container side writes them just
    // below, where the caller's withChildren is passed on. Passing it here as well would ask for
    // them twice.
    if (!ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget))
        return false;
    if (auto* containerSide = ZgetContainerSide())
        if (!containerSide->ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget))
            return false;
    return true;
}

bool ZSizableComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // The names must match those read in ZloadXMLAttribute, or a saved container loses its extent
    // when it is loaded again.
    if (auto* containerSide = ZgetContainerSide())
    {
        // The second write is skipped when the first fails.
        if (!ZXMLAttributes::Zwrite(stream, "CONTAINER_WIDTH", containerSide->width) ||
            !ZXMLAttributes::Zwrite(stream, "CONTAINER_HEIGHT", containerSide->height))
            return false;
    }
    return true;
}

// Both flags must be true before nonEditable is even looked at: with editing true and dragAndDrop
// false the answer is read-only for any component.
bool ZSizableComponent::ZisPropertyReadOnly(bool editing, bool dragAndDrop) const
{
    if (!(editing && dragAndDrop))
        return true;
    return nonEditable;
}

bool ZSizableComponent::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                  unsigned int& handle)
{
    return ZprintDXFAttribute(stream, origin, size, handle, ZDxfDocWriter::C_noColour);
}

// The size and colour arguments have no effect at this level; the block uses the component's own
// width, height and fill. For that reason a null size is accepted while a null stream or origin is
// not.
bool ZSizableComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                           unsigned int& handle, unsigned int colour)
{
    if (stream == nullptr || origin == nullptr)
        return false;
    // Editor y grows downwards and drawing y upwards, so y is subtracted: with the origin at (100,
    // 500), a component at (20, 30) is drawn at (120, 470).
    return zprintDXFBlock(stream, juce::Point<int>(origin->x + x, origin->y - y), handle);
}

// A border name missing from the colour table gives a white outline, not an error.
void ZSizableComponent::zprintDXFBorder(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle)
{
    ZDxfDocWriter::ZwriteRectangle(stream, handle, position, width, height, 5, ZgetDXFColour(borderColour));
}

bool ZSizableComponent::zprintDXFBlock(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle)
{
    const unsigned int fill = ZgetContainerSide() != nullptr ? 0xc0c0c0u : 0x808080u;
    // The fill is written before the border, which covers the same rectangle; in the other order
    // the fill could hide the outline.
    ZDxfDocWriter::ZwriteFillRectangle(stream, handle, position, width, height, 5, fill);
    zprintDXFBorder(stream, position, handle);
    return true;
}

// Slot 32 is decided before the kind is looked at. The direction matters only for the kinds "audio
// other" and "logic or control"; a relay output has the same colour as a logic or control output.
unsigned int ZSizableComponent::ZgetDXFCardColour(int slot, ZDXFCardKind kind, bool inputCard)
{
    if (slot == 32)
        return 0xc0c0ffu;
    switch (kind)
    {
    case Z_DXF_CARD_AUDIO_USB:
        return 0xffc0c0c0u;
    case Z_DXF_CARD_AUDIO_AES:
        return 0xff808080u;
    case Z_DXF_CARD_AUDIO_OTHER:
        return inputCard ? 0xff60a060u : 0xff8273ffu;
    case Z_DXF_CARD_LOGIC_OR_CONTROL:
        return inputCard ? 0xffe0a050u : 0xffd06a3eu;
    case Z_DXF_CARD_RELAY_OUTPUT:
        return 0xffd06a3eu;
    case Z_DXF_CARD_SERIAL:
        return 0xffe4cd05u;
    case Z_DXF_CARD_NETWORK:
    case Z_DXF_CARD_OTHER_COMPILABLE:
        return 0xffc0c0ffu;
    case Z_DXF_CARD_OTHER:
    default:
        return 0x6060ffu;
    }
}

juce::String ZSizableComponent::ZgetDXFCardSlotLabel(int slot)
{
    switch (slot)
    {
    case 31:
        return "Dante";
    case 32:
        return "Action Trigger";
    case 33:
        return "Netowrk Logic";
    case 34:
        return "Netowrk Voltage";
    default:
        return "S" + juce::String(slot);
    }
}

bool ZSizableComponent::zprintDXFCardBlock(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle,
                                           unsigned int fill, int slot, bool labelShifted)
{
    ZDxfDocWriter::ZwriteFillRectangle(stream, handle, position, width, height, 5, fill);
    zprintDXFBorder(stream, position, handle);
    // The shift is added as a fraction and then truncated: from x 100 the label goes to 122, not
    // 122.5.
    const int labelX = labelShifted ? (int) (position.x + 22.5) : position.x;
    // The label box is 15 smaller than the card each way and its text 4 smaller than the
    // component's font, so the default size of 15 is drawn at 11. Subtracting 15 from y moves the
    // label down, as drawing y grows upwards.
    ZDxfDocWriter::ZwriteString(stream, handle, ZgetDXFCardSlotLabel(slot), juce::Point<int>(labelX, position.y - 15),
                                width - 15, height - 15, (float) (fontSize - 4), ZORVAN_DXF_ALIGN_MIDDLE_CENTRE,
                                0xffffffu);
    return true;
}

void ZSizableComponent::ZtriggerSizableComponentDataModelUpdatedCallback()
{
    // JUCE delivers change messages later, on the message thread, so listeners have not run when
    // this returns, and several calls in a row may reach them as one.
    sendChangeMessage();
}

ZComponent* ZSizableComponent::ZgetContainerComponent()
{
    return ZobjectAs<ZComponent>(container);
}

// Takes the numbers as given: the 10 grid, the size limits and the fit in the container belong to
// ztakeGeometry, so a caller that needs them must apply them first.
void ZSizableComponent::ZsetGeometry(int newX, int newY, int newWidth, int newHeight)
{
    ZASSERT_MODEL_THREAD();
    // A move to the same place ends here, before any undo work, so it records nothing.
    if (x == newX && y == newY && width == newWidth && height == newHeight)
        return;
    // The four rows of before are recorded once a group, never a copy of the component. A
    // component no buffer holds as its child (one nested in another) records nothing here.
    ZComponent* subject = ZgetUndoSubject();
    // ZgetUndoSubject answers this component only while it is a container's child; otherwise undo
    // stays null and the geometry is simply assigned.
    auto* undo = subject == this ? ZgetHoldingUndoBuffer() : nullptr;
    const auto rows = {"X", "Y", "WIDTH", "HEIGHT"};
    ZUndoableContainer::ZPendingRows pending;
    // During a drag this runs many times in one group; only the first call keeps values, so undo
    // returns to where the drag began and not to its last step.
    if (undo != nullptr && !undo->ZhasRecordedFields(*this, rows))
    {
        std::vector<ZKeptField> kept;
        // Must run before the assignments below, or the kept values would be the new ones. The row
        // count comes from the name list, which has to name the table's first rows in order.
        ZkeepRowValues(*this, kept, C_fields.Zrows(0, rows.size()));
        pending = undo->ZrecordRows(*this, std::move(kept));
    }
    // Each value that differs counts separately: moving a child in both x and y adds two to the
    // change count.
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    // Also called when the group had already recorded the rows; pending is then still as it was
    // constructed.
    if (undo != nullptr)
        undo->ZkeepChangedRows(*this, pending, rows);
}

// Writes the first properties of a JavaScript object and ends with a comma and a line break, so
// whoever continues the object can add more. The page stream must be present although nothing is
// written to it here.
bool ZSizableComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                          ZWebControlMap&, int&, int&)
{
    if (pageStream == nullptr || scriptStream == nullptr || definition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSizableComponent::ZgenerateWebFiles: null file stream! Abort!");
        return false;
    }
    // Made in one local text and written in one step.
    std::string text;
    text.reserve(160);
    const auto number = [&text](int value)
    {
        // The longest int, -2147483648, takes 11 characters, so 16 are enough and the result needs
        // no error check. to_chars writes no terminator; the length comes from the end pointer it
        // returns.
        char digits[16];
        text.append(digits, (size_t) (std::to_chars(digits, digits + sizeof(digits), value).ptr - digits));
    };
    const auto colour = [&text](const juce::String& name) { ZappendTextForJavaScript(text, name); };
    text += "x:";
    number((int) x);
    text += ", y:";
    // Web pages place the component 30 lower than the editor does: y 20 is written as 50.
    number((int) y + 30);
    text += ", width:";
    number((int) width);
    text += ", height:";
    number((int) height);
    text += ",\nfontSize:";
    number((int) fontSize);
    text += ", objColor:\"";
    // Colour names can be any text from a file or the property sheet, so they are escaped before
    // they go between the quotes.
    colour(fillColour);
    text += "\", borderColor:\"";
    colour(borderColour);
    text += "\", textColor:\"";
    colour(textColour);
    text += "\",\n";
    // The stream's own answer is returned, so a failed write reaches the caller.
    return scriptStream->write(text.data(), text.size());
}

bool ZSizableComponent::ZgenerateWebConfigFiles(juce::OutputStream*, ZWebControlMap&)
{
    // Having nothing to write counts as success, so a component without configuration does not
    // stop the generation.
    return true;
}

// Hands out the stored names, not RGB values. All three arguments have the same type, so the
// compiler will not notice if a caller mixes up the order fill, border, text.
void ZSizableComponent::ZgetComponentColourName(juce::String& fill, juce::String& border, juce::String& text)
{
    fill = fillColour;
    border = borderColour;
    text = textColour;
}

bool ZSizableComponent::ZlookUpColour(const juce::String& name, unsigned int& rgb)
{
    const auto& table = zcolourTable();
    const auto found = table.find(name.toLowerCase().toStdString());
    // An unknown name leaves rgb as the caller set it. "DarkRed", "darkred" and "DARKRED" all give
    // 0x8B0000.
    if (found == table.end())
        return false;
    rgb = found->second;
    return true;
}

unsigned int ZSizableComponent::ZgetDXFColour(const juce::String& name)
{
    unsigned int rgb = 0xffffffu;
    return ZlookUpColour(name, rgb) ? rgb : 0xffffffu;
}

juce::String ZSizableComponent::ZconvertTextForHTML(const juce::String& text)
{
    return ZXMLUtility::ZconvertTextForXML(text);
}

juce::String ZSizableComponent::ZconvertTextForJavaScript(const juce::String& text)
{
    // Has to cover every character the switch below rewrites: one handled only there would slip
    // through whenever the text holds nothing else to escape.
    const auto escaped = [](juce::juce_wchar c)
    { return c < 0x20 || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == 0x2028 || c == 0x2029; };
    bool plain = true;
    for (auto p = text.getCharPointer(); plain && !p.isEmpty();)
        plain = !escaped(p.getAndAdvance());
    // Most names and labels need no change; returning the text itself shares its JUCE storage
    // instead of building a new string.
    if (plain)
        return text;

    juce::String out;
    // A size to start with, not a limit: a control character grows from one byte to four, and the
    // string then enlarges itself.
    out.preallocateBytes(text.getNumBytesAsUTF8() * 2 + 8);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        switch (c)
        {
        case '\\':
            out << "\\\\";
            break;
        case '"':
            out << "\\\"";
            break;
        case '\'':
            out << "\\'";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '<':
            out << "\\x3C";
            break; // no "</script>" or "<!--" can end the script block
        case '>':
            out << "\\x3E";
            break;
        // U+2028 and U+2029 count as line ends in older JavaScript, where they would break off a
        // string literal.
        case 0x2028:
            out << "\\u2028";
            break;
        case 0x2029:
            out << "\\u2029";
            break;
        default:
            // A \x escape takes exactly two hex digits, hence the padding: a tab becomes \x09.
            // Without it the next character of the text could be read as part of the number.
            if (c < 0x20)
                out << "\\x" << juce::String::toHexString((int) c).paddedLeft('0', 2);
            else
                out += c;
        }
    }
    return out;
}

// Found by a cast unless the class answers itself (the common containers do, to save the cast).
// The answer depends on the object's class and where this part lies in it alone: the last few
// asked (per thread) keep the cast's answer as an offset, so a page's controls cost a comparison.
ZBaseContainer* ZSizableComponent::ZgetContainerSide()
{
    // One remembered answer: type and fromTop are the question, isContainer and offset the answer.
    // fromTop is part of the question because a class may hold this part at more than one place,
    // each with its own distance to the container part.
    struct ZKept
    {
        // Null marks an unused slot; it can never match, since the address of a type_info is not
        // null.
        const std::type_info* type = nullptr;
        std::ptrdiff_t fromTop = 0;
        std::ptrdiff_t offset = 0;
        bool isContainer = false;
    };
    constexpr int C_kept = 16; // a web page holds a dozen kinds of item
    // Each thread has its own slots, so no lock is needed, and each thread does the cast for
    // itself the first time.
    thread_local std::array<ZKept, C_kept> kept{};
    thread_local int next = 0;
    // Types are compared by address. Should one class have two type_info objects, the comparison
    // only misses and the cast is done again.
    const std::type_info* type = &typeid(*this);
    // Casting to const void* gives the start of the whole object, whatever its class, so the
    // difference is how far this part lies inside it.
    const std::ptrdiff_t fromTop =
        reinterpret_cast<const char*>(this) - static_cast<const char*>(dynamic_cast<const void*>(this));
    // Only the offset is remembered, never a pointer to an object, so an entry stays valid after
    // the object that filled it is gone.
    for (const ZKept& k : kept)
        if (k.type == type && k.fromTop == fromTop)
            return k.isContainer ? reinterpret_cast<ZBaseContainer*>(reinterpret_cast<char*>(this) + k.offset)
                                 : nullptr;
    auto* container = dynamic_cast<ZBaseContainer*>(this);
    ZKept& slot = kept[(size_t) next];
    // The slots are refilled in turn, the oldest first: after 15 comes 0.
    next = (next + 1) % C_kept;
    slot.type = type;
    slot.fromTop = fromTop;
    // A "not a container" answer is kept as well, so plain components also skip the cast the next
    // time.
    slot.isContainer = container != nullptr;
    slot.offset = container != nullptr ? reinterpret_cast<char*>(container) - reinterpret_cast<char*>(this) : 0;
    return container;
}

std::array<char, 16> ZSizableComponent::zwebElementID() const
{
    // One byte is held back for the terminator, leaving 13 for the number, and an int needs at
    // most 11. Component 42 gives "Z_42". The array is returned by value, so a caller using its
    // data as text must keep the array itself alive.
    std::array<char, 16> id{'Z', '_'};
    *std::to_chars(id.data() + 2, id.data() + id.size() - 1, (int) componentID).ptr = 0;
    return id;
}
