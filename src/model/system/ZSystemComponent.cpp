/*
 * Adds to the module-connectivity base what a system block needs: its own tags around the XML, an
 * image in the drawing and two texts in the bill of materials. The overriding methods leave the
 * shared work to the base, but at different points: initialisation and drawing call it first, XML
 * calls it between the tags, and the bill row is filled in before the call.
 */
#include "model/system/ZSystemComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZObjectFactory.h"

namespace
{
// The component level saves, copies and takes the edits of both.
const ZField<ZSystemComponent> c_fields[] = {
    Zshown<&ZComponent::overrideManufacturer>(Z_PROPERTY_MANUFACTURER, ZSheet::Editing),
    Zshown<&ZComponent::overrideModel>(Z_PROPERTY_MODEL, ZSheet::Editing),
};
} // namespace

const ZFieldList<ZSystemComponent> ZSystemComponent::C_fields("ZSystemComponent", c_fields);

ZSystemComponent::ZSystemComponent() = default;
ZSystemComponent::~ZSystemComponent() = default;

void ZSystemComponent::ZobjectInitialize()
{
    // The base goes first so that the tag tables set below are the ones that remain. The paste bit
    // is added to the mask, which keeps the bits already there.
    ZModuleConnectivityComponent::ZobjectInitialize();
    allowedInputTags = ZIO::C_SystemAllowedInputIO;
    allowedOutputTags = ZIO::C_SystemAllowedOutputIO;
    allowedInOutTags = ZIO::C_SystemAllowedInputOutputIO;
    allowedTagCount = 11;
    pasteMask |= C_projectCanvasPasteBit;
}

bool ZSystemComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The opening tag has no closing bracket yet because the base carries on with the attributes.
    // A failed write stops the chain, and the closing tag is then not written.
    return ZwriteText(stream, "\n<COMPONENT") &&
           ZModuleConnectivityComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</COMPONENT>");
}

juce::String ZSystemComponent::ZgetImageName() const
{
    // The cast gives null both for a missing definition and for one of another class, so both end
    // in an empty name.
    auto* systemDefinition = dynamic_cast<const ZSystemComponentDefinition*>(definition);
    return systemDefinition != nullptr ? systemDefinition->image : juce::String();
}

bool ZSystemComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                          unsigned int& handle, unsigned int colour)
{
    // The base has already drawn by the time a null origin is turned down. The test protects the
    // dereference below.
    if (!ZModuleConnectivityComponent::ZprintDXFAttribute(stream, origin, size, handle, colour) || origin == nullptr)
        return false;
    const ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage(ZgetImageName(), handle);
    // Y is subtracted because a drawing's y axis points up. With the origin at (100, 500) and the
    // block at (10, 20), the image lands at (113, 461).
    return ZDxfDocWriter::ZwriteImage(stream, handle, {origin->x + x + 3, origin->y - y - 19}, width - 4, height,
                                      *image);
}

void ZSystemComponent::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                    bool newItem, int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSystemComponent::ZfillBOMList: null bomData");
        return;
    }
    // The row gets the addresses of the texts, not copies, so this component must outlive the use
    // of the row.
    row->manufacturer = &overrideManufacturer;
    row->model = &overrideModel;
    ZModuleConnectivityComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
}

bool ZregisterSystemComponentObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZSystemComponent", &ZcreateObjectOfClass<ZSystemComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
