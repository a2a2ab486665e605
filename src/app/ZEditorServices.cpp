/*
 * Puts one object between the editors and the two panels: it registers itself as selection
 * listener and as device dialog provider when built, and withdraws when destroyed. A selection
 * change goes to the property panel first, then the library receives the selection tree of the
 * editor's model container, if there is one. Either panel may be null and is then skipped. Dialog
 * requests are passed on to the family and device block dialogs.
 */
#include "app/ZEditorServices.h"

#include "app/ZFamilySetupDialogs.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/library/ZComponentSelectionDisplay.h"

ZEditorServices::ZEditorServices(ZObjectPropertyDisplay* properties, ZComponentSelectionDisplay* library)
    : propertyDisplay(properties), libraryDisplay(library)
{
    ZBaseEditor::ZsetSelectionListener(this);
    ZProjectEditor::ZsetDeviceDialogProvider(this);
}

ZEditorServices::~ZEditorServices()
{
    // A listener installed by someone else in the meantime stays in place.
    if (ZBaseEditor::ZgetSelectionListener() == this)
        ZBaseEditor::ZsetSelectionListener(nullptr);
    ZProjectEditor::ZsetDeviceDialogProvider(nullptr);
    ZFamilySetupDialogs::ZdeleteTolmarCardConfig();
}

void ZEditorServices::ZeditorSelectionChanged(ZBaseEditor& editor, bool editing)
{
    if (propertyDisplay != nullptr)
        propertyDisplay->ZrefreshFromDisplay(editor, editing);
    if (libraryDisplay != nullptr)
        if (auto* container = editor.ZgetModelContainer())
            libraryDisplay->ZsetSelectionTree(container->selectionTree);
}

void ZEditorServices::ZeditorDestroyed(ZBaseEditor& editor)
{
    if (propertyDisplay == nullptr)
        return;
    // The editor itself, or blocks, wires or pins on it, leave the inspector with it.
    ZSelectableDisplay& display = editor;
    bool shown = propertyDisplay->editor == static_cast<ZBaseObject*>(&display);
    // A target counts when it is also a juce component lying at any depth inside the dying editor;
    // one hit clears the whole selection.
    for (auto* list : {&propertyDisplay->selectedComponents, &propertyDisplay->selectedLinks,
                       &propertyDisplay->selectedPoints})
        for (auto* target : *list)
            if (auto* component = dynamic_cast<juce::Component*>(target))
                shown = shown || editor.isParentOf(component);
    if (shown)
        propertyDisplay->ZclearSelection();
}

juce::Component* ZEditorServices::ZgetCardConfigDialog(ZBaseDevice& device)
{
    return ZFamilySetupDialogs::ZtolmarCardConfig(device);
}

juce::Component* ZEditorServices::ZgetDesignTemplateDialog(ZBaseDevice& device)
{
    return deviceBlockDialogs.ZgetDesignTemplateDialog(device);
}
