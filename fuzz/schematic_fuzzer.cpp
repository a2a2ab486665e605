// Reads arbitrary bytes as a device's schematic image (ZloadContainerXMLFromDataBuffer) into a
// schematic and a Raruzoviru schematic, writes each back, reads the result again and checks
// that the second write gives the same bytes; then validates the design.
#include "core/ZLogger.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
juce::String save(ZSchematicContainer& schematic)
{
    juce::MemoryOutputStream out;
    schematic.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

std::unique_ptr<ZSchematicContainer> make(ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* schematic = dynamic_cast<ZSchematicContainer*>(object.get());
    if (schematic != nullptr)
        object.release();
    return std::unique_ptr<ZSchematicContainer>(schematic);
}

void roundTrip(ZorvanObjectID id, const uint8_t* data, size_t size)
{
    auto schematic = make(id);
    if (schematic == nullptr ||
        !schematic->ZloadContainerXMLFromDataBuffer(const_cast<uint8_t*>(data), (unsigned int) size))
        return;
    const juce::String saved = "<ZORVAN>" + save(*schematic) + "</ZORVAN>";
    auto again = make(id);
    juce::MemoryBlock bytes(saved.toRawUTF8(), saved.getNumBytesAsUTF8());
    if (!again->ZloadContainerXMLFromDataBuffer(static_cast<unsigned char*>(bytes.getData()),
                                                (unsigned int) bytes.getSize()))
        __builtin_trap(); // what we write must always read back
    if ("<ZORVAN>" + save(*again) + "</ZORVAN>" != saved)
        __builtin_trap(); // a saved schematic reads back to the same bytes

    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    schematic->ZvalidateSchematic(nullptr, status, message);
    schematic->ZclearAllCardModuleFromSchematic();
}
} // namespace

extern "C" int zfuzz_schematic_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    if (size == 0 || size > 1 << 20)
        return 0;
    roundTrip(130005, data, size);
    roundTrip(130028, data, size);
    return 0;
}
