// Card element readers: any bytes as a DEVICE_IO_CARD element and as the element of a
// card-based device. Whatever loads keeps at most 256 points per side, no negative count,
// card totals equal to the sums of their counts, and saves a configuration that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "objects/ZCardConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "definitions/ZDefinitionLibraryManager.h"

namespace
{
// The device definition below refers to these boards by NAME, and the fuzz entry looks up F_MASTER
// by its ID 601051, so a name or that ID changed here must change there too.
const char* const boards =
    "<ZORVAN><LIBRARY>"
    "<DEFINITION ID=\"601051\" NAME=\"F_MASTER\"><IO G_3_T_4_IN=\"8\" G_3_T_4_OUT=\"8\" G_3_T_9_INOUT=\"1\"/></DEFINITION>"
    "<DEFINITION ID=\"601052\" NAME=\"F_LOGIC4\" DESC=\"Logic 4\" IOFIX=\"TRUE\" SUPPORT_RATE=\"0\"><IO G_3_T_5_IN=\"4\"/></DEFINITION>"
    "<DEFINITION ID=\"601054\" NAME=\"F_AIN8\" DESC=\"Analog In 8\" IOFIX=\"TRUE\"><IO G_3_T_4_IN=\"8\"/></DEFINITION>"
    "<DEFINITION ID=\"601056\" NAME=\"F_DANTE\" DESC=\"Dante\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"1\" NUM_OF_POINTS=\"64\">"
    "<IO G_3_T_2_IN=\"64\" G_3_T_2_OUT=\"64\"/></DEFINITION>"
    "<DEFINITION ID=\"601059\" NAME=\"F_NETLOGIC\" IOFIX=\"TRUE\" MIN_NUM_OF_POINTS=\"1\" NUM_OF_POINTS=\"16\">"
    "<IO G_3_T_3_IN=\"16\" G_3_T_3_OUT=\"16\"/></DEFINITION>"
    "</LIBRARY></ZORVAN>";

// ID 704901 is the one loadDevice gives to its devices. MASTER_IO_CARD, SLOT_TYPE, DANTE_TYPE and
// the two NETWORK types hold NAMEs from the boards above; SLOT_TYPE lists two of them, separated
// by a space.
const char* const devices =
    "<ZORVAN><LIBRARY>"
    "<DEFINITION ID=\"704901\" NAME=\"F_DEVICE\" PROCESSOR=\"\" MASTER_IO_CARD=\"F_MASTER\" IOCARD_CONFIGURABLE=\"TRUE\" "
    "IOCARD_MAX=\"24\" SLOT_TYPE=\"F_LOGIC4 F_AIN8\" DANTE_OPTION_AVAILABLE=\"TRUE\" DANTE_TYPE=\"F_DANTE\" "
    "NETWORK_GPIO_AVAILABLE=\"TRUE\" NETWORK_LOGIC_TYPE=\"F_NETLOGIC\" NETWORK_VOLTAGE_TYPE=\"F_NETLOGIC\"/>"
    "</LIBRARY></ZORVAN>";

// A typed point (280000 + IO type) written under the element name of its type and direction,
// the only name the device reads it back from.
class FuzzPoint : public ZIO
{
public:
    // The type comes from the object's ID, so objectID must be set before this runs: 280004 gives
    // IO type 4. It is assigned after the base call so that the derived value is the one that
    // stays.
    void ZobjectInitialize() override
    {
        ZIO::ZobjectInitialize();
        ioType = objectID - Z_OBJECT_ID_IO_TYPE_BASE;
    }
    // The opening tag is written without its closing bracket, because the base writer continues
    // inside it with the attributes. The && chain stops at the first write that fails.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        const juce::String name = ZIO::ZgetElementName(ioType, ioBehavior);
        // Without a name for this pair of type and direction there is no element to write, so it
        // reports failure before a byte reaches the stream.
        if (name.isEmpty())
            return false;
        return ZwriteText(stream, "\n<" + name) && ZIO::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZwriteText(stream, "\n</" + name + ">");
    }
};

// Called for every input but does its work once per process, as the class table and the libraries
// are shared and stay loaded. The flag is a plain static, so calls are expected from one thread.
void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ZregisterObjectsLayer();
    // Type 4 stands in for the whole range: FuzzPoint takes the IDs from 280000 to 280020 just
    // when the objects layer has left 280004 without a class.
    if (ZObjectFactory::ZfindClass(Z_OBJECT_ID_IO_TYPE_BASE + 4) == nullptr)
        ZObjectFactory::ZregisterClass({Z_OBJECT_ID_IO_TYPE_BASE, Z_OBJECT_ID_IO_TYPE_BASE + 20, "FuzzPoint",
                                        &ZcreateObjectOfClass<FuzzPoint>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE});
    // Boards go in before devices, so the names the device definition refers to are already
    // loaded.
    auto& manager = ZDefinitionLibraryManager::C_Singleton;
    manager.ioBoardLibrary.ZloadLibraryText(boards, "fuzz boards");
    manager.tolmarDeviceLibrary.ZloadLibraryText(devices, "fuzz devices");
}

// In-out points count on the input side alone: 8 inputs, 1 in-out and 8 outputs must give an
// inputTotal of 9 and an outputTotal of 8.
void checkCard(const ZDeviceIOCard& card)
{
    int inputs = 0, outputs = 0;
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        // Tested before adding, because a negative count could otherwise cancel out in the sum: -3
        // and 3 would look like an empty side.
        if (card.inputCounts[c] < 0 || card.inOutCounts[c] < 0 || card.outputCounts[c] < 0)
            std::abort();
        inputs += card.inputCounts[c] + card.inOutCounts[c];
        outputs += card.outputCounts[c];
    }
    // The sums are first tied to the stored totals, so the limit on the sums holds for the totals
    // as well. 256 passes, 257 aborts.
    if (inputs != card.inputTotal || outputs != card.outputTotal || inputs > 256 || outputs > 256)
        std::abort();
}

void checkDevice(const ZCardConnectivityComponent& device)
{
    // The stored point counts and the lengths of the point lists are separate values, so each is
    // held to the limit on its own.
    if (device.numInputPoints > 256 || device.numOutputPoints > 256 || device.inputPoints.size() > 256 ||
        device.outputPoints.size() > 256)
        std::abort();
    if (device.masterCard != nullptr)
        checkCard(*device.masterCard);
}

// The text begins in the middle of a start tag, with no element name. The caller has to put
// "<DEVICE" before it and "</DEVICE>" after it to get something that parses.
juce::String writeDevice(ZCardConnectivityComponent& device)
{
    juce::MemoryOutputStream out;
    if (!device.ZupdateXML(&out, true, false, false))
        std::abort();
    return out.toString();
}

// Outside input may be refused; what the device wrote itself must read back.
std::unique_ptr<ZCardConnectivityComponent> loadDevice(juce::XmlElement& element, bool mustLoad)
{
    // The ID is set before ZobjectInitialize so that initialisation can already use it.
    auto device = std::make_unique<ZCardConnectivityComponent>();
    device->objectID = 704901;
    device->ZobjectInitialize();
    // ZloadXML stands first in the condition, so it runs whatever mustLoad says; mustLoad just
    // decides whether a refusal is fatal.
    if (!device->ZloadXML(&element) && mustLoad)
    {
        std::fprintf(stderr, "written device does not read back:\n%s\n", element.toString().toRawUTF8());
        std::abort();
    }
    // A device that refused its element gets here too when mustLoad is false, so whatever state it
    // was left in must still keep the limits.
    checkDevice(*device);
    return device;
}
} // namespace

extern "C" int zfuzz_cards_fuzzer(const uint8_t* data, size_t size)
{
    setUpOnce();
    auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return 0;
    // The tree is upgraded in place once, and both the card and the device below read the upgraded
    // form.
    ZFileFormUpgrade::ZupgradeTree(*root); // as every file is read

    // The element as the master card's element.
    const auto* board = dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(601051u));
    ZDeviceIOCard card(board);
    card.objectID = 601051;
    card.ZobjectInitialize();
    // The result is not looked at: the card may refuse the element, but its counts must hold
    // either way.
    card.ZloadXML(root.get());
    checkCard(card);
    juce::MemoryOutputStream cardText;
    if (!card.ZupdateXML(&cardText, true, false, false))
        std::abort();
    // The card writes a complete element of its own, so unlike the device text it is parsed
    // without wrapping.
    auto cardElement = juce::parseXML(cardText.toString());
    if (cardElement == nullptr)
        std::abort();
    ZDeviceIOCard again(board);
    again.objectID = 601051;
    again.ZobjectInitialize();
    again.ZloadXML(cardElement.get());
    // Counts are compared type by type because totals can hide a shift: 2 inputs with 1 in-out and
    // 1 input with 2 in-outs both total 3.
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
        if (again.inputCounts[c] != card.inputCounts[c] || again.inOutCounts[c] != card.inOutCounts[c] ||
            again.outputCounts[c] != card.outputCounts[c])
            std::abort();

    // The element as a card-based device; what it writes reads back to the same configuration.
    auto device = loadDevice(*root, false);
    // The first device comes from outside input and may have refused it, yet what it writes must
    // be well-formed and, in the next step, must load.
    auto firstElement = juce::parseXML("<DEVICE" + writeDevice(*device) + "</DEVICE>");
    if (firstElement == nullptr)
        std::abort();
    auto second = loadDevice(*firstElement, true);
    auto secondElement = juce::parseXML("<DEVICE" + writeDevice(*second) + "</DEVICE>");
    if (secondElement == nullptr)
        std::abort();
    auto third = loadDevice(*secondElement, true);
    // The comparison is between the second and third devices, both read from written text. The
    // first is left out, since it was filled from outside input.
    if (third->slotCardNames != second->slotCardNames || third->danteOptionName != second->danteOptionName ||
        third->danteNumPoints != second->danteNumPoints ||
        third->networkLogicNumPoints != second->networkLogicNumPoints ||
        third->numInputPoints != second->numInputPoints || third->numOutputPoints != second->numOutputPoints)
    {
        // The third text is produced here just for the message; the check itself compares fields,
        // not texts.
        std::fprintf(stderr, "first write:\n%s\nsecond write:\n%s\nthird write:\n%s\n",
                     firstElement->toString().toRawUTF8(), secondElement->toString().toRawUTF8(),
                     writeDevice(*third).toRawUTF8());
        std::abort();
    }
    return 0;
}
