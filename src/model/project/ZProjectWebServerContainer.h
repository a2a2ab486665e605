#pragma once
// The web control pages of a device that serves them: a container of web control panels
// (object 130015, element WEB_PANEL) written inside its device's element.
#include "objects/ZNamedContainer.h"

class ZProjectWebServerContainer : public ZNamedContainer
{
public:
    ZProjectWebServerContainer();
    ~ZProjectWebServerContainer() override;

    // Creates the first web panel through the object factory, gives it this server's
    // selection tree, names it "Page 1" and adds it. False (and an ERROR line) when the panel
    // cannot be created.
    bool ZcreateDefaultChild() override;
    // One control panel editor (220013) per web panel, in child order; panel type multi-page.
    // False when an editor cannot be created (no editor class registered).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    // The control panel editor of one of this server's panels; null (ERROR line) for any other.
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // Only web control panels (object 130015) are taken (false and an ERROR line otherwise).
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // The selection tree of this server's panels: 8 for Raruzoviru pages, else 4.
    ZorvanSelectionPanelTreeItems ZgetPanelSelectionTree() const { return serverType == 1 ? 8 : 4; }

    juce::int32 serverType = 0; // 0 site master, 1 Raruzoviru
    juce::String elementTag;

    static const juce::String C_allowedXMLNode[1];
    static constexpr ZorvanObjectID C_webPanelObjectID = 130015;
    static constexpr ZorvanObjectID C_panelEditorObjectID = 220013;

protected:
    ZProjectWebServerContainer(juce::int32 type, const juce::String& tag, const juce::String* allowedTags);

private:
    JUCE_DECLARE_NON_COPYABLE(ZProjectWebServerContainer)
};
