/*
 * Puts the blocks, pins and cables of a system schematic on screen. Blocks take their pictures
 * from the binary resources through JUCE's image cache. A pin's constant Style decides its shape,
 * state colours or icon. A cable turns the model's type, ID and colour into a stroke and a label,
 * and one ZCableLabelPane per canvas paints the labels. The cables share ownership of that pane
 * while it holds plain pointers back to them, so a cable must leave the pane before it is
 * destroyed.
 */
#include "gui/canvas/ZGUISystemComponent.h"

#include "BinaryData.h"
#include "core/ZImageDecoder.h"
#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZIO.h"

#include <algorithm>
#include <vector>

namespace
{
// Colours of the pins, ARGB: unconnected and connected.
constexpr juce::uint32 c_system = 0x662020A0, c_systemOn = 0xFF2020A0;
// Each unconnected colour is the connected one at alpha 0x66, or 40 per cent, so a free pin looks
// faded. The cable colours are opaque.
constexpr juce::uint32 c_network = 0x66202020, c_networkOn = 0xFF202020;
constexpr juce::uint32 c_interface = 0x66FFC0CB, c_interfaceOn = 0xFFFFC0CB;
constexpr juce::uint32 c_systemCable = 0xFF2020A0, c_networkCable = 0xFF202020;
} // namespace

// The cable labels of one canvas, drawn in one pass: a transparent pane over the whole canvas,
// above the blocks and below the wires, painting each label's background and one line of text
// (cut with an ellipsis when too long; left out where it cannot be read, on a large canvas
// fitted on screen). A click on a label stops at the label. The labelled cables of the canvas
// share the pane; the last one to go takes it off the canvas.
class ZCableLabelPane : public juce::Component, public std::enable_shared_from_this<ZCableLabelPane>
{
public:
    ZCableLabelPane()
    {
        // The pane takes clicks itself, but only where hitTest finds a label; everywhere else they
        // fall through to the blocks beneath.
        setInterceptsMouseClicks(true, false);
        setAlwaysOnTop(true);
        // JUCE then does not clip the painting to the pane, so paint() has to keep to its own
        // areas; the text is clipped label by label.
        setPaintingIsUnclipped(true);
    }

    // The pane of the canvas, put there (just below the canvas's topmost layers) when missing.
    static std::shared_ptr<ZCableLabelPane> ZpaneOf(juce::Component& canvas)
    {
        // From the top: the pane lies just below the few always-on-top children.
        for (int i = canvas.getNumChildComponents(); --i >= 0;)
            if (auto* pane = dynamic_cast<ZCableLabelPane*>(canvas.getChildComponent(i)))
                return pane->shared_from_this();
        // The pane must be owned by a shared pointer from the start, or shared_from_this() would
        // fail when the next cable finds it. The canvas does not own its children: when the last
        // cable lets go, the pane is destroyed and JUCE takes it out of the canvas.
        auto pane = std::make_shared<ZCableLabelPane>();
        pane->setBounds(canvas.getLocalBounds());
        canvas.addAndMakeVisible(pane.get());
        // Children are listed from back to front, so the first other always-on-top child is the
        // lowest of them, and going behind it puts the pane under them all.
        for (auto* child : canvas.getChildren())
            if (child != pane.get() && child->isAlwaysOnTop())
            {
                pane->toBehind(child);
                break;
            }
        return pane;
    }

    void Zadd(ZGUISystemLink* cable)
    {
        cables.push_back(cable);
        // The cable must have set its labelBounds before it is added, since this is the area that
        // gets repainted.
        repaint(cable->labelBounds);
    }
    void Zremove(ZGUISystemLink* cable)
    {
        cables.erase(std::remove(cables.begin(), cables.end(), cable), cables.end());
        // The bounds must still be the old ones here, or the label would stay visible;
        // zremoveCableLabel clears them only afterwards.
        repaint(cable->labelBounds);
    }

    bool hitTest(int x, int y) override
    {
        return std::any_of(cables.begin(), cables.end(),
                           [x, y](const ZGUISystemLink* cable) { return cable->labelBounds.contains(x, y); });
    }
    void parentSizeChanged() override
    {
        // The pane keeps the canvas's size and origin, so a label's bounds in canvas coordinates
        // can be used here without conversion.
        if (auto* canvas = getParentComponent())
            setBounds(canvas->getLocalBounds());
    }

    void paint(juce::Graphics& g) override
    {
        const auto clip = g.getClipBounds();
        const juce::Font font(ZLookAndFeel::C_fontSizeSmall);
        // One answer serves the whole pass because all labels use the same font. Unreadable labels
        // still get their background.
        const bool readable = ZGUISizableComponent::ZisTextReadable(g, font.getHeight());
        const juce::Colour background(0xFFFFFF00), text = findColour(juce::Label::textColourId);
        g.setFont(font);
        // In the order the labels came, the later on top.
        for (const auto* cable : cables)
        {
            const auto& area = cable->labelBounds;
            if (!area.intersects(clip))
                continue;
            g.setColour(background);
            g.fillRect(area);
            if (!readable)
                continue;
            // The clip is narrowed for this label only and restored at the end of the turn;
            // otherwise the next label's background would be cut to this one's area.
            juce::Graphics::ScopedSaveState state(g);
            g.reduceClipRegion(area);
            g.setColour(text);
            // The 4 px on the left are half of the 8 px that ZcableLabelWidth adds to the text.
            g.drawText(cable->shownLabelText, area.withTrimmedLeft(4), juce::Justification::left, true);
        }
    }

private:
    // Not owned. A cable takes its pointer out in its destructor through zremoveCableLabel.
    std::vector<ZGUISystemLink*> cables;
};

// ---- system module block ----

ZGUISystemComponent::ZGUISystemComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 80;
    baseMinimumHeight = 60;
    maximumWidth = 300;
    maximumHeight = 500;
}

ZGUISystemComponent::~ZGUISystemComponent() = default;

juce::Image ZGUISystemComponent::ZloadModulePicture(const juce::String& resourceName)
{
    if (resourceName.isEmpty())
        return {};
    // The image cache is shared by the whole program, so the prefix keeps this key apart from that
    // of other code caching under the bare resource name.
    const juce::int64 key = ("ZGUISystemComponent:" + resourceName).hashCode64();
    juce::Image picture = juce::ImageCache::getFromHashCode(key);
    if (picture.isValid())
        return picture;
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    picture = ZImageDecoder::ZdecodeImage(data, (size_t) size);
    // Only a decoded picture is cached; a failed one is looked up and decoded again on the next
    // call. Blocks with the same resource name share the cached pixels while the entry lasts.
    if (picture.isValid())
        juce::ImageCache::addImageToCache(picture, key);
    return picture;
}

void ZGUISystemComponent::ZobjectInitialize()
{
    // The base initialisation comes first, so the colours set below are the ones that remain.
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colour(0xFFFFFFFF);
    if (auto* system = dynamic_cast<ZSystemComponent*>(dataModel); system != nullptr && showImage)
    {
        image = ZloadModulePicture(system->ZgetImageName());
        // A missing or undecodable resource leaves an invalid image, and the size is then 0 by 0.
        imageWidth = image.isValid() ? image.getWidth() : 0;
        imageHeight = image.isValid() ? image.getHeight() : 0;
    }
    borderColour = juce::Colour(0xFF000000);
    baseColour = ZGUIConstant::C_systemModuleDefualtBaseColour;
}

bool ZGUISystemComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    // In control mode, or without drag and drop support, the menu is left as it is; the answer is
    // true either way.
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable)
        return true;
    menu->addSeparator();
    ZEditingPopupItems::ZaddItems(*menu, true, true);
    return true;
}

void ZGUISystemComponent::ZperformPopupAction(int itemID)
{
    // An ID that is not one of the editing items goes on to the base.
    if (!ZEditingPopupItems::ZperformItem(*this, itemID))
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemID);
}

// ---- pins ----

const ZGUISystemIO::Style ZGUISystemIO::C_plainStyle{Style::plain, juce::Colour(0xFFFFFFFF), juce::Colour(0xFFFFFFFF)};
const ZGUISystemIO::Style ZGUISystemAudioIO::C_style{Style::audio, juce::Colour(c_system), juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemLogicIO::C_style{Style::logic, juce::Colour(c_system), juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemControlIO::C_style{Style::control, juce::Colour(c_system),
                                                       juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemNetworkAudioIO::C_style{Style::audio, juce::Colour(c_network),
                                                            juce::Colour(c_networkOn)};
const ZGUISystemIO::Style ZGUISystemNetworkLogicIO::C_style{Style::logic, juce::Colour(c_network),
                                                            juce::Colour(c_networkOn)};
const ZGUISystemIO::Style ZGUISystemNetworkControlIO::C_style{Style::control, juce::Colour(c_network),
                                                              juce::Colour(c_networkOn)};
// The icon styles keep the address of a ZGUIConstant image, not the image itself, so the picture
// may be loaded after these constants are built. ZgetPinIcon checks it at each use.
const ZGUISystemIO::Style ZGUISystemRS232IO::C_style{Style::icon, juce::Colour(c_interface),
                                                     juce::Colour(c_interfaceOn), &ZGUIConstant::C_rs232IOImageData};
const ZGUISystemIO::Style ZGUISystemRS485IO::C_style{Style::icon, juce::Colour(c_interface),
                                                     juce::Colour(c_interfaceOn), &ZGUIConstant::C_rs485IOImageData};
const ZGUISystemIO::Style ZGUISystemPotIO::C_style{Style::icon, juce::Colour(c_interface), juce::Colour(c_interfaceOn),
                                                   &ZGUIConstant::C_potIOImageData};
const ZGUISystemIO::Style ZGUISystemEthernetIO::C_style{Style::icon, juce::Colour(c_interface),
                                                        juce::Colour(c_interfaceOn),
                                                        &ZGUIConstant::C_interfaceIOImageData};
const ZGUISystemIO::Style ZGUISystemUSBIO::C_style{Style::icon, juce::Colour(c_interface), juce::Colour(c_interfaceOn),
                                                   &ZGUIConstant::C_usbIOImageData};

ZGUISystemIO::ZGUISystemIO(ZComponent* model, const Style& pinStyle) : ZGUIIO(model), look(pinStyle)
{
    pinWidth = 15;
    pinHeight = 10;
}

juce::Colour ZGUISystemIO::ZstateColour(const Style& s, bool highlight, bool selected, bool connected)
{
    // The drop highlight wins over selection, and selection over the connected state: a pin that
    // is both highlighted and selected shows C_allowDropIOColour.
    if (highlight)
        return ZGUIConstant::C_allowDropIOColour;
    if (selected)
        return ZGUIConstant::C_highlightedIOColour;
    return connected ? s.connected : s.unconnected;
}

const juce::Path* ZGUISystemIO::ZsignalOutline(Style::Outline outline, int behaviour)
{
    // The behaviour is used as a column index below (0 input, 1 output, 2 both), so any other
    // value must stop here.
    if (behaviour < 0 || behaviour > 2)
        return nullptr;
    // The table holds the addresses of the owning pointers, with a row per outline and a column
    // per behaviour: logic with behaviour 2 gives C_logicInputOutputPath. A path that has not been
    // created yet comes back as null, which ZgetPinShape treats as nothing to draw.
    const std::unique_ptr<juce::Path>* paths[3][3] = {
        {&ZGUIConstant::C_audioInputPath, &ZGUIConstant::C_audioOutputPath, &ZGUIConstant::C_audioInputOutputPath},
        {&ZGUIConstant::C_logicInputPath, &ZGUIConstant::C_logicOutputPath, &ZGUIConstant::C_logicInputOutputPath},
        {&ZGUIConstant::C_controlInputPath, &ZGUIConstant::C_controlOutputPath,
         &ZGUIConstant::C_controlInputOutputPath}};
    switch (outline)
    {
    case Style::audio:
        return paths[0][behaviour]->get();
    case Style::logic:
        return paths[1][behaviour]->get();
    case Style::control:
        return paths[2][behaviour]->get();
    default:
        return nullptr;
    }
}

bool ZGUISystemIO::zinterfaceFill(juce::Path& shape, juce::Colour& colour) const
{
    auto* point = ZgetModelPoint();
    // Without a model point there is no connected state to colour by, so paint() leaves out the
    // background and draws just the icon.
    if (point == nullptr)
        return false;
    colour = ZstateColour(look, dropHighlight, selectState, point->connected);
    shape.addRoundedRectangle(0.0f, 0.0f, (float) pinWidth, (float) pinHeight, 2.0f);
    return true;
}

bool ZGUISystemIO::ZgetPinShape(juce::Path& shape, juce::Colour& colour) const
{
    // Icon pins report no shape here; paint() fills their background through zinterfaceFill
    // instead.
    if (look.outline == Style::icon)
        return false;
    auto* point = ZgetModelPoint();
    if (point == nullptr || look.outline == Style::plain)
    {
        // A plain pin, or one without a model, shows only its selection, red or white; the style's
        // colours and the drop highlight play no part.
        colour = selectState ? juce::Colour(0xFFFF0000) : juce::Colour(0xFFFFFFFF);
        shape.addRoundedRectangle(0.0f, 0.0f, (float) pinWidth, (float) pinHeight, 2.0f);
        return true;
    }
    colour = ZstateColour(look, dropHighlight, selectState, point->connected);
    // Any other behaviour draws nothing.
    const juce::Path* outline = ZsignalOutline(look.outline, point->ioBehavior);
    if (outline == nullptr)
        return false;
    // This is a copy, so a caller can transform it without changing the outline shared by all pins
    // of the kind.
    shape = *outline;
    return true;
}

void ZGUISystemIO::paint(juce::Graphics& g)
{
    if (look.outline != Style::icon)
    {
        ZGUIIO::paint(g);
        return;
    }
    // Icon pins paint themselves whether or not their block draws its pins' shapes.
    juce::Path shape;
    juce::Colour colour;
    if (zinterfaceFill(shape, colour))
    {
        g.setColour(colour);
        g.fillPath(shape);
    }
    juce::Image icon;
    juce::Point<int> at;
    if (ZgetPinIcon(icon, at))
    {
        g.setOpacity(1.0f); // images take the context's opacity: the icon stays solid
        g.drawImageAt(icon, at.x, at.y);
    }
}

bool ZGUISystemIO::ZgetPinIcon(juce::Image& icon, juce::Point<int>& at) const
{
    if (look.outline != Style::icon || look.iconImage == nullptr || !look.iconImage->isValid())
        return false;
    icon = *look.iconImage;
    at = {2, 0};
    return true;
}

// ---- cables ----

ZGUISystemLink::ZGUISystemLink(ZComponent* model) : ZGUISystemLink(model, juce::Colour(c_systemCable)) {}

ZGUISystemLink::ZGUISystemLink(ZComponent* model, juce::Colour defaultColour)
    : ZGUILink(model), cableColour(defaultColour), defaultCableColour(defaultColour)
{
    // Gives the cable its default colour before the model has been read.
    setStrokeFill(juce::FillType(defaultCableColour));
}

ZGUISystemLink::~ZGUISystemLink()
{
    // The label leaves the canvas with it.
    zremoveCableLabel();
}

juce::String ZGUISystemLink::ZcableLabelText(const juce::String& type, const juce::String& id)
{
    // Type "Audio" with ID "7" gives "Audio ID:7", the ID alone "ID:7" and the type alone "Audio".
    // With neither the text is empty, which means no label at all.
    if (type.isNotEmpty())
        return id.isNotEmpty() ? type + " ID:" + id : type;
    return id.isNotEmpty() ? "ID:" + id : juce::String();
}

int ZGUISystemLink::ZcableLabelWidth(const juce::String& text)
{
    // An estimate of 5 px per byte plus 8 px of margin, without measuring the font: "Audio ID:7"
    // has 10 bytes and gets 58 px. Bytes are counted, not characters, so an accented letter of two
    // bytes takes 10 px.
    return 5 * (int) text.getNumBytesAsUTF8() + 8;
}

juce::Rectangle<int> ZGUISystemLink::ZcableLabelBounds(int x, int y, bool hasBend, int firstBendX, int width)
{
    // The label sits 3 px beside the cable's start, on the right when there is no bend or the
    // first bend lies further right, else on the left. For x = 100 and width 58 that is 103 or 39.
    // With x = 20 the left position would be -41, so it is held at 0.
    const int left = !hasBend || firstBendX > x ? x + 3 : x - width - 3;
    return {juce::jmax(0, left), y, width, C_labelHeight};
}

juce::Colour ZGUISystemLink::ZcableColourFromName(const juce::String& name, juce::Colour defaultColour)
{
    if (name.isEmpty())
        return defaultColour;
    // The default stands in for an empty name only; a name JUCE does not know gives transparent
    // black.
    return juce::Colours::findColourForName(name, juce::Colours::transparentBlack);
}

void ZGUISystemLink::ZobtainDataFromModel()
{
    ZGUILink::ZobtainDataFromModel();
    auto* link = dynamic_cast<ZSystemLink*>(ZgetModelLink());
    if (link == nullptr)
        return;
    // The text is only stored here; zupdateCableLabel brings it to the pane when the cable is
    // instantiated or its path is laid.
    cableLabelText = ZcableLabelText(link->cableType, link->cableID);
    cableColour = ZcableColourFromName(link->cableColour, defaultCableColour);
    zapplyStroke();
}

void ZGUISystemLink::ZinstantiateGUIChildObject()
{
    ZGUILink::ZinstantiateGUIChildObject(); // reload, route when unrouted, lay the path (and the label)
    zupdateCableLabel();
}

void ZGUISystemLink::ZupdatePathPosition()
{
    ZGUILink::ZupdatePathPosition();
    zupdateCableLabel();
}

void ZGUISystemLink::ZsetSelectState(bool selected)
{
    ZGUILink::ZsetSelectState(selected);
}

void ZGUISystemLink::zapplyStroke()
{
    zsetStroke(wholeSelected ? ZGUIConstant::C_highlightedLinkColour : cableColour, wholeSelected ? 4.0f : 1.0f);
}

void ZGUISystemLink::ZshowLinkLoop(bool loop)
{
    zsetStroke(loop ? juce::Colour(0xFFFF0000) : cableColour, loop ? 4.0f : 1.0f);
}

void ZGUISystemLink::zremoveCableLabel()
{
    // The order matters: the pane repaints the label's old area, so the bounds are cleared after
    // it. Letting go of the pane may destroy it. The emptied shown text makes the next
    // zupdateCableLabel measure the label afresh.
    if (labelPane != nullptr)
        labelPane->Zremove(this);
    labelPane.reset();
    shownLabelText.clear();
    labelBounds = {};
}

void ZGUISystemLink::zupdateCableLabel()
{
    auto* editor = dynamic_cast<ZBaseEditor*>(ZgetGUIContainerComponent());
    if (editor == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUISystemLink->zupdateCableLabel : Null container to show label");
        return;
    }
    // The label is dropped when its text is gone or the cable now sits on another canvas. In the
    // second case the code below goes on and joins the pane of the new canvas.
    if (cableLabelText.isEmpty() || (labelPane != nullptr && labelPane->getParentComponent() != editor))
        zremoveCableLabel();
    if (cableLabelText.isEmpty())
        return;
    // The old width is kept while the text is the same. After zremoveCableLabel the shown text is
    // empty and so differs from the wanted one, which means the cleared width of 0 is replaced
    // before use.
    int width = labelBounds.getWidth();
    const bool newText = shownLabelText != cableLabelText;
    if (newText)
    {
        shownLabelText = cableLabelText;
        width = ZcableLabelWidth(cableLabelText);
    }
    const auto bounds = ZcableLabelBounds(startX, startY, bendCount > 0, bendX[0], width);
    if (labelPane == nullptr)
    {
        // Bounds and shown text are both set before the cable joins, as the pane repaints and
        // draws from them.
        labelBounds = bounds;
        labelPane = ZCableLabelPane::ZpaneOf(*editor);
        labelPane->Zadd(this);
    }
    else if (newText || bounds != labelBounds)
    {
        // The area is repainted before and after the move: the first call wipes the label from its
        // old place, the second draws it at the new one. If neither text nor bounds changed,
        // nothing is repainted.
        labelPane->repaint(labelBounds);
        labelBounds = bounds;
        labelPane->repaint(labelBounds);
    }
}

// Only the default colour differs from a plain system cable; it applies while the model names no
// colour.
ZGUISystemNetworkLink::ZGUISystemNetworkLink(ZComponent* model) : ZGUISystemLink(model, juce::Colour(c_networkCable))
{
}
