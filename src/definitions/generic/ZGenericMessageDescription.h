#pragma once
// A message of a generic protocol (its fields and processing proxies), and an entry of the protocol's
// start-up and periodic message lists.
#include "definitions/generic/ZGenericFieldDescription.h"
#include "definitions/generic/ZGenericProxyParamDescription.h"

#include <memory>
#include <vector>

class ZGenericMessageDescription
{
public:
    ZGenericMessageDescription() = default;
    ~ZGenericMessageDescription() { zcleanup(); }

    // Reads ID, NAME, DESC, LOOKUP_TABLE, IN_OUT, the FIELD children and the PROCESS_PROXY children (each
    // proxy's ID becomes its position among all children, modulo 256); then the dynamic proxy field list.
    void ZloadXML(const juce::XmlElement* element);
    // Writes "\n<MSG ...>" + fields + processing proxies + "\n</MSG>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream) const;
    // A deep copy: settings, fields (defined values rebuilt), processing proxies, dynamic proxy field list.
    std::unique_ptr<ZGenericMessageDescription> ZcreateCopy() const;

    ZGenericFieldDescription* zcreateField();
    ZGenericProxyParamDescription* zcreateProcessingProxy();
    void zregenerateDynamicProxyFieldList();
    // Destroys the fields and processing proxies; ID, texts, table and direction stay.
    void zcleanup();

    std::vector<std::unique_ptr<ZGenericFieldDescription>> fieldList;
    std::vector<std::unique_ptr<ZGenericProxyParamDescription>> processingProxyList;
    juce::Array<ZGenericFieldDescription*> dynamicProxyFieldList;
    juce::int32 messageID = 0;
    juce::String name;
    juce::String desc;
    juce::int32 lookupTableID = -1;
    juce::int32 inOut = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGenericMessageDescription)
};

class ZGenericOutgoingMessageDescription
{
public:
    // Reads MESSAGE_ID, PERIODIC_TIME, MSG_START_OFFSET, MSG_SEND_GAP (-1 when absent); message stays as it is.
    void ZloadXML(const juce::XmlElement* element);
    // Writes "\n<OUT_MESSAGE ...></OUT_MESSAGE>" with the numbers that are not -1.
    bool ZupdateXML(juce::OutputStream* stream) const;

    // Not owned: the protocol's message with messageID, or null.
    ZGenericMessageDescription* message = nullptr;
    juce::int32 messageID = -1;
    juce::int32 periodicTime = -1;
    juce::int32 startOffset = -1;
    juce::int32 sendGap = -1;
};
