/*
 * Lets a device fill and save a schematic through the ZDesignExportTarget interface. The
 * registered maker builds a new container for each target, and the target owns it until it is
 * destroyed. A load brings in the schematic image, the value calls then change what was loaded,
 * and the save writes the result with its values. Success or failure of loading and saving is
 * passed back as the container reports it.
 */
#include "model/schematic/ZSchematicExportTarget.h"

#include "model/schematic/ZSchematicContainer.h"

namespace
{
class ZSchematicDesignExport : public ZDesignExportTarget
{
public:
    explicit ZSchematicDesignExport(std::unique_ptr<ZSchematicContainer> made) : schematic(std::move(made)) {}

    bool ZloadSchematic(const unsigned char* data, size_t size) override
    {
        // The reader takes a writable buffer; it gets its own copy.
        juce::HeapBlock<unsigned char> copy(size);
        std::memcpy(copy.get(), data, size);
        return size <= 0xFFFFFFFFu && schematic->ZloadContainerXMLFromDataBuffer(copy.get(), (unsigned int) size);
    }
    void ZsetCurrentValues(juce::uint64 deviceID) override { schematic->ZsetCurrentValueFromPhysicalDevice(deviceID); }
    void ZsetPresetValue(juce::uint16 preset, juce::uint16 moduleID, juce::uint8 type, juce::uint8 channel,
                         juce::uint8 aux, juce::uint8 parameter, juce::int32 value) override
    {
        // Values arrive as 32-bit integers and are stored as integer vars.
        schematic->ZsetDataValueToPreset(preset, moduleID, type, channel, aux, parameter, juce::var(value));
    }
    bool Zsave(const juce::File& file) override { return schematic->ZsaveSchematicXML(file, true); }

private:
    std::unique_ptr<ZSchematicContainer> schematic;
};
} // namespace

namespace ZSchematicExportTarget
{
void Zregister()
{
    ZDesignExportTarget::ZsetMaker(
        []() -> std::unique_ptr<ZDesignExportTarget>
        {
            auto schematic = ZcreateObjectAs<ZSchematicContainer>(130005, nullptr);
            // Without a container no target is made, so the maker's caller has to expect null.
            if (schematic == nullptr)
                return nullptr;
            return std::make_unique<ZSchematicDesignExport>(std::move(schematic));
        });
}

void Zunregister()
{
    ZDesignExportTarget::ZsetMaker(nullptr);
}
} // namespace ZSchematicExportTarget
