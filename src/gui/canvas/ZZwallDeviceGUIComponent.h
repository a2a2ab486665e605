#pragma once
// The project-canvas block of a Zwall wall controller: the device block with the controller's
// 112 x 112 one-bit logo drawn on it, the logo's picture file as a property (a chosen picture
// becomes the logo bitmap the device model keeps), and a popup that maps the design device to a
// physical device of its models.
#include "gui/canvas/ZDeviceGUIComponent.h"

// The logo bitmap: 112 rows of 14 bytes, top row first, the leftmost pixel in a byte's most
// significant bit; a set bit is a dark pixel.
namespace ZZwallLogo
{
constexpr int C_side = 112;
constexpr int C_rowBytes = 14;
constexpr size_t C_bytes = 1568;
constexpr juce::int64 C_maxFileBytes = 2097152;
// Pictures larger than this a side are refused by the decoder before any pixel is allocated.
constexpr int C_maxDecodedSide = 4096;

// The bitmap of a picture of at most 112 a side, centred; a pixel is dark when its largest
// colour component is below half (alpha is not looked at).
juce::MemoryBlock ZconvertImage(const juce::Image& image);
// Whether the bitmap's pixel at row r, column c is set (false outside the bitmap).
bool ZisSet(const juce::MemoryBlock& logo, int r, int c);
// Where the logo is drawn on a block of width w and height h.
juce::Rectangle<int> ZlogoArea(int w, int h);
// The part of the bitmap drawn (rows and columns from 0), clipped to the block's bounds.
juce::Rectangle<int> ZdrawnPart(int w, int h);
} // namespace ZZwallLogo

class ZZwallDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    static constexpr ZorvanPropertyID C_logoProperty = (ZorvanPropertyID) 208;

    explicit ZZwallDeviceGUIComponent(ZComponent* model);
    ~ZZwallDeviceGUIComponent() override;

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;

    // Reads and converts the picture file; on refusal false with the message to show.
    static bool ZreadLogoFile(const juce::String& name, juce::MemoryBlock& logo, juce::String& message);

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    void zaddMappingItems(juce::PopupMenu& mapping);
};
