#include "model/drawing/ZDrawingComponent.h"

#include "objects/ZObjectFactory.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include <charconv>
#include <string>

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
                                          ZWebControlMap&, int&, int&)
{
    return true;
}

bool ZDrawingComponent::zgenerateWebEntry(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                          ZWebControlMap& bindings, int& pageNumber,
                                          int& entryCounter, const ZWebEntry& entry)
{
    // The head, the tail and the fragment are each made in one local text and written in one step.
    const int index = entryCounter++;
    const auto webID = zwebElementID();
    const char* id = webID.data();
    std::string text;
    text.reserve(256);
    text += "G_objectList[";
    char digits[16];
    text.append(digits, (size_t) (std::to_chars(digits, digits + sizeof(digits), index).ptr - digits));
    text += "] =\n{\nobjType:\"";
    text += entry.kind;
    text += "\", objName:\"";
    text += id;
    text += "\", \n";
    if (scriptStream == nullptr || !scriptStream->write(text.data(), text.size()) ||
        !ZSizableComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, pageNumber, entryCounter))
        return false;
    text.assign(entry.ownFields.toRawUTF8(), entry.ownFields.getNumBytesAsUTF8());
    text += "\n};\n";
    if (!scriptStream->write(text.data(), text.size()))
        return false;

    const auto putID = [&](const char* before, const char* after)
    {
        text += before;
        text += id;
        text += after;
    };
    text.assign("   <!-- ");
    text += entry.caption;
    text += " -->\n";
    switch (entry.shape)
    {
    case ZWebShape::element:
        text += "   <div class=\"";
        text += entry.outerClass;
        putID("\" id=\"", "_Obj\" ></div>\n");
        break;
    case ZWebShape::label:
        putID("   <div class=\"ZLabelObject\" id=\"", "_Obj\" >\n");
        putID("   <div class=\"ZLabelName\" id=\"", "_Name\"></div>\n");
        text += "   </div>\n";
        break;
    case ZWebShape::button:
        putID("   <div class=\"ZButtonObject\" id=\"", "_Obj\" >\n");
        putID("   <div class=\"ZButtonName\" id=\"", "_Name\"></div>\n");
        putID("   <div class=\"ZButtonAction\" id=\"", "_Action\"></div>\n");
        text += "   </div>\n";
        break;
    }
    return pageStream->write(text.data(), text.size());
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
