// Web panel entry of the page button and of both logout buttons.
#include "model/drawing/ZDrawingPageButtonComponent.h"

#include "core/ZUtility.h"
#include "model/containers/ZControlPanelWebContainer.h"

namespace
{
// The target page's file as a relative address. A button without a target page (a logout
// button) gives just the extension.
juce::String zpageLink(const juce::String& pageName)
{
    if (pageName.isEmpty())
        return ".html";
    return juce::URL::addEscapeChars(ZControlPanelWebContainer::ZgetWebPageFileName(pageName), false, false);
}
} // namespace

bool ZDrawingPageButtonComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                    ZWebControlMap& bindings,
                                                    int& pageNumber, int& entryCounter)
{
    const char* kind = buttonType == C_labelButton   ? "PageButton"
                       : buttonType == C_imageButton ? "PageImageButton"
                                                     : "";
    juce::String own;
    if (buttonType == C_imageButton)
        own << "image:" << zwebText(imageName) << ", ";
    own << "objLabel:" << zwebText(ZUtility::ZconvertLabelStringToWebLabelString(label))
        << ", page:" << zwebText(zpageLink(pageName)) << "\n";
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {kind, own, "Page Button", ZWebShape::button, nullptr});
}
