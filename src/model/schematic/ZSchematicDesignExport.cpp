/*
 * Supplies device exports with schematics by installing a maker in ZDesignExport. Each call of the
 * maker creates a fresh container and wraps it in an adapter that owns it, so two exports never
 * share one. The adapter forwards loading, value changes, clearing and saving straight to its
 * container and keeps no other state. The maker has to be registered before an export asks for a
 * schematic, and is replaced by an empty one on unregistering.
 */
#include "model/schematic/ZSchematicDesignExport.h"

#include "model/schematic/ZSchematicContainer.h"
#include "proxy/ZDesignExport.h"

namespace
{
class ZExportSchematic final : public ZDesignExportSchematic
{
public:
    explicit ZExportSchematic(std::unique_ptr<ZSchematicContainer> container) : schematic(std::move(container)) {}

    bool ZloadFromBuffer(const unsigned char* data, unsigned int size) override
    {
        return schematic->ZloadContainerXMLFromDataBuffer(const_cast<unsigned char*>(data), size);
    }
    void ZsetCurrentValueFromPhysicalDevice(juce::uint64 deviceID) override
    {
        schematic->ZsetCurrentValueFromPhysicalDevice(deviceID);
    }
    void ZsetDataValueToPreset(juce::uint16 preset, juce::uint16 modulePermID, juce::uint8 moduleType,
                               juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                               const juce::var& value) override
    {
        schematic->ZsetDataValueToPreset(preset, modulePermID, moduleType, channel, aux, parameter, value);
    }
    void ZclearAllCardModules() override { schematic->ZclearAllCardModuleFromSchematic(); }
    // The true is withValues: values are asked for in the saved file too.
    bool ZsaveToFile(const juce::File& file) override { return schematic->ZsaveSchematicXML(file, true); }

private:
    std::unique_ptr<ZSchematicContainer> schematic;
};
} // namespace

namespace ZSchematicDesignExport
{
void ZregisterMaker()
{
    ZDesignExport::ZsetSchematicMaker(
        []() -> std::unique_ptr<ZDesignExportSchematic>
        {
            auto container = ZcreateObjectAs<ZSchematicContainer>(130005, nullptr);
            // Null goes back to the caller here, because the adapter's methods use the container
            // without testing it.
            if (container == nullptr)
                return nullptr;
            return std::make_unique<ZExportSchematic>(std::move(container));
        });
}

void ZunregisterMaker()
{
    ZDesignExport::ZsetSchematicMaker({});
}
} // namespace ZSchematicDesignExport
