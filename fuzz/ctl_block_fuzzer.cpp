// Reads arbitrary bytes as one control-logic block element (its class chosen by DEF_ID among the
// blocks; another ID picks a block by the text's length), writes it, reads the result into a
// fresh block and writes that again: the two texts must be equal. A clone must write the same.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "model/controllogic/ZCTLRegistration.h"
#include "model/controllogic/ZCTLModuleComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
std::unique_ptr<ZCTLCompilableComponent> makeBlock(ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
    if (block == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<ZCTLCompilableComponent>(block);
}

std::unique_ptr<ZCTLCompilableComponent> readBlock(juce::XmlElement& element, size_t size)
{
    auto id = (ZorvanObjectID) ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", Z_OBJECT_ID_NONE);
    if (ZCTLfindBlockRow(id) == nullptr)
    {
        const auto table = ZCTLgetBlockTable();
        id = table.rows[size % (size_t) table.count].objectID;
    }
    auto block = makeBlock(id);
    if (block == nullptr || !block->ZloadXML(&element))
        return nullptr;
    return block;
}

juce::String save(ZCTLCompilableComponent& block)
{
    juce::MemoryOutputStream out;
    if (!block.ZupdateXML(&out, true, false, false))
        __builtin_trap(); // writing to memory does not fail
    return out.toUTF8();
}
} // namespace

extern "C" int zfuzz_ctl_block_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return 0;
    auto block = readBlock(*xml, size);
    if (block == nullptr)
        return 0;
    const juce::String first = save(*block);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        __builtin_trap();
    const auto id = block->objectID;
    auto reread = makeBlock(id);
    if (reread == nullptr || !reread->ZloadXML(again.get()) || save(*reread) != first)
        __builtin_trap(); // what was saved loads again and saves to the same text
    auto copy = makeBlock(id);
    reread->ZobjectClone(copy.get(), false);
    if (copy->compiledID != reread->compiledID || copy->inBuf[0] != reread->inBuf[0])
        __builtin_trap();
    return 0;
}
