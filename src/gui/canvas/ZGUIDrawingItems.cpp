/*
 * Draws the passive items and decides which of their points take the mouse. Each class refreshes
 * its own copy of the look in ZobtainDataFromModel, after the base has done its part, and paint()
 * and hitTest() work from those copies alone. The shapes copy in the constructor too. The label
 * also sends data the other way: it listens to its child label and writes committed text into the
 * model. The image keeps a picture that ZPictureSource refreshes from the model's bytes or name.
 */
#include "gui/canvas/ZGUIDrawingItems.h"

#include "gui/canvas/ZDrawingItemGeometry.h"
#include "gui/foundation/ZPictureSource.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingShapes.h"

namespace
{
constexpr int C_labelTextProperty = 33;

bool zisTransparentColour(juce::Colour colour)
{
    // Only these two exact values count as transparent; 0x00FF0000, with the same zero alpha, does
    // not.
    return colour.getARGB() == 0x00000000u || colour.getARGB() == 0x00FFFFFFu;
}

template <class Shape, class Twin>
void zcopyOutline(const ZComponent* model, Twin& twin)
{
    // A null model or one of another type leaves the twin's fields as they were, so a new item
    // keeps its defaults of thickness 1 and no fill.
    if (auto* shape = dynamic_cast<const Shape*>(model))
    {
        twin.lineThickness = shape->lineThickness;
        twin.fillArea = shape->fillArea;
    }
}
} // namespace

// ---- ellipse ----

ZGUIDrawingEllipseComponent::ZGUIDrawingEllipseComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    // Copied here as well, so the shape has its model's thickness and fill before the first
    // refresh.
    zcopyOutline<ZDrawingEllipseComponent>(model, *this);
}

void ZGUIDrawingEllipseComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    zcopyOutline<ZDrawingEllipseComponent>(dataModel, *this);
}

void ZGUIDrawingEllipseComponent::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (fillArea)
    {
        g.setColour(bodyColour);
        g.fillEllipse(0.0f, 0.0f, (float) w, (float) h);
    }
    g.setColour(borderColour);
    // The outline is drawn after the fill and so lies over the edge of the body; a drawn thickness
    // of 0 leaves it out.
    const int t = ZDrawingItemGeometry::ZdrawnThickness(lineThickness, w, h);
    if (t > 0)
        g.drawEllipse(ZDrawingItemGeometry::ZellipseOutline(w, h, t).toFloat(), (float) t);
}

bool ZGUIDrawingEllipseComponent::hitTest(int x, int y)
{
    const bool control = operatingMode == Z_GUI_CONTROL_MODE;
    // The stroke is tested only outside control mode; in control mode the && skips the geometry
    // and ZshapeHit is given false.
    return ZDrawingItemGeometry::ZshapeHit(
        control, selectState, fillArea,
        !control && ZDrawingItemGeometry::ZellipseStrokeHit(getWidth(), getHeight(), lineThickness, x, y));
}

// ---- rectangle ----

ZGUIDrawingRectangleComponent::ZGUIDrawingRectangleComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    zcopyOutline<ZDrawingRectangleComponent>(model, *this);
}

void ZGUIDrawingRectangleComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    zcopyOutline<ZDrawingRectangleComponent>(dataModel, *this);
}

void ZGUIDrawingRectangleComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    if (fillArea)
    {
        // Painting is limited to the clip anyway, so filling just the clip gives the same picture
        // as filling the whole body.
        g.setColour(bodyColour);
        g.fillRect(clip);
    }
    const int t = ZDrawingItemGeometry::ZdrawnThickness(lineThickness, compWidth, compHeight);
    // The outline is skipped when the clip stays clear of all four border bands. With a 100 by 60
    // item and t = 4, a clip from (10, 10) to (50, 40) skips it, while one whose right edge is 97
    // passes 100 - 4 = 96 and draws it.
    if (t > 0 && (clip.getX() < t || clip.getRight() > compWidth - t || clip.getY() < t ||
                  clip.getBottom() > compHeight - t))
    {
        g.setColour(borderColour);
        g.drawRect(0, 0, compWidth, compHeight, t);
    }
}

bool ZGUIDrawingRectangleComponent::hitTest(int x, int y)
{
    const bool control = operatingMode == Z_GUI_CONTROL_MODE;
    return ZDrawingItemGeometry::ZshapeHit(
        control, selectState, fillArea,
        !control && ZDrawingItemGeometry::ZrectangleStrokeHit(compWidth, compHeight, lineThickness, x, y));
}

// ---- line ----

namespace
{
void zcopyLine(const ZComponent* model, ZGUIDrawingLineComponent& twin)
{
    if (auto* line = dynamic_cast<const ZDrawingLineComponent*>(model))
    {
        twin.lineType = line->lineType;
        twin.lineThickness = line->lineThickness;
    }
}
} // namespace

ZGUIDrawingLineComponent::ZGUIDrawingLineComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    zcopyLine(model, *this);
}

void ZGUIDrawingLineComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    zcopyLine(dataModel, *this);
}

void ZGUIDrawingLineComponent::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour(borderColour);
    const int t = ZDrawingItemGeometry::ZdrawnThickness(lineThickness, w, h);
    const auto head = ZDrawingItemGeometry::ZarrowHead(t);
    // ZlineStrokes fills this array and returns how many entries it used, so a line type may never
    // yield more than two strokes.
    ZDrawingItemGeometry::ZLineStroke strokes[2];
    const int n = ZDrawingItemGeometry::ZlineStrokes(lineType, w, h, strokes);
    for (int i = 0; i < n; ++i)
    {
        if (strokes[i].arrow)
        {
            juce::Path arrow;
            // addArrow builds shaft and head as one closed outline, which is why the arrow is
            // filled while a plain stroke is drawn as a line. The head's size comes from the drawn
            // thickness.
            arrow.addArrow(strokes[i].line, (float) t, (float) head.width, (float) head.length);
            g.fillPath(arrow);
        }
        else if (t > 0)
            g.drawLine(strokes[i].line, (float) t);
    }
}

bool ZGUIDrawingLineComponent::hitTest(int x, int y)
{
    const bool control = operatingMode == Z_GUI_CONTROL_MODE;
    // The fill argument is a fixed false: a line has no body that could be hit.
    return ZDrawingItemGeometry::ZshapeHit(
        control, selectState, false,
        !control && ZDrawingItemGeometry::ZlineStrokeHit(lineType, getWidth(), getHeight(), lineThickness, x, y));
}

// ---- label ----

ZGUIDrawingLabelComponent::ZGUIDrawingLabelComponent(ZComponent* model)
    : ZGUIDrawingInactiveComponent(model), textLabel(std::make_unique<ZClickableLabel>())
{
    // The label itself ignores the mouse, so a double click goes to the item, and editing starts
    // from zeditMouseDoubleClick.
    textLabel->setInterceptsMouseClicks(false, false);
    textLabel->setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
    textLabel->setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    textLabel->addListener(this);
    addAndMakeVisible(textLabel.get());
}

ZGUIDrawingLabelComponent::~ZGUIDrawingLabelComponent()
{
    // The label goes while this object, its parent and listener, is still whole.
    textLabel.reset();
}

void ZGUIDrawingLabelComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    auto* label = dynamic_cast<ZDrawingLabelComponent*>(dataModel);
    if (label == nullptr)
        return;
    // A notification would call labelTextChanged and write the text just read back into the model.
    textLabel->setText(label->labelText, juce::dontSendNotification);
    textLabel->setColour(juce::Label::backgroundColourId, bodyColour);
    textLabel->setColour(juce::Label::textColourId, textColour);
    // The height is kept between 0.1 and 10000, so a model font size of 0 becomes 0.1 instead of
    // reaching the font as zero.
    textLabel->setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, (float) label->fontSize)));
    if (textLabel->getJustificationType() != juce::Justification::centred)
        textLabel->setJustificationType(juce::Justification::centred);
    // The placing depends on the border colour as well as on the size, so it is repeated here even
    // when the item has not been resized.
    zplaceLabel();
}

void ZGUIDrawingLabelComponent::paint(juce::Graphics& g)
{
    // Copied at each paint, so the base paint works with the current body colour.
    baseColour = bodyColour;
    zpaintBase(g);
}

void ZGUIDrawingLabelComponent::zplaceLabel()
{
    textLabel->setBounds(ZDrawingItemGeometry::ZlabelBounds(getWidth(), getHeight(), zisTransparentColour(borderColour)));
}

void ZGUIDrawingLabelComponent::resized()
{
    // The base's resized() is not called, so the covers have to be fitted here.
    zsizeCovers();
    zplaceLabel();
}

void ZGUIDrawingLabelComponent::zeditMouseDoubleClick(const juce::MouseEvent&)
{
    // The label is raised before its editor opens; the covers would otherwise lie over the text
    // being edited. editorHidden undoes this.
    textLabel->toFront(true);
    textLabel->showEditor();
}

void ZGUIDrawingLabelComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
    if (!textLabel->isOnDesktop())
        textLabel->toBack();
}

void ZGUIDrawingLabelComponent::labelTextChanged(juce::Label* label)
{
    auto* model = dynamic_cast<ZDrawingLabelComponent*>(dataModel);
    if (model == nullptr || label == nullptr)
        return;
    // The text goes through the property setter instead of straight into labelText, so whatever
    // the model does on a property change happens for an edit in place too.
    juce::var text(label->getText());
    model->ZsetProperty((ZorvanPropertyID) C_labelTextProperty, text);
}

// ---- image ----

namespace
{
ZPictureSource::ZFileLoader zimageLoader(ZDrawingImageComponent& model)
{
    // The model is captured by reference, so the loader must not outlive it. A load error's text
    // is dropped; only the result is passed on.
    return [&model](const juce::String& path)
    {
        juce::String error;
        return model.ZloadImageDataFromFile(path, error);
    };
}
} // namespace

ZGUIDrawingImageComponent::ZGUIDrawingImageComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    // JUCE then redraws the item from a cached picture until repaint() is called, so any change of
    // the image needs a repaint.
    setBufferedToImage(true);
}

void ZGUIDrawingImageComponent::ZobjectInitialize()
{
    ZGUIDrawingInactiveComponent::ZobjectInitialize();
    auto* model = dynamic_cast<ZDrawingImageComponent*>(dataModel);
    if (model == nullptr)
        return;
    // The model's bytes and flag change only at the first refresh: held bytes are only read, a
    // named picture is loaded into a copy.
    bool reload = model->imageChanged;
    // Held bytes serve only while the model is not marked as changed; otherwise the picture is
    // loaded by name into a local block. The flag handed over is a local copy, so the model's own
    // imageChanged is still there for ZobtainDataFromModel.
    if (!reload && model->imageData.getSize() > 0)
        ZPictureSource::ZrefreshPicture(model->imageName, model->imageData, reload, nullptr,
                                        ZPictureSource::C_maxItemSide, image);
    else
    {
        juce::MemoryBlock bytes;
        const auto loadCopy = [&bytes](const juce::String& path)
        {
            juce::String error;
            return ZDrawingImageComponent::ZloadImageFile(path, bytes, error);
        };
        ZPictureSource::ZrefreshPicture(model->imageName, bytes, reload, loadCopy, ZPictureSource::C_maxItemSide,
                                        image);
    }
    // An invalid picture reports 0 by 0, so these fields also say that there is nothing to show.
    imageWidth = image.getWidth();
    imageHeight = image.getHeight();
}

void ZGUIDrawingImageComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    auto* model = dynamic_cast<ZDrawingImageComponent*>(dataModel);
    if (model == nullptr)
        return;
    // Here the model's own bytes and flag are handed over, so the refresh can update them, unlike
    // in ZobjectInitialize.
    ZPictureSource::ZrefreshPicture(model->imageName, model->imageData, model->imageChanged, zimageLoader(*model),
                                    ZPictureSource::C_maxItemSide, image);
    imageWidth = image.getWidth();
    imageHeight = image.getHeight();
    repaint();
}

void ZGUIDrawingImageComponent::paint(juce::Graphics& g)
{
    zpaintBase(g);
    // The proportions are not kept: a 100 by 50 picture in a 200 by 200 item is doubled in width
    // and drawn four times as high.
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
