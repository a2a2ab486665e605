#pragma once
// The device answers that every device family drawn as a block answers alike from its
// definition, written once: Component is the block's connectivity component, Definition its
// device definition class (a ZDeviceDefinitionFields with name, physical model and control
// mapping). A block base (ZCardBlockDevice, ZVarnelloBaseDevice) derives from
// ZDefinedBlockDevice<Component, Definition> and keeps what its definitions answer differently
// (I/O counts, config mapping, options, editors).
#include "core/ZLogger.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZSizableComponent.h"

template <typename Component, typename Definition>
class ZDefinedBlockDevice : public Component, public ZBaseDevice
{
public:
    explicit ZDefinedBlockDevice(ZPhysicalDevice* device = nullptr) : ZBaseDevice(device) {}

    // ---- Component side
    bool ZpropagateChildModifiedState(bool modifiedState) override
    {
        Component::ZpropagateChildModifiedState(modifiedState);
        for (auto* child : this->children)
        {
            if (!modifiedState && ZModifiedMark::ZnoneHeld())
                break;
            if (auto* component = dynamic_cast<ZComponent*>(child))
                component->ZpropagateChildModifiedState(modifiedState);
        }
        return true;
    }

    // Dante output labels must be non-empty and unique among the device's Dante outputs.
    bool ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* source, ZComponent* origin,
                                                     juce::String& name, juce::String& message) override
    {
        if (!ZBlockDeviceSteps::ZcheckDanteOutputLabel(this->outputPoints, origin, name, message))
            return false;
        return Component::ZtriggerConnectivityComponentCheckLabelName(propagate, source, origin, name, message);
    }

    unsigned short ZgetAssociatedDeviceProjectID() override { return this->componentID; }

    // The component's drawing, then the device image over the block.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override
    {
        zprintBlockImage(stream, origin, size, handle, colour);
        return true;
    }

    // ---- Device queries, answered from the definition (fallbacks without one)
    juce::uint16 ZgetDeviceProjectPermID() override { return this->componentID; }

    juce::String ZgetDeviceModel() override
    {
        if (const auto* device = zfamilyDefinition())
            return device->name;
        return ZBaseDevice::ZgetDeviceModel();
    }

    juce::String ZgetDevicePhysicalModelName() override
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr ? device->physicalModel : juce::String();
    }

    juce::String ZgetDevicePhysicalProcessorName() override
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr ? device->processorName : juce::String();
    }

    bool ZisDeviceFixedArchitecture() override
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr ? device->fixedArchitecture : true;
    }

    bool ZcheckConfigIPUsed(juce::String& ip, juce::String& message) override
    {
        return ZBlockDeviceSteps::ZcheckConfigIPUsed(*this, this->name, ip, message);
    }

    bool ZmapPhysicalDevice(juce::int64 id) override { return ZBlockDeviceSteps::ZmapPhysicalDevice(*this, *this, id); }
    bool ZunMapPhysicalDevice() override { return ZBlockDeviceSteps::ZunMapPhysicalDevice(*this, *this); }

    bool ZsetControlDeviceID(const juce::String& ip) override
    {
        return ZBlockDeviceSteps::ZsetControlDeviceID(*this, *this, ip);
    }

    bool ZclearControlDeviceID() override { return ZBlockDeviceSteps::ZclearControlDeviceID(*this, *this); }
    bool ZisSupportImportDesign() override { return ZBlockDeviceSteps::ZsupportsImport(zfamilyDefinition()); }
    bool ZisSupportExportDesign() override { return ZBlockDeviceSteps::ZsupportsExport(zfamilyDefinition()); }

    bool ZisSupportControlMapping() override
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr && device->controlMapping;
    }

    int ZgetDSPDeviceType() override
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr ? device->dspDeviceType : 0;
    }

    int ZgetDeviceMaxHWChannel() override { return zchannelCount(&ZDeviceDefinitionFields::maxHWChannel); }
    int ZgetDeviceMaxCPUChannel() override { return zchannelCount(&ZDeviceDefinitionFields::maxCPUChannel); }
    int ZgetDeviceMaxSysChannel() override { return zchannelCount(&ZDeviceDefinitionFields::maxSysChannel); }

    // ---- Push
    // Mutes the Dante transmit channels of the device's network-audio outputs.
    bool ZpushProjectPreProcessing(ZorvanResultStatus&, juce::String&) override
    {
        ZBlockDeviceSteps::ZmuteTransmitChannels(this->mappedPhysicalDevice, this->outputPoints, true);
        return true;
    }

    // Unmutes what the pre-processing muted.
    bool ZpushProjectPostProcessing(ZorvanResultStatus&, juce::String&) override
    {
        ZBlockDeviceSteps::ZmuteTransmitChannels(this->mappedPhysicalDevice, this->outputPoints, false);
        return true;
    }

protected:
    // The definition when it is one of the family's, or none.
    const Definition* zfamilyDefinition() const { return dynamic_cast<const Definition*>(this->definition); }

    // The component's DXF drawing, then the device image over the block; false without an
    // origin (nothing more to draw).
    bool zprintBlockImage(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                          unsigned int& handle, unsigned int colour)
    {
        Component::ZprintDXFAttribute(stream, origin, size, handle, colour);
        if (origin == nullptr)
            return false;
        // The block's own geometry (the container part has a size of its own).
        const int blockWidth = this->ZSizableComponent::width, blockHeight = this->ZSizableComponent::height;
        const ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage(ZgetDeviceImageName(), handle);
        ZDxfDocWriter::ZwriteImage(stream, handle, juce::Point<int>(origin->x + this->x + 3, origin->y - this->y - 19),
                                   blockWidth - 4, blockHeight, *image);
        return true;
    }

private:
    // A 16-bit channel count of the definition; 0 without one.
    int zchannelCount(juce::uint16 ZDeviceDefinitionFields::*field) const
    {
        const auto* device = zfamilyDefinition();
        return device != nullptr ? (int) (device->*field) : 0;
    }
};
