/*
 * Draws a wall control's key in miniature, edits its label and chooses its kind from what is
 * dropped on it. A label is either text or a one-bit picture; typed text and image files both end
 * as the same fixed-size bitmap, which the model stores and painting copies out pixel by pixel.
 * The property sheet routes edits to the two label setters, which warn and leave the model alone
 * when they refuse a value. A drop first settles the kind from the dragged widget, then lets the
 * base class do the binding, and that order matters because the kind is only chosen while nothing
 * is bound. The widget keeps no copy of the state: painting reads the model, so changes made here
 * end in a repaint.
 */
#include "gui/controls/ZGUIControlZWallComponent.h"

#include "gui/ZLookAndFeel.h"
#include "gui/controls/ZPanelKeyDrops.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/foundation/ZViewSheet.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/project/ZProjectPreset.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// The dialType that zperformDrop turns into a selection list; a dial of another type becomes a
// slider. It must agree with the numbering the dial model uses.
constexpr int c_optionListDial = 7;

// Bit (c, r) of the bitmap: rows of 16 bytes, the leftmost pixel in the top bit.
void zsetBit(juce::MemoryBlock& bitmap, int c, int r)
{
    auto* bytes = static_cast<juce::uint8*>(bitmap.getData());
    // For c = 10, r = 2 the byte is 2 * 16 + 1 = 33 and the mask 0x80 >> 2 = 0x20. Bits are only
    // ever added, so the block must be zeroed beforehand, and the caller keeps c and r within the
    // bitmap.
    bytes[r * (ZGUIControlZWallComponent::C_bitmapWidth / 8) + c / 8] |= (juce::uint8) (0x80 >> (c % 8));
}

// Must mirror the byte and bit order of zsetBit, or stored pictures come out scrambled.
bool zbitSet(const juce::MemoryBlock& bitmap, int c, int r)
{
    const auto* bytes = static_cast<const juce::uint8*>(bitmap.getData());
    return (bytes[r * (ZGUIControlZWallComponent::C_bitmapWidth / 8) + c / 8] & (0x80 >> (c % 8))) != 0;
}

// A dark pixel: its brightest colour component below half.
bool zisDark(juce::Colour c)
{
    // A component of 127 gives 0.498 and counts as dark, 128 gives 0.502 and does not. Taking the
    // largest component means pure red or blue stays blank. Alpha is not looked at.
    return juce::jmax(c.getRed(), c.getGreen(), c.getBlue()) / 255.0f < 0.5f;
}

void zfillSketch(juce::Graphics& g, juce::Colour colour, int x, int y, int w, int h, float radius)
{
    g.setColour(colour);
    g.fillRoundedRectangle((float) x, (float) y, (float) w, (float) h, radius);
}

// An action key sends every press, as it does once loaded from the file.
void zsetKind(ZControlZWallControlComponent& model, int kind)
{
    model.actionType = kind;
    // The flag follows the kind in both directions, so a key that stops being an action loses it.
    // Writing actionType alone would leave the flag of the former kind in force.
    model.ZsetForceValueUpdate(kind == ZControlZWallControlComponent::C_typeAction);
}

void zsketchText(juce::Graphics& g, const juce::String& text, int x, int y, int w, int h)
{
    g.setColour(juce::Colours::grey);
    g.drawText(text, x, y, w, h, juce::Justification::centred, true);
}
} // namespace

ZGUIControlZWallComponent::ZGUIControlZWallComponent(ZComponent* model) : ZGUIControlComponent(model) {}

ZGUIControlZWallComponent::~ZGUIControlZWallComponent() = default;

// Gives null when there is no model or it is of another type, so callers test the result before
// using it.
ZControlZWallControlComponent* ZGUIControlZWallComponent::ZgetWallModel() const
{
    return dynamic_cast<ZControlZWallControlComponent*>(ZgetDataModel());
}

// ---- properties ----

bool ZGUIControlZWallComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, zsheet());
}

bool ZGUIControlZWallComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

// One static sheet serves all widgets of this class, so its lambdas capture nothing and work on
// the view they are handed. The rows split on labelImage: the two bitmap rows apply when it is
// set, the plain text row when it is not, and none of them without a model.
const ZViewSheet<ZGUIControlZWallComponent>& ZGUIControlZWallComponent::zsheet()
{
    using View = ZGUIControlZWallComponent;
    static const auto bitmap = [](const View& view)
    {
        auto* model = view.ZgetWallModel();
        return model != nullptr && model->labelImage;
    };
    static const ZViewRow<View> rows[] = {
        ZviewEntry<View>(C_propBitmapLabel, [](const View& view) { return juce::var(view.ZgetWallModel()->labelText); })
            .ZreadOnlyBy(ZSheet::Designing)
            .ZonlyWhen(bitmap)
            .ZtakenBy(
                [](View& view, const juce::var& value, juce::String&)
                {
                    auto* model = view.ZgetWallModel();
                    return model != nullptr && view.zsetBitmapLabel(*model, value.toString());
                }),
        ZviewEntry<View>(C_propImageFile, [](const View& view) { return juce::var(view.ZgetWallModel()->imageName); })
            .ZreadOnlyBy(ZSheet::Designing)
            .ZonlyWhen(bitmap)
            .ZtakenBy(
                [](View& view, const juce::var& value, juce::String&)
                {
                    auto* model = view.ZgetWallModel();
                    return model != nullptr && view.zsetImageFile(*model, value.toString());
                }),
        ZviewEntry<View>(ZControlZWallControlComponent::C_propLabelText,
                         [](const View& view) { return juce::var(view.ZgetWallModel()->labelText); })
            .ZreadOnlyBy(ZSheet::Designing)
            .ZonlyWhen(
                [](const View& view)
                {
                    auto* model = view.ZgetWallModel();
                    return model != nullptr && !model->labelImage;
                }),
    };
    static const ZViewSheet<View> sheet([](const View& view) -> ZBaseObject* { return view.ZgetDataModel(); }, rows);
    return sheet;
}

// A text of exactly C_maxLabelLength characters still passes. Both refusals come before the model
// is touched, so the former label and bitmap survive them.
bool ZGUIControlZWallComponent::zsetBitmapLabel(ZControlZWallControlComponent& model, const juce::String& text)
{
    if (text.length() > ZControlZWallControlComponent::C_maxLabelLength)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(473) +
                                         juce::String(ZControlZWallControlComponent::C_maxLabelLength));
        return false;
    }
    if (text.isEmpty())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(474));
        return false;
    }
    juce::MemoryBlock bitmap;
    zconvertPNGImageFromLabel(text, bitmap);
    model.ZsetBitmapLabel(text, std::move(bitmap));
    repaint();
    return true;
}

bool ZGUIControlZWallComponent::zsetImageFile(ZControlZWallControlComponent& model, const juce::String& name)
{
    // An empty name removes the picture only if one is named; with nothing to remove it falls
    // through to the file warning below.
    if (name.isEmpty() && model.imageName.isNotEmpty())
    {
        model.ZsetLabelImage({}, {});
        repaint();
        return true;
    }
    // Only an absolute path names a file: nothing is looked for in the working folder.
    const juce::File file = juce::File::isAbsolutePath(name) ? juce::File(name) : juce::File();
    if (name.isEmpty() || file == juce::File() || !file.existsAsFile())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(80) + name);
        return false;
    }
    // The size is tested before loading so that a huge file is never read into memory.
    const juce::int64 size = file.getSize();
    if (size > C_maxImageFileBytes)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(81) + juce::String(size));
        return false;
    }
    juce::MemoryBlock bytes;
    // A file of zero bytes skips the read and goes on with an empty block instead of being
    // reported as unreadable.
    if (size > 0 && !file.loadFileAsData(bytes))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(82) + name);
        return false;
    }
    // The sides the header announces are checked before anything is decoded; bytes that do
    // not decode count as an empty picture.
    int width = 0, height = 0;
    juce::Image picture;
    if (ZPictureSource::ZreadDimensions(bytes.getData(), bytes.getSize(), width, height))
    {
        // A picture of exactly the bitmap's size is accepted; one column or row more is refused,
        // not scaled down.
        if (width > C_bitmapWidth || height > C_bitmapHeight)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(476) + juce::String(C_bitmapWidth) + " X " +
                                             juce::String(C_bitmapHeight));
            return false;
        }
        // The decoded picture is measured again because the header's figures alone do not prove
        // its size; one that turns out too large is dropped and treated as empty.
        picture = ZPictureSource::Zdecode(bytes.getData(), bytes.getSize(), C_bitmapWidth, false);
        if (picture.getWidth() > C_bitmapWidth || picture.getHeight() > C_bitmapHeight)
            picture = {};
    }
    juce::MemoryBlock bitmap;
    // Even an empty picture yields a full-sized block of zeros. That block passes the size test in
    // zdrawItemLabel, so the label is drawn blank instead of falling back to the text.
    zconvertImageToLabelBitmap(picture, bitmap);
    model.ZsetLabelImage(name, std::move(bitmap));
    repaint();
    return true;
}

// Renders the text off screen and reduces it to one bit per pixel; despite the name, the result is
// the raw bitmap and no PNG data.
void ZGUIControlZWallComponent::zconvertPNGImageFromLabel(const juce::String& label, juce::MemoryBlock& bitmap)
{
    juce::Image picture(juce::Image::ARGB, C_bitmapWidth, C_bitmapHeight, true);
    {
        juce::Graphics g(picture);
        // The white ground is needed: the image starts as transparent black, which zisDark would
        // take for ink and so set every bit.
        g.fillAll(juce::Colours::white);
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font(24.0f));
        // One line at most; longer text is squeezed and then shortened to fit the width.
        g.drawFittedText(label, 0, 0, C_bitmapWidth, C_bitmapHeight, juce::Justification::centred, 1);
    }
    bitmap.setSize((size_t) C_bitmapBytes);
    // setSize does not promise cleared memory, and zsetBit only adds bits, so stale ones would
    // show as stray pixels.
    bitmap.fillWith(0);
    for (int r = 0; r < C_bitmapHeight; ++r)
        for (int c = 0; c < C_bitmapWidth; ++c)
            if (zisDark(picture.getPixelAt(c, r)))
                zsetBit(bitmap, c, r);
}

// Copies the picture unscaled into the middle of the bitmap. An invalid picture gives zero sides,
// so both loops are skipped and the bitmap stays blank.
void ZGUIControlZWallComponent::zconvertImageToLabelBitmap(const juce::Image& picture, juce::MemoryBlock& bitmap)
{
    bitmap.setSize((size_t) C_bitmapBytes);
    bitmap.fillWith(0);
    // Clamping the sides keeps left + c and top + r inside the bitmap, so zsetBit cannot write
    // past the block.
    const int iw = picture.isValid() ? juce::jmin(picture.getWidth(), C_bitmapWidth) : 0;
    const int ih = picture.isValid() ? juce::jmin(picture.getHeight(), C_bitmapHeight) : 0;
    // A picture of 100 by 20 gets left = 14 and top = 2. With an odd remainder the spare column or
    // row falls on the right or at the bottom.
    const int left = (C_bitmapWidth - iw) / 2, top = (C_bitmapHeight - ih) / 2;
    for (int r = 0; r < ih; ++r)
        for (int c = 0; c < iw; ++c)
            if (zisDark(picture.getPixelAt(c, r)))
                zsetBit(bitmap, left + c, top + r);
}

// ---- menu ----

bool ZGUIControlZWallComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* model = ZgetWallModel();
    // The clear entry goes in ahead of the base class's items, and is told whether anything is
    // bound.
    ZPanelKeyDrops::ZaddClearControlItem(menu, operatingMode, model != nullptr && !model->parameterList.isEmpty());
    ZGUIControlComponent::ZpreparePopup(menu);
    return true;
}

void ZGUIControlZWallComponent::ZperformPopupAction(int itemID)
{
    // Only the clear entry is handled here; other ids must reach the base class or its own menu
    // items would stop working.
    if (itemID != ZPanelKeyDrops::C_itemClearControl)
    {
        ZGUIControlComponent::ZperformPopupAction(itemID);
        return;
    }
    if (auto* model = ZgetWallModel())
        zclearControl(*model);
}

void ZGUIControlZWallComponent::zclearControl(ZControlZWallControlComponent& model)
{
    model.ZclearAllDSPControlParameters();
    // The default name counts from one: controllerID 0 becomes "Item 1".
    model.labelText = "Item " + juce::String((int) model.controllerID + 1);
    zsetKind(model, ZControlZWallControlComponent::C_typeNone);
    model.advanceOnly = false;
    model.ZclearDynamicDisplayNames();
    repaint();
}

// ---- painting ----

void ZGUIControlZWallComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    auto* model = ZgetWallModel();
    if (model == nullptr)
        return;
    // H splits the key: the label takes the upper half, the sketch of the control the lower. The
    // 24 bitmap rows start at the top, so they clear the sketch only when the height is at least
    // 48.
    const int w = getWidth(), h = getHeight(), H = h / 2;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    const int kind = model->actionType;
    // The range test relies on toggle being the lowest and momentary the highest drawable kind.
    // Any value outside it gets a plain grey key with its text centred, and a bitmap label is not
    // drawn there.
    if (kind < ZControlZWallControlComponent::C_typeToggle || kind > ZControlZWallControlComponent::C_typeMomentary)
    {
        g.setColour(juce::Colours::lightgrey);
        g.fillRect(g.getClipBounds());
        g.setColour(juce::Colours::grey);
        g.drawRoundedRectangle(1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f, 3.0f);
        g.drawText(model->labelText, 0, 0, w, h, juce::Justification::centred, true);
        return;
    }
    g.fillAll(juce::Colour(0xFF98FB98));
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f, 2.0f);
    zdrawItemLabel(g, w - 10, H);
    const juce::Colour lightgrey = juce::Colours::lightgrey;
    switch (kind)
    {
    case ZControlZWallControlComponent::C_typeToggle:
        // Sketch positions are fixed pixels across and relative to H down. At a height of 60 this
        // body runs from 30 to 58, inside the border.
        zfillSketch(g, lightgrey, 65, H, 60, H - 2, 10.0f);
        zfillSketch(g, juce::Colours::white, 67, H + 2, 25, H - 6, 10.0f);
        zsketchText(g, "On", 67, H + 2, 25, H - 6);
        zsketchText(g, "Off", 95, H + 2, 30, H - 6);
        break;
    case ZControlZWallControlComponent::C_typeAction:
        zfillSketch(g, lightgrey, 65, H, 60, H - 4, 10.0f);
        zsketchText(g, "Action", 67, H + 2, 56, H - 8);
        break;
    case ZControlZWallControlComponent::C_typeSlider:
        zfillSketch(g, juce::Colour(0xFF555555), 10, H, 174, H - 4, 1.0f);
        zfillSketch(g, juce::Colours::white, 12, H + 2, 120, H - 8, 1.0f);
        zsketchText(g, "Slider", 12, H + 2, 120, H - 8);
        break;
    case ZControlZWallControlComponent::C_typeSelectionList:
        zfillSketch(g, lightgrey, 65, H, 60, H - 4, 10.0f);
        zsketchText(g, "List", 67, H + 2, 56, H - 8);
        break;
    // Reached by momentary, the one kind in range without a case; a new kind added within the
    // range would be drawn as momentary until it gets its own.
    default:
        zfillSketch(g, lightgrey, 55, H, 80, H - 4, 10.0f);
        zsketchText(g, "Momentary", 57, H + 2, 76, H - 8);
        break;
    }
}

// Draws in whatever colour and font the caller has set. The bitmap goes out one pixel per bit from
// the top left corner, so width and height bound only the text.
void ZGUIControlZWallComponent::zdrawItemLabel(juce::Graphics& g, int width, int height)
{
    auto* model = ZgetWallModel();
    if (model == nullptr)
        return;
    // Only exactly one bitmap's bytes (24 rows of 128 bits) is a bitmap; anything else shows the text.
    if (model->labelImage && model->imageData.getSize() == (size_t) C_bitmapBytes)
    {
        for (int r = 0; r < C_bitmapHeight; ++r)
            for (int c = 0; c < C_bitmapWidth; ++c)
                if (zbitSet(model->imageData, c, r))
                    g.fillRect(c, r, 1, 1);
        return;
    }
    g.drawText(model->labelText, 5, 0, width, height, juce::Justification::centredLeft, true);
}

// ---- drops ----

bool ZGUIControlZWallComponent::zcheckDropOkay(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || data == nullptr)
        return false;
    // A preset needs a key with nothing bound yet, while dragged widgets are judged by the shared
    // panel key rules.
    if (data->kind == Z_DRAG_PROJECT_PRESET)
        return ZPanelKeyDrops::ZdraggedPreset(data) != nullptr && control->parameterList.isEmpty();
    return ZPanelKeyDrops::ZcheckDraggedWidgets(*control, data, &ZPanelKeyDrops::ZdraggedModel);
}

bool ZGUIControlZWallComponent::zperformDrop(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || data == nullptr)
        return false;
    if (data->kind == Z_DRAG_PROJECT_PRESET)
    {
        auto* preset = ZPanelKeyDrops::ZdraggedPreset(data);
        if (preset == nullptr || !ZPanelKeyDrops::ZbindPresetRecall(*control, *preset))
            return false;
        // The kind changes only after the recall has been bound, so a failed binding leaves the
        // key looking as it did.
        if (auto* model = ZgetWallModel())
            zsetKind(*model, ZControlZWallControlComponent::C_typeAction);
        repaint();
        return true;
    }
    // The kind must be checked before the cast below, since the payload is untyped and only this
    // kind is read as an array of objects.
    if (data->kind != Z_DRAG_GUI_COMPONENTS || data->payload == nullptr)
        return false;
    const auto& dragged = *static_cast<juce::Array<ZBaseObject*>*>(data->payload);
    auto* model = ZgetWallModel();
    auto* source = dragged.isEmpty() ? nullptr : ZPanelKeyDrops::ZdraggedModel(dragged.getFirst());
    // Only the first dragged widget decides the look, and only on a key with no parameters; later
    // drops add to the key without changing its kind. This must run before the base class's drop,
    // which may fill the list.
    if (model != nullptr && model->parameterList.isEmpty() && source != nullptr)
    {
        // Starts from slider with no options and no target, so nothing of an earlier kind lingers;
        // the branches below change only what differs.
        model->ZsetGenericControlOptionStringList({});
        model->actionType = ZControlZWallControlComponent::C_typeSlider;
        model->targetValue = -1;
        if (auto* button = dynamic_cast<ZControlButtonComponent*>(source))
        {
            const bool toggle = ZPanelKeyDrops::ZisToggleStyleButtonType(button->buttonType);
            model->actionType = toggle ? ZControlZWallControlComponent::C_typeToggle
                                       : ZControlZWallControlComponent::C_typeAction;
            // A push button with targetValue 3 becomes an action with target 3; a toggle style
            // button with the same value keeps -1.
            model->targetValue = toggle ? -1 : button->targetValue;
        }
        else if (auto* dial = dynamic_cast<ZControlDialComponent*>(source); dial != nullptr &&
                                                                           dial->dialType == c_optionListDial)
        {
            model->actionType = ZControlZWallControlComponent::C_typeSelectionList;
            // The dial's option texts are taken over only when its binding carries its own scale;
            // otherwise the list stays empty as reset above.
            if (dial->ZgetBinding().ZcarriesOwnScale())
                model->ZsetGenericControlOptionStringList(dial->optionLabel);
        }
        // The branches wrote actionType directly, so this call brings the forced update flag into
        // line with the kind finally chosen.
        zsetKind(*model, model->actionType);
        source->ZcloneDynamicDisplayNames(model);
    }
    const bool bound = ZGUIControlComponent::zperformDrop(data);
    repaint();
    return bound;
}
