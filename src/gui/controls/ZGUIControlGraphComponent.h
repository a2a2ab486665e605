#pragma once
// The on-screen twin of a response graph element: the summed magnitude and phase curves of the
// bound filter sets over a logarithmic axis from 20 Hz to 20 kHz, one draggable handle per band
// (frequency sideways, gain up and down, bandwidth or angle by the ring handles of a selected
// handle), and the range boxes and curve toggles kept as the filter module's editing attributes.
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZThumbDrag.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/controls/ZResponseCurves.h"

#include <array>
#include <vector>

class ZGUIControlGraphComponent;

// One band's handle inside a graph widget. It reports its drags to the widget, which turns them
// into values for the element; the first drag at once, later ones coalesced to one per 40 ms.
class ZControlGraphThumb : public ZMouseFilterEventListener, public juce::DrawableRectangle
{
public:
    ZControlGraphThumb(int graphType, int band, ZGUIControlGraphComponent* owner, bool locked);
    ~ZControlGraphThumb() override;

    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int width, int height) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;

    // Bounds of the current size around the centre.
    void ZplaceAround(juce::Point<int> centre);
    // The ring value of a bandwidth or angle (0..1); stores it and repaints when it changed.
    void ZsetRingValue(double fraction);
    bool ZhasRing() const { return kind >= 3 && kind <= 5; }
    // Locked handles ignore the mouse and show the stop cursor.
    void ZsetLocked(bool isLocked);

    int kind;
    int graphType;
    int band;
    juce::String label;
    ZGUIControlGraphComponent* owner; // not owned
    juce::Point<int> centre;
    int width = 40;
    int height = 40;
    bool pressed = false;
    bool selected = false;
    bool placing = true;
    bool ringDrag = false;
    double ringValue = -1.0;
    int ringOffset = 50;
    int ringStart = 0;
    bool ringRight = false;
    int fineFactor = 1;
    bool locked;

private:
    // With Ctrl or Command held the gesture moves and selects the widget: handed to the owner.
    bool zforwardWithModifier(const juce::MouseEvent& e, ZorvanControlSelectThumbAction action);

    ZThumbDrag drag{*this};

    JUCE_DECLARE_NON_COPYABLE(ZControlGraphThumb)
};

class ZGUIControlGraphComponent : public ZGUIControlComponent,
                                  public ZControlGraphComponentListener,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener
{
public:
    static constexpr int C_numTypes = ZControlGraphComponent::C_numTypes;
    static constexpr int C_maxBands = ZControlGraphComponent::C_maxBands;
    static const char* const C_maxGainString[9];
    static const double C_maxGainValues[9];
    static const char* const C_minGainString[8];
    static const double C_minGainValues[8];
    static const double C_freqLowLog10;
    static constexpr double C_freqRangeLog10 = 3.0;
    static const int C_graphThumbType[C_numTypes];
    static constexpr double C_defaultTop = 40.0;
    static constexpr double C_defaultBottom = -40.0;

    explicit ZGUIControlGraphComponent(ZComponent* model);
    ~ZGUIControlGraphComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void zcontrolMouseDown(const juce::MouseEvent& e) override;
    void ZcontrolGraphComponentValueChangedHandler(ZBaseObject* element, ZorvanControlGraphType type) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void zregenerateControlThumb() override { zregenerateGraphThumbs(inert); }

    ZControlGraphComponent* ZgetGraphModel() const;
    ZControlGraphThumb* ZgetThumb(int type, int band) const;
    // Plot coordinates (widget pixels) of a frequency and of a gain in the current range.
    int ZxOfFrequency(double hz) const;
    int ZyOfGain(double dB) const;
    // A handle's drag: dx, dy in pixels from the press.
    void ZapplyThumbDrag(ZControlGraphThumb& thumb, int dx, int dy);
    // Selects the handle of (type, band) and deselects the others; type 10 deselects all.
    void zselectControlThumb(int type, int band);

    int plotWidth = 0;  // N
    int plotHeight = 0; // H
    double top = C_defaultTop;
    double bottom = C_defaultBottom;
    int zeroLine = 0;
    bool showMagnitude = true;
    bool showPhase = true;
    std::array<bool, C_numTypes> bound{};
    std::array<juce::uint8, C_numTypes> bandCount{};
    std::array<std::vector<double>, C_numTypes> magnitudes;
    std::array<std::vector<double>, C_numTypes> phases;
    std::vector<double> finalMagnitude;
    std::vector<double> finalPhase;
    juce::Point<double> dragOrigin;
    juce::ComboBox topBox;
    juce::ComboBox bottomBox;
    juce::ToggleButton magnitudeToggle;
    juce::ToggleButton phaseToggle;

private:
    void zreadBindings();
    // Arrays of N for every bound type (and the final pair); an unbound type's arrays go.
    void zensureCurveArrays();
    void zfreeAllDataBuffer();
    void zplotIndividualGraph(int type, int numBands, double* magnitude, double* phase);
    void zplotFinalGraph();
    void zplotAll();
    void zregenerateGraphThumbs(bool locked);
    void zdrawControlThumb();
    void zupdateZeroLine();
    void zwriteEditingAttributes();
    // The band's frequency as the handles place it (the graphic equaliser's from its layout).
    double zbandFrequency(int type, int band) const;
    double zringValueOf(const ZControlGraphThumb& thumb) const;
    // A display value as the raw integer of the band's parameter, held to its raw range.
    int zrawOf(int type, int slot, double value) const;

    ZResponseCurves curves;
    std::array<std::array<std::unique_ptr<ZControlGraphThumb>, C_maxBands>, C_numTypes> thumbs;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlGraphComponent)
};
