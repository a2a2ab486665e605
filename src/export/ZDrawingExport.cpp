/*
 * Finds the printable containers of a project, names them and hands them to a caller's writer one
 * at a time. Captions become file names, and those names are matched to the drawings by position,
 * so both lists must stay in the same order from collection to writing. The check for existing
 * files belongs before the writing, which creates the same names.
 */
#include "export/ZDrawingExport.h"

#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZNamedContainer.h"
#include "texts/ZLabelText.h"

bool ZDrawingExport::ZisDrawing(const ZBaseContainer& container)
{
    return container.printedAsOwnPage || dynamic_cast<const ZSchematicContainer*>(&container) != nullptr;
}

void ZDrawingExport::ZfindPrintContainer(ZBaseContainer* container, juce::Array<ZBaseContainer*>& drawings)
{
    if (container == nullptr)
        return;
    for (auto* child : container->ZgetChildList())
    {
        // Ends the scan of this container only; the caller goes on with its next sibling.
        if (child == nullptr)
            return;
        if (auto* childContainer = dynamic_cast<ZBaseContainer*>(child))
        {
            if (ZisDrawing(*childContainer))
                drawings.add(childContainer);
            // Descends even when the child is no drawing itself, as one may lie deeper.
            ZfindPrintContainer(childContainer, drawings);
        }
    }
}

juce::Array<ZBaseContainer*> ZDrawingExport::ZcollectDrawings(ZProjectContainer* project)
{
    juce::Array<ZBaseContainer*> drawings;
    if (project == nullptr)
        return drawings;
    drawings.add(project);
    ZfindPrintContainer(project, drawings);
    return drawings;
}

juce::String ZDrawingExport::ZcaptionOf(const ZBaseContainer& drawing, const ZProjectContainer* project)
{
    const auto* named = dynamic_cast<const ZNamedContainer*>(&drawing);
    // Tested first so that the project gets the overview label whatever holds it.
    if (&drawing == project && named != nullptr)
        return named->name + ZLabelText::ZgetLabelText(621);
    if (named == nullptr)
        return {};
    if (const auto* self = dynamic_cast<const ZBaseObject*>(&drawing))
        if (const auto* owner = dynamic_cast<const ZNamedComponent*>(self->container))
            return owner->name + ZLabelText::ZgetLabelText(622);
    return named->name;
}

juce::String ZDrawingExport::ZfileNameOf(const juce::String& caption, bool dxf)
{
    juce::String name;
    for (auto p = caption.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        // A "/" left in would be taken as a folder level by getChildFile; "A/B" becomes "A:B.jpg".
        // The cast keeps both branches one character type, so that a character is appended and not
        // a number.
        name += (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) ? (juce::juce_wchar) ':' : c;
    }
    return name + (dxf ? ".dxf" : ".jpg");
}

juce::StringArray ZDrawingExport::ZwriteEach(const juce::Array<ZBaseContainer*>& drawings,
                                             const juce::StringArray& fileNames, const juce::File& directory,
                                             const std::function<bool(ZBaseContainer&, const juce::File&)>& write)
{
    juce::StringArray notWritten;
    // A null drawing is reported without calling the writer, and a failed one does not stop the
    // rest.
    for (int i = 0; i < drawings.size() && i < fileNames.size(); ++i)
        if (drawings[i] == nullptr || !write(*drawings[i], directory.getChildFile(fileNames[i])))
            notWritten.add(fileNames[i]);
    return notWritten;
}

juce::String ZDrawingExport::ZexistingFilesList(const juce::StringArray& fileNames, const juce::File& directory)
{
    juce::String list;
    for (const auto& name : fileNames)
        if (directory.getChildFile(name).exists())
            list << "\"" << name << "\"\n";
    return list;
}
