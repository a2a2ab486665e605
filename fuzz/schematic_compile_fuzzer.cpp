// A device's schematic image read with ZloadContainerXMLFromDataBuffer, then the silent
// validation and a compile for each family (loops, dangling wires, any core number or core
// count the image holds). Clear failure or success; the pools are never left installed.
#include "../tests/model/schematic/ZSchematicCompileTestSupport.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// Picks the netlist class by family, 0 for Varnello, 1 for Tolmar and anything else for
// Raruzoviru. The core count comes from the image, so it is limited for the header: 0 becomes 1
// and 50 becomes 3.
ZDSPZorvanNetlist::Ptr netlistFor(int dspType, int cores)
{
    ZDSPZorvanNetlist::Ptr netlist;
    if (dspType == 0)
        netlist = new ZDSPVarnelloNetlist();
    else if (dspType == 1)
        netlist = new ZDSPTolmarNetlist();
    else
        netlist = new ZDSPRaruzoviruNetlist();
    netlist->ZinitializeNetlistHeader(1, (juce::uint32) juce::jlimit(1, 3, cores));
    return netlist;
}
} // namespace

extern "C" int zfuzz_schematic_compile_fuzzer(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The loader is given a writable pointer, so it works on a copy, which all three passes share.
    std::vector<unsigned char> bytes(data, data + size);
    zsch::TestDevice device;
    device.audio = 8;
    device.network = 4;
    device.logic = 4;
    device.control = 2;
    device.trigger = 2;
    for (int dspType = 0; dspType < 3; ++dspType)
    {
        // Each family starts from a freshly loaded schematic, so nothing that validation or
        // compiling changed reaches the next pass.
        std::unique_ptr<ZSchematicContainer> schematic =
            dspType == 2 ? std::make_unique<ZRaruzoviruSchematicContainer>() : std::make_unique<ZSchematicContainer>();
        schematic->ZobjectInitialize();
        if (!schematic->ZloadContainerXMLFromDataBuffer(bytes.data(), (unsigned int) bytes.size()))
            return 0;
        // Set after the load, so these figures stand whatever the load put there.
        schematic->dspType = dspType;
        schematic->deviceMIPS = 100000;
        schematic->deviceMemory.fill(100000);
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        schematic->ZvalidateSchematic(&device, status, message);
        auto netlist = netlistFor(dspType, schematic->numOfDSPCore);
        // The validation result is not consulted: a design it refused is compiled as well,
        // starting again from success.
        status = ZORVAN_RESULT_SUCCESS;
        schematic->ZcompileSchematic(&device, netlist.get(), nullptr, nullptr, status, message);
        // The pools are reached through static calls and would outlive this schematic. The check
        // runs after a failed compile as well as a good one.
        if (ZCompilableComponent::ZgetAudioIOBufferPool() != nullptr ||
            ZCompilableComponent::ZgetLogicIOBufferPool() != nullptr)
            std::abort();
    }
    return 0;
}
