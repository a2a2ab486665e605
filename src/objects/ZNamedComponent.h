#pragma once
// A sizable component with a name that is unique within its container.
#include "objects/ZSizableComponent.h"

class ZNamedComponent : public ZFieldLevel<ZNamedComponent, ZSizableComponent>
{
public:
    ZNamedComponent();
    ~ZNamedComponent() override;

    // NAME, on the property sheet too.
    static const ZFieldList<ZNamedComponent> C_fields;

    void ZobjectInitialize() override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& first, int& second) override;

    // Renames through the container's name set; true when the component bears the name afterwards.
    bool ZreplaceName(const juce::String& newName);
    // Sets the name without consulting any name set.
    void ZsetName(const juce::String& newName);

    juce::String name;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNamedComponent)
};
