/*
 * Gives a sizable component a name and, for a container's children, keeps it unique. A name
 * entered on the property sheet passes through ztakeName to ZreplaceName, which swaps the old name
 * for the new one in the container's ZUniqueName set, while ZsetName writes the field alone. The
 * DXF drawing, the BOM row and the web script then take their text from that field.
 */
#include "objects/ZNamedComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUniqueName.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int C_emptyNameMessage = 90; // "Component name cannot be empty. Please Retry."
constexpr int C_nameUsedMessage = 155; // "Name already used. Please select a different name."

// A new name, not empty and unused in the container; the name it had is refused with no message.
bool ztakeName(ZNamedComponent& o, const juce::var& value, juce::String& refusal)
{
    const juce::String newName = value.toString();
    // Returns false with refusal still empty, which is how an unchanged name is told apart from
    // one refused with a message.
    if (newName == o.name)
        return false;
    if (newName.isEmpty())
        refusal = ZLiteral::ZgetLiteral(C_emptyNameMessage);
    else if (!o.ZreplaceName(newName))
        refusal = ZLiteral::ZgetLiteral(C_nameUsedMessage);
    // Success is read off the message, so refusal has to come in empty.
    return refusal.isEmpty();
}

const ZField<ZNamedComponent> c_fields[] = {
    Zfield<&ZNamedComponent::name>("NAME", ZWhen::Set).Zsheet(Z_PROPERTY_NAME, ZSheet::Arranging).ZtakenBy(ztakeName),
};
} // namespace

const ZFieldList<ZNamedComponent> ZNamedComponent::C_fields("ZNamedComponent", c_fields);

ZNamedComponent::ZNamedComponent() = default;

ZNamedComponent::~ZNamedComponent() = default;

void ZNamedComponent::ZobjectInitialize()
{
    // Written straight to the field; the container's name set is not told of it.
    name = "Name";
    ZSizableComponent::ZobjectInitialize();
}

bool ZNamedComponent::ZreplaceName(const juce::String& newName)
{
    ZASSERT_MODEL_THREAD();
    // Has to come before the check for used names, which would otherwise find the object's own
    // name in the set and refuse it.
    if (newName == name)
        return true;
    auto* containerSide = dynamic_cast<ZBaseContainer*>(container);
    if (containerSide == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Error container is null");
        return false;
    }
    ZUniqueName* names = containerSide->uniqueNames.get();
    // An object kept beside the children (a document's own list) has no name in the set.
    if (names == nullptr || !ZisContainerChild())
    {
        // No uniqueness check is made on this path, so two such objects may carry the same name.
        name = newName;
        return true;
    }
    // With children A and B, renaming A to B is refused here and A keeps its name. Renaming A to C
    // adds C and releases A, leaving B and C in the set and A free for another child.
    if (names->ZisNameUsed(newName))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Cannot use name :" + newName + " in container");
        return false;
    }
    names->ZaddName(newName);
    if (!names->ZisNameUsed(name))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Cannot release name :" + name + " in container");
        return false;
    }
    names->ZreleaseName(name);
    name = newName;
    return true;
}

void ZNamedComponent::ZsetName(const juce::String& newName)
{
    ZASSERT_MODEL_THREAD();
    // Neither checks nor updates the container's name set, so a caller that uses it on a container
    // child must keep the set in step.
    name = newName;
}

bool ZNamedComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                         unsigned int& handle, unsigned int colour)
{
    if (!ZSizableComponent::ZprintDXFAttribute(stream, origin, size, handle, colour))
        return false;
    // The vertical offset is subtracted because y grows upwards in DXF. With the origin at (100,
    // 500) and a component at (20, 40) that is 80 wide, the bar is placed at (123, 458) and is 74
    // wide, 3 units in on either side.
    const juce::Point<int> bar(origin->x + x + 3, origin->y - y - 2);
    ZDxfDocWriter::ZwriteFillRectangle(stream, handle, bar, width - 6, 15, 4, ZgetDXFColour(fillColour));
    ZDxfDocWriter::ZwriteString(stream, handle, name, bar, width - 6, 15, (float) (fontSize / 2),
                                ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, ZgetDXFColour(textColour));
    return true;
}

void ZNamedComponent::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                   bool newItem, int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZNamedComponent::ZfillBOMList: null bomData");
        return;
    }
    // The row gets a pointer to the field, not a copy, so this component must outlive the row's
    // use, and a later rename shows through.
    row->name = &name;
    ZComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
}

bool ZNamedComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                        ZWebControlMap& bindings, int& first, int& second)
{
    if (!ZSizableComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;
    const juce::String label = ZUtility::ZconvertLabelStringToWebLabelString(name);
    // Escaping for JavaScript comes last, on the converted label, because the result stands
    // between the quotes of a script string.
    ZwriteText(scriptStream, "objLabel:\"" + ZconvertTextForJavaScript(label) + "\",\n");
    return true;
}
