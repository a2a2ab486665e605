#pragma once
// One key or slider of a wall controller's page: a sketch of what the wall controller shows for
// it (the label, as text or as the 128 x 24 one-bit label bitmap, above a drawing of the control
// kind), the label properties that make the bitmap from a text or a small picture file, drops
// of a project preset or of other widgets, and "Clear Control".
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlPanelKeyComponents.h"

class ZGUIControlZWallComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlZWallComponent(ZComponent* model);
    ~ZGUIControlZWallComponent() override;

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;
    bool zcheckDropOkay(ZDragAndDropData* data) override;
    bool zperformDrop(ZDragAndDropData* data) override;

    ZControlZWallControlComponent* ZgetWallModel() const;

    // The label, or the label bitmap when the model shows one, drawn from the top-left corner.
    void zdrawItemLabel(juce::Graphics& g, int width, int height);
    // The label text rendered into the 384-byte bitmap (black on white, fitted into one line).
    static void zconvertPNGImageFromLabel(const juce::String& label, juce::MemoryBlock& bitmap);
    // A picture of at most 128 x 24 pixels centred into the bitmap; an invalid one gives all zeros.
    static void zconvertImageToLabelBitmap(const juce::Image& picture, juce::MemoryBlock& bitmap);

    static constexpr int C_bitmapWidth = 128;
    static constexpr int C_bitmapHeight = 24;
    static constexpr int C_bitmapBytes = C_bitmapWidth * C_bitmapHeight / 8;
    static constexpr juce::int64 C_maxImageFileBytes = 2097152;

    // Property IDs of the bitmap label: the flag is the model's row, the other two the widget adds.
    enum : int32_t
    {
        C_propUseBitmap = ZControlZWallControlComponent::C_propUseBitmap,
        C_propBitmapLabel = 206,
        C_propImageFile = 207
    };

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    bool zsetBitmapLabel(ZControlZWallControlComponent& model, const juce::String& text);
    bool zsetImageFile(ZControlZWallControlComponent& model, const juce::String& name);
    void zclearControl(ZControlZWallControlComponent& model);
    // The model's sheet and the label entries: the text, or the bitmap's text and image file.
    static const ZViewSheet<ZGUIControlZWallComponent>& zsheet();

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlZWallComponent)
};
