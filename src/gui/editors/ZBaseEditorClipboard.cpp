// Copy and paste of components through the one clipboard of all editors: clones of the
// models, pasted with an offset as one undo step, with the wires between pasted copies.
#include "core/ZLogger.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZMessageBox.h"
#include "objects/ZSizableComponent.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <algorithm>

std::vector<std::unique_ptr<ZSizableComponent>> ZBaseEditor::C_globalCopyBuffer;
int ZBaseEditor::C_nextPasteOffset = 1;

void ZBaseEditor::ZclearCopyBuffer()
{
    C_globalCopyBuffer.clear();
    C_nextPasteOffset = 1;
}

namespace
{
// A clone of a model component made by the object factory, with its children when it is a
// container; none when the factory cannot make one.
std::unique_ptr<ZSizableComponent> zclone(ZSizableComponent* source, const ZBaseObject* container)
{
    auto copy = ZcreateObjectAs<ZSizableComponent>(source->objectID, container);
    if (copy == nullptr)
        return {};
    source->ZobjectClone(copy.get(), true);
    auto* sourceContainer = dynamic_cast<ZBaseContainer*>(source);
    auto* copyContainer = dynamic_cast<ZBaseContainer*>(copy.get());
    if (sourceContainer != nullptr && copyContainer != nullptr)
        sourceContainer->ZcontainerClone(copyContainer);
    return copy;
}
} // namespace

void ZBaseEditor::ZguiComponentCopyRequestHandler()
{
    ZcopySelectedDataModelComponents();
}

void ZBaseEditor::ZguiComponentPasteRequestHandler()
{
    ZpasteSelectedDataModelComponents();
}

void ZBaseEditor::ZcopySelectedDataModelComponents()
{
    ZclearCopyBuffer();
    for (auto* gui : selectedComponents)
    {
        auto* model = dynamic_cast<ZSizableComponent*>(gui->ZgetDataModel());
        if (model == nullptr || !model->ZallowCopy())
            continue;
        auto copy = zclone(model, nullptr);
        if (copy == nullptr)
            continue;
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(copy.get()))
            module->thirdPartyControlList.reset();
        C_globalCopyBuffer.push_back(std::move(copy));
    }
}

void ZBaseEditor::ZpasteSelectedDataModelComponents()
{
    if (C_globalCopyBuffer.empty() || modelContainer == nullptr)
        return;
    zdeSelectAll();
    autoSelectNewObjects = true;
    modelContainer->ZbeginUndoGroup();

    // The offset: a column of copies goes right, a row goes down, anything else diagonally.
    const int n = C_nextPasteOffset;
    bool referenceXSet = false, referenceYSet = false, sameX = true, sameY = true;
    int referenceX = 0, referenceY = 0, widest = 0, tallest = 0, right = -1, bottom = -1;
    for (auto& entry : C_globalCopyBuffer)
    {
        if (entry == nullptr)
            continue;
        const int x = entry->x, y = entry->y, w = entry->width, h = entry->height;
        if (!referenceXSet && x > 0)
            referenceX = x, referenceXSet = true;
        if (referenceXSet && x != referenceX)
            sameX = false;
        else
            widest = std::max(widest, w);
        if (!referenceYSet && y > 0)
            referenceY = y, referenceYSet = true;
        if (referenceYSet && y != referenceY)
            sameY = false;
        else
            tallest = std::max(tallest, h);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
    int dx = 20 * n, dy = 20 * n;
    if (sameX && !sameY)
        dx = (widest + 70) * n, dy = 0;
    else if (!sameX && sameY)
        dx = 0, dy = (tallest + 10) * n;
    const int W = modelContainer->width, H = modelContainer->height;
    bool grewWidth = false;
    if (right + dx > W)
    {
        dx = W - right;
        if (dx < 0)
        {
            dx = 0;
            if (W < right && modelContainer->growsOnPaste)
            {
                modelContainer->ZsetContainerSize(right, H);
                grewWidth = true;
            }
        }
    }
    if (bottom + dy > H)
    {
        dy = H - bottom;
        if (dy < 0)
        {
            dy = 0;
            if (H < bottom && modelContainer->growsOnPaste)
                modelContainer->ZsetContainerSize(grewWidth ? right : W, bottom);
        }
    }

    bool incomplete = false, wiresIncomplete = false;
    juce::Array<unsigned short> oldIDs, newIDs;
    juce::Array<std::pair<ZConnectivityComponent*, ZConnectivityComponent*>> pairs;
    for (auto& entry : C_globalCopyBuffer)
    {
        if (entry == nullptr || entry->nonEditable || !modelContainer->ZallowComponentPaste(entry->pasteMask))
        {
            incomplete = true;
            continue;
        }
        auto copy = zclone(entry.get(), modelContainer->ZgetContainerObject());
        if (copy == nullptr)
        {
            incomplete = true;
            continue;
        }
        auto* connectivity = dynamic_cast<ZConnectivityComponent*>(copy.get());
        if (connectivity != nullptr)
            connectivity->ZdisconnectComponent();
        copy->componentID = 0;
        copy->x = copy->x + dx;
        copy->y = copy->y + dy;
        if (!ZdropOrPasteComponentToContainer(std::move(copy)))
        {
            incomplete = true;
            continue;
        }
        auto* source = dynamic_cast<ZConnectivityComponent*>(entry.get());
        if (source != nullptr && connectivity != nullptr)
        {
            oldIDs.add(source->componentID);
            newIDs.add(connectivity->componentID);
            pairs.add({source, connectivity});
        }
    }
    const ZPastedIDMap idMap(oldIDs, newIDs);
    for (auto& pair : pairs)
    {
        auto relink = [&](const juce::OwnedArray<ZIO>& from, const juce::OwnedArray<ZIO>& to, const char* text)
        {
            for (int i = 0; i < from.size() && i < to.size(); ++i)
            {
                ZIO* sourcePoint = from.getUnchecked(i);
                ZIO* copyPoint = to.getUnchecked(i);
                if (sourcePoint == nullptr || copyPoint == nullptr ||
                    (sourcePoint->outputLinks.isEmpty() && sourcePoint->inOutSourceLinks.isEmpty()))
                    continue;
                if (!copyPoint->ZreConnectIOLinksFromPastedObjects(sourcePoint, idMap, dx, dy))
                {
                    ZLogger::Zlog(ZLOG_ERROR, juce::String(text) + juce::String(i));
                    wiresIncomplete = true;
                }
            }
        };
        relink(pair.first->outputPoints, pair.second->outputPoints,
               "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Output Point "
               "index:");
        relink(pair.first->inputPoints, pair.second->inputPoints,
               "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Input Point "
               "index:");
    }
    ++C_nextPasteOffset;
    zcompactDisplayOrders();
    modelContainer->ZendUndoGroup();
    autoSelectNewObjects = false;
    if (incomplete || wiresIncomplete)
    {
        juce::Component::SafePointer<juce::Component> self(this);
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(incomplete ? 159 : 160));
        if (self == nullptr)
            return;
    }
    zupdatePropertyEditor(editingState);
}
