#pragma once
// The owner of child objects: insertion order, 16-bit component IDs unique within the
// container, unique child names where the container keeps a name set, compact display
// orders, listeners, reading and writing the children, cloning, re-connecting the links
// between children and printing them into a DXF drawing.
#include <juce_core/juce_core.h>

#include "objects/ZBaseObject.h"

#include <unordered_map>

class ZUniqueName;
class ZUnique32BitID;
class ZContainerEditingAttributes;

// Which tree of the component library the selection panel shows for a container.
using ZorvanSelectionPanelTreeItems = int32_t;

// Told of the changes of a container; the GUI display that mirrors it implements this.
class ZContainerListener
{
public:
    virtual ~ZContainerListener() = default;
    virtual void ZchildAddedHandler(ZBaseObject* child) {}
    virtual void ZchildRemovedHandler(ZBaseObject* child) {}
    virtual void ZcontainerSizeChangedHandler(int width, int height) {}
    virtual void ZcontainerBackgroundChangedHandler(juce::String& colour, juce::String& image) {}
    virtual void ZcontainerUndoOperationStart() {}
    virtual void ZcontainerUndoOperationEnd() {}
};

// Hands out and takes back the component IDs 1 to 65534 of one container; freed IDs are
// reused before new ones.
class ZUnique16BitID
{
public:
    ZUnique16BitID();
    ~ZUnique16BitID();

    // Registers an ID a child already carries; false when another child holds it.
    bool ZregisterID(unsigned short id, ZBaseObject* owner);
    // A new ID for the owner, or 0 when every ID is in use.
    unsigned short ZnextID(ZBaseObject* owner);
    void ZreleaseID(unsigned short id);
    // The child holding the ID, or none.
    ZBaseObject* ZgetOwner(unsigned short id) const;
    void Zclear();

    static constexpr unsigned short C_maxID = 65534;

    juce::HashMap<short, ZBaseObject*> usedIDs;
    juce::HashMap<short, unsigned short> freeIDs;
    unsigned short largestID = 1;

private:
    JUCE_DECLARE_NON_COPYABLE(ZUnique16BitID)
};

// How the editor panel lays out the editors a container creates.
enum ZorvanEditingPanelType : int32_t
{
    ZORVAN_EDITING_PANEL_EDITOR = 0,
    ZORVAN_EDITING_PANEL_MULTI_PAGE = 1,
    ZORVAN_EDITING_PANEL_SITE_MANAGER = 2,
    ZORVAN_EDITING_PANEL_SCHEDULE = 3,
    ZORVAN_EDITING_PANEL_CONTROL_LOGIC = 4,
    ZORVAN_EDITING_PANEL_CHAMBRO_MULTI_PAGE = 5
};

class ZBaseContainer
{
public:
    ZBaseContainer();
    virtual ~ZBaseContainer();

    // Clones the children into the target (which keeps their component IDs).
    virtual void ZcontainerClone(ZBaseContainer* target);
    // Creates the children from the accepted child elements, reads EDIT_ATTR, re-connects the links.
    virtual bool ZloadContainerXML(juce::XmlElement* element);
    // Writes every child, then the editing attributes.
    virtual bool ZupdateContainerXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                     bool deviceTarget);
    virtual bool ZloadContainerXMLFromResource(const char* resourceName);
    virtual bool ZloadContainerXMLFromDataBuffer(unsigned char* data, unsigned int size);
    // Editors are GUI objects: a container that has editors creates them through the object
    // factory (context: the container) with parent as their container link, appends them to
    // editors, sets the panel type and returns true. The base has none (ERROR line, false).
    virtual bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                     juce::Array<ZBaseObject*>& editors);
    // A device's control displays, one per page, with the page names; the base has none.
    virtual bool ZcreateObjectControlPanel(ZBaseObject* parent, juce::Array<ZBaseObject*>& displays,
                                           juce::StringArray& pageNames);
    // The editor of one child, or null (the base has none).
    virtual ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child);
    virtual bool ZallowComponentPaste(unsigned int pasteMask);
    virtual ZBaseObject* ZgetChildComponent(unsigned short componentID);
    virtual juce::String ZgetChildComponentName(unsigned short componentID);
    virtual void ZsetContainerSize(int newWidth, int newHeight);
    // Takes ownership of the child and gives it a component ID and a display order.
    // Refused (false, the caller keeps the child) for a null child and when no component
    // ID is left.
    virtual bool ZaddChild(ZBaseObject* child);
    // Takes the child out; destroys it unless the undo buffer holds it (retained).
    virtual void ZremoveChild(ZBaseObject* child);
    virtual void ZremoveChild(unsigned short componentID);
    // Removes the children one by one and renumbers the display orders once at the end.
    virtual void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove);
    virtual void ZclearContainer();
    virtual bool ZcreateDefaultChild();

    bool ZreConnectChildComponentLinks();
    void ZreArrangeChildDisplayOrder();
    bool ZprintContainerDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                            unsigned int& handle);
    // base when unused, else the first generated variant not in use; nothing is registered.
    juce::String ZobtainAvailableName(juce::String base);

    // Listener registration; each listener appears at most once in each array.
    void ZaddContainerListener(ZContainerListener* listener);
    void ZremoveContainerListener(ZContainerListener* listener);

    // Whether the object is one of the children.
    bool ZhasChild(const ZBaseObject* object) const;

    // The object side of this container (the cross cast), or none.
    ZBaseObject* ZgetContainerObject();

    // Gives a container created by the object factory its name set and 32-bit ID register.
    static bool ZinstallRegisters(ZBaseObject* object, uint32_t registers);

    juce::Array<ZBaseObject*> children;                 // owned
    const juce::String* allowedXMLNode = nullptr;
    ZorvanSelectionPanelTreeItems selectionTree = 0;
    int allowedXMLNodeCount = 0;
    int largestDisplayOrder = -1;
    int width = 3000;
    int height = 2000;
    int sizeOptionCount = 0;
    const juce::String* sizeOptionNames = nullptr;
    const int* sizeOptionWidths = nullptr;
    const int* sizeOptionHeights = nullptr;
    bool customSizeAllowed = false;
    juce::Array<ZContainerListener*> containerListeners;  // not owned
    bool resizable = true;
    bool growsOnPaste = false;
    bool printedAsOwnPage = false;
    juce::HashMap<short, ZBaseObject*> childMap;
    ZUnique16BitID componentIDs;
    ZUniqueName* uniqueNames = nullptr;                   // owned
    ZUnique32BitID* unique32BitIDs = nullptr;             // owned
    juce::Array<ZContainerListener*> removalListeners;    // not owned
    ZContainerEditingAttributes* editingAttributes = nullptr;  // owned
    // Kinds of object (ZorvanObjectKind mask) a child element read from a file may create.
    uint32_t acceptedChildKinds = Z_OBJECT_KIND_DESIGN;


protected:
    // An editor for target created through the object factory (context: target) with parent
    // as its container link; null, with the factory's ERROR line, when no editor class is
    // registered for the ID (the GUI layer registers them).
    static ZBaseObject* zcreateEditor(ZorvanObjectID editorID, ZBaseObject* parent, ZBaseContainer* target);
    // Deletes every child (through its virtual destructor) and empties the child list and map.
    void zdeleteChildren();
    void zupdateChildParentContainer();
    void znotifyChildAdded(ZBaseObject* child);
    void znotifyChildRemoved(ZBaseObject* child);
    // While held, removals leave the display orders to one renumbering at release, and a
    // removed child leaves an empty slot in the child list that release closes in one pass.
    void zholdRenumbering();
    void zreleaseRenumbering();

    // The child-map key each child was entered under.
    std::unordered_map<const ZBaseObject*, short> childMapKeys;
    int renumberHold = 0;
    bool renumberPending = false;
    // While held: each child's slot in the child list, and whether a slot was emptied.
    std::unordered_map<const ZBaseObject*, int> heldPositions;
    bool heldGaps = false;

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseContainer)
};
