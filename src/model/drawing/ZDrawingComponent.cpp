#include "model/drawing/ZDrawingComponent.h"

#include "objects/ZObjectFactory.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include <cstdio>

ZDrawingComponent::ZDrawingComponent() = default;
ZDrawingComponent::~ZDrawingComponent() = default;

bool ZDrawingComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<COMPONENT") &&
           ZDragableComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</COMPONENT>");
}

bool ZDrawingComponent::ZprintDXFAttribute(juce::OutputStream*, juce::Point<int>*, juce::Point<int>*, unsigned int&,
                                           unsigned int)
{
    return true;
}

bool ZDrawingComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*,
                                          juce::HashMap<int, juce::HashMap<int, int>*>&, int&, int&)
{
    return true;
}

bool ZDrawingComponent::zgenerateWebEntry(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                          juce::HashMap<int, juce::HashMap<int, int>*>& bindings, int& pageNumber,
                                          int& entryCounter, const ZWebEntry& entry)
{
    const int index = entryCounter++;
    const juce::String id((int) componentID);
    char opening[64];
    std::snprintf(opening, sizeof(opening), "G_objectList[%d] =\n{\nobjType:\"", index);
    if (!ZwriteText(scriptStream, opening) || !ZwriteText(scriptStream, entry.kind) ||
        !ZwriteText(scriptStream, "\", objName:\"Z_") || !ZwriteText(scriptStream, id) ||
        !ZwriteText(scriptStream, "\", \n") ||
        !ZSizableComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, pageNumber, entryCounter) ||
        !ZwriteText(scriptStream, entry.ownFields + "\n};\n"))
        return false;

    juce::String fragment;
    fragment << "   <!-- " << entry.caption << " -->\n";
    switch (entry.shape)
    {
    case ZWebShape::element:
        fragment << "   <div class=\"" << entry.outerClass << "\" id=\"Z_" << id << "_Obj\" ></div>\n";
        break;
    case ZWebShape::label:
        fragment << "   <div class=\"ZLabelObject\" id=\"Z_" << id << "_Obj\" >\n"
                 << "   <div class=\"ZLabelName\" id=\"Z_" << id << "_Name\"></div>\n"
                 << "   </div>\n";
        break;
    case ZWebShape::button:
        fragment << "   <div class=\"ZButtonObject\" id=\"Z_" << id << "_Obj\" >\n"
                 << "   <div class=\"ZButtonName\" id=\"Z_" << id << "_Name\"></div>\n"
                 << "   <div class=\"ZButtonAction\" id=\"Z_" << id << "_Action\"></div>\n"
                 << "   </div>\n";
        break;
    }
    return ZwriteText(pageStream, fragment);
}

juce::String ZDrawingComponent::zwebText(const juce::String& text)
{
    return "\"" + ZconvertTextForJavaScript(text) + "\"";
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
        {"ZDrawingPageLogoutButtonComponent", &ZcreateObjectOfClass<ZDrawingPageLogoutButtonComponent>},
        {"ZDrawingPanelLogoutButtonComponent", &ZcreateObjectOfClass<ZDrawingPanelLogoutButtonComponent>},
        {"ZDrawingWebBrowserComponent", &ZcreateObjectOfClass<ZDrawingWebBrowserComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
