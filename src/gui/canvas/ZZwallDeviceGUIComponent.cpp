/*
 * Turns a chosen picture file into a one-bit logo, stores it in the wall controller's model and
 * paints it on the canvas block. A name entered in the property sheet goes to takeLogo, which has
 * ZreadLogoFile check, decode and convert the file before name and bitmap are stored together;
 * paint reads the bitmap back from the model. Conversion, bit lookup and drawing share one bit
 * layout and one geometry, so a change to either must reach all of them. Separately, the popup
 * offers candidate devices and hands the chosen one to the base class for mapping.
 */
#include "gui/canvas/ZZwallDeviceGUIComponent.h"

#include "core/ZImageDecoder.h"
#include "core/ZLogger.h"
#include "gui/foundation/ZViewSheet.h"
#include "model/devices/ZZwallDevice.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

juce::MemoryBlock ZZwallLogo::ZconvertImage(const juce::Image& image)
{
    // Zero-filled, because the loop only sets dark bits. An invalid or oversized picture returns
    // this blank bitmap as it is.
    juce::MemoryBlock logo(C_bytes, true);
    const int width = image.isValid() ? image.getWidth() : 0, height = image.isValid() ? image.getHeight() : 0;
    if (width <= 0 || height <= 0 || width > C_side || height > C_side)
        return logo;
    // Integer division leaves an odd spare pixel on the right or bottom: a width of 101 gives left
    // = 5 and 6 free columns at the right.
    const int left = (C_side - width) / 2, top = (C_side - height) / 2;
    auto* bytes = static_cast<juce::uint8*>(logo.getData());
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const juce::Colour colour = pixels.getPixelColour(x, y);
            const int largest = juce::jmax(colour.getRed(), colour.getGreen(), colour.getBlue());
            // A largest component of 127 gives 0.498 and is dark; 128 gives 0.502 and stays light.
            if (largest / 255.0f < 0.5f)
            {
                const int r = top + y, c = left + x;
                // Column 10 lands in byte 1 of its row with mask 0x80 >> 2 = 0x20.
                bytes[r * C_rowBytes + c / 8] |= (juce::uint8) (0x80 >> (c % 8));
            }
        }
    return logo;
}

bool ZZwallLogo::ZisSet(const juce::MemoryBlock& logo, int r, int c)
{
    // The size test comes first, so a block of another length is never indexed.
    if (logo.getSize() != C_bytes || r < 0 || c < 0 || r >= C_side || c >= C_side)
        return false;
    return (static_cast<const juce::uint8*>(logo.getData())[r * C_rowBytes + c / 8] & (0x80 >> (c % 8))) != 0;
}

juce::Rectangle<int> ZZwallLogo::ZlogoArea(int w, int h)
{
    // The side margin is at least 15 and the top margin 18. The switch at 143 is seamless: 142 -
    // 30 = 112 below it, and (143 - 112) / 2 = 15 at it. A block 100 wide gets an area of 70.
    return {w >= 143 ? (w - C_side) / 2 : 15, 18, w >= 143 ? C_side : w - 30, h >= 149 ? C_side : h - 36};
}

juce::Rectangle<int> ZZwallLogo::ZdrawnPart(int w, int h)
{
    const int x0 = ZlogoArea(w, h).getX();
    // Pixel (x0 + c, 18 + r) is drawn while 18 + r < h - 18 and x0 + c < w - x0.
    const int columns = juce::jlimit(0, C_side, w - 2 * x0), rows = juce::jlimit(0, C_side, h - 36);
    // The logo is cut off at the right and bottom, not scaled: a 100 x 100 block shows 70 columns
    // and 64 rows. The lower limit of 0 covers blocks smaller than their margins.
    return {0, 0, columns, rows};
}

// The logo is written only on success and the message only on refusal, so a refused file leaves
// the caller's bitmap untouched.
bool ZZwallDeviceGUIComponent::ZreadLogoFile(const juce::String& name, juce::MemoryBlock& logo, juce::String& message)
{
    // A relative name becomes the empty File and is refused below like a missing one.
    const juce::File file = juce::File::isAbsolutePath(name) ? juce::File(name) : juce::File();
    if (name.isEmpty() || file == juce::File() || !file.existsAsFile())
    {
        message = ZLiteral::ZgetLiteral(80) + name;
        return false;
    }
    // Checked before loading, so an oversized file is never read into memory; exactly
    // C_maxFileBytes still passes.
    const juce::int64 size = file.getSize();
    if (size > ZZwallLogo::C_maxFileBytes)
    {
        message = ZLiteral::ZgetLiteral(81) + juce::String(size);
        return false;
    }
    juce::MemoryBlock bytes;
    juce::Image image;
    // If loading fails or yields no bytes, the image stays invalid, skips the size test below and
    // ends as a blank logo.
    if (file.loadFileAsData(bytes) && bytes.getSize() > 0)
        image = ZImageDecoder::ZdecodeImage(bytes.getData(), bytes.getSize(), ZZwallLogo::C_maxDecodedSide);
    if (image.isValid() && (image.getWidth() > ZZwallLogo::C_side || image.getHeight() > ZZwallLogo::C_side))
    {
        message = ZLiteral::ZgetLiteral(476) + juce::String(ZZwallLogo::C_side) + " X " + juce::String(ZZwallLogo::C_side);
        return false;
    }
    // A file without a picture we decode is a blank logo.
    logo = ZZwallLogo::ZconvertImage(image);
    return true;
}

ZZwallDeviceGUIComponent::ZZwallDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}

ZZwallDeviceGUIComponent::~ZZwallDeviceGUIComponent() = default;

namespace
{
using View = ZZwallDeviceGUIComponent;

ZZwallDevice* wallOf(const View& view)
{
    return dynamic_cast<ZZwallDevice*>(view.ZgetDataModel());
}

// An empty name clears the logo; any other is read from its file.
bool takeLogo(View& view, const juce::var& value, juce::String& refusal)
{
    auto* wall = wallOf(view);
    if (wall == nullptr)
        return false;
    const juce::String name = value.toString();
    if (name.isEmpty() && wall->logoName.isNotEmpty())
    {
        wall->ZsetLogo({}, {});
        view.repaint();
        return true;
    }
    juce::MemoryBlock logo;
    // On refusal the model keeps its previous logo and name.
    if (!View::ZreadLogoFile(name, logo, refusal))
        return false;
    wall->ZsetLogo(name, std::move(logo));
    view.repaint();
    return true;
}

// The value getter dereferences the wall without a test of its own; the ZonlyWhen condition states
// that precondition.
const ZViewRow<View> c_rows[] = {
    ZviewEntry<View>(View::C_logoProperty, [](const View& view) { return juce::var(wallOf(view)->logoName); })
        .ZreadOnlyBy(ZSheet::Designing)
        .ZonlyWhen([](const View& view) { return wallOf(view) != nullptr; })
        .ZtakenBy(&takeLogo),
};
const ZViewSheet<View> c_sheet([](const View& view) -> ZBaseObject* { return view.ZgetDataModel(); }, c_rows);
} // namespace

// Loading and updating use the same sheet, so a row added to c_rows serves both.
bool ZZwallDeviceGUIComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, c_sheet);
}

bool ZZwallDeviceGUIComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, c_sheet);
}

void ZZwallDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZDeviceGUIComponent::paint(g);
    auto* wall = dynamic_cast<ZZwallDevice*>(dataModel);
    // Anything but a whole bitmap is no logo.
    if (wall == nullptr || wall->logoData.getSize() != ZZwallLogo::C_bytes)
        return;
    const int w = getWidth(), h = getHeight();
    const auto area = ZZwallLogo::ZlogoArea(w, h);
    g.setColour(baseColour);
    g.fillRect(area);
    const auto part = ZZwallLogo::ZdrawnPart(w, h);
    juce::RectangleList<int> dark;
    // The inner loop has no step of its own: each path through its body must advance c, or it
    // would not end.
    for (int r = 0; r < part.getHeight(); ++r)
        for (int c = 0; c < part.getWidth();)
        {
            if (!ZZwallLogo::ZisSet(wall->logoData, r, c))
            {
                ++c;
                continue;
            }
            const int start = c;
            while (c < part.getWidth() && ZZwallLogo::ZisSet(wall->logoData, r, c))
                ++c;
            // One rectangle covers a whole run: dark columns 3 to 7 give start = 3, c = 8 and a
            // width of 5. Runs never overlap, so merging is not needed.
            dark.addWithoutMerging({area.getX() + start, 18 + r, c - start, 1});
        }
    g.setColour(juce::Colour(0xFF000000));
    g.fillRectList(dark);
}

void ZZwallDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& mapping)
{
    zfindCandidatesOfModels();
    zaddCandidateItems(mapping, true);
}

bool ZZwallDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    auto* device = zdevice();
    // The submenu is left out in control mode and for devices without mapping support; the base
    // class's items follow it in either case.
    if (operatingMode != Z_GUI_CONTROL_MODE && device != nullptr && device->ZisSupportConfigMapping())
    {
        juce::PopupMenu mapping;
        zaddMappingItems(mapping);
        menu->addSubMenu(ZLabelText::ZgetLabelText(246), mapping);
        menu->addSeparator();
    }
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

void ZZwallDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID >= C_firstCandidateItem && zdevice() != nullptr)
    {
        // The offset from C_firstCandidateItem is the candidate's index: the first item gives 0,
        // the third 2.
        zmapOrUnmapCandidate(itemID - C_firstCandidateItem, "ZZwallDeviceGUIComponent");
        return;
    }
    // This item is only logged and does not reach the base class.
    if (itemID == C_noDeviceItem)
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZZwallDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
        return;
    }
    ZDeviceGUIComponent::ZperformPopupAction(itemID);
}
