// Builds a control schematic from arbitrary bytes (blocks of every kind with input counts, and
// links between points of the same kind, loops included), pre-compiles it and writes its
// netlist entries. A pre-compile either sequences every block once, with each linked input on
// its source's buffer ID and no ID above the largest, or fails with CTL0002; a crash is a fault.
#include "ZFuzzByteReader.h"
#include "core/ZLogger.h"
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZCTLRegistration.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZCompileBufferPoolScope.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// Wraps the index round the list, so any byte finds a point: index 7 in a list of 3 gives point 1.
// An empty list returns null before the remainder is taken, and a point of another class also
// gives null, so callers test the result.
ZCompilableIO* point(ZConnectivityComponent& block, bool output, int index)
{
    auto& list = output ? block.outputPoints : block.inputPoints;
    return list.isEmpty() ? nullptr : dynamic_cast<ZCompilableIO*>(list[index % list.size()]);
}

// Joins two points as the pre-compile expects to find them: the wire names both blocks by pointer,
// ID and point index, and both points refer back to the wire. The caller makes sure that the input
// is still free.
void link(ZCTLCompilableComponent& from, ZCompilableIO& out, ZCTLCompilableComponent& to, ZCompilableIO& in)
{
    // The output point supplies the link's object ID, so the class of the wire follows the source.
    // Nothing has been changed yet if creation fails, and both points stay unlinked.
    auto* wire = dynamic_cast<ZCompilableLink*>(
        ZBaseObject::ZcreateObject(out.ZgetLinkObjectID(), &out, nullptr, Z_OBJECT_KIND_LINK));
    if (wire == nullptr)
        return;
    wire->sourceComponent = &from;
    wire->destinationComponent = &to;
    wire->sourceComponentID = from.componentID;
    wire->destinationComponentID = to.componentID;
    wire->sourceIndex = from.outputPoints.indexOf(&out);
    wire->destinationIndex = to.inputPoints.indexOf(&in);
    out.outputLinks.add(wire);
    in.inputLink = wire;
    // The flags are refreshed last, when both points already hold the wire.
    out.ZupdateConnectedFlag();
    in.ZupdateConnectedFlag();
}
} // namespace

extern "C" int zfuzz_ctl_schematic_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZFuzzByteReader bytes{data, size};
    const auto table = ZCTLgetBlockTable();
    ZControlSchematicContainer schematic;
    schematic.objectID = 130022;
    schematic.ZobjectInitialize();
    std::vector<ZCTLCompilableComponent*> blocks;
    // Gives 1 to 16 blocks, so the remainders by count below cannot divide by zero.
    const int count = 1 + bytes.byte() % 16;
    for (int i = 0; i < count; ++i)
    {
        const auto& row = table.rows[bytes.byte() % table.count];
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(row.objectID, &schematic, nullptr));
        auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
        if (block == nullptr)
            __builtin_trap(); // every row makes its block
        // The group count, 0 to 4, is set before the points are rebuilt, and the links come later
        // because they hold pointers to those points.
        block->numInputGroups = bytes.byte() % 5;
        block->ZreConstructIOPointsFromDefinition();
        // IDs run from 1 to 16 in order of creation and must be set before linking, since link()
        // copies them into the wire.
        block->componentID = (juce::uint16) (i + 1);
        // Ownership passes on here; blocks keeps plain pointers for the linking and the checks.
        schematic.ZaddChild(std::move(object));
        blocks.push_back(block);
    }
    while (bytes.more())
    {
        // A round reads four bytes: source block, destination block, output and input. Both blocks
        // may be the same one, which gives a block linked to itself.
        auto& from = *blocks[(size_t) (bytes.byte() % count)];
        auto& to = *blocks[(size_t) (bytes.byte() % count)];
        auto* out = point(from, true, bytes.byte());
        auto* in = point(to, false, bytes.byte());
        // An input takes one wire at most, as a second would replace inputLink while the first
        // still sat in its output's list. An output may feed several inputs.
        if (out != nullptr && in != nullptr && in->inputLink == nullptr && in->ioType == out->ioType)
            link(from, *out, to, *in);
    }

    juce::Array<ZCTLCompilableComponent*> sequence;
    juce::uint16 blockCount = 0, largest = 0;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    bool compiled = false;
    {
        // The pools last just for this block; the checks below read the IDs that the pre-compile
        // left on the points.
        ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                      std::make_unique<ZUniqueTolmarLogicIOBufferID>());
        compiled = schematic.zpreCompileSchematic(sequence, blockCount, largest, status, message);
    }
    if (!compiled && !message.contains("CTL0002"))
        __builtin_trap();
    if (compiled)
    {
        // Three counts must agree: with 5 blocks built, the sequence holds 5 entries and
        // blockCount is 5.
        if (sequence.size() != blockCount || blockCount != (juce::uint16) count)
            __builtin_trap();
        for (auto* block : blocks)
            for (auto* io : block->inputPoints)
                if (auto* in = dynamic_cast<ZCompilableIO*>(io))
                {
                    // Comes before the wire test, so unlinked inputs are held to the limit too.
                    if (in->ioBufferID > largest)
                        __builtin_trap();
                    auto* wire = dynamic_cast<ZCompilableLink*>(in->inputLink);
                    if (wire == nullptr)
                        continue;
                    auto* source = dynamic_cast<ZConnectivityComponent*>(wire->sourceComponent);
                    // sourceIndex came from indexOf on this same list, so the wrap in point()
                    // leaves it unchanged.
                    auto* out = source != nullptr ? point(*source, true, wire->sourceIndex) : nullptr;
                    if (out == nullptr || out->ioBufferID != in->ioBufferID)
                        __builtin_trap();
                }
    }
    ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
    netlist->ZinitializeNetlistHeader(1, 1);
    juce::uint32 parameters = 0, meters = 0;
    // Runs after a failed pre-compile as well, so the netlist writer also meets schematics that
    // could not be sequenced, such as those with loops.
    schematic.ZgenerateNetlistParam(parameters, meters, netlist.get(), status, message);

    // Links are owned by their output points; inputs only point at them.
    for (auto* block : blocks)
        for (auto* io : block->inputPoints)
            io->inputLink = nullptr;
    return 0;
}
