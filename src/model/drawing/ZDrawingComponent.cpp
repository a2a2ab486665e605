#include "model/drawing/ZDrawingComponent.h"

#include "core/ZLogger.h"
#include "objects/ZObjectFactory.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"

ZDrawingComponent::ZDrawingComponent() = default;
ZDrawingComponent::~ZDrawingComponent() = default;

bool ZDrawingComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<COMPONENT") &&
           ZDragableComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</COMPONENT>");
}

bool ZDrawingComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*,
                                          juce::HashMap<int, juce::HashMap<int, int>*>&, int&, int&)
{
    // The page goes on without the item.
    ZLogger::ZlogOnce(ZLOG_WARNING, "ZDrawingComponent::ZgenerateWebFiles: drawing items are not written to web "
                                    "pages yet; the pages leave them out");
    return true;
}

void ZDrawingComponent::zfinishInitialize(int initialWidth, int initialHeight, unsigned int mask)
{
    width = initialWidth;
    height = initialHeight;
    pasteMask |= mask;
}

juce::Point<int> ZDrawingComponent::zdxfTopLeft(const juce::Point<int>& origin) const
{
    return {origin.x + x, origin.y - y};
}

bool ZregisterDrawingObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZDrawingLabelComponent", &ZcreateObjectOfClass<ZDrawingLabelComponent>},
        {"ZDrawingRectangleComponent", &ZcreateObjectOfClass<ZDrawingRectangleComponent>},
        {"ZDrawingImageComponent", &ZcreateObjectOfClass<ZDrawingImageComponent>},
        {"ZDrawingLineComponent", &ZcreateObjectOfClass<ZDrawingLineComponent>},
        {"ZDrawingEllipseComponent", &ZcreateObjectOfClass<ZDrawingEllipseComponent>},
        {"ZDrawingPageButtonComponent", &ZcreateObjectOfClass<ZDrawingPageButtonComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
