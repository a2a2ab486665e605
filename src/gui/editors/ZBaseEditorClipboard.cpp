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

// One paste: the copies' offset and extent, what could not be pasted, and each pasted block
// with its source, whose wires are copied once every copy is in.
struct ZPaste
{
    int dx = 0, dy = 0;
    int right = -1, bottom = -1;
    bool incomplete = false, wiresIncomplete = false;
    juce::Array<unsigned short> oldIDs, newIDs;
    juce::Array<std::pair<ZConnectivityComponent*, ZConnectivityComponent*>> pairs;
};

// The offset of the n-th paste: a column of copies goes right, a row goes down, anything else
// diagonally.
ZPaste zpasteOffset(int n)
{
    ZPaste paste;
    bool referenceXSet = false, referenceYSet = false, sameX = true, sameY = true;
    int referenceX = 0, referenceY = 0, widest = 0, tallest = 0;
    for (auto& entry : ZBaseEditor::C_globalCopyBuffer)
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
        paste.right = std::max(paste.right, x + w);
        paste.bottom = std::max(paste.bottom, y + h);
    }
    paste.dx = 20 * n, paste.dy = 20 * n;
    if (sameX && !sameY)
        paste.dx = (widest + 70) * n, paste.dy = 0;
    else if (!sameX && sameY)
        paste.dx = 0, paste.dy = (tallest + 10) * n;
    return paste;
}

// The offset cut back to keep the copies inside the container; a container that grows on
// paste grows to hold copies larger than itself.
void zfitPasteInContainer(ZBaseContainer& container, ZPaste& paste)
{
    const int W = container.width, H = container.height;
    bool grewWidth = false;
    if (paste.right + paste.dx > W)
    {
        paste.dx = W - paste.right;
        if (paste.dx < 0)
        {
            paste.dx = 0;
            if (W < paste.right && container.growsOnPaste)
            {
                container.ZsetContainerSize(paste.right, H);
                grewWidth = true;
            }
        }
    }
    if (paste.bottom + paste.dy > H)
    {
        paste.dy = H - paste.bottom;
        if (paste.dy < 0)
        {
            paste.dy = 0;
            if (H < paste.bottom && container.growsOnPaste)
                container.ZsetContainerSize(grewWidth ? paste.right : W, paste.bottom);
        }
    }
}

// A disconnected copy of the entry, moved by the offset, through the editor's one gate; a block
// is kept with its source for its wires.
void zpasteEntry(ZBaseEditor& editor, ZBaseContainer& container, ZSizableComponent* entry, ZPaste& paste)
{
    if (entry == nullptr || entry->nonEditable || !container.ZallowComponentPaste(entry->pasteMask))
    {
        paste.incomplete = true;
        return;
    }
    auto copy = zclone(entry, container.ZgetContainerObject());
    if (copy == nullptr)
    {
        paste.incomplete = true;
        return;
    }
    auto* connectivity = dynamic_cast<ZConnectivityComponent*>(copy.get());
    if (connectivity != nullptr)
        connectivity->ZdisconnectComponent();
    copy->componentID = 0;
    copy->x = copy->x + paste.dx;
    copy->y = copy->y + paste.dy;
    if (!editor.ZdropOrPasteComponentToContainer(std::move(copy)))
    {
        paste.incomplete = true;
        return;
    }
    auto* source = dynamic_cast<ZConnectivityComponent*>(entry);
    if (source != nullptr && connectivity != nullptr)
    {
        paste.oldIDs.add(source->componentID);
        paste.newIDs.add(connectivity->componentID);
        paste.pairs.add({source, connectivity});
    }
}

// The wires of each source point copied onto the copy's point, to the pasted copies.
void zrelinkPoints(const juce::OwnedArray<ZIO>& from, const juce::OwnedArray<ZIO>& to, const ZPastedIDMap& idMap,
                   ZPaste& paste, const char* text)
{
    for (int i = 0; i < from.size() && i < to.size(); ++i)
    {
        ZIO* sourcePoint = from.getUnchecked(i);
        ZIO* copyPoint = to.getUnchecked(i);
        if (sourcePoint == nullptr || copyPoint == nullptr ||
            (sourcePoint->outputLinks.isEmpty() && sourcePoint->inOutSourceLinks.isEmpty()))
            continue;
        if (!copyPoint->ZreConnectIOLinksFromPastedObjects(sourcePoint, idMap, paste.dx, paste.dy))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(text) + juce::String(i));
            paste.wiresIncomplete = true;
        }
    }
}

void zrelinkPastedWires(ZPaste& paste)
{
    const ZPastedIDMap idMap(paste.oldIDs, paste.newIDs);
    for (auto& pair : paste.pairs)
    {
        zrelinkPoints(pair.first->outputPoints, pair.second->outputPoints, idMap, paste,
                      "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Output "
                      "Point index:");
        zrelinkPoints(pair.first->inputPoints, pair.second->inputPoints, idMap, paste,
                      "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Input "
                      "Point index:");
    }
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

    ZPaste paste = zpasteOffset(C_nextPasteOffset);
    zfitPasteInContainer(*modelContainer, paste);
    for (auto& entry : C_globalCopyBuffer)
        zpasteEntry(*this, *modelContainer, entry.get(), paste);
    zrelinkPastedWires(paste);
    ++C_nextPasteOffset;
    zcompactDisplayOrders();
    modelContainer->ZendUndoGroup();
    autoSelectNewObjects = false;
    if (paste.incomplete || paste.wiresIncomplete)
    {
        juce::Component::SafePointer<juce::Component> self(this);
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(paste.incomplete ? 159 : 160));
        if (self == nullptr)
            return;
    }
    zupdatePropertyEditor(editingState);
}
