/*
 * Defines the physical point kinds and their shared behaviour. A kind is a constant table row; a
 * concrete class hands its own row to the common base, which keeps a reference to it. The base
 * then lets ZIO do the general work of initialising, loading and drawing, and passes the row to
 * the shared typed-point helpers for what differs by kind.
 */
#include "model/modules/ZDSPPhysicalIO.h"

#include "core/ZThreadRules.h"

// Physical points write their own element tags but hold the local wire kinds, drawn in the
// local glyphs in their own colours.
const ZModuleIOKind ZDSPPhysicalAudioIO::C_kind = {Z_IO_PHYSICAL_AUDIO,
                                                   "ZDSPPhysicalAudioIO",
                                                   "PA",
                                                   290000,
                                                   ZModuleIOGlyph::Rectangle,
                                                   "LA",
                                                   ZDSPPhysicalIO::C_connectedColour,
                                                   ZDSPPhysicalIO::C_unconnectedColour};
const ZModuleIOKind ZDSPPhysicalLogicIO::C_kind = {Z_IO_PHYSICAL_LOGIC,
                                                   "ZDSPPhysicalLogicIO",
                                                   "PL",
                                                   290001,
                                                   ZModuleIOGlyph::Triangle,
                                                   "LL",
                                                   ZDSPPhysicalIO::C_connectedColour,
                                                   ZDSPPhysicalIO::C_unconnectedColour};
const ZModuleIOKind ZDSPPhysicalControlIO::C_kind = {Z_IO_PHYSICAL_CONTROL,
                                                     "ZDSPPhysicalControlIO",
                                                     "PC",
                                                     290006,
                                                     ZModuleIOGlyph::TriangleWithRectangle,
                                                     "LC",
                                                     ZDSPPhysicalIO::C_connectedColour,
                                                     ZDSPPhysicalIO::C_unconnectedColour};

// Inside a class's constructor C_kind names that class's own static row, so one macro body serves
// the three classes. The base stores a reference, which stays valid because the row has static
// lifetime.
#define Z_PHYSICAL_IO_KIND_BODIES(PointClass)                                                                          \
    PointClass::PointClass() : ZDSPPhysicalIO(C_kind) {}                                                               \
    PointClass::~PointClass() = default;

Z_PHYSICAL_IO_KIND_BODIES(ZDSPPhysicalAudioIO)
Z_PHYSICAL_IO_KIND_BODIES(ZDSPPhysicalLogicIO)
Z_PHYSICAL_IO_KIND_BODIES(ZDSPPhysicalControlIO)

#undef Z_PHYSICAL_IO_KIND_BODIES

ZDSPPhysicalIO::ZDSPPhysicalIO(const ZModuleIOKind& k) : kind(k) {}

ZDSPPhysicalIO::~ZDSPPhysicalIO() = default;

// The type is set last, so nothing that ZIO's initialisation does to ioType can replace the kind's
// value.
void ZDSPPhysicalIO::ZobjectInitialize()
{
    ZIO::ZobjectInitialize();
    ioType = kind.ioType;
}

ZorvanObjectID ZDSPPhysicalIO::ZgetLinkObjectID()
{
    return kind.linkObjectID;
}

bool ZDSPPhysicalIO::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteTypedPoint(*this, kind, stream, withChildren, panelTarget, deviceTarget);
}

// The order of the tests matters: a null element is refused before it is used, and wires are read
// only once ZIO has accepted the point's attributes. A failure at either stage makes the whole
// load answer false. Must run on the model thread.
bool ZDSPPhysicalIO::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return element != nullptr && ZIO::ZloadXML(element) && ZloadTypedPointWires(*this, kind, element);
}

bool ZDSPPhysicalIO::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                        unsigned int& handle, unsigned int colour)
{
    ZIO::ZprintDXFAttribute(stream, origin, size, handle, colour);
    // The same handle variable goes through both calls, label first and glyph second, so the glyph
    // carries on from the value the label left.
    ZprintTypedPointGlyph(*this, kind, stream, origin, handle);
    return true;
}
