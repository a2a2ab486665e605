#include <gtest/gtest.h>

#include "ZConnectivityTestSupport.h"

using namespace zconn;

namespace
{
// A design of three modules: A (audio outputs 0 and 1, an in/out), B (two audio inputs, an in/out,
// an audio output), C (one audio input); wires A0->B0, A1->B1, A.inout->B.inout, B.out->C0.
struct Design
{
    Design()
    {
        resetDefinition(moduleDefinition());
        a = addModule(design);
        b = addModule(design);
        c = addModule(design);
        for (auto* m : {a, b, c})
            m->channelOffsetDone = true;
        ZIO* a0 = addPoint(*a, 0, 1);
        ZIO* a1 = addPoint(*a, 0, 1);
        ZIO* aInOut = addPoint(*a, 0, 2);
        addPoint(*b, 0, 0);
        addPoint(*b, 0, 0);
        addPoint(*b, 0, 2);
        ZIO* bOut = addPoint(*b, 0, 1);
        addPoint(*c, 0, 0);
        a0->label = "Left & \"main\"";
        a->name = "Source";
        a0->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0)->linkType = 1;
        a1->ZcreateNewOutputLink(a->componentID, 1, b->componentID, 1);
        aInOut->ZcreateNewInputAndOutputSourceLink(a->componentID, 0, b->componentID, 2);
        bOut->ZcreateNewOutputLink(b->componentID, 0, c->componentID, 0);
    }
    TestDesign design;
    TestModule *a = nullptr, *b = nullptr, *c = nullptr;
};

ZConnectivityComponent* child(TestDesign& design, int index)
{
    return dynamic_cast<ZConnectivityComponent*>(design.children[index]);
}

std::unique_ptr<TestModule> loadModule(const juce::String& text, bool& loaded)
{
    std::unique_ptr<TestModule> module(createModule());
    auto xml = juce::parseXML(text);
    loaded = xml != nullptr && module->ZloadXML(xml.get());
    return module;
}

juce::String repeated(const juce::String& element, int times)
{
    juce::String all;
    for (int i = 0; i < times; ++i)
        all << element;
    return all;
}
} // namespace

TEST(ZConnectivityComponentTest, LoadSaveLoadKeepsPointsAndWires)
{
    Design d;
    const juce::String first = d.design.save();
    ASSERT_TRUE(first.isNotEmpty());

    TestDesign loaded;
    ASSERT_TRUE(loaded.load(first));
    ASSERT_EQ(loaded.children.size(), 3);
    EXPECT_EQ(loaded.save(), first);

    // Every wire found its destination again.
    ZConnectivityComponent* a = child(loaded, 0);
    ZConnectivityComponent* b = child(loaded, 1);
    ZConnectivityComponent* c = child(loaded, 2);
    EXPECT_EQ(b->inputPoints[0]->inputLink, a->outputPoints[0]->outputLinks[0]);
    EXPECT_EQ(b->inputPoints[1]->inputLink, a->outputPoints[1]->outputLinks[0]);
    EXPECT_EQ(b->inputPoints[2]->inOutDestLinks.getFirst(), a->inputPoints[0]->inOutSourceLinks.getFirst());
    EXPECT_EQ(c->inputPoints[0]->inputLink, b->outputPoints[0]->outputLinks[0]);
    EXPECT_EQ(a->outputPoints[0]->label, "Left & \"main\"");
    EXPECT_EQ(dynamic_cast<ZLink*>(a->outputPoints[0]->outputLinks[0])->container, a->outputPoints[0]);
}

// The element layout: attributes of this level after NAME, the input list, then the output list,
// each wire inside its source point.
TEST(ZConnectivityComponentTest, ElementLayout)
{
    Design d;
    d.a->inputOffset = 1;
    d.a->outputOffset = -2;
    juce::MemoryOutputStream out;
    ASSERT_TRUE(d.a->ZupdateXML(&out, true, false, false));
    const juce::String text = out.toString();
    EXPECT_TRUE(text.contains(" NAME=\"Source\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"2\" CH_OFFSET_DONE=\"TRUE\""
                              " IN_OFFSET=\"1\" OUT_OFFSET=\"-2\">"))
        << text;
    const int inout = text.indexOf("<LA_INOUT");
    const int out0 = text.indexOf("<LA_OUT");
    const int wire = text.indexOf("<LA_LNK");
    EXPECT_TRUE(inout > 0 && inout < out0 && out0 < text.indexOf(out0 + 1, "<LA_OUT"));
    EXPECT_TRUE(text.fromFirstOccurrenceOf("<LA_INOUT", false, false)
                    .upToFirstOccurrenceOf("</LA_INOUT>", false, false)
                    .contains(" B=\"1\""));
    EXPECT_TRUE(wire > inout && wire < out0);
    EXPECT_TRUE(text.substring(out0).upToFirstOccurrenceOf("</LA_OUT>", false, false).contains("<LA_LNK"));

    // Counts 0 are not written and read back as 0.
    std::unique_ptr<TestModule> empty(createModule());
    juce::MemoryOutputStream emptyOut;
    ASSERT_TRUE(empty->ZupdateXMLAttribute(&emptyOut, false, false));
    EXPECT_FALSE(emptyOut.toString().contains("NUM_IN_IO"));
    EXPECT_FALSE(emptyOut.toString().contains("NUM_OUT_IO"));
}

// Which child elements become points, and on which side.
TEST(ZConnectivityComponentTest, PerPointClassification)
{
    struct Case
    {
        const char* child;
        int inputs;
        int outputs;
    };
    const Case cases[] = {
        {"<LA_IN DEF_ID=\"280000\"/>", 1, 0},           {"<SA_INOUT DEF_ID=\"280004\" IO=\"2\"/>", 1, 0},
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"/>", 0, 1}, {"<PA_INOUT DEF_ID=\"280014\"/>", 0, 0},
        {"<la_in DEF_ID=\"280000\"/>", 0, 0},           {"<CL_IN DEF_ID=\"280017\"/>", 0, 0},
        {"<LA_IN DEF_ID=\"9999999\"/>", 0, 0},          {"<LA_IN/>", 0, 0},
        {"<DD_IN DEF_ID=\"280013\"/>", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.child);
        bool loaded = false;
        auto module =
            loadModule(juce::String("<MODULE NUM_IN_IO=\"7\" CH_OFFSET_DONE=\"TRUE\">") + c.child + "</MODULE>",
                       loaded);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(module->numInputPoints, c.inputs);
        EXPECT_EQ(module->numOutputPoints, c.outputs);
        EXPECT_EQ(module->inputPoints.size(), c.inputs);
    }
}

// Only typed point classes are made from a point element; anything else fails the load. The
// abstract point base (80000) has no element name and would be saved as bare attributes.
TEST(ZConnectivityComponentTest, PointElementsCreateOnlyPoints)
{
    for (const char* id : {"1001", "90000", "290000", "130004", "-5", "abc", "80000", "80003"})
    {
        SCOPED_TRACE(id);
        bool loaded = true;
        auto module =
            loadModule(juce::String("<MODULE CH_OFFSET_DONE=\"TRUE\"><LA_IN DEF_ID=\"") + id + "\"/></MODULE>", loaded);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(module->inputPoints.isEmpty());
    }
    // A point whose type or direction does not match its element name is refused too, as is a
    // point class given another class's type (a system control point read as a local audio one).
    for (const char* element :
         {"<LA_IN DEF_ID=\"280000\" PT=\"40\"/>", "<LA_IN DEF_ID=\"280001\"/>", "<LA_IN DEF_ID=\"280000\" IO=\"1\"/>",
          "<LA_OUT DEF_ID=\"280000\" IO=\"7\"/>", "<LA_IN DEF_ID=\"280000\" PT=\"14\"/>",
          "<LA_IN DEF_ID=\"280008\" PT=\"0\"/>"})
    {
        SCOPED_TRACE(element);
        bool loaded = true;
        loadModule(juce::String("<MODULE CH_OFFSET_DONE=\"TRUE\">") + element + "</MODULE>", loaded);
        EXPECT_FALSE(loaded);
    }
}

TEST(ZConnectivityComponentTest, AtMost256PointsPerSide)
{
    bool loaded = false;
    auto full = loadModule("<MODULE CH_OFFSET_DONE=\"TRUE\">" + repeated("<LA_IN DEF_ID=\"280000\"/>", 256) +
                               repeated("<LA_OUT DEF_ID=\"280000\" IO=\"1\"/>", 256) + "</MODULE>",
                           loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(full->numInputPoints, 256);
    EXPECT_EQ(full->numOutputPoints, 256);

    LogCapture log;
    auto over = loadModule("<MODULE CH_OFFSET_DONE=\"TRUE\">" + repeated("<LA_OUT DEF_ID=\"280000\" IO=\"1\"/>", 257) +
                               "</MODULE>",
                           loaded);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.contains("Component number of output points has exceed the maximum of :256"));

    // A component holding more writes only the first 256 of them.
    std::unique_ptr<TestModule> big(createModule());
    big->channelOffsetDone = true;
    for (int i = 0; i < 300; ++i)
        addPoint(*big, 0, 0);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(big->ZupdateXML(&out, true, false, false));
    auto xml = juce::parseXML(out.toString());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNumChildElements(), 256);
}

TEST(ZConnectivityComponentTest, DuplicateWiresAreDroppedOnLoad)
{
    LogCapture log;
    bool loaded = false;
    auto module = loadModule("<MODULE CH_OFFSET_DONE=\"TRUE\"><LA_OUT DEF_ID=\"280000\" IO=\"1\">"
                             "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" SX=\"5\"/>"
                             "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" SX=\"9\"/>"
                             "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"1\"/>"
                             "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\"/>"
                             "</LA_OUT></MODULE>",
                             loaded);
    ASSERT_TRUE(loaded);
    const auto& links = module->outputPoints[0]->outputLinks;
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(dynamic_cast<ZLink*>(links[0])->startX, 5);
    EXPECT_EQ(dynamic_cast<ZLink*>(links[1])->destinationIndex, 1);
    EXPECT_EQ(log.count("ZIO::ZremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates"), 2);
}

TEST(ZConnectivityComponentTest, LegacyFormFillsDefinitionPoints)
{
    resetDefinition(moduleDefinition());
    setDimension(moduleDefinition(), 0, 0, 0, 4);
    setDimension(moduleDefinition(), 0, 0, 1, 1);
    const juce::String out = "<OUT IO=\"1\"/>";
    struct Case
    {
        int inputs;
        bool loads;
        const char* message;
    };
    const Case cases[] = {
        {4, true, nullptr},
        {3, false, "ZConnectivityComponent::ZloadXML: Number of IO IN points not match with definition 4 vs 3"},
        {5, false, "ZConnectivityComponent::ZloadXML: Error loading OLD Input point #4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.inputs);
        LogCapture log;
        bool loaded = false;
        // The per-point child is ignored in the legacy form.
        auto module =
            loadModule("<MODULE><LA_IN DEF_ID=\"280000\"/>" + repeated("<in LBL=\"x\"/>", c.inputs) + out + "</MODULE>",
                       loaded);
        EXPECT_EQ(loaded, c.loads);
        if (c.message != nullptr)
        {
            EXPECT_TRUE(log.contains(c.message));
        }
        if (c.loads)
        {
            EXPECT_EQ(module->numInputPoints, 4);
            EXPECT_EQ(module->inputPoints[3]->label, "x");
            EXPECT_EQ(module->inputPoints[3]->pointIndex, 3);
        }
    }
    // An element that would turn an input into an output is refused, and leaves the point as the
    // definition made it: its type, on the input side.
    {
        bool loaded = true;
        auto module = loadModule("<MODULE><in PT=\"3\" IO=\"1\"/></MODULE>", loaded);
        EXPECT_FALSE(loaded);
        ASSERT_GE(module->inputPoints.size(), 1);
        EXPECT_TRUE(module->inputPoints[0]->ZisInput());
        EXPECT_EQ(module->inputPoints[0]->ioType, 0);
    }
    resetDefinition(moduleDefinition());
}

TEST(ZConnectivityComponentTest, DanteIndexesCountPerList)
{
    // A component of the system view.
    std::unique_ptr<TestModule> module(createModule());
    module->allowedInputTags = ZIO::C_SystemAllowedInputIO;
    module->allowedOutputTags = ZIO::C_SystemAllowedOutputIO;
    module->allowedInOutTags = ZIO::C_SystemAllowedInputOutputIO;
    module->allowedTagCount = 11;
    auto xml = juce::parseXML("<MODULE CH_OFFSET_DONE=\"TRUE\"><SA_IN DEF_ID=\"280004\"/><NA_IN DEF_ID=\"280002\"/>"
                              "<SA_IN DEF_ID=\"280004\"/><SA_IN DEF_ID=\"280004\"/><NA_IN DEF_ID=\"280002\"/>"
                              "<NA_OUT DEF_ID=\"280002\" IO=\"1\"/></MODULE>");
    ASSERT_TRUE(module->ZloadXML(xml.get()));
    EXPECT_EQ(dynamic_cast<TypedIO*>(module->inputPoints[1])->danteIndex, 0);
    EXPECT_EQ(dynamic_cast<TypedIO*>(module->inputPoints[4])->danteIndex, 1);
    EXPECT_EQ(dynamic_cast<TypedIO*>(module->outputPoints[0])->danteIndex, 0);
}

// Every failed write, wherever it happens, makes the save fail.
TEST(ZConnectivityComponentTest, WritersReportEveryFailedWrite)
{
    Design d;
    const juce::String full = d.design.save();
    const size_t size = full.getNumBytesAsUTF8();
    int failures = 0;
    for (size_t limit = 0; limit < size; ++limit)
    {
        LimitedOutputStream out(limit);
        if (!d.design.ZupdateXML(&out, true, false, false))
            ++failures;
        else
            ADD_FAILURE() << "save reported success with only " << limit << " bytes written";
    }
    EXPECT_EQ(failures, (int) size);
}

TEST(ZConnectivityComponentTest, LabelListsAndBillOfMaterials)
{
    Design d;
    d.b->inputPoints[0]->baseLabel = " 1";
    d.b->inputPoints[1]->label = "Mic";
    ZIO* inout = d.b->inputPoints[2];
    d.b->inputPoints.set(2, nullptr, false); // an empty entry; the test keeps the point
    juce::Array<juce::String*> labels;
    d.b->ZgetInputPointLabelList(0, labels);
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(*labels[0], " 1");
    EXPECT_EQ(*labels[1], "Mic");
    EXPECT_EQ(labels[2], nullptr);
    labels.clear();
    d.b->ZgetInputPointLabelList(3, labels);
    EXPECT_TRUE(labels.isEmpty());

    ZBOMData row;
    juce::Array<ZBOMData*> rows;
    bool added = false;
    int item = 0, sub = 0;
    d.a->ZfillBOMList(&row, true, added, rows, true, item, sub);
    EXPECT_EQ(row.connection, "None"); // A receives no wire
    EXPECT_EQ(rows.size(), 1);

    ZBOMData cRow;
    d.c->ZfillBOMList(&cRow, false, added, rows, true, item, sub);
    EXPECT_EQ(cRow.connection, "Input 1(Audio)");
    d.b->inputPoints.set(2, inout);
}

TEST(ZConnectivityComponentTest, LabelPropagatesThroughTwinOutputAndWires)
{
    Design d;
    // B's first input and its output share type, group and index: the label passes through B to C.
    ZIO* bIn = d.b->inputPoints[0];
    ZIO* bOut = d.b->outputPoints[0];
    ASSERT_EQ(bIn->pointIndex, bOut->pointIndex);
    juce::var text("Vocal");
    ASSERT_TRUE(d.a->outputPoints[0]->ZsetProperty((ZorvanPropertyID) 74, text));
    EXPECT_EQ(d.a->outputPoints[0]->label, "Vocal");
    EXPECT_EQ(bIn->label, "Vocal");
    EXPECT_EQ(bOut->label, "Vocal");
    EXPECT_EQ(d.c->inputPoints[0]->label, "Vocal");

    moduleDefinition().supportPropagate = false;
    juce::var other("Other");
    ASSERT_TRUE(d.a->outputPoints[0]->ZsetProperty((ZorvanPropertyID) 74, other));
    EXPECT_EQ(bIn->label, "Other");
    EXPECT_EQ(bOut->label, "Vocal");
    moduleDefinition().supportPropagate = true;
}

TEST(ZConnectivityComponentTest, DisconnectingAModuleFreesItsWires)
{
    Design d;
    d.design.loading = true; // record no undo: the wires are freed at once
    d.b->ZdisconnectComponent();
    EXPECT_TRUE(d.a->outputPoints[0]->outputLinks.isEmpty());
    EXPECT_TRUE(d.a->inputPoints[0]->inOutSourceLinks.isEmpty());
    EXPECT_EQ(d.c->inputPoints[0]->inputLink, nullptr);
    EXPECT_FALSE(d.c->inputPoints[0]->connected);
    d.design.loading = false;
}
