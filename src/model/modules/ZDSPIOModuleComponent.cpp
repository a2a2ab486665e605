/*
 * Keeps the channel counts of a DSP module's physical connections and carries its point labels
 * over to the device that holds it. A label edit meets two hooks: the check can refuse it with a
 * message, and the post-change step passes an accepted label to the container through a mirrored
 * point. The physicalIOType given at construction steers both, turning on the Dante rules in the
 * first and typing the mirror in the second. The channel counts decide what the DXF drawing marks
 * as active. The free functions near the top take the module or its points as arguments, so cards
 * can use them too.
 */
#include "model/modules/ZDSPIOModuleComponent.h"

#include "core/ZFieldTable.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLiteral.h"

namespace
{
// Messages of the Dante output channel rules.
constexpr int c_danteLabelEmptyMessage = 224;
constexpr int c_danteLabelDuplicateMessage = 225;
} // namespace

// ---------------------------------------------------------------- helpers shared with the cards

bool ZsetModulePointLabel(ZComponent& module, const juce::OwnedArray<ZIO>& points, int index, const juce::String& label)
{
    // A bad index or an empty slot returns false with no change message. Otherwise the label is
    // stored first, so listeners that read the point find the new text.
    ZASSERT_MODEL_THREAD();
    ZIO* point = juce::isPositiveAndBelow(index, points.size()) ? points.getUnchecked(index) : nullptr;
    if (point == nullptr)
        return false;
    point->ZtakeLabel(label);
    module.sendChangeMessage();
    return true;
}

bool ZcheckDanteOutputLabel(const juce::OwnedArray<ZIO>& inputPoints, const ZIO& askingPoint, int pointType,
                            const juce::String& label, juce::String& message)
{
    // A blank label would be stored as no label at all.
    if (label.trim().isEmpty())
    {
        message = ZLiteral::ZgetLiteral(c_danteLabelEmptyMessage);
        return false;
    }
    // The asking point is skipped, so confirming its present label is not a duplicate. Only points
    // of the given type compete, and the match is exact: "Out 1" and "out 1" may stand side by
    // side, as may labels that differ only in spaces.
    for (auto* point : inputPoints)
        if (point != nullptr && point != &askingPoint && point->ioType == pointType &&
            point->ZgetDisplayLabel() == label)
        {
            message = ZLiteral::ZgetLiteral(c_danteLabelDuplicateMessage) + label;
            return false;
        }
    return true;
}

// The list is picked from the point's behaviour alone, so a result does not prove that the point
// belongs to this module; callers have to look for it in the list. Null, a component that is not a
// point, and any other behaviour give null.
const juce::OwnedArray<ZIO>* ZgetPointSideList(const ZConnectivityComponent& module, ZComponent* component)
{
    auto* point = dynamic_cast<ZIO*>(component);
    if (point == nullptr || (point->ioBehavior != Z_IO_INPUT && point->ioBehavior != Z_IO_OUTPUT))
        return nullptr;
    return point->ioBehavior == Z_IO_INPUT ? &module.inputPoints : &module.outputPoints;
}

void ZpassLabelToDevice(ZComponent& container, const ZIO& point, int number, int type, juce::String& label)
{
    // A stand-in for the device's point: the same point seen from the device's side.
    ZIO mirror;
    // The clone call is not const, hence the cast; the changes that follow are made to the mirror
    // and not to the caller's point.
    const_cast<ZIO&>(point).ZobjectClone(&mirror, false);
    mirror.pointIndex = number;
    // The sides swap because what enters the module leaves the device: a module input is announced
    // as a device output.
    mirror.ioBehavior = point.ioBehavior == Z_IO_INPUT ? Z_IO_OUTPUT : Z_IO_INPUT;
    mirror.ioType = type;
    // Captures locals by reference and passes the mirror's address, so it has to run before this
    // function returns, and receivers must not keep the pointer.
    auto hand = [&] { container.ZtriggerConnectivityComponentLabelChange(false, &mirror, &mirror, true, label); };
    // The device's label is recorded where the device is held, and joins the edit's group here.
    auto* here = dynamic_cast<ZUndoableContainer*>(&container);
    auto* device = dynamic_cast<ZComponent*>(container.container);
    auto* above = device != nullptr ? device->ZgetHoldingUndoBuffer() : nullptr;
    // Grouping needs both an undoable container and a device with an undo buffer above it; if
    // either is absent the label is still passed on, just not recorded from here.
    if (here != nullptr && above != nullptr)
        here->ZrecordOuter(*above, hand);
    else
        hand();
}

// ---------------------------------------------------------------- the module

namespace
{
bool onVarnello(const ZDSPIOModuleComponent& module)
{
    return module.dspType == ZORVAN_DSP_TYPE_VARNELLO;
}

// The Varnello family fixes its channel counts: the group counts (10, 11) are left off.
const ZField<ZDSPIOModuleComponent> c_ioModuleFields[] = {
    Zcopied<&ZDSPIOModuleComponent::physicalInputConnection>(),
    Zcopied<&ZDSPIOModuleComponent::physicalOutputConnection>(),
    Zhidden<ZDSPIOModuleComponent>(10).ZonlyWhen(onVarnello),
    Zhidden<ZDSPIOModuleComponent>(11).ZonlyWhen(onVarnello),
};
} // namespace

const ZFieldList<ZDSPIOModuleComponent> ZDSPIOModuleComponent::C_fields("ZDSPIOModuleComponent", c_ioModuleFields);

ZDSPIOModuleComponent::ZDSPIOModuleComponent(ZorvanIOType type) : physicalIOType(type) {}

ZDSPIOModuleComponent::~ZDSPIOModuleComponent() = default;

ZDSPAudioIOModuleComponent::ZDSPAudioIOModuleComponent() : ZDSPIOModuleComponent(Z_IO_SYSTEM_AUDIO) {}
ZDSPAudioIOModuleComponent::~ZDSPAudioIOModuleComponent() = default;
ZDSPLogicIOModuleComponent::ZDSPLogicIOModuleComponent() : ZDSPIOModuleComponent(Z_IO_SYSTEM_LOGIC) {}
ZDSPLogicIOModuleComponent::~ZDSPLogicIOModuleComponent() = default;
ZDSPControlIOModuleComponent::ZDSPControlIOModuleComponent() : ZDSPIOModuleComponent(Z_IO_SYSTEM_CONTROL) {}
ZDSPControlIOModuleComponent::~ZDSPControlIOModuleComponent() = default;
// The network type is the one that sends input labels through ZcheckDanteOutputLabel.
ZDSPNetworkIOModuleComponent::ZDSPNetworkIOModuleComponent() : ZDSPIOModuleComponent(Z_IO_NETWORK_AUDIO) {}
ZDSPNetworkIOModuleComponent::~ZDSPNetworkIOModuleComponent() = default;

void ZDSPIOModuleComponent::ZobjectInitialize()
{
    // With both counts at zero the DXF output shows no active channels until
    // ZsetAvailablePhysicalIO supplies some.
    physicalInputConnection = 0;
    physicalOutputConnection = 0;
    ZDSPCompilableComponent::ZobjectInitialize();
}

bool ZDSPIOModuleComponent::ZallowDelete()
{
    return false;
}

bool ZDSPIOModuleComponent::ZallowCopy()
{
    return false;
}

int ZDSPIOModuleComponent::ZgetPhysicalInputConnection()
{
    return physicalInputConnection;
}

int ZDSPIOModuleComponent::ZgetPhysicalOutputConnection()
{
    return physicalOutputConnection;
}

void ZDSPIOModuleComponent::ZsetAvailablePhysicalIO(int inputs, int outputs)
{
    ZASSERT_MODEL_THREAD();
    auto* moduleDefinition = ZgetDSPModuleDefinition();
    // A source module brings the device's inputs into the design, so they appear on its output
    // side. For a call with (8, 4), a source stores 8 as its output count and any other module
    // stores 4 as its input count; the other count is left alone. A missing definition is treated
    // as not a source.
    if (moduleDefinition != nullptr && moduleDefinition->isSignalSource)
        physicalOutputConnection = inputs;
    else
        physicalInputConnection = outputs;
    sendChangeMessage();
}

void ZDSPIOModuleComponent::ZsetInputPointLabel(int index, juce::String& label)
{
    ZsetModulePointLabel(*this, inputPoints, index, label);
}

void ZDSPIOModuleComponent::ZsetOutputPointLabel(int index, juce::String& label)
{
    ZsetModulePointLabel(*this, outputPoints, index, label);
}

bool ZDSPIOModuleComponent::ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* askingPoint,
                                                                        ZComponent* initiator, juce::String& label,
                                                                        juce::String& message)
{
    auto* point = dynamic_cast<ZIO*>(askingPoint);
    // Inputs of a network module feed the Dante output channels, so only they face the blank and
    // duplicate rules, compared among the local audio inputs. A refusal here returns before the
    // base is asked, with the message already filled in.
    if (point != nullptr && physicalIOType == Z_IO_NETWORK_AUDIO && point->ioBehavior == Z_IO_INPUT &&
        !ZcheckDanteOutputLabel(inputPoints, *point, Z_IO_LOCAL_AUDIO, label, message))
        return false;
    return ZDSPCompilableComponent::ZtriggerConnectivityComponentCheckLabelName(flag, initiator, askingPoint, label,
                                                                                message);
}

bool ZDSPIOModuleComponent::zhasPhysicalPoint() const
{
    // The test is a range over the enum, so a new physical type has to sit between
    // Z_IO_PHYSICAL_AUDIO and Z_IO_PHYSICAL_CONTROL to be noticed. One match on either side is
    // enough.
    for (auto* list : {&inputPoints, &outputPoints})
        for (auto* point : *list)
            if (point != nullptr && point->ioType >= Z_IO_PHYSICAL_AUDIO && point->ioType <= Z_IO_PHYSICAL_CONTROL)
                return true;
    return false;
}

bool ZDSPIOModuleComponent::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent* pointComponent,
                                                                                   ZComponent*,
                                                                                   juce::String& label)
{
    const auto* list = ZgetPointSideList(*this, pointComponent);
    if (list == nullptr)
        return true;
    // No second check is needed: a list is returned only after the same component passed the
    // dynamic_cast to ZIO.
    auto* point = static_cast<ZIO*>(pointComponent);
    // Confirms that the point is really one of this module's, since the side list is chosen
    // without looking for it.
    bool found = false;
    for (auto* entry : *list)
        found = found || (entry == point && entry->ioType == point->ioType);
    // Modules wired to cards through physical points leave the device's labels to the cards.
    auto* parent = dynamic_cast<ZComponent*>(container);
    if (found && !zhasPhysicalPoint() && parent != nullptr)
        ZpassLabelToDevice(*parent, *point, point->pointIndex, physicalIOType, label);
    // The label has already changed by now, so a label that was not passed on still counts as
    // success.
    return true;
}

bool ZDSPIOModuleComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                               juce::Point<int>* size, unsigned int& handle, unsigned int colour)
{
    ZDSPCompilableComponent::ZprintDXFAttribute(stream, origin, size, handle, colour);
    // ZsetAvailablePhysicalIO fills one count per call, so the larger one is the side in use.
    const int channels = juce::jmax(physicalInputConnection, physicalOutputConnection);
    if (channels <= 0 || stream == nullptr || origin == nullptr)
        return true;
    ZDxfDocWriter::ZwriteString(stream, handle, "Active Physical IO", {x + origin->x, origin->y - y - 25}, width, 6,
                                5.0f, ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, 0x00EE33);
    // Each channel takes 10 units of height less a closing gap of 1, so 4 channels give 39. The
    // box is inset by 16 on both sides, and y is subtracted because the drawing's axis points up:
    // with origin (100, 500), x 20, y 40 and width 160 it starts at (136, 425) and is 128 wide.
    ZDxfDocWriter::ZwriteFillRectangle(stream, handle, {x + origin->x + 16, origin->y - y - 35}, width - 32,
                                       10 * channels - 1, 3, 0x6F6F6F);
    // The points are drawn after this: those with a channel behind them show green.
    auto mark = [](const juce::OwnedArray<ZIO>& points, int count)
    {
        // A device may offer more channels than the module has points, so 8 channels on 6 points
        // colour 6.
        for (int i = 0; i < juce::jmin(points.size(), count); ++i)
            if (auto* point = points.getUnchecked(i))
                point->dxfLabelColour = C_physicalPointColour;
    };
    mark(inputPoints, physicalInputConnection);
    mark(outputPoints, physicalOutputConnection);
    return true;
}
