#pragma once
// The third-party names of one DSP module's parameters (DSP_3RDPARTY_LIST), one record a
// parameter key. The hash map's iteration order (slot by slot, the latest added first within a
// slot) is the order of the saved entries and of the compiled records.
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "objects/ZBaseObject.h"
#include "objects/ZFieldLevel.h"

#include <functional>
#include <memory>

class ZDSP3rdPartyControlList : public ZFieldLevel<ZDSP3rdPartyControlList, ZBaseObject>
{
public:
    static constexpr ZorvanObjectID C_objectID = 230003;
    static constexpr int C_maxConfigsVarnello = 100;
    static constexpr int C_maxConfigs = 1000;
    static constexpr int C_initialSlots = 101;

    // MAX_CONFIG (100 when absent).
    static const ZFieldList<ZDSP3rdPartyControlList> C_fields;

    ZDSP3rdPartyControlList();
    ~ZDSP3rdPartyControlList() override;

    void ZobjectInitialize() override;
    // Copies the maximum and, as fresh records, every name with its parameter; the target's own
    // entries stay.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // MAX_CONFIG, then each DSP_3RD_PARTY child (tag compared exactly); a repeated key is logged
    // and dropped. Never fails on content.
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // The name kept for a parameter key; false, name untouched, when there is none.
    bool ZgetConfigName(int key, juce::String& name) const;
    ZDSP3rdPartyConfigData* Zfind(int key) const;
    int ZgetNumConfigs() const { return configMap.size(); }
    bool ZisEmpty() const { return configMap.size() == 0; }
    // Takes the record under its key; false (logged, record dropped) when the key is taken.
    bool ZaddConfig(std::unique_ptr<ZDSP3rdPartyConfigData> record);
    // Deletes the record of the key; false when there is none.
    bool ZremoveConfig(int key);
    void ZclearConfigs();
    // Every record in map order.
    void ZforEachConfig(const std::function<void(ZDSP3rdPartyConfigData&)>& visit) const;

    int maxConfig = C_maxConfigsVarnello; // MAX_CONFIG

    static const juce::String C_elementName; // "DSP_3RDPARTY_LIST"
    static const juce::String C_entryName;   // "DSP_3RD_PARTY"

private:
    // Stores records given in map order into an empty map so that its order is theirs again.
    void zstoreInOrder(juce::OwnedArray<ZDSP3rdPartyConfigData>& inOrder);

    juce::HashMap<int, ZDSP3rdPartyConfigData*> configMap{C_initialSlots}; // index into records
    juce::OwnedArray<ZDSP3rdPartyConfigData> records;

    JUCE_DECLARE_NON_COPYABLE(ZDSP3rdPartyControlList)
};
