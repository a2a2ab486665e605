#pragma once
// The wall-panel I/O box of the Tolmar line (and the amplifiers built on it): a Tolmar DSP device
// with a fixed design, operated from a simple control panel instead of a schematic editor.
#include "model/tolmar/ZTolmarDSPDevice.h"

class ZDSPCompilableComponent;

class ZTolmarZWPIODevice : public ZTolmarDSPDevice
{
public:
    explicit ZTolmarZWPIODevice(ZPhysicalDevice* physicalDevice = nullptr) : ZTolmarDSPDevice(physicalDevice) {}
    ~ZTolmarZWPIODevice() override;

    // The schematic of the definition's CHILD resource with the default Dante card only (no
    // network or trigger cards). False (logged) when it cannot be made.
    bool ZcreateDefaultChild() override;
    // The hardware, system and CPU modules of the first child when it is a schematic, else nulls.
    void ZgetSystemModules(ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                           ZDSPCompilableComponent*& cpu) const;
    // The default child with its points rebuilt from the definition, and its CPU module.
    ZDSPCompilableComponent* ZprepareCPUControlPage() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarZWPIODevice)
};
