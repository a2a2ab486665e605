/*
 * Creates control-logic blocks by object ID from the definition library, turns them into XML text
 * and back, and joins them inside a container that can be pre-compiled. makeBlock is the root of
 * both loaded and Schematic::add, and it loads the library itself, so no test has to do that
 * first. For a wired test the order is add, then wire, then preCompile, after which bufferOf reads
 * the buffer number held by a point. A Schematic owns its blocks through its container, so
 * references from add are valid only while it lives.
 */
#pragma once
// Fixtures of the control-logic tests: blocks from the library, saved and reloaded, and a
// control schematic whose blocks are wired point to point.
#include "ZCTLEvaluationDriver.h"
#include "ZLogCapture.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLRegistration.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZCompileBufferPoolScope.h"

#include <gtest/gtest.h>

#include <memory>

namespace zctl
{
constexpr ZorvanObjectID AND = 800100, OR = 800101, NOT = 800102, LTIMER = 800105, NCONST = 800300,
                         NADD = 800304, BCONST = 800400, LFB = 800600, NFB = 800601, LIN = 800000, ULUA = 800800;

inline void loadDefinitions()
{
    // The definition of object 800100 stands for the whole library: once it is found, later calls
    // skip the load.
    if (ZDefinitionLibraryManager::ZgetDefinition(800100u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

inline std::unique_ptr<ZCTLCompilableComponent> makeBlock(ZorvanObjectID id)
{
    loadDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
    if (block == nullptr)
        return nullptr;
    // Ownership moves only after the cast has succeeded. On the early return above, an object of
    // another type is still held by the unique_ptr and is deleted there.
    object.release();
    block->ZreConstructIOPointsFromDefinition();
    return std::unique_ptr<ZCTLCompilableComponent>(block);
}

inline juce::String saved(ZBaseObject& object, bool withValues = true)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.ZupdateXML(&stream, withValues, false, false));
    return stream.toString();
}

// A fresh block of the ID loaded from the text; null when the load failed.
inline std::unique_ptr<ZCTLCompilableComponent> loaded(ZorvanObjectID id, const juce::String& text)
{
    auto block = makeBlock(id);
    auto element = juce::parseXML(text);
    if (block == nullptr || element == nullptr || !block->ZloadXML(element.get()))
        return nullptr;
    return block;
}

// A wire from output `out` of `from` to input `in` of `to`.
inline ZCompilableLink* wire(ZConnectivityComponent& from, int out, ZConnectivityComponent& to, int in)
{
    ZIO* source = from.ZgetOutputPoint(out);
    ZIO* destination = to.ZgetInputPoint(in);
    if (source == nullptr || destination == nullptr)
        return nullptr;
    // The source point decides which kind of link is created, through its link object ID.
    auto* link = dynamic_cast<ZCompilableLink*>(
        ZBaseObject::ZcreateObject(source->ZgetLinkObjectID(), source, nullptr, Z_OBJECT_KIND_LINK));
    if (link == nullptr)
        return nullptr;
    link->sourceComponent = &from;
    link->destinationComponent = &to;
    link->sourceComponentID = from.componentID;
    link->destinationComponentID = to.componentID;
    link->sourceIndex = out;
    link->destinationIndex = in;
    source->outputLinks.add(link);
    destination->inputLink = link;
    // The flags are refreshed last, when both points already hold the link.
    source->ZupdateConnectedFlag();
    destination->ZupdateConnectedFlag();
    return link;
}

inline juce::uint16 bufferOf(ZIO* point)
{
    auto* compilable = dynamic_cast<ZCompilableIO*>(point);
    // A null point also ends here, because dynamic_cast of null gives null.
    return compilable != nullptr ? compilable->ioBufferID : ZCompilableIO::C_noBuffer;
}

// A control schematic of library blocks, pre-compiled with a fresh logic pool.
struct Schematic
{
    Schematic()
    {
        loadDefinitions();
        schematic.objectID = 130022;
        schematic.ZobjectInitialize();
    }
    // This body runs before the members are destroyed, so the blocks still exist while their input
    // pointers are cleared.
    ~Schematic()
    {
        // Wires are owned by their output points; inputs only point at them.
        for (auto* child : schematic.children)
            if (auto* block = dynamic_cast<ZConnectivityComponent*>(child))
                for (auto* io : block->inputPoints)
                    io->inputLink = nullptr;
    }

    ZCTLCompilableComponent& add(ZorvanObjectID id, int inputs = -1)
    {
        auto block = makeBlock(id);
        // The ID is the child count plus one, so it must be taken before ZaddChild: with no
        // children yet the block gets 1, the next one 2.
        block->componentID = (juce::uint16) (schematic.children.size() + 1);
        block->container = &schematic;
        // The default of -1 keeps the input count from the definition. Zero or more replaces it,
        // and the points are then built a second time to match.
        if (inputs >= 0)
        {
            block->numInputGroups = inputs;
            block->ZreConstructIOPointsFromDefinition();
        }
        // The raw pointer is kept because the container takes over the unique_ptr, while the
        // caller still needs the block for wiring.
        auto* raw = block.release();
        schematic.ZaddChild(std::unique_ptr<ZBaseObject>(raw));
        return *raw;
    }

    bool preCompile()
    {
        sequence.clear();
        message = {};
        status = ZORVAN_RESULT_SUCCESS;
        // New ID pools are made for each call and stay in scope until it returns, so numbers
        // handed out by an earlier pre-compile do not carry over.
        ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                      std::make_unique<ZUniqueTolmarLogicIOBufferID>());
        return schematic.zpreCompileSchematic(sequence, blockCount, largestID, status, message);
    }

    ZControlSchematicContainer schematic;
    juce::Array<ZCTLCompilableComponent*> sequence;
    juce::uint16 blockCount = 0, largestID = 0;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
};
} // namespace zctl
