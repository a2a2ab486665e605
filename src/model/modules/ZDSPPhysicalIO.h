#pragma once
// Physical points: the channels of a Tolmar-family processor's option cards and the device-side
// points of the I/O modules wired to them. Plain points with their own types, element tags and
// glyphs; their wires are the local wire kinds, and they take no part in a compile.
#include "model/modules/ZModuleIO.h"

// The common type by which the netlist writer and the views recognise a physical point.
class ZDSPPhysicalIO : public ZIO
{
public:
    static constexpr juce::uint32 C_connectedColour = 0x2020A0;
    static constexpr juce::uint32 C_unconnectedColour = 0x0C0C40;

    ~ZDSPPhysicalIO() override;

    // Sets the kind's point type after the point's own initialisation.
    void ZobjectInitialize() override;
    // The point element with the wires that leave it.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The point's attributes and, for outputs and in/outs, its local wires.
    bool ZloadXML(juce::XmlElement* element) override;
    // The label, then the kind's glyph in the physical colours.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    ZorvanObjectID ZgetLinkObjectID() override;

    const ZModuleIOKind& kind;

protected:
    explicit ZDSPPhysicalIO(const ZModuleIOKind& kind);

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPPhysicalIO)
};

#define Z_PHYSICAL_IO_KIND(PointClass)                                                                                 \
    class PointClass : public ZDSPPhysicalIO                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        PointClass();                                                                                                  \
        ~PointClass() override;                                                                                        \
        static const ZModuleIOKind C_kind;                                                                             \
    };

Z_PHYSICAL_IO_KIND(ZDSPPhysicalAudioIO)
Z_PHYSICAL_IO_KIND(ZDSPPhysicalLogicIO)
Z_PHYSICAL_IO_KIND(ZDSPPhysicalControlIO)

#undef Z_PHYSICAL_IO_KIND
