/*
 * Checks the base object's XML frame, cloning, properties and DXF call, and that ZcastByClass
 * agrees with dynamic_cast. TestElement shows how a derived class fits in: it writes its tag, the
 * base writes the attributes through the virtual ZupdateXMLAttribute and closes the start tag, and
 * the class then writes its end tag. FailingStream cuts that sequence at a chosen write. The cast
 * tests use small classes of their own and more of them than the cast keeps answers for.
 */
#include "objects/ZBaseObject.h"
#include "core/ZClassCast.h"
#include "objects/ZPropertyDataList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
// Accepts a number of writes, then fails every later one.
class FailingStream : public juce::OutputStream
{
public:
    explicit FailingStream(int writesAllowed) : allowed(writesAllowed) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) data.getSize(); }
    // Counts calls, not bytes. With allowed at 1 the first call passes and leaves 0, and the
    // second is refused. A refused call stores nothing, so text() holds exactly the accepted
    // writes.
    bool write(const void* bytes, size_t n) override
    {
        if (allowed-- <= 0)
            return false;
        data.append(bytes, n);
        return true;
    }
    juce::String text() const { return data.toString(); }

    int allowed;
    juce::MemoryBlock data;
};

// A concrete class writing its own element around the base frame.
class TestElement : public ZBaseObject
{
public:
    // The start tag is left open on purpose, because the base adds the attributes and the closing
    // bracket. Each step returns at the first failure, so nothing follows a refused write.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        if (!ZwriteText(stream, "\n<TEST_ELEMENT"))
            return false;
        if (!ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget))
            return false;
        return ZwriteText(stream, "</TEST_ELEMENT>");
    }
    // Reached from the base's ZupdateXML through the virtual call. The base version runs first,
    // which puts DEF_ID before LABEL.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override
    {
        if (!ZBaseObject::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
            return false;
        if (label.isEmpty())
            return true; // written only when not empty
        // Joined into one string, so the whole attribute is a single write.
        return ZwriteText(stream, C_space + "LABEL" + C_equalQuote + label + C_endQuote);
    }
    bool ZloadXMLAttribute(juce::XmlElement* element) override
    {
        // A missing LABEL gives an empty string, so reading also clears an older label.
        label = element->getStringAttribute("LABEL");
        return true;
    }
    // Keeps the colour it was called with and takes one handle, so the test can see what ZprintDXF
    // passed on. The stream and points are not touched, which lets the test pass null for them.
    bool ZprintDXFAttribute(juce::OutputStream*, juce::Point<int>*, juce::Point<int>*, unsigned int& handle,
                            unsigned int colour) override
    {
        seenColour = colour;
        ++handle;
        return true;
    }

    juce::String label;
    unsigned int seenColour = 0;
};
} // namespace

TEST(ZBaseObjectTest, FreshObjectHoldsTheNoObjectValues)
{
    ZBaseObject object;
    EXPECT_EQ(9999999, object.objectID);
    EXPECT_EQ(nullptr, object.container);
    EXPECT_EQ(0, object.componentID);
    // The tag text holds the leading space and the opening quote, so a writer adds just the number
    // and the closing quote.
    EXPECT_EQ(juce::String(" DEF_ID=\""), ZBaseObject::C_objectIDTag);
    EXPECT_EQ(juce::String("=\""), ZBaseObject::C_equalQuote);
}

TEST(ZBaseObjectTest, WritesDefIdThenCloseOfStartTag)
{
    struct Case
    {
        ZorvanObjectID id;
        const char* expected;
    };
    // The ID is written as a signed number, and the no-object value is written like any other.
    const Case cases[] = {
        {80000, " DEF_ID=\"80000\">"},
        {-5, " DEF_ID=\"-5\">"},
        {9999999, " DEF_ID=\"9999999\">"},
    };
    for (const auto& c : cases)
    {
        ZBaseObject object;
        object.objectID = c.id;
        juce::MemoryOutputStream out;
        // Text already in the stream shows that the object appends at the current position and
        // writes no element name of its own.
        out << "before";
        EXPECT_TRUE(object.ZupdateXML(&out, true, true, true));
        EXPECT_EQ(juce::String("before") + c.expected, out.toString());
    }
}

TEST(ZBaseObjectTest, ElementFrameGoldenAndRoundTrip)
{
    TestElement element;
    element.objectID = 231000;
    juce::MemoryOutputStream out;
    ASSERT_TRUE(element.ZupdateXML(&out, true, false, false));
    // An empty label leaves no trace, and the base puts no line break between the start tag and
    // the end tag.
    EXPECT_EQ(juce::String("\n<TEST_ELEMENT DEF_ID=\"231000\"></TEST_ELEMENT>"), out.toString());

    element.label = "Main";
    juce::MemoryOutputStream labelled;
    ASSERT_TRUE(element.ZupdateXML(&labelled, true, false, false));
    EXPECT_EQ(juce::String("\n<TEST_ELEMENT DEF_ID=\"231000\" LABEL=\"Main\"></TEST_ELEMENT>"), labelled.toString());

    auto xml = juce::parseXML("<TEST_ELEMENT DEF_ID=\"231000\" LABEL=\"Main\"/>");
    ASSERT_NE(nullptr, xml);
    TestElement loaded;
    EXPECT_TRUE(loaded.ZloadXML(xml.get())); // the base dispatches to the most derived reader
    EXPECT_EQ(juce::String("Main"), loaded.label);
    EXPECT_EQ(9999999, loaded.objectID); // DEF_ID is never read by the object
}

TEST(ZBaseObjectTest, WriteFailuresStopTheElement)
{
    ZBaseObject object;
    object.objectID = 7;

    FailingStream none(0);
    EXPECT_FALSE(object.ZupdateXMLAttribute(&none, false, false));
    EXPECT_FALSE(object.ZupdateXML(&none, false, false, false));
    // Both calls above used the same stream, and neither got a byte through.
    EXPECT_TRUE(none.text().isEmpty());

    FailingStream attributeOnly(1); // DEF_ID is written in one write, then ">" fails
    EXPECT_FALSE(object.ZupdateXML(&attributeOnly, false, false, false));
    EXPECT_EQ(juce::String(" DEF_ID=\"7\""), attributeOnly.text());

    TestElement element;
    // The one allowed write goes to the start tag. DEF_ID is then refused, and the end tag must
    // not be tried.
    FailingStream startOnly(1);
    EXPECT_FALSE(element.ZupdateXML(&startOnly, false, false, false));
    EXPECT_EQ(juce::String("\n<TEST_ELEMENT"), startOnly.text());

    // A null stream is reported as a failed write.
    EXPECT_FALSE(object.ZupdateXML(nullptr, false, false, false));
}

TEST(ZBaseObjectTest, InitializeAndClone)
{
    ZBaseObject source;
    source.objectID = 80000;
    source.componentID = 12;
    source.displayOrder = 3;
    source.guiObjectID = 500100;

    // Resets the order to -1 and the GUI object to the no-object value, but keeps both IDs, so it
    // can run after objectID is set.
    source.ZobjectInitialize();
    EXPECT_EQ(-1, source.displayOrder);
    EXPECT_EQ(9999999, source.guiObjectID);
    EXPECT_EQ(12, source.componentID); // untouched
    EXPECT_EQ(80000, source.objectID);

    // Set again because the initialisation just cleared them, and the clone needs values it can be
    // seen to copy.
    source.displayOrder = 3;
    source.guiObjectID = 500100;
    ZBaseObject holder;
    ZBaseObject target;
    target.objectID = 90000;
    // Gives the target a container of its own, to show that cloning copies the component ID, order
    // and GUI object but leaves the target's objectID and place alone.
    target.container = &holder;
    source.ZobjectClone(&target, true);
    EXPECT_EQ(12, target.componentID);
    EXPECT_EQ(3, target.displayOrder);
    EXPECT_EQ(500100, target.guiObjectID);
    EXPECT_EQ(90000, target.objectID);
    EXPECT_EQ(&holder, target.container);
    source.ZobjectClone(nullptr, true); // no target: nothing happens
}

TEST(ZBaseObjectTest, PropertiesDxfAndRemap)
{
    ZBaseObject object;
    object.componentID = 42;
    ZPropertyDataList list;
    EXPECT_TRUE(object.ZloadPropertyAttributes(list, true, true));
    const auto& slot = list.propertyData[Z_PROPERTY_COMPONENT_ID];
    EXPECT_TRUE(slot.present);
    // The component ID stays read-only even with both flags true.
    EXPECT_TRUE(slot.readOnly);
    EXPECT_EQ(42, (int) slot.value);

    juce::var value("x");
    // The base takes no property: it answers false and leaves the caller's value as it was.
    EXPECT_FALSE(object.ZsetProperty(Z_PROPERTY_NAME, value));
    EXPECT_EQ(juce::var("x"), value);

    TestElement element;
    unsigned int handle = 10;
    // The short form calls the virtual attribute printer with opaque black, and the handle is
    // passed by reference, so it goes from 10 to 11.
    EXPECT_TRUE(element.ZprintDXF(nullptr, nullptr, nullptr, handle));
    EXPECT_EQ(0xFF000000u, element.seenColour);
    EXPECT_EQ(11u, handle);

    object.ZreMapObjectID(-3);
    EXPECT_EQ(-3, object.objectID);
}

namespace
{
struct CastBase : ZBaseObject
{
};
struct CastDerived : CastBase
{
};
struct CastOther : ZBaseObject
{
};
// As the first base, with a virtual table and a field, it pushes the ZBaseObject part of
// CastAfterMixin away from the start of the whole object.
struct CastMixin
{
    virtual ~CastMixin() = default;
    int padding = 7;
};
// The object part after another base: the cast moves the pointer.
struct CastAfterMixin : CastMixin, CastDerived
{
};
// Classes of their own, more than the cast keeps answers for.
template <int n>
struct CastNumbered : std::conditional_t<n % 2 == 0, CastDerived, CastOther>
{
};
// The fold runs from left to right, so made[n] holds CastNumbered<n>. Even numbers derive from
// CastDerived and odd ones from CastOther.
template <int... n>
std::vector<std::unique_ptr<ZBaseObject>> zmakeNumbered(std::integer_sequence<int, n...>)
{
    std::vector<std::unique_ptr<ZBaseObject>> made;
    (made.push_back(std::make_unique<CastNumbered<n>>()), ...);
    return made;
}
} // namespace

// The kept answers follow each object's class: runs of one class, changes of class, classes
// derived further, an object whose base part lies apart from its start, null, and more classes
// than are kept.
TEST(ZBaseObjectTest, ClassCastAnswersAsTheDynamicCast)
{
    CastBase base;
    CastDerived derived;
    CastOther other;
    CastAfterMixin after;
    ZBaseObject plain;
    // Four classes more than are kept, so some answers have to be dropped and worked out again.
    const auto numbered = zmakeNumbered(std::make_integer_sequence<int, ZClassCastSteps::C_kept + 4>{});
    // Past the kept classes, the ones asked longest ago are asked again after others pushed them out.
    std::vector<ZBaseObject*> order = {&derived, &derived, &base,    &base,   &other, &derived, &after,
                                       &after,   &plain,   &derived, nullptr, &after, &base};
    for (const auto& object : numbered)
        order.push_back(object.get());
    // Goes back to classes met early in the list. numbered[0] must cast to CastDerived and
    // numbered[1] must give null, so an answer kept for the wrong class would show.
    order.insert(order.end(), {&derived, &base, numbered.back().get(), numbered[0].get(), &after, numbered[1].get()});
    for (size_t i = 0; i < order.size(); ++i)
    {
        // Each object is asked for two target types and once as const. The plain CastBase object
        // answers null for CastDerived but not for CastBase, so answers may not be shared between
        // targets.
        ZBaseObject* object = order[i];
        EXPECT_EQ(ZcastByClass<CastDerived>(object), object != nullptr ? dynamic_cast<CastDerived*>(object) : nullptr)
            << i;
        EXPECT_EQ(ZcastByClass<CastBase>(object), object != nullptr ? dynamic_cast<CastBase*>(object) : nullptr) << i;
        const ZBaseObject* constant = object;
        EXPECT_EQ(ZcastByClass<CastDerived>(constant),
                  object != nullptr ? dynamic_cast<const CastDerived*>(constant) : nullptr)
            << i;
    }
}
