#pragma once
// The owner of child objects: insertion order, 16-bit component IDs unique within the
// container, unique child names where the container keeps a name set, compact display
// orders, listeners, reading and writing the children, cloning, re-connecting the links
// between children and printing them into a DXF drawing.
#include <juce_core/juce_core.h>

#include "core/ZUniqueIDAllocator.h"
#include "objects/ZBaseObject.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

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
// reused before new ones, and IDs below the largest are used when the top is full.
class ZUnique16BitID : public ZUniqueIDAllocator<unsigned short, ZBaseObject*, short>
{
public:
    ZUnique16BitID() : ZUniqueIDAllocator(1, true) {}

    static constexpr unsigned short C_maxID = 65534;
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
    // Takes the child and gives it a component ID and a display order. Refused (false, the
    // child destroyed) for a null child and when no component ID is left.
    virtual bool ZaddChild(std::unique_ptr<ZBaseObject> child);
    // Takes the child out and hands it to the caller, always: dropping the result destroys
    // it. Records nothing. Empty for a null child or an object that is not a child.
    virtual std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child);
    virtual std::unique_ptr<ZBaseObject> ZremoveChild(unsigned short componentID);
    // Deletes the child as one change: a container with an undo buffer records the removal
    // (with the wires that went with the child) as one group and keeps the child; any other
    // container destroys it.
    void ZdeleteChild(ZBaseObject* child);
    void ZdeleteChild(unsigned short componentID);
    // Deletes the children one by one and renumbers the display orders once at the end.
    virtual void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove);
    // Deletes the children (in this order) as one change, as ZdeleteChild one by one would. A
    // container that deletes in one batch prepares each while all are listed, takes them all out of
    // the list in one pass and renumbers once (no other code runs meanwhile), then announces and
    // disposes of each; any other deletes them one by one.
    void ZdeleteChildrenAtOnce(const juce::Array<ZBaseObject*>& toDelete);
    virtual bool ZdeletesInOneBatch() const { return false; }
    virtual void ZclearContainer();
    virtual bool ZcreateDefaultChild();
    // One user gesture: what the model records until the matching end is one undo group.
    // Nothing in a container without an undo buffer. Calls nest.
    virtual void ZbeginUndoGroup() {}
    virtual void ZendUndoGroup() {}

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
    // The children as a plain list (a copy: safe to walk while children come and go).
    juce::Array<ZBaseObject*> ZgetChildList() const;

    // The object side of this container (the cross cast), or none.
    ZBaseObject* ZgetContainerObject();

    // Gives a container created by the object factory its name set and 32-bit ID register.
    static bool ZinstallRegisters(ZBaseObject* object, uint32_t registers);

    juce::OwnedArray<ZBaseObject> children;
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
    juce::Array<ZContainerListener*> containerListeners; // not owned
    bool resizable = true;
    bool growsOnPaste = false;
    bool printedAsOwnPage = false;
    ZUnique16BitID componentIDs;
    std::unique_ptr<ZUniqueName> uniqueNames;
    std::unique_ptr<ZUnique32BitID> unique32BitIDs;
    juce::Array<ZContainerListener*> removalListeners; // not owned
    std::unique_ptr<ZContainerEditingAttributes> editingAttributes;
    // Kinds of object (ZorvanObjectKind mask) a child element read from a file may create.
    uint32_t acceptedChildKinds = Z_OBJECT_KIND_DESIGN;
    // While set, ZloadContainerXML drops the inner elements of each child element once its child is
    // made from it: a caller that throws the tree away after reading holds less of it at once.
    bool dropReadChildElements = false;
    // While set, ZloadContainerXML hands it each child element it reads before the child is made
    // from it (opening a project makes the element's kept content then).
    std::function<void(juce::XmlElement&)> beforeChildRead;
    // Whether ZloadContainerXML makes a child from the element.
    bool ZreadsChildElement(const juce::XmlElement& element) const;

protected:
    // The walk of ZupdateContainerXML; before (when given) is called with each child and the
    // context just before the child is written.
    using ZBeforeChildWritten = void (*)(ZBaseObject& child, const void* context);
    bool zupdateChildrenXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget,
                            ZBeforeChildWritten before, const void* context);
    // An editor for target created through the object factory (context: target) with parent
    // as its container link; null, with the factory's ERROR line, when no editor class is
    // registered for the ID (the GUI layer registers them).
    static ZBaseObject* zcreateEditor(ZorvanObjectID editorID, ZBaseObject* parent, ZBaseContainer* target);
    // Destroys every child, front to back, and empties the child list and map.
    void zdeleteChildren();
    // Where a deleted child stood: its index in the child list as it was when the deletions of its
    // batch began (one hold of the renumbering, or the deletion alone), and the batch.
    struct ZDeletedPlace
    {
        int index = -1;
        juce::uint64 batch = 0;
    };
    // The steps of ZremoveChild around the list in a batch of ZdeleteChildrenAtOnce: before (the
    // child still listed), after (out of the list and announced), and once after the batch.
    virtual void zbeforeBatchRemoval(ZBaseObject& child);
    virtual void zafterBatchRemoval(ZBaseObject&) {}
    virtual void zendBatchRemoval() {}
    // Takes a deleted child from ZdeleteChild: the base destroys it.
    virtual void zdisposeDeleted(std::unique_ptr<ZBaseObject> removed, ZDeletedPlace) { removed.reset(); }
    // Whether a child read from a file is kept here (asked before it reads its element): a class
    // that belongs to another kind of container is left out, as it would be written under an
    // element this container does not read back.
    virtual bool zacceptsLoadedChild(ZBaseObject& child) { return true; }
    void zupdateChildParentContainer();
    void znotifyChildAdded(ZBaseObject* child);
    void znotifyChildRemoved(ZBaseObject* child);
    // While held, removals leave the display orders to one renumbering at release, and a
    // removed child leaves an empty slot in the child list that release closes in one pass.
    void zholdRenumbering();
    void zreleaseRenumbering();

    // The child by component ID (the ID's 16 bits as index), null where there is none.
    ZBaseObject* zchildByID(short key) const
    {
        const auto index = (size_t) (unsigned short) key;
        return index < childByID.size() ? childByID[index] : nullptr;
    }
    void zsetChildByID(short key, ZBaseObject* child)
    {
        const auto index = (size_t) (unsigned short) key;
        if (index >= childByID.size())
            childByID.resize(index + 1, nullptr);
        childByID[index] = child;
    }

    std::vector<ZBaseObject*> childByID;
    // The ID each child was entered under in childByID.
    std::unordered_map<const ZBaseObject*, short> childMapKeys;
    int renumberHold = 0;
    bool renumberPending = false;
    // While set, an added child keeps its name even where another child carries it.
    bool keepAddedNames = false;
    // The batch of the deletions now (see ZDeletedPlace); the last one handed out.
    juce::uint64 deletionBatch = 0;
    // While held: each child's slot in the child list, and whether a slot was emptied.
    std::unordered_map<const ZBaseObject*, int> heldPositions;
    bool heldGaps = false;

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseContainer)
};
