/*
 * Implements what the panel kinds share; a row of C_kinds, picked at construction, supplies the
 * differences in tag, sizes, sheet entries and paste rules. Attributes travel through the field
 * table and the children through the inherited container code, while the background picture's
 * bytes are handled by hand between the table's rows. The picture's name, bytes and stale flag
 * form one state: a new name makes the bytes stale until they are loaded again, and stale bytes
 * stay out of the image list. Controls get their device IDs either in a compile pass or while the
 * page is being saved.
 */
#include "model/containers/ZControlPanelContainer.h"
#include "model/project/ZProjectPreset.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"

#include "core/ZClassCast.h"
#include "core/ZFieldTable.h"
#include "core/ZImageDecoder.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDefinitionAttributes.h"
#include "definitions/ZDeviceDefinitionFields.h"
#include "definitions/ZObjectDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZPanelImageConfig.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZTreeGeneration.h"
#include "texts/ZLiteral.h"

#include "BinaryData.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

const juce::String ZControlPanelContainer::C_allowedXMLNode[1] = {"COMPONENT"};

namespace
{
constexpr int C_imageNotFoundMessage = 80;  // "Image File Not Found:"
constexpr int C_imageTooLargeMessage = 81;  // "Image File larger than 2M image size limit, size ="
constexpr int C_imageOpenErrorMessage = 82; // "Error opening image file :"
constexpr int C_noImageNameMessage = 83;    // "No image name specified. Please retry."
constexpr int C_emptyImageMessage = 84;     // "Empty Image detected. Image name:"
constexpr ZorvanObjectID C_luaDriverContainerID = 130026;

// The three arrays of a size list run in parallel: one index gives the name, the width and the
// height, and the count in C_kinds must not exceed their length.
const juce::String c_baseSizeNames[3] = {"800 x 600", "1000 x 750", "1200 x 900"};
const int c_baseSizeWidths[3] = {800, 1000, 1200};
const int c_baseSizeHeights[3] = {600, 750, 900};

const juce::String c_touchSizeNames[1] = {"800 x 430"};
const int c_touchSizeWidths[1] = {800};
const int c_touchSizeHeights[1] = {430};

const juce::String c_luaSizeNames[10] = {"ZTouch50 Landscape", "ZTouch80 Landscape", "ZTouch50 Portrait",
                                         "ZTouch80 Portrait",  "360 x 640",          "800 x 480",
                                         "1024 x 620",         "1024 x 768",         "1920 x 1080",
                                         "1366 x 768"};
// "ZTouch50 Landscape" at index 0 is 656 by 369; its portrait form at index 2 swaps the two to 369
// by 656.
const int c_luaSizeWidths[10] = {656, 963, 369, 601, 360, 800, 1024, 1024, 1920, 1366};
const int c_luaSizeHeights[10] = {369, 601, 656, 963, 640, 480, 620, 768, 1080, 768};

const juce::String c_tolmarSizeNames[12] = {"ZTouch50 Landscape", "ZTouch80 Landscape", "Chambro Z10 Landscape",
                                            "ZTouch50 Portrait",  "ZTouch80 Portrait",  "Chambro Z10 Portrait",
                                            "360 x 640",          "800 x 480",          "1024 x 620",
                                            "1024 x 768",         "1920 x 1080",        "1366 x 768"};
// The same device names stand for other sizes than in the Lua list: "ZTouch50 Landscape" is 699 by
// 395 here. Portrait forms sit three places after their landscape forms, so index 3 is 395 by 699.
const int c_tolmarSizeWidths[12] = {699, 963, 1280, 395, 601, 800, 360, 800, 1024, 1024, 1920, 1366};
const int c_tolmarSizeHeights[12] = {395, 601, 800, 699, 963, 1280, 640, 480, 620, 768, 1080, 768};

using Page = ZControlPanelContainer;

bool hasPassword(const Page& page)
{
    return page.password.isNotEmpty();
}

// The logout flags show only with a password, the timeout only while something times out. The
// background entries show by the page's kind, by hand.
const ZField<Page> c_fields[] = {
    // An empty password clears both logout flags.
    Zfield<&Page::password>("PASSWORD", ZWhen::Set)
        .ZnotCopied()
        .Zsheet(Page::C_propPassword, ZSheet::Arranging)
        .ZthenOnRows(
            [](Page& page)
            {
                // The rows of both flags depend on a password, so a flag left on here would stay
                // set with no row on the sheet to turn it off.
                if (page.password.isEmpty())
                    page.autoLogout = page.timeoutLogout = false;
                return true;
            }),
    Zfield<&Page::autoLogout>("AUTO_LOGOUT", ZWhen::Set)
        .Zsheet(Page::C_propAutoLogout, ZSheet::Arranging)
        .ZonlyWhen(hasPassword),
    Zfield<&Page::timeoutLogout>("TIMEOUT_LOGOUT", ZWhen::Set)
        .Zsheet(Page::C_propTimeoutLogout, ZSheet::Arranging)
        .ZonlyWhen(hasPassword),
    Zfield<&Page::timeoutHome>("TIMEOUT_HOME", ZWhen::Set).Zsheet(Page::C_propTimeoutHome, ZSheet::Arranging),
    // A time below a second is the default time.
    Zfield<&Page::timeoutTime>("TIMEOUT_TIME", ZWhen::NotFallback, Page::C_defaultTimeout)
        .Zsheet(Page::C_propTimeoutTime, ZSheet::Arranging)
        .ZonlyWhen([](const Page& page) { return (hasPassword(page) && page.timeoutLogout) || page.timeoutHome; })
        .ZthenOnRows(
            [](Page& page)
            {
                if (page.timeoutTime < 1)
                    page.timeoutTime = Page::C_defaultTimeout;
                return true;
            }),
    // Written also when empty: a page without colour reads back without one (a missing
    // attribute is the default colour).
    Zfield<&Page::bgColor, ZTextOrCodec<&ZComponent::C_transparentBlackName>>("BG_COLOR", ZWhen::Always),
    Zfield<&Page::imgName>("BG_IMAGE", ZWhen::Set),
    Zfield<&Page::imgLocation>("SYS", ZWhen::Set),
    Zcopied<&Page::imgData>(),
    Zcopied<&Page::imgDataStale>(),
    // The base sheet entries a page does not edit: component ID, name, position, size, colours, font.
    Zhidden<Page>(0),
    Zhidden<Page>(1),
    Zhidden<Page>(3),
    Zhidden<Page>(4),
    Zhidden<Page>(5),
    Zhidden<Page>(6),
    Zhidden<Page>(7),
    Zhidden<Page>(8),
    Zhidden<Page>(9),
    Zhidden<Page>(22),
};

// Rows of the table as written: the password, then the two logout flags (only with a password),
// then the rest up to BG_IMAGE, then (after BG_IMAGE_DATA) SYS.
constexpr size_t C_rowLogout = 1;
// These are positions in c_fields counted from 0: PASSWORD 0, the logout flags 1 and 2,
// TIMEOUT_HOME 3, SYS 7. A row inserted or moved ahead of SYS shifts them, and ZupdateXMLAttribute
// would then write the wrong rows unless the constants change too.
constexpr size_t C_rowTimeoutHome = 3;
constexpr size_t C_rowSys = 7;

// The kind's picture bytes for the image list: null for no name and no bytes.
struct ZPicture
{
    // The members point into the component itself, so zaddPicture renames the picture and marks it
    // as a system picture in place.
    juce::String* name;
    juce::MemoryBlock* data;
    bool* system;
};

// Has three outcomes. Bytes, or a wholly empty picture when addNameless is set, take the next
// place in the list and receive its name. An empty picture without addNameless is left alone. A
// name without bytes changes nothing in the component and is reported in the message.
void zaddPicture(ZPanelImageConfig& images, const ZPicture& picture, bool addNameless, int& status,
                 juce::String& message)
{
    const bool hasBytes = picture.data->getSize() > 0;
    if (hasBytes || (addNameless && picture.name->isEmpty()))
    {
        *picture.name = images.ZsetNextImage(picture.data);
        *picture.system = true;
        return;
    }
    if (picture.name->isEmpty())
        return;
    // The status is raised from 0 alone, so a code that an earlier step has set is kept. The
    // message grows by one line per picture.
    if (status == 0)
        status = 1;
    message << ZLiteral::ZgetLiteral(C_emptyImageMessage) << *picture.name << "\n";
}
} // namespace

// clang-format off
const ZPanelKind ZControlPanelContainer::C_kinds[Z_PANEL_KIND_COUNT] = {
    // class, element, type code, sizes (count, names, widths, heights), initial size, paste bit,
    // template, common size, background on sheet, hidden entries, compile
    {"ZControlPanelContainer", nullptr, 4, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800, 600, 0,
     false, true, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZWallPanelContainer", "ZWALL_PANEL", 5, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800, 600,
     1u << 9, true, true, false, {70, 152, 153, -1}, ZPanelCompile::Panel},
    {"ZTouchLEDPanelContainer", "TOUCH_LED_PANEL", 0, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800,
     600, 0, true, false, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZControlPanelMiniContainer", "MINI_PANEL", 4, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800,
     600, 1u << 5, true, true, false, {70, -1, -1, -1}, ZPanelCompile::MiniPanel},
    {"ZControlPanelCANContainer", "CAN_PANEL", 4, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800, 600,
     1u << 5, true, true, false, {70, -1, -1, -1}, ZPanelCompile::CANPanel},
    {"ZControlPanelPCContainer", "PC_PANEL", 4, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800, 600,
     1u << 4, false, true, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZControlPanelTouchContainer", "TOUCH_PANEL", 4, 1, c_touchSizeNames, c_touchSizeWidths, c_touchSizeHeights,
     800, 430, 1u << 3, false, true, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZControlPanelWebContainer", "WEB_PANEL", 4, 3, c_baseSizeNames, c_baseSizeWidths, c_baseSizeHeights, 800, 600,
     1u << 6, false, true, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZControlPanelLuaContainer", "LUA_PANEL", 6, 10, c_luaSizeNames, c_luaSizeWidths, c_luaSizeHeights, 656, 369,
     1u << 7, false, true, true, {70, 152, 153, 201}, ZPanelCompile::Panel},
    {"ZTolmarControlPanelContainer", "TOLMAR_PANEL", 4, 12, c_tolmarSizeNames, c_tolmarSizeWidths,
     c_tolmarSizeHeights, 699, 395, 1u << 7, false, true, true, {-1, -1, -1, -1}, ZPanelCompile::Panel},
    {"ZExpandableControlPanelContainer", "EXPANABLE_PANEL", 4, 3, c_baseSizeNames, c_baseSizeWidths,
     c_baseSizeHeights, 800, 600, 0, false, true, false, {-1, -1, -1, -1}, ZPanelCompile::Panel},
};
// clang-format on

const ZFieldList<ZControlPanelContainer> ZControlPanelContainer::C_fields("ZControlPanelContainer", c_fields);

// The index picks the row without a check, so the rows of C_kinds must stand in the order of
// ZPanelKindIndex. A derived class passes its own index, as the CAN panel does with Z_PANEL_CAN.
ZControlPanelContainer::ZControlPanelContainer(ZPanelKindIndex kindIndex) : kind(C_kinds[kindIndex])
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    // Components and links are the kinds of children a page takes; zacceptsLoadedChild narrows
    // this further for children read from a file.
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
    selectionTree = kind.containerType;
    ZBaseContainer::width = kind.initialWidth;
    ZBaseContainer::height = kind.initialHeight;
    sizeOptionCount = kind.sizeCount;
    sizeOptionNames = kind.sizeNames;
    sizeOptionWidths = kind.sizeWidths;
    sizeOptionHeights = kind.sizeHeights;
    customSizeAllowed = true;
    bgColor = ZComponent::C_transparentBlackName;
}

ZControlPanelContainer::~ZControlPanelContainer() = default;

void ZControlPanelContainer::ZobjectInitialize()
{
    bgColor = ZComponent::C_transparentBlackName;
    imgName.clear();
    imgLocation = true;
    imgDataStale = false;
    ZFieldLevel::ZobjectInitialize();
}

bool ZControlPanelContainer::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // The flag covers the attributes and the children alike. The result is kept in a variable
    // rather than returned at once, so the flag is cleared after a failed read too.
    loading = true;
    const bool read = ZloadXMLAttribute(element) && ZloadContainerXML(element);
    loading = false;
    return read;
}

bool ZControlPanelContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // The picture bytes are read outside the field table because their size is limited to
    // C_maxImageBytes. Refused data is logged and the page still loads, as the method goes on to
    // return true.
    if (const juce::String* data = ZXMLAttributes::Zfind(*element, "BG_IMAGE_DATA"))
        if (ZMemoryBlockText::Zdecode(*data, imgData, (size_t) C_maxImageBytes) ==
            ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZControlPanelContainer::ZloadXMLAttribute: background image data refused for " + name);
    // This must follow the table's read, which takes the flags as the file has them. A file with
    // AUTO_LOGOUT but no PASSWORD therefore ends with the flag off, in line with the rule for
    // edits on the sheet.
    if (password.isEmpty())
    {
        autoLogout = false;
        timeoutLogout = false;
    }
    return true;
}

bool ZControlPanelContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // The inherited attributes come first, then the one row of the password. The attribute order
    // of the file is made by the sequence of calls in this method.
    if (!ZUndoableContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, C_fields.Zrows(0, 1)))
        return false;
    // Writes rows 1 and 2, the logout flags, which have no meaning without a password.
    if (password.isNotEmpty() && !ZsaveFields(*this, stream, C_fields.Zrows(C_rowLogout, 2)))
        return false;
    // Covers 7 - 3 = 4 rows: TIMEOUT_HOME, TIMEOUT_TIME, BG_COLOR and BG_IMAGE. SYS is held back
    // so that the picture bytes can stand before it.
    if (!ZsaveFields(*this, stream, C_fields.Zrows(C_rowTimeoutHome, C_rowSys - C_rowTimeoutHome)))
        return false;
    // A built-in picture is written by name alone, since the program carries its bytes. For
    // another picture the bytes go into the file, so the page does not depend on the picture file
    // still being there.
    if (!ZDrawingImageComponent::ZisBuiltInImage(imgName) && imgData.getSize() > 0 &&
        !ZMemoryBlockText::ZwriteAttribute(stream, "BG_IMAGE_DATA", imgData))
        return false;
    return ZsaveFields(*this, stream, C_fields.Zrows(C_rowSys, 1));
}

bool ZControlPanelContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                        bool deviceTarget)
{
    // Of the rows in C_kinds, just the plain ZControlPanelContainer has no tag; it writes its
    // content without an element of its own around it.
    if (kind.elementTag == nullptr)
        return ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
               ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget);
    return zupdateElementXML(kind.elementTag, stream, withChildren, panelTarget, deviceTarget);
}

void ZControlPanelContainer::ZprefetchForSave() const
{
    ZFieldLevel::ZprefetchForSave();
    // Asks for the array of child pointers, which ZprefetchLinkedForSave reads later. A prefetch
    // is a hint: it changes no result and does not fault on an address that cannot be read.
    __builtin_prefetch(children.begin());
}

void ZControlPanelContainer::ZprefetchLinkedForSave() const
{
    ZFieldLevel::ZprefetchLinkedForSave();
    // The walk asks for the lines of the fourth child on, three ahead.
    constexpr int C_firstChildren = 3, C_lines = 16;
    // Limited by the number of children, because getUnchecked does no range check. Sixteen lines
    // of 64 bytes make the first 1024 bytes of a child.
    for (int i = 0; i < juce::jmin(C_firstChildren, children.size()); ++i)
        for (int line = 0; line < C_lines; ++line)
            __builtin_prefetch(reinterpret_cast<const char*>(children.getUnchecked(i)) + 64 * line);
}

bool ZControlPanelContainer::zupdateElementXML(const juce::String& tag, juce::OutputStream* stream, bool withChildren,
                                               bool panelTarget, bool deviceTarget)
{
    // The children are written once, by ZupdateContainerXML, hence the false in the call before
    // it. A failed write ends the chain, and the closing tag is then missing.
    return ZwriteText(stream, "\n<" + tag) && ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + tag + ">");
}

bool ZControlPanelContainer::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Applies to the Lua and Tolmar panels, the two rows with backgroundOnSheet set. The entries
    // are added by hand because the field table holds the colour and the picture without sheet
    // entries.
    if (kind.backgroundOnSheet)
    {
        const bool readOnly = ZisSheetReadOnly(*this, ZSheet::Arranging, editing, dragAndDrop);
        list.ZaddPropertyData((ZorvanPropertyID) C_propBackgroundColour, readOnly, bgColor);
        list.ZaddPropertyData((ZorvanPropertyID) C_propBackgroundImage, readOnly, imgName);
    }
    // Removal comes last, so it also reaches entries that the inherited code and the lines above
    // have added. Unused places hold -1 and are skipped: a CAN panel removes 70 alone, while a Lua
    // panel uses all four places.
    for (int id : kind.hiddenProperties)
        if (id >= 0)
            list.ZremovePropertyData((ZorvanPropertyID) id);
    return true;
}

bool ZControlPanelContainer::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    // For a kind without the background on its sheet the answer is false, the same as for an
    // unknown ID, and nothing changes.
    if ((int) id == C_propBackgroundColour || (int) id == C_propBackgroundImage)
        return kind.backgroundOnSheet && zupdateBackground(id, value);
    return false;
}

bool ZControlPanelContainer::zupdateBackground(ZorvanPropertyID id, const juce::var& value)
{
    if ((int) id == C_propBackgroundImage)
    {
        // An empty name drops the bytes too, and with no bytes left nothing can be stale. Another
        // name keeps the old picture's bytes for now; the stale flag stops ZgenerateImageList from
        // sending them under the new name.
        imgName = value.toString();
        if (imgName.isEmpty())
        {
            imgData.reset();
            imgDataStale = false;
        }
        else
            imgDataStale = true;
    }
    else
    {
        bgColor = value.toString();
        // The default colour is stored as an empty string. BG_COLOR is written even when empty, so
        // this choice survives a save and a load.
        if (bgColor == ZUtility::C_defaultColourName)
            bgColor.clear();
    }
    // Listeners are told after the fields have changed, as they are handed the current colour and
    // picture name.
    ztellBackgroundChanged();
    ZpropagateParentModifiedState(true);
    return true;
}

// The index runs downwards, so a listener that takes itself off the list during its call does not
// shift the ones still to be told.
void ZControlPanelContainer::ztellBackgroundChanged()
{
    // Newest listener first.
    for (int i = containerListeners.size(); --i >= 0;)
        if (auto* listener = containerListeners[i])
            listener->ZcontainerBackgroundChangedHandler(bgColor, imgName);
}

// Records the background as it stands at the moment of the call, so it has to run before the edit
// changes the page. The table's own fields are described by the inherited method; a result from
// there is passed on, and so is that of a kind without the background on its sheet.
ZBaseObject::ZEditRecord ZControlPanelContainer::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    const bool background = (int) id == C_propBackgroundColour || (int) id == C_propBackgroundImage;
    if (below != ZEditRecord::None || !background || !kind.backgroundOnSheet)
        return below;
    ZKeptField row;
    if ((int) id == C_propBackgroundColour)
    {
        row.attribute = "BG_COLOR";
        // The lambdas hold copies of the values and receive the object as an argument. They keep
        // no pointer to this page, so the record does not depend on how long the page lives.
        row.holds = [colour = bgColor](const ZBaseObject& object)
        {
            auto* page = dynamic_cast<const ZControlPanelContainer*>(&object);
            return page != nullptr && page->bgColor == colour;
        };
        row.restore = [colour = bgColor](ZBaseObject& object)
        {
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(&object))
            {
                page->bgColor = colour;
                // Restoring writes the field directly and does not pass through zupdateBackground,
                // so the listeners have to be told here.
                page->ztellBackgroundChanged();
            }
        };
    }
    else
    {
        row.attribute = "BG_IMAGE";
        // Name, bytes and stale flag are kept together. Clearing the picture also empties the
        // bytes, so restoring the name alone would bring back a page without its picture.
        row.holds = [name = imgName, data = imgData, stale = imgDataStale](const ZBaseObject& object)
        {
            auto* page = dynamic_cast<const ZControlPanelContainer*>(&object);
            return page != nullptr && page->imgName == name && page->imgData == data && page->imgDataStale == stale;
        };
        row.restore = [name = imgName, data = imgData, stale = imgDataStale](ZBaseObject& object)
        {
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(&object))
            {
                page->imgName = name;
                page->imgData = data;
                page->imgDataStale = stale;
                page->ztellBackgroundChanged();
            }
        };
    }
    rows.push_back(std::move(row));
    return ZEditRecord::Rows;
}

bool ZControlPanelContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    // A kind with bit 0 takes no paste at all. A mask of 0x60, bits 5 and 6, is accepted by mini,
    // CAN and web panels, but not by a wall panel, whose bit is 9.
    return kind.pasteBit != 0 && (pasteMask & kind.pasteBit) != 0;
}

bool ZControlPanelContainer::ZloadContainerXMLFromResource(const char* resourceName)
{
    // Wall, touch LED, mini and CAN panels go on to read a template here; the other kinds use the
    // inherited reading. A kind that reads a template needs an element tag, since the search below
    // compares with it.
    if (!kind.loadsTemplate)
        return ZUndoableContainer::ZloadContainerXMLFromResource(resourceName);
    const juce::String resource(resourceName != nullptr ? resourceName : "");
    const juce::String prefix = juce::String(kind.className) + "->ZloadContainerXMLFromResource: ";
    bool found = false;
    // A null or empty resource name gives an empty text, which does not parse and so ends in the
    // error line below.
    const juce::String text =
        resource.isNotEmpty() ? ZDefinitionText::ZgetResourceText(resource.toRawUTF8(), found) : juce::String();
    juce::String error;
    std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLText(text, &error);
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Parse XML from resource:" + resource + " *** Error : " + error);
        return false;
    }
    // Looks at the root's direct children and not at the root itself. The first one with this
    // kind's tag, in upper or lower case, decides the result: if it fails to load, no later one is
    // tried.
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(kind.elementTag))
            return ZloadXML(child);
    ZLogger::Zlog(ZLOG_ERROR, prefix + "Node NOT found:");
    return false;
}

bool ZControlPanelContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                 juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    if (auto* editor = zcreateEditor(C_editorObjectID, parent, this))
        editors.add(editor);
    // True also when no editor could be made; the caller sees that from the list, which then has
    // nothing added.
    return true;
}

ZBaseObject* ZControlPanelContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    if (child == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlPanelContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    // The editor is made for the page and not for the child, because one editor serves the whole
    // page. The child has just to be on this page.
    return zcreateEditor(C_editorObjectID, parent, this);
}

ZBaseObject* ZControlPanelContainer::ZcreateControlDisplay(ZBaseObject* parent)
{
    return zcreateEditor(C_displayObjectID, parent, this);
}

namespace
{
void zbindControl(ZBaseObject& child, const void* context)
{
    // The context must point to a ZPanelBindingMaps, as it does in both uses here; the cast cannot
    // check it. Children that are not controls are passed over.
    const auto& maps = *static_cast<const ZPanelBindingMaps*>(context);
    if (auto* control = ZcastByClass<ZControlBaseComponent>(&child))
        control->ZupdateDSPParameterPhysicalDeviceID(*maps.devices, *maps.dspDevices, *maps.parameters, *maps.dspTypes);
}
} // namespace

bool ZControlPanelContainer::ZupdateContainerXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                 bool deviceTarget)
{
    // Without pending maps this is a plain save. With them, zbindControl goes along into the walk
    // that writes the children, so binding needs no walk of its own. The page keeps just a pointer
    // to the maps, which must stay alive until this walk succeeds or ZfinishBindingOnSave has run.
    if (bindingOnSave == nullptr)
        return ZFieldLevel::ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget);
    const ZPanelBindingMaps* maps = bindingOnSave;
    if (!zupdateChildrenXML(stream, withChildren, panelTarget, deviceTarget, &zbindControl, maps))
        return false; // the maps are kept: the rest is bound when the save finishes
    bindingOnSave = nullptr;
    return true;
}

void ZControlPanelContainer::ZfinishBindingOnSave()
{
    // The pointer is cleared as it is taken, so a second call does nothing, as does a call after a
    // complete save. After a failed save all children are bound, including those the walk had
    // already reached; binding them again uses the same maps.
    if (const ZPanelBindingMaps* maps = std::exchange(bindingOnSave, nullptr))
        for (auto* child : children)
            if (child != nullptr)
                zbindControl(*child, maps);
}

bool ZControlPanelContainer::ZcompilePanel(ZPanelDeviceIDMap& deviceMap, ZPanelDeviceIDMap& dspDeviceMap,
                                           ZPanelGenericParameterMap& genericMap, ZPanelDSPTypeMap& dspTypeMap, int&,
                                           juce::String&)
{
    // The controls lie apart in memory, and so do their parameter lists and entries, and binding
    // one takes little time: a control's first kilobyte (the list's pointer among it) is asked for
    // six controls ahead of its turn, its list's block four ahead, and the entries two ahead.
    constexpr int C_linesAhead = 6, C_listAhead = 4, C_entriesAhead = 2;
    // The count is taken once, so binding must not add or remove children.
    const int count = children.size();
    for (int i = 0; i < count; ++i)
    {
        // Each look-ahead is checked against the count. With 8 children, the pass for child 0 asks
        // for child 6, the pass for child 1 asks for child 7, and later passes ask for none.
        if (i + C_linesAhead < count)
            for (int line = 0; line < 16; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(children.getUnchecked(i + C_linesAhead)) + 64 * line);
        if (i + C_listAhead < count)
            if (const auto* later = ZcastByClass<ZControlBaseComponent>(children.getUnchecked(i + C_listAhead)))
                later->ZprefetchForSave();
        if (i + C_entriesAhead < count)
            if (const auto* next = ZcastByClass<ZControlBaseComponent>(children.getUnchecked(i + C_entriesAhead)))
                next->ZprefetchParameters();
        // This is the work itself, the same call that zbindControl makes during a save; the
        // requests above affect speed alone. Status and message stay untouched and the result is
        // true.
        if (auto* control = ZcastByClass<ZControlBaseComponent>(children.getUnchecked(i)))
            control->ZupdateDSPParameterPhysicalDeviceID(deviceMap, dspDeviceMap, genericMap, dspTypeMap);
    }
    return true;
}

void ZControlPanelContainer::ZgenerateImageList(ZPanelImageConfig* images, int& status, juce::String& message)
{
    ZASSERT_MODEL_THREAD();
    if (images == nullptr)
        return;
    // The background takes part just when its bytes belong to its name. Once listed, it carries
    // the name that the list gave it. A background with a name but no bytes is passed over without
    // a message.
    if (imgName.isNotEmpty() && imgData.getSize() > 0 && !imgDataStale)
    {
        imgName = images->ZsetNextImage(&imgData);
        imgLocation = true;
    }
    for (auto* child : children)
    {
        // Drawn images and page buttons take a place in the list even with neither name nor bytes.
        // The two pictures of a control button pass false instead, so a button without a picture
        // stays without one.
        if (auto* image = dynamic_cast<ZDrawingImageComponent*>(child))
            zaddPicture(*images, {&image->imageName, &image->imageData, &image->systemImage}, true, status, message);
        if (auto* page = dynamic_cast<ZDrawingPageButtonComponent*>(child))
            zaddPicture(*images, {&page->imageName, &page->imageData, &page->systemImage}, true, status, message);
        if (auto* button = dynamic_cast<ZControlButtonComponent*>(child))
        {
            zaddPicture(*images, {&button->buttonImageName, &button->buttonImageData, &button->buttonImgLocation},
                        false, status, message);
            zaddPicture(*images, {&button->buttonOnImageName, &button->buttonOnImageData, &button->buttonOnImgLocation},
                        false, status, message);
        }
    }
}

void ZControlPanelContainer::zforEachTolmarTarget(const std::function<void(ZDSPZorvanParameterID&)>& visit)
{
    for (auto* child : children)
    {
        auto* control = dynamic_cast<ZControlBaseComponent*>(child);
        // Passes over children that are not controls and controls whose binding is not aimed at a
        // maker module. The DSP type is then checked per parameter, since one control can hold
        // several.
        if (control == nullptr || !control->ZgetBinding().ZmakerModuleTarget())
            continue;
        for (auto* parameter : control->parameterList)
        {
            auto* zorvan = dynamic_cast<ZDSPZorvanParameterID*>(parameter);
            if (zorvan != nullptr &&
                (zorvan->dspType == ZORVAN_DSP_TYPE_TOLMAR || zorvan->dspType == ZORVAN_DSP_TYPE_RARUZOVIRU))
                visit(*zorvan);
        }
    }
}

void ZControlPanelContainer::ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 projectID, juce::int64 physicalID)
{
    // Sets both IDs on the visited parameters, whatever project ID they had before.
    // ZupdateTolmarTargetPhysicalDeviceID differs in leaving the project ID alone and using it as
    // a filter.
    zforEachTolmarTarget(
        [&](ZDSPZorvanParameterID& target)
        {
            target.ZsetDeviceProjectPermID(projectID);
            target.ZsetDevicePhysicalID((juce::uint64) physicalID);
        });
}

void ZControlPanelContainer::ZupdateTolmarTargetPhysicalDeviceID(juce::uint16 projectID, juce::int64 physicalID)
{
    zforEachTolmarTarget(
        [&](ZDSPZorvanParameterID& target)
        {
            // With projectID 7, a parameter aimed at device 7 gets the new physical ID, and one
            // aimed at device 9 keeps its own.
            if (target.ZgetDeviceProjectPermID() == projectID)
                target.ZsetDevicePhysicalID((juce::uint64) physicalID);
        });
}

namespace
{
// What the walk asks of an object, answered once per class: a dynamic cast's answer depends only on
// the object's class, and a project is mostly a few classes (processors and their schematics), so
// each further object of a known class costs a comparison instead of three cast searches.
struct ZPageWalkKinds
{
    struct Kind
    {
        const std::type_info* type;
        bool page, schematic, container;
    };
    // Returns a copy, because collect goes on using the answer while its recursion may add classes
    // and move the vector's storage.
    Kind of(ZBaseObject& object)
    {
        const std::type_info& type = typeid(object);
        // Comparing addresses is the quick case. The full comparison covers a class that has more
        // than one type_info object, which can happen across shared libraries.
        for (const auto& kind : kinds)
            if (kind.type == &type || *kind.type == type)
                return kind;
        kinds.push_back({&type, dynamic_cast<ZControlPanelContainer*>(&object) != nullptr,
                         dynamic_cast<ZSchematicContainer*>(&object) != nullptr,
                         dynamic_cast<ZBaseContainer*>(&object) != nullptr});
        return kinds.back();
    }
    std::vector<Kind> kinds;
};

// The pages at any depth below a root, each with the objects on its way down from the root (the
// page last). A signal schematic holds modules and wires, never a page: its modules are not walked.
struct ZPagesBelow
{
    struct Entry
    {
        // Not owned. The pointer holds as long as the tree generation that the entry was collected
        // under.
        ZControlPanelContainer* page;
        std::vector<const ZBaseObject*> way;
    };
    const ZBaseContainer* root = nullptr;
    uint64_t generation = 0;
    std::vector<Entry> pages;

    // The way is shared by the whole recursion: a child is pushed before its subtree and popped
    // after it. For a page in a folder below the root the entry's way is folder, page; the root
    // itself is not in it.
    void collect(ZBaseContainer& below, std::vector<const ZBaseObject*>& way, ZPageWalkKinds& kinds)
    {
        for (auto* child : below.children)
        {
            if (child == nullptr)
                continue;
            const auto kind = kinds.of(*child);
            way.push_back(child);
            // The entry takes its own copy of the way, which changes as soon as the walk moves on.
            // The walk still goes into the page afterwards, so a page inside a page is found too.
            if (kind.page)
                pages.push_back({static_cast<ZControlPanelContainer*>(child), way});
            if (!kind.schematic && kind.container)
                collect(*dynamic_cast<ZBaseContainer*>(child), way, kinds);
            way.pop_back();
        }
    }
};

// The pages below root, walked again only once containers have come or gone since the last walk:
// the compile of each device of a project asks for the same pages.
const std::vector<ZPagesBelow::Entry>& zpagesBelow(ZBaseContainer& root)
{
    // Each thread remembers the pages of one root, so a call for another root replaces them. The
    // returned reference is good until the next call on the same thread that has to walk again.
    thread_local ZPagesBelow found;
    const uint64_t generation = ZcontainerTreeGeneration();
    if (found.root != &root || found.generation != generation)
    {
        // Old entries go first, since they may point to pages that no longer exist.
        found = {};
        found.root = &root;
        found.generation = generation;
        ZPageWalkKinds kinds;
        std::vector<const ZBaseObject*> way;
        found.collect(root, way, kinds);
    }
    return found.pages;
}
} // namespace

void ZControlPanelContainer::ZupdateTolmarTargetPhysicalDeviceIDBelow(ZBaseContainer& root, const ZBaseObject* skip,
                                                                      juce::uint16 projectID, juce::int64 physicalID)
{
    // A page is left out when skip is the page itself or lies on its way down from the root. A
    // null skip excludes nothing, because null children never enter a way.
    for (const auto& entry : zpagesBelow(root))
        if (std::find(entry.way.begin(), entry.way.end(), skip) == entry.way.end())
            entry.page->ZupdateTolmarTargetPhysicalDeviceID(projectID, physicalID);
}

bool ZControlPanelContainer::ZloadBackgroundImageDataFromImageName(juce::String& message)
{
    ZASSERT_MODEL_THREAD();
    if (imgName.isEmpty())
    {
        message = ZLiteral::ZgetLiteral(C_noImageNameMessage);
        return false;
    }
    const juce::String dataFolder = ZSystemSetting::C_Singleton.dataFolder;
    const juce::String candidate = dataFolder + "/" + imgName;
    // Tries the name as it stands, then inside the data folder. Without a data folder the
    // candidate would start at the file system's root, for example "/back.png", so that try is
    // left out.
    bool loaded = ZloadBackgroundImageDataFromFile(imgName, message) ||
                  (dataFolder.isNotEmpty() && ZloadBackgroundImageDataFromFile(candidate, message));
    if (!loaded)
    {
        // The last source is the program's own resources, looked up under the resource form of the
        // file name. When that fails too, the earlier bytes and the stale flag stay as they were.
        const juce::String resource = ZUtility::ZconvertFileNameToResourceName(imgName);
        if (!ZDrawingImageComponent::ZisBuiltInImage(resource))
        {
            message = ZLiteral::ZgetLiteral(C_imageNotFoundMessage) + candidate;
            return false;
        }
        int size = 0;
        const char* bytes = BinaryData::getNamedResource(resource.toRawUTF8(), size);
        imgData.replaceAll(bytes, (size_t) size);
    }
    // A failure met on the way is over.
    message.clear();
    // Cleared on success alone: from here the bytes belong to imgName again, and
    // ZgenerateImageList will take them.
    imgDataStale = false;
    return true;
}

bool ZControlPanelContainer::ZloadBackgroundImageDataFromFile(const juce::String& path, juce::String& message)
{
    ZASSERT_MODEL_THREAD();
    // A relative path is resolved against the working directory, while an absolute one is used as
    // it is.
    const juce::File file = path.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile(path);
    if (path.isEmpty() || !file.existsAsFile())
    {
        message = ZLiteral::ZgetLiteral(C_imageNotFoundMessage) + path;
        return false;
    }
    const juce::int64 size = file.getSize();
    // Checked before reading, so that an oversized file is not pulled into memory; a file of
    // exactly C_maxImageBytes passes. The size is checked again on the bytes read, because the
    // file can grow in between.
    if (size > C_maxImageBytes)
    {
        message = ZLiteral::ZgetLiteral(C_imageTooLargeMessage) + juce::String(size);
        return false;
    }
    juce::MemoryBlock bytes;
    // Only bytes that decode as a picture are kept: a picture name cannot pull another kind of
    // file into the project or a device.
    if (!file.loadFileAsData(bytes) || bytes.getSize() > (size_t) C_maxImageBytes ||
        !ZImageDecoder::ZdecodeImage(bytes.getData(), bytes.getSize()).isValid())
    {
        message = ZLiteral::ZgetLiteral(C_imageOpenErrorMessage) + path;
        return false;
    }
    // The swap is the last step, so a failure above leaves the previous picture in place. The
    // stale flag is left to the caller, as the path need not be the page's own picture name.
    imgData.swapWith(bytes);
    return true;
}

bool ZControlPanelContainer::ZisSupportTolmarControlElement()
{
    // A page without an owner, or with an owner that is not a component, has no support.
    auto* owner = dynamic_cast<ZComponent*>(containerComponent);
    if (owner == nullptr)
        return false;
    // A device definition settles the answer, also when it says no. Owners without one qualify as
    // a Lua driver container, recognised by its object ID, or as the project's web server
    // container.
    if (auto* device = dynamic_cast<ZDeviceDefinitionFields*>(owner->definition))
        return device->tolmarControl;
    return owner->objectID == C_luaDriverContainerID || dynamic_cast<ZProjectWebServerContainer*>(owner) != nullptr;
}

// The project's own list entries are written under their lists' elements, not a page's.
bool ZControlPanelContainer::zacceptsLoadedChild(ZBaseObject& child)
{
    // Asked of every loaded child: the answers are kept per class.
    return ZcastByClass<ZProjectThirdPartyControlComponent>(&child) == nullptr &&
           ZcastByClass<ZProjectScheduleComponent>(&child) == nullptr && ZcastByClass<ZProjectPreset>(&child) == nullptr;
}
