// The rules and looks of the schematic pins, wires and special blocks, worked out without a
// window: physical drop rules, pin colours and outlines, card labels, colours and tooltips, the
// Audio Weaver text and the control-logic block colours and captions.
#include "../editors/ZSchematicEditorTestSupport.h"

#include "gui/canvas/ZGUICTLIO.h"
#include "gui/canvas/ZGUICTLModuleComponent.h"
#include "gui/canvas/ZGUIDSPModuleComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

namespace
{
template <class T = ZBaseObject>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    // The object stays in its ZBaseObject holder until the cast succeeds, and only then passes to
    // the returned pointer. If the id creates something that is not a T, the holder still owns it
    // and destroys it on return, and the caller gets null, so each test checks the result before
    // using it.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    if (typed != nullptr)
        object.release();
    return std::unique_ptr<T>(typed);
}

ZIODescription partner(int type, int behaviour)
{
    // Only the type and the behaviour are set; the other fields stay as a new ZIODescription has
    // them, so the cases differ in nothing else.
    ZIODescription d;
    d.ioType = type;
    d.ioBehavior = behaviour;
    return d;
}

// A pin whose states the test sets as a person's actions would.
template <class Pin>
struct TestPin : Pin
{
    using Pin::Pin;
    // The states go straight into the pin's fields, without mouse work. The this-> is required
    // because Pin is a template parameter, and a bare name is not looked up in such a base.
    void set(bool selected, bool highlight)
    {
        this->selectState = selected;
        this->dropHighlight = highlight;
    }
};
} // namespace

TEST(PhysicalPins, DropRulesFollowTypeDirectionAndTheFreeChannel)
{
    // One point serves the whole table: each round overwrites its behaviour and its connected
    // flag, so no row depends on the one before it.
    auto point = make<ZIO>(280014); // a physical audio channel
    ASSERT_NE(point, nullptr);
    constexpr int audio = Z_IO_PHYSICAL_AUDIO, logic = Z_IO_PHYSICAL_LOGIC;
    struct Case
    {
        int behaviour;
        bool connected;
        ZIODescription other;
        bool okay;
    };
    // Seen from the point under test, an output takes an input or an in/out partner, an input
    // takes an output or an in/out partner, and equal directions do not match. The rule is not
    // symmetric: an output accepts an in/out partner, but an in/out point refuses a plain input
    // and a plain output.
    const Case cases[] = {
        {Z_IO_OUTPUT, false, partner(audio, Z_IO_INPUT), true},
        {Z_IO_OUTPUT, false, partner(audio, Z_IO_INOUT), true},
        {Z_IO_OUTPUT, false, partner(audio, Z_IO_OUTPUT), false},
        {Z_IO_INPUT, false, partner(audio, Z_IO_OUTPUT), true},
        {Z_IO_INPUT, false, partner(audio, Z_IO_INOUT), true},
        {Z_IO_INPUT, false, partner(audio, Z_IO_INPUT), false},
        {Z_IO_INOUT, false, partner(audio, Z_IO_INPUT), false},
        {Z_IO_INOUT, false, partner(audio, Z_IO_OUTPUT), false},
        // A channel with a wire takes no second one, in either direction.
        {Z_IO_OUTPUT, true, partner(audio, Z_IO_INPUT), false},
        {Z_IO_INPUT, true, partner(audio, Z_IO_OUTPUT), false},
        // Another point type never.
        {Z_IO_OUTPUT, false, partner(logic, Z_IO_INPUT), false},
        {Z_IO_OUTPUT, false, partner(Z_IO_LOCAL_AUDIO, Z_IO_INPUT), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.behaviour) + " " + juce::String((int) c.connected) + " -> " +
                     juce::String(c.other.ioType) + "/" + juce::String(c.other.ioBehavior));
        point->ioBehavior = c.behaviour;
        point->connected = c.connected;
        // Each row is asked twice, through the static rule and through a pin built on the same
        // point, so the two ways in cannot drift apart.
        EXPECT_EQ(ZGUIDSPPhysicalIO::ZdropOkay(point.get(), c.other), c.okay);
        ZGUIDSPPhysicalAudioIO pin(point.get());
        // The pin gets the address of a copy, which leaves the const table row untouched.
        auto other = c.other;
        EXPECT_EQ(pin.ZisDropOkay(&other), c.okay);
    }
    EXPECT_FALSE(ZGUIDSPPhysicalIO::ZdropOkay(nullptr, partner(audio, Z_IO_INPUT)));
    // A pin can exist without a point. It has to refuse the drop without reading the missing point
    // or the null description.
    ZGUIDSPPhysicalLogicIO lonely(nullptr);
    EXPECT_FALSE(lonely.ZisDropOkay(nullptr));
}

TEST(PhysicalPins, TwoCardsAreNeverWiredTogether)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    auto cardA = make(65527), cardB = make(65522), module = make(116);
    ASSERT_TRUE(cardA != nullptr && cardB != nullptr && module != nullptr);
    struct Case
    {
        ZBaseObject *a, *b;
        bool okay;
    };
    // Two cards are refused whether they are different or the same, and so is a module paired with
    // itself. A card and a module go together in either order. A single missing parent does not
    // block the drop, but two missing parents do, so null cannot simply be treated as a refusal.
    const Case cases[] = {
        {cardA.get(), cardB.get(), false}, {cardA.get(), cardA.get(), false}, {module.get(), module.get(), false},
        {nullptr, nullptr, false},         {cardA.get(), module.get(), true}, {module.get(), cardB.get(), true},
        {cardA.get(), nullptr, true},      {nullptr, module.get(), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The rows hold only pointers, so the index is what identifies a failing one.
        SCOPED_TRACE((int) i);
        EXPECT_EQ(ZGUIDSPPhysicalIO::ZdropParentOkay(cases[i].a, cases[i].b), cases[i].okay);
    }
}

TEST(PhysicalPins, ColourTooltipAndSizePerKind)
{
    auto point = make<ZIO>(280014);
    ASSERT_NE(point, nullptr);
    struct Case
    {
        bool connected, selected, highlight;
        juce::uint32 colour;
    };
    // The colours are ARGB. An unconnected point has the connected green at alpha 0x66, which is
    // 102 of 255 or 40 percent. Selection replaces the green, and the drop highlight wins over
    // selection, as the last row shows with all three states set.
    const Case cases[] = {
        {false, false, false, 0x66009000},
        {true, false, false, 0xFF009000},
        {true, true, false, 0xFFC6802F},
        {true, true, true, 0xFFFF0000},
    };
    for (const auto& c : cases)
    {
        point->connected = c.connected;
        EXPECT_EQ(ZGUIDSPPhysicalIO::ZpinColour(point.get(), c.highlight, c.selected).getARGB(), c.colour);
    }
    // Without a point the answer is red even though only the selection is passed in; a connected
    // point would give 0xFFC6802F for the same flags.
    EXPECT_EQ(ZGUIDSPPhysicalIO::ZpinColour(nullptr, false, true).getARGB(), 0xFFFF0000u);

    ZGUIDSPPhysicalAudioIO a(point.get());
    ZGUIDSPPhysicalControlIO gc(point.get());
    ZGUIDSPPhysicalLogicIO g(point.get());
    EXPECT_EQ(a.getTooltip(), "Physical Audio I/O");
    EXPECT_EQ(gc.getTooltip(), "Physical GPIO Voltage I/O");
    EXPECT_EQ(g.getTooltip(), "Physical GPIO I/O");
    EXPECT_EQ(ZGUIDSPPhysicalAudioIO::C_labelName + "," + ZGUIDSPPhysicalControlIO::C_labelName + "," +
                  ZGUIDSPPhysicalLogicIO::C_labelName,
              "A,GC,G");
    EXPECT_EQ(a.pinWidth, 15);
    EXPECT_EQ(a.pinHeight, 10);
    // It draws itself: its block leaves it out of the shared pin fill.
    juce::Path shape;
    juce::Colour colour;
    EXPECT_FALSE(a.ZgetPinShape(shape, colour));
}

// Local DSP pins and control-logic pins: the outline of the point's direction, in the colour of
// the drop highlight, else the selection, else the connected state; red without a point or for
// an unknown direction.
TEST(SchematicPins, LocalAndControlLogicPinsOutlineAndColour)
{
    // One row for each pin class. The make function hides the concrete class behind ZGUIIO so that
    // a single loop can drive them all, and idle is the colour of an unconnected, unselected pin.
    struct Kind
    {
        ZorvanObjectID pointID;
        std::function<std::unique_ptr<ZGUIIO>(ZIO*)> make;
        // Indexed by ioBehavior: 0 is the input outline, 1 the output and 2 the in/out one. The
        // paths belong to ZGUIConstant and are only borrowed here.
        const juce::Path* paths[3];
        juce::uint32 idle;
    };
    using C = ZGUIConstant;
    const Kind kinds[] = {
        {280000,
         [](ZIO* p) { return std::make_unique<TestPin<ZGUIDSPLocalAudioIO>>(p); },
         {C::C_audioInputPath.get(), C::C_audioOutputPath.get(), C::C_audioInputOutputPath.get()},
         0x66FFC0CB},
        {280001,
         [](ZIO* p) { return std::make_unique<TestPin<ZGUIDSPLocalLogicIO>>(p); },
         {C::C_logicInputPath.get(), C::C_logicOutputPath.get(), C::C_logicInputOutputPath.get()},
         0x66FFC0CB},
        {280017,
         [](ZIO* p) { return std::make_unique<TestPin<ZGUICTLLogicIO>>(p); },
         {C::C_logicInputPath.get(), C::C_logicOutputPath.get(), C::C_logicInputOutputPath.get()},
         0x66FFC0CB},
        {280018,
         [](ZIO* p) { return std::make_unique<TestPin<ZGUICTLNumericIO>>(p); },
         {C::C_numericInputPath.get(), C::C_numericOutputPath.get(), C::C_numericInputOutputPath.get()},
         0x66FFC0CB},
        {280019,
         [](ZIO* p) { return std::make_unique<TestPin<ZGUICTLByteStreamIO>>(p); },
         {C::C_byteStreamInputPath.get(), C::C_byteStreamOutputPath.get(), C::C_byteStreamInputOutputPath.get()},
         0x66FFC0CB},
    };
    // The numeric outlines: a wedge narrowing to the right, one widening, a diamond.
    EXPECT_EQ(C::C_numericInputPath->getBounds(), juce::Rectangle<float>(0, 0, 15, 9));
    // The probes sit at y 0.5, close to the top edge, where a wedge is cut away first. At x 1 the
    // input wedge still has nearly its full height and at x 14 it has shrunk past the probe; the
    // output wedge gives the opposite answers, so swapped paths would be noticed.
    EXPECT_TRUE(C::C_numericInputPath->contains(1.0f, 0.5f));
    EXPECT_FALSE(C::C_numericInputPath->contains(14.0f, 0.5f));
    EXPECT_TRUE(C::C_numericOutputPath->contains(14.0f, 0.5f));
    EXPECT_FALSE(C::C_numericOutputPath->contains(1.0f, 0.5f));
    EXPECT_TRUE(C::C_numericInputOutputPath->contains(7.5f, 5.0f));
    EXPECT_FALSE(C::C_numericInputOutputPath->contains(1.0f, 1.0f));

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE((int) kind.pointID);
        auto point = make<ZIO>(kind.pointID);
        ASSERT_NE(point, nullptr);
        // 0 to 2 are the real directions; 3 stands for a value the pins do not know.
        for (int behaviour = 0; behaviour <= 3; ++behaviour)
        {
            point->ioBehavior = behaviour;
            struct State
            {
                bool connected, selected, highlight;
                juce::uint32 colour;
            };
            // The rows rise in priority. The last one leaves the point unconnected but selected
            // and highlighted, which shows that the highlight wins over the selection and does not
            // need a connection.
            const State states[] = {{false, false, false, kind.idle},
                                    {true, false, false, 0xFFFFC0CB},
                                    {true, true, false, 0xFFC6802F},
                                    {false, true, true, 0xFFFF0000}};
            for (const auto& s : states)
            {
                point->connected = s.connected;
                auto pin = kind.make(point.get());
                // TestPin instances of different pin classes have no common base that offers
                // set(), so the class has to be found by trial. A pin class added to the table
                // needs its own branch here, or its selected and highlighted rows would run
                // without their states.
                if (auto* dsp = dynamic_cast<TestPin<ZGUIDSPLocalAudioIO>*>(pin.get()))
                    dsp->set(s.selected, s.highlight);
                else if (auto* dl = dynamic_cast<TestPin<ZGUIDSPLocalLogicIO>*>(pin.get()))
                    dl->set(s.selected, s.highlight);
                else if (auto* l = dynamic_cast<TestPin<ZGUICTLLogicIO>*>(pin.get()))
                    l->set(s.selected, s.highlight);
                else if (auto* n = dynamic_cast<TestPin<ZGUICTLNumericIO>*>(pin.get()))
                    n->set(s.selected, s.highlight);
                else if (auto* b = dynamic_cast<TestPin<ZGUICTLByteStreamIO>*>(pin.get()))
                    b->set(s.selected, s.highlight);
                juce::Path shape;
                juce::Colour colour;
                ASSERT_TRUE(pin->ZgetPinShape(shape, colour));
                // An unknown direction gives a red shape covering the full 15 x 10 pin whatever
                // the states are. The continue is essential: paths has three entries, so index 3
                // would read past its end.
                if (behaviour == 3)
                {
                    EXPECT_EQ(colour.getARGB(), 0xFFFF0000u);
                    EXPECT_EQ(shape.getBounds(), juce::Rectangle<float>(0, 0, 15, 10));
                    continue;
                }
                EXPECT_EQ(colour.getARGB(), s.colour) << behaviour;
                EXPECT_EQ(shape.toString(), kind.paths[behaviour]->toString()) << behaviour;
            }
        }
        // The same fallback without a point: a shape is still delivered, in red, so the pin stays
        // visible.
        auto lonely = kind.make(nullptr);
        juce::Path shape;
        juce::Colour colour;
        ASSERT_TRUE(lonely->ZgetPinShape(shape, colour));
        EXPECT_EQ(colour.getARGB(), 0xFFFF0000u);
        EXPECT_EQ(lonely->pinWidth, 15);
        EXPECT_EQ(lonely->pinHeight, 10);
    }
}

TEST(CardBlock, LabelFollowsTheOverrideElseTheSlot)
{
    struct Case
    {
        const char* override;
        juce::uint32 slot;
        const char* text;
        float height;
    };
    // An override wins over any slot and fixes the height at 30, even in slot 33 where the slot's
    // own label would be 20 high. Without one, slots 31 to 34 have names of their own, and the
    // numbers on both sides fall back to S and the slot: 1 gives S1 and 35 gives S35, each 50
    // high.
    const Case cases[] = {
        {"Stage Box", 7, "Stage Box", 30.0f},
        {"Stage Box", 33, "Stage Box", 30.0f},
        {"", 7, "S7", 50.0f},
        {"", 1, "S1", 50.0f},
        {"", 31, "Dante", 30.0f},
        {"", 32, "Action Trigger", 30.0f},
        {"", 33, "Network Logic", 20.0f},
        {"", 34, "Network Voltage", 20.0f},
        {"", 35, "S35", 50.0f},
    };
    for (const auto& c : cases)
    {
        const auto label = ZGUIDSPPhysicalIOCardComponent::ZcardLabel(c.override, c.slot);
        EXPECT_EQ(label.text, c.text) << c.slot;
        EXPECT_EQ(label.height, c.height) << c.slot;
    }
}

TEST(CardBlock, ColourAndTooltipByCardKind)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    struct Case
    {
        ZorvanObjectID id;
        juce::uint32 slot;
        juce::uint32 colour;
        int tooltip;
    };
    // Colour and tooltip are chosen separately. Card 65527 is green in slot 3 but takes the slot's
    // colour in slot 32, while its tooltip stays 180. The control and logic inputs share a colour
    // yet have tooltips 183 and 182. A tooltip of 0 means that the block has none.
    const Case cases[] = {
        {65527, 3, 0xFF60A060, 180},  // analog input
        {65526, 3, 0xFF8273FF, 180},  // analog output
        {65514, 3, 0xFF808080, 180},  // AES/EBU
        {65513, 3, 0xFFC0C0C0, 180},  // USB
        {65527, 32, 0xFFC0C0FF, 180}, // any card in slot 32
        {65521, 3, 0xFFE0A050, 183},  // control input
        {65523, 3, 0xFFE0A050, 182},  // logic input
        {65522, 3, 0xFFD06A3E, 182},  // logic output
        {65505, 3, 0xFFD06A3E, 182},  // relay output
        {65507, 3, 0xFFE4CD05, 0},    // serial
        {65524, 31, 0xFFC0C0FF, 181}, // Dante
        {65511, 33, 0xFFC0C0FF, 202}, // network logic
        {65508, 34, 0xFFC0C0FF, 203}, // network voltage
        {65520, 32, 0xFFC0C0FF, 179}, // action trigger
        {137, 0, 0xFFC0C0FF, 0},      // another compilable module
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.id);
        auto model = make<ZComponent>(c.id);
        ASSERT_NE(model, nullptr);
        // The slot must be set before the colour is asked for, because the colour can depend on
        // it. A model that is not a card skips this step, and its slot column then has no effect.
        if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(model.get()))
            card->ZsetCardSlotNumber(c.slot, 4);
        EXPECT_EQ(ZGUIDSPPhysicalIOCardComponent::ZcardColour(model.get()).getARGB(), c.colour);
        EXPECT_EQ(ZGUIDSPPhysicalIOCardComponent::ZcardTooltipID(model.get()), c.tooltip);
        ZGUIDSPPhysicalIOCardComponent block(model.get());
        EXPECT_EQ(block.getTooltip(), c.tooltip != 0 ? ZTooltips::ZgetTooltip(c.tooltip) : juce::String());
    }
    // A missing model has a colour of its own, different from each colour in the table, so it
    // cannot be mistaken for an ordinary module.
    EXPECT_EQ(ZGUIDSPPhysicalIOCardComponent::ZcardColour(nullptr).getARGB(), 0xFF6060FFu);
    EXPECT_EQ(ZGUIDSPPhysicalIOCardComponent::ZcardTooltipID(nullptr), 0);
    // The loop compares a block's tooltip with the same lookup, which would also agree if both
    // were empty. These two checks pin down real text, including the blank line before the note.
    EXPECT_TRUE(ZTooltips::ZgetTooltip(180).startsWith("This module represent the physical audio I/O card."));
    EXPECT_TRUE(ZTooltips::ZgetTooltip(180).contains("\n\nNote: that each channel"));
}

TEST(AudioWeaverBlock, TextAndChannelCount)
{
    EXPECT_EQ(ZGUIAWDSPModuleComponent::ZblockText("Scaler", 8), "Scaler\nChannel: 8");
    // An empty name keeps its line, so the channel count stays on the second one.
    EXPECT_EQ(ZGUIAWDSPModuleComponent::ZblockText("", 1), "\nChannel: 1");

    ASSERT_TRUE(zcanvas::librariesLoaded());
    auto module = make<ZDSPModuleComponent>(2057);
    ASSERT_NE(module, nullptr);
    auto* weaver = dynamic_cast<ZAWDSPModuleComponent*>(module.get());
    ASSERT_NE(weaver, nullptr);
    ASSERT_NE(module->definition, nullptr);
    ZGUIAWDSPModuleComponent block(module.get());
    block.ZobjectInitialize();
    // A count of 0 is shown as 1; from 1 upwards the count is shown as it is.
    for (const auto& [count, shown] : {std::pair{0, 1}, {1, 1}, {2, 2}, {8, 8}})
    {
        // The block works on its own copy of the count, so a change in the model has to be fetched
        // with ZobtainDataFromModel before awChannels is compared.
        weaver->numOfChannel = count;
        block.ZobtainDataFromModel();
        EXPECT_EQ(block.awChannels, shown) << count;
    }
    EXPECT_EQ(block.awDescription, module->definition->description);
    // Rules out that the comparison above held only because both descriptions were empty.
    EXPECT_FALSE(block.awDescription.isEmpty());
}

TEST(ControlLogicBlocks, ColourAndCaptionByBlockClass)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    // A colour that appears in no row, so a block class that wrongly fell back to the colour
    // passed in would be caught.
    const juce::Colour keep(0xFF123456);
    struct Case
    {
        ZorvanObjectID id;
        juce::uint32 colour;
        const char* caption;
    };
    // A null caption means that no label ID is expected: ZcaptionLabelID then returns 0, and
    // juce::String turns the null pointer into an empty string, so both sides compare equal.
    const Case cases[] = {
        {800000, 0xB2008000, "Logic"}, {800001, 0xB2008000, "Numeric"}, {800006, 0xB2008000, "Binary"},
        {800600, 0xFFA0A0FF, nullptr}, {800601, 0xFFA0A0FF, nullptr},   {800100, 0xFF8A8A8A, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.id);
        auto block = make<ZComponent>(c.id);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(ZGUICTLModuleComponent::ZblockColour(block.get(), keep).getARGB(), c.colour);
        const int caption = ZGUICTLIOModuleComponent::ZcaptionLabelID(block.get());
        EXPECT_EQ(caption != 0 ? ZLabelText::ZgetLabelText(caption) : juce::String(), juce::String(c.caption));
    }
    // Without a model the block keeps the colour it had.
    EXPECT_EQ(ZGUICTLModuleComponent::ZblockColour(nullptr, keep), keep);

    auto io = make<ZCTLModuleComponent>(800000);
    ASSERT_NE(io, nullptr);
    EXPECT_TRUE(ZGUICTLIOModuleComponent::ZparameterName(io.get()).isEmpty());
    EXPECT_TRUE(ZGUICTLIOModuleComponent::ZparameterName(nullptr).isEmpty());
}

TEST(ControlLogicBlocks, MenuOffersCopyAndDeleteOnlyWhileEditable)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    // The trailing underscore is needed because "and" is an operator token in C++.
    auto and_ = make<ZComponent>(800100), io = make<ZComponent>(800000);
    ASSERT_TRUE(and_ != nullptr && io != nullptr);
    ZGUICTLModuleComponent plain(and_.get());
    ZGUICTLIOModuleComponent ioBlock(io.get());
    // Turns a menu into text such as "41+ 40-", where the sign tells whether the item is enabled.
    // Entries with ID 0, such as separators, are left out. ZpreparePopup has to report success
    // even when it adds nothing.
    const auto items = [](ZGUIComponent& block)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(block.ZpreparePopup(&menu));
        juce::StringArray seen;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID != 0)
                seen.add(juce::String(it.getItem().itemID) + (it.getItem().isEnabled ? "+" : "-"));
        return seen.joinIntoString(" ");
    };
    EXPECT_EQ(items(plain), "41+ 40+");
    // The I/O block still lists Copy, but disabled, while Delete stays available.
    EXPECT_EQ(items(ioBlock), "41- 40+");
    // The mode is still edit; the false second argument alone is enough to empty the menu.
    plain.ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, false);
    EXPECT_EQ(items(plain), "");
    // Property changes without a model are refused.
    ZGUICTLModuleComponent orphan(nullptr);
    juce::var two(2);
    EXPECT_FALSE(orphan.ZsetProperty((ZorvanPropertyID) 10, two));
}
