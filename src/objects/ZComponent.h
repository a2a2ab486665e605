#pragma once
// The design object placed in a container: component ID, display order, definition,
// modified state that climbs the containment chain, change broadcasting, and requests
// passed up to the containing component.
#include <atomic>
#include <initializer_list>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "objects/ZBOMData.h"
#include "objects/ZBaseObject.h"
#include "objects/ZChangeSource.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZPropertyDataList.h"

class ZObjectDefinition;

// Told when a component is destroyed; listeners add and remove themselves.
class ZComponentDestroyedListener
{
public:
    virtual ~ZComponentDestroyedListener() = default;
    virtual void ZcomponentDestroyedHandler(ZBaseObject* component) = 0;
};

// A component's modified mark. The marks held by live components are counted, so that a walk
// clearing them skips what is left once no component anywhere holds one.
class ZModifiedMark
{
public:
    ZModifiedMark() = default;
    ZModifiedMark(bool value) { *this = value; }
    ZModifiedMark(const ZModifiedMark& other) : ZModifiedMark(other.held) {}
    ZModifiedMark& operator=(const ZModifiedMark& other) { return *this = other.held; }
    ZModifiedMark& operator=(bool value)
    {
        if (value != held)
        {
            held = value;
            c_held.fetch_add(value ? 1 : -1, std::memory_order_relaxed);
        }
        return *this;
    }
    ~ZModifiedMark() { *this = false; }
    operator bool() const { return held; }

    // True when no live component holds a mark.
    static bool ZnoneHeld() { return c_held.load(std::memory_order_relaxed) == 0; }

private:
    inline static std::atomic<int> c_held{0};
    bool held = false;
};

// The part a component plays in a schematic compile, fixed by the constructor of its class, so
// the compile's loops over points and wires tell the kinds apart without a dynamic_cast.
enum class ZCompileRole : juce::uint8
{
    none,
    point,  // a point that carries a compile state
    link,   // a wire that carries a compile state
    module, // a module the compiler levels and hands buffers
};

class ZComponent : public ZFieldLevel<ZComponent, ZBaseObject>,
                   public ZChangeSource,
                   public juce::ChangeListener,
                   public juce::ActionListener
{
public:
    static constexpr juce::uint8 C_classKind = Z_CLASS_COMPONENT;

    ZComponent();
    ~ZComponent() override;

    // COMP_ID, DISPLAY_ORDER, NON_EDITABLE, O_MODEL, O_MANUFACTURER; a clone takes the definition too.
    static const ZFieldList<ZComponent> C_fields;

    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZreMapObjectID(ZorvanObjectID id) override;

    // Bill of materials: numbers the row and optionally appends it to the list.
    virtual void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                              int& itemNumber, int& subItemNumber);
    virtual bool ZallowDelete();
    virtual bool ZallowCopy();
    virtual void ZpropagateParentModifiedState(bool state);
    virtual bool ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID, juce::String& name);
    virtual int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID);
    virtual bool ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                 unsigned short item, juce::String& name);
    virtual bool ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                                    unsigned short item);
    virtual bool ZpropagateParentCheckConfigIPUsedRequest(juce::String& ip, juce::String& name);
    virtual bool ZpropagateChildModifiedState(bool state);
    virtual void ZtriggerSizableComponentDataModelUpdatedCallback();
    virtual bool ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* component, ZComponent* point,
                                                             juce::String& label, juce::String& message);
    virtual bool ZtriggerConnectivityComponentLabelChange(bool flag, ZComponent* component, ZComponent* point,
                                                          bool change, juce::String& label);
    virtual bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component,
                                                                        ZComponent* point, juce::String& label);
    virtual ZComponent* ZgetContainerComponent();
    virtual unsigned short ZgetAssociatedDeviceProjectID();
    virtual void ZdisconnectComponent();
    virtual void ZupdateParentContainer(ZComponent* component);
    // The object whose state an undo of a change of this one restores (a block for its point);
    // none for objects whose changes are not undone.
    virtual ZComponent* ZgetUndoSubject() { return nullptr; }

    // The undo buffer of the design that holds this component, or none.
    ZUndoableContainer* ZgetHoldingUndoBuffer();
    // Changes one property, first recording the state before in the holding design's undo
    // buffer; the result of ZupdatePropertyAttributes.
    bool ZsetProperty(ZorvanPropertyID id, juce::var& value) override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void actionListenerCallback(const juce::String& message) override;

    // The project container (object ID 130001) holding the component, as its object
    // side, or none; callers cast it to the project container class.
    ZBaseObject* ZgetContainerProject();

    ZModifiedMark modified;
    ZObjectDefinition* definition = nullptr;
    ZCompileRole ZgetCompileRole() const { return compileRole; }
    ZComponent* containerComponent = nullptr;
    juce::String overrideModel;
    juce::String overrideManufacturer;
    bool nonEditable = false;
    juce::Array<ZComponentDestroyedListener*> destroyedListeners;

    static const juce::String C_blackColourName;
    static const juce::String C_whiteColourName;
    static const juce::String C_darkGreyColourName;
    static const juce::String C_limeColourName;
    static const juce::String C_transparentBlackName;
    static const juce::String C_transparentWhiteName;
    static const juce::String C_transparentName;

protected:
    // The component part of initialisation, shared by the subclasses' initialisers.
    void zinitializeComponent();
    // Records the undo subject's state before a change, in its holding design's undo buffer.
    // onlyInGroup: only while a gesture's group is open (changes that follow other changes).
    // True when an entry was added now.
    bool zrecordChange(bool onlyInGroup = false);
    // Runs `change` as one undo group, recorded as `describe` answers (asked only where a buffer
    // records, it appends the rows the change sets with their values of before): those rows where
    // undo can put rows back, nothing more for an edit whose steps record, else a copy of the undo
    // subject. A container no other buffer records for records in its own buffer, by rows only.
    bool zrecordEdit(const std::function<ZEditRecord(std::vector<ZKeptField>&)>& describe,
                     const std::function<bool()>& change);
    // Runs `change` as one undo group, recording first the rows of `owner`'s table it sets (the
    // spans' rows) with their values of before (a copy of the undo subject where undo cannot put
    // rows back). `owner` is this object as its own class.
    template <typename Owner>
    void zchangeRows(const Owner& owner, std::initializer_list<ZFieldList<Owner>> spans,
                     const std::function<void()>& change)
    {
        zrecordEdit(
            [&owner, &spans](std::vector<ZKeptField>& rows)
            {
                for (const auto& span : spans)
                    ZkeepRowValues(owner, rows, span);
                return ZEditRecord::Rows;
            },
            [&change]
            {
                change();
                return true;
            });
    }

    // Set by the constructor (and cleared by the destructor) of the class that plays the role.
    ZCompileRole compileRole = ZCompileRole::none;

private:
    ZComponent* zgetParentComponent() const;

    JUCE_DECLARE_NON_COPYABLE(ZComponent)
};
