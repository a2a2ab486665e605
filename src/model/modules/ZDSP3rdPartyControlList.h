#pragma once
// The third-party control configurations of one DSP module (DSP_3RDPARTY_LIST). Until the
// configurations themselves are modelled, the list keeps the element it was read from and
// writes it back unchanged, so nothing read is lost on save.
#include "objects/ZBaseObject.h"

#include <memory>

class ZDSP3rdPartyControlList : public ZBaseObject
{
public:
    static constexpr ZorvanObjectID C_objectID = 230003;
    static constexpr int C_maxConfigsVarnello = 100;
    static constexpr int C_maxConfigs = 1000;

    ZDSP3rdPartyControlList();
    ~ZDSP3rdPartyControlList() override;

    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The name of the configuration kept for a parameter key (a child with KEY and NAME);
    // false, name untouched, when there is none.
    bool ZgetConfigName(int key, juce::String& name) const;

    int maximumConfigs = C_maxConfigs;

    static const juce::String C_elementName; // "DSP_3RDPARTY_LIST"

private:
    std::unique_ptr<juce::XmlElement> keptElement;

    JUCE_DECLARE_NON_COPYABLE(ZDSP3rdPartyControlList)
};
