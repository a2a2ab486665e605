#pragma once
// A control panel page: controls and drawing items on a canvas of fixed size, with a background
// colour or picture and, for touch screens, a password with logout and timeout rules. Every kind
// of page (wall controller, touch-LED, mini, CAN, PC, touch, web, Lua driver, Tolmar control
// screen, expandable module page) is this class with one row of ZPanelKind: its element name,
// container type code, page sizes, paste bit, template loading, property sheet and compile.
#include "objects/ZUndoableContainer.h"

#include <functional>
#include <map>

class ZDeviceGenericParameterID;
class ZDSPZorvanParameterID;
class ZPanelImageConfig;
enum ZorvanDSPType : int32_t;

// The compile maps of a project compile, keyed by a device's project ID.
using ZPanelDeviceIDMap = std::map<juce::uint16, juce::int64>;
using ZPanelGenericParameterMap = std::map<juce::uint16, ZDeviceGenericParameterID*>;
using ZPanelDSPTypeMap = std::map<juce::uint16, ZorvanDSPType>;

// The compile maps a save binds a page's controls with (they outlive the save's write).
struct ZPanelBindingMaps
{
    ZPanelDeviceIDMap* devices;
    ZPanelDeviceIDMap* dspDevices;
    ZPanelGenericParameterMap* parameters;
    ZPanelDSPTypeMap* dspTypes;
};

// What a panel's compile adds to the binding of its controls.
enum class ZPanelCompile
{
    Panel,     // binding only
    MiniPanel, // also the mini control table (ZcompileMiniPanel)
    CANPanel   // also ZcompileCANPanel (nothing more yet)
};

// The kinds of panel page, rows of ZControlPanelContainer::C_kinds.
enum ZPanelKindIndex : int
{
    Z_PANEL_BASE,
    Z_PANEL_WALL,
    Z_PANEL_TOUCH_LED,
    Z_PANEL_MINI,
    Z_PANEL_CAN,
    Z_PANEL_PC,
    Z_PANEL_TOUCH,
    Z_PANEL_WEB,
    Z_PANEL_LUA,
    Z_PANEL_TOLMAR,
    Z_PANEL_EXPANDABLE,
    Z_PANEL_KIND_COUNT
};

// One kind of panel page.
struct ZPanelKind
{
    const char* className;  // the class, for log lines
    const char* elementTag; // the page's element; null for the base, which writes none
    int containerType;      // the container type code
    int sizeCount;          // page sizes offered
    const juce::String* sizeNames;
    const int* sizeWidths;
    const int* sizeHeights;
    int initialWidth;
    int initialHeight;
    unsigned int pasteBit;      // the clipboard kind bit the page accepts; 0: no paste
    bool loadsTemplate;         // ZloadContainerXMLFromResource reads a built-in template
    bool followsCommonPageSize; // resized when one size is set for all pages
    bool backgroundOnSheet;     // colour (154) and picture name (155) on the property sheet
    int hiddenProperties[4];    // removed from the base sheet; -1 ends the list
    ZPanelCompile compile;
};

class ZControlPanelContainer : public ZFieldLevel<ZControlPanelContainer, ZUndoableContainer>
{
public:
    explicit ZControlPanelContainer(ZPanelKindIndex kindIndex = Z_PANEL_BASE);
    ~ZControlPanelContainer() override;

    // The page's attributes in the element's order; a clone takes all but the password.
    static const ZFieldList<ZControlPanelContainer> C_fields;

    void ZobjectInitialize() override;
    // Reads without recording undo: the attributes, then the children.
    bool ZloadXML(juce::XmlElement* element) override;
    // The fields, BG_IMAGE_DATA (a block whose count is refused leaves the data as it was), and
    // no logout flags without a password.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // PASSWORD and, only with one, AUTO_LOGOUT and TIMEOUT_LOGOUT; TIMEOUT_HOME, TIMEOUT_TIME,
    // BG_COLOR (also empty), BG_IMAGE; BG_IMAGE_DATA unless the name is a built-in picture or there is no
    // data; SYS.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The kind's element around the attributes and children; without an element name only
    // the attributes and children.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // A save's walk over the pages: the children's block, then (one page later) the first lines
    // of the first controls, which the walk over the page asks for too late.
    void ZprefetchForSave() const override;
    void ZprefetchLinkedForSave() const override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The background entries are kept as their values of before (the picture's name with its bytes
    // and their stale mark); once put back the listeners are told.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    bool ZallowComponentPaste(unsigned int pasteMask) override;
    // The kind's built-in template: the first element of the kind's name under the root is read.
    bool ZloadContainerXMLFromResource(const char* resourceName) override;
    // One control-panel editor for this page; for a child, an editor of the whole page.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // The run-time display of the page, or null when the GUI has none.
    virtual ZBaseObject* ZcreateControlDisplay(ZBaseObject* parent);

    // While maps are given, the controls are bound to them (as ZcompilePanel binds) as the page's
    // walk writes each one, so a save touches each control once; ZfinishBindingOnSave binds what no
    // walk wrote and forgets the maps.
    void ZbindOnSave(const ZPanelBindingMaps* maps) { bindingOnSave = maps; }
    void ZfinishBindingOnSave();
    // Binds each control just before it is written while ZbindOnSave holds maps.
    bool ZupdateContainerXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                             bool deviceTarget) override;

    // Binds every control to the physical devices of the compile maps. True.
    virtual bool ZcompilePanel(ZPanelDeviceIDMap& deviceMap, ZPanelDeviceIDMap& dspDeviceMap,
                               ZPanelGenericParameterMap& genericMap, ZPanelDSPTypeMap& dspTypeMap, int& status,
                               juce::String& message);
    // Hands the background and the pictures of image items, page buttons and buttons to the
    // image list, which keeps its own copies, and renames them after their entries. A name
    // without bytes raises the status to a warning and adds a line.
    void ZgenerateImageList(ZPanelImageConfig* images, int& status, juce::String& message);
    // Points the maker-DSP targets of Tolmar and Raruzoviru type of the page's controls at the
    // device (project ID) and its processor (physical ID).
    virtual void ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 projectID, juce::int64 physicalID);
    // Points the maker-DSP targets of Tolmar and Raruzoviru type that name the device (project
    // ID) at its processor (physical ID); targets naming other devices stay.
    void ZupdateTolmarTargetPhysicalDeviceID(juce::uint16 projectID, juce::int64 physicalID);
    // The same on every control-panel page at any depth below root, except below skip.
    static void ZupdateTolmarTargetPhysicalDeviceIDBelow(ZBaseContainer& root, const ZBaseObject* skip,
                                                         juce::uint16 projectID, juce::int64 physicalID);

    // Picture bytes from the picture name: the name as a file, then in the data folder, then a
    // built-in picture of that name. False with the reason in message.
    bool ZloadBackgroundImageDataFromImageName(juce::String& message);
    // Picture bytes from a file of at most 2 MiB that decodes as a picture. False with the
    // reason in message; the bytes are unchanged then.
    bool ZloadBackgroundImageDataFromFile(const juce::String& path, juce::String& message);
    // Whether the page's owner takes Tolmar control elements.
    bool ZisSupportTolmarControlElement();
    // Whether the page is resized when one size is set for all pages.
    bool ZfollowsCommonPageSize() const { return kind.followsCommonPageSize; }

    const ZPanelKind& ZgetKind() const { return kind; }

    juce::String bgColor;
    juce::MemoryBlock imgData;
    juce::String imgName;
    bool imgLocation = true;
    bool imgDataStale = false;
    juce::String password;
    bool autoLogout = false;
    bool timeoutLogout = false;
    bool timeoutHome = false;
    juce::int32 timeoutTime = C_defaultTimeout;

    static constexpr juce::int32 C_defaultTimeout = 120;
    static constexpr juce::int64 C_maxImageBytes = 0x200000; // 2 MiB
    static constexpr ZorvanObjectID C_editorObjectID = 220008;
    static constexpr ZorvanObjectID C_displayObjectID = 215000;

    enum : int32_t
    {
        C_propPassword = 70,
        C_propAutoLogout = 152,
        C_propTimeoutLogout = 153,
        C_propBackgroundColour = 154,
        C_propBackgroundImage = 155,
        C_propTimeoutHome = 201,
        C_propTimeoutTime = 209
    };

    static const juce::String C_allowedXMLNode[1];
    static const ZPanelKind C_kinds[Z_PANEL_KIND_COUNT];

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The page's element under the given tag: attributes, then the children.
    bool zupdateElementXML(const juce::String& tag, juce::OutputStream* stream, bool withChildren, bool panelTarget,
                           bool deviceTarget);
    // The background of the sheet (154, 155): the listeners are told and the page is modified.
    bool zupdateBackground(ZorvanPropertyID id, const juce::var& value);
    void ztellBackgroundChanged();
    // The project's third-party control objects live in their own list, not on pages.
    bool zacceptsLoadedChild(ZBaseObject& child) override;

private:
    // Calls visit with each maker-DSP target of Tolmar or Raruzoviru type of the page's controls.
    void zforEachTolmarTarget(const std::function<void(ZDSPZorvanParameterID&)>& visit);

    const ZPanelKind& kind;
    const ZPanelBindingMaps* bindingOnSave = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelContainer)
};
