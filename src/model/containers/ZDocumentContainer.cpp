#include "model/containers/ZDocumentContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZPropertyDataList.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

#include <algorithm>

namespace
{
// Document header texts, each written when not empty; the sheet leaves off the component's ID,
// name, geometry, colours and font.
using D = ZDocumentContainer;
const ZField<D> c_fields[] = {
    Zfield<&D::documentTitle>("DOC_TITLE", ZWhen::Set).Zsheet(D::C_propertyTitle, ZSheet::Editing),
    Zfield<&D::documentNumber>("DOC_NUMBER", ZWhen::Set).Zsheet(D::C_propertyNumber, ZSheet::Editing),
    Zfield<&D::documentDate>("DOC_DATE", ZWhen::Set).Zsheet(D::C_propertyDate, ZSheet::Editing),
    Zhidden<D>(0), Zhidden<D>(1), Zhidden<D>(3), Zhidden<D>(4), Zhidden<D>(5),
    Zhidden<D>(6), Zhidden<D>(7), Zhidden<D>(8), Zhidden<D>(9), Zhidden<D>(22),
};

constexpr unsigned int C_lineColour = 0xFF000000u;
} // namespace

const ZFieldList<ZDocumentContainer> ZDocumentContainer::C_fields("ZDocumentContainer", c_fields, ZCopy::No);

ZDocumentContainer::ZDocumentContainer() = default;

ZDocumentContainer::~ZDocumentContainer() = default;

bool ZDocumentContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    const bool added = ZUndoableContainer::ZaddChild(std::move(owned));
    auto* sizable = added ? dynamic_cast<ZSizableComponent*>(child) : nullptr;
    if (added && trackedChildCount + 1 == children.size())
    {
        if (sizable != nullptr)
            sizableChildren.push_back(sizable);
        ++trackedChildCount;
    }
    else if (trackedChildCount != children.size())
        trackedChildCount = -1;
    if (!zisExtentTrue())
        extentKnown = false;
    else if (sizable != nullptr)
    {
        extentRight = juce::jmax(extentRight, sizable->x + sizable->width);
        extentBottom = juce::jmax(extentBottom, sizable->y + sizable->height);
    }
    if (resizeHold == 0)
    {
        if (extentKnown)
            zfitToExtent();
        else
            ZresizeDocumentContainerBasedOnChild();
    }
    return added;
}

std::unique_ptr<ZBaseObject> ZDocumentContainer::ZremoveChild(ZBaseObject* child)
{
    auto removed = ZUndoableContainer::ZremoveChild(child);
    if (removed != nullptr)
        extentKnown = false; // the extent may shrink
    if (removed != nullptr && trackedChildCount - 1 == children.size())
    {
        const auto found = std::find(sizableChildren.begin(), sizableChildren.end(), child);
        if (found != sizableChildren.end())
            sizableChildren.erase(found);
        --trackedChildCount;
    }
    else if (trackedChildCount != children.size())
        trackedChildCount = -1;
    if (resizeHold == 0)
        ZresizeDocumentContainerBasedOnChild();
    return removed;
}

void ZDocumentContainer::zendBatchRemoval()
{
    ZUndoableContainer::zendBatchRemoval();
    extentKnown = false;
    trackedChildCount = -1;
    if (resizeHold == 0)
        ZresizeDocumentContainerBasedOnChild();
}

void ZDocumentContainer::ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove)
{
    ++resizeHold;
    ZUndoableContainer::ZremoveChildren(toRemove);
    --resizeHold;
    ZresizeDocumentContainerBasedOnChild();
}

void ZDocumentContainer::ZclearContainer()
{
    ++resizeHold;
    ZUndoableContainer::ZclearContainer();
    --resizeHold;
    ZresizeDocumentContainerBasedOnChild();
}

void ZDocumentContainer::ZperformUndoAction()
{
    const bool addsOrRemoves = zundoAddsOrRemovesChildren();
    const juce::uint64 geometryChanges = ZSizableComponent::C_childGeometryChanges;
    ++resizeHold;
    ZUndoableContainer::ZperformUndoAction();
    --resizeHold;
    if (addsOrRemoves || geometryChanges != ZSizableComponent::C_childGeometryChanges)
        ZresizeDocumentContainerBasedOnChild();
}

bool ZDocumentContainer::zundoAddsOrRemovesChildren() const
{
    for (auto group = undoGroups.rbegin(); group != undoGroups.rend(); ++group)
    {
        if ((*group)->entries.empty())
            continue;
        for (const auto& entry : (*group)->entries)
        {
            // A change of many children at once.
            if (entry.compound != nullptr)
                return true;
            if (entry.self || entry.isLink || entry.rowsOnly)
                continue;
            // An added child, named by its ID, or a removed one.
            if (entry.action == ZORVAN_UNDO_ADD || (entry.action == ZORVAN_UNDO_DELETE &&
                                                    dynamic_cast<const ZSizableComponent*>(entry.object()) != nullptr))
                return true;
        }
        return false;
    }
    return false;
}

void ZDocumentContainer::ZresizeDocumentContainerBasedOnChild()
{
    // Children that reached the list some other way are picked up here.
    if (trackedChildCount != children.size())
    {
        sizableChildren.clear();
        for (auto* child : children)
            if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
                sizableChildren.push_back(sizable);
        trackedChildCount = children.size();
    }
    extentRight = 0;
    extentBottom = 0;
    for (const auto* sizable : sizableChildren)
    {
        extentRight = juce::jmax(extentRight, sizable->x + sizable->width);
        extentBottom = juce::jmax(extentBottom, sizable->y + sizable->height);
    }
    extentKnown = true;
    extentChanges = ZSizableComponent::C_childGeometryChanges;
    zfitToExtent();
}

bool ZDocumentContainer::zisExtentTrue() const
{
    return extentKnown && extentChanges == ZSizableComponent::C_childGeometryChanges;
}

void ZDocumentContainer::zfitToExtent()
{
    ZsetContainerSize(juce::jmax(minimumWidth, extentRight + 300), juce::jmax(minimumHeight, extentBottom + 200));
}

bool ZDocumentContainer::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                   unsigned int& handle)
{
    if (!ZprintDXFAttribute(stream, origin, extent, handle, C_lineColour))
        return false;
    if (printedAsOwnPage)
        return ZprintContainerDXF(stream, origin, extent, handle);
    return true;
}

bool ZDocumentContainer::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                            juce::Point<int>* extent, unsigned int& handle, unsigned int colour)
{
    if (origin == nullptr)
        return false;
    ZNamedComponent::ZprintDXFAttribute(stream, origin, extent, handle, colour);

    const int w = ZBaseContainer::width;
    const int h = ZBaseContainer::height;
    const int y0 = origin->y;
    origin->y += h;
    ZDxfDocWriter::ZwriteRectangle(stream, handle, {origin->x, origin->y}, w, h, 0, C_lineColour);

    const int x0 = origin->x + w;
    ZDxfDocWriter::ZwriteRectangle(stream, handle, {x0 - 300, y0 + 200}, 300, 200, 0, C_lineColour);
    for (int rowY : {80, 60, 40, 20})
        ZDxfDocWriter::ZwriteLine(stream, handle, {x0 - 300, y0 + rowY}, {x0, y0 + rowY}, C_lineColour);

    struct Caption
    {
        int label; // "Title :", "Number :", "Author :", "Date :"
        int rowY;
    };
    const Caption captions[] = {{396, 80}, {397, 60}, {401, 40}, {398, 20}};
    for (const auto& caption : captions)
        ZDxfDocWriter::ZwriteString(stream, handle, ZLabelText::ZgetLabelText(caption.label),
                                    {x0 - 295, y0 + caption.rowY}, 50, 20, 7.0f, ZORVAN_DXF_ALIGN_MIDDLE_LEFT,
                                    C_lineColour);

    ZProjectContainer* project = nullptr;
    for (ZBaseObject* level = this; level != nullptr && project == nullptr; level = level->container)
        project = dynamic_cast<ZProjectContainer*>(level);
    if (project == nullptr)
        return true;

    const juce::String company = project->companyName.isNotEmpty() ? project->companyName : project->name;
    ZDxfDocWriter::ZwriteString(stream, handle, company, {x0 - 295, y0 + 200}, 290, 30, 10.0f,
                                ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, C_lineColour);
    ZDxfDocWriter::ZwriteString(stream, handle, project->companyAddress, {x0 - 295, y0 + 170}, 290, 90, 8.0f,
                                ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, C_lineColour);
    const std::pair<const juce::String*, int> values[] = {{&documentTitle, 80},
                                                          {&documentNumber, 60},
                                                          {&project->author, 40},
                                                          {&documentDate, 20}};
    for (const auto& value : values)
        ZDxfDocWriter::ZwriteString(stream, handle, *value.first, {x0 - 240, y0 + value.second}, 235, 20, 8.0f,
                                    ZORVAN_DXF_ALIGN_MIDDLE_LEFT, C_lineColour);
    return true;
}

