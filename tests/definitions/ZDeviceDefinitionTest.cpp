// Device model, processor, I/O board, card-based, Tolmar and Varnello device definitions.
#include "ZDefinitionTestSupport.h"

using namespace zdef;

namespace
{
class DeviceDefinitionTest : public DefinitionTest
{
protected:
    void loadBoards()
    {
        ASSERT_TRUE(manager().ioBoardLibrary.ZloadLibraryText(
            frame("<DEFINITION ID=\"600001\" NAME=\"K1\" DESC=\"Card one\" SUPPORT_RATE=\"1\"/>"
                  "<DEFINITION ID=\"600002\" NAME=\"K2\" DESC=\"Card two\"/>"
                  "<DEFINITION ID=\"600003\" NAME=\"D48\" DESC=\"Dante 48\" SUPPORT_RATE=\"0\"/>"
                  "<DEFINITION ID=\"600004\" NAME=\"D96\" DESC=\"Dante 96\" SUPPORT_RATE=\"1\"/>"),
            "boards"));
    }
    static ZTolmarDeviceDefinition* tolmar(juce::uint32 id)
    {
        return dynamic_cast<ZTolmarDeviceDefinition*>(manager().tolmarDeviceLibrary.ZgetDefinition(id));
    }
};
} // namespace

TEST_F(DeviceDefinitionTest, DeviceModelsByBootID)
{
    LogWatch log;
    ASSERT_TRUE(manager().deviceModelLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"700000\" NAME=\"M-\" BOOT_ID=\"0x202A\" T_1=\"A\" T_3=\"B\" T_17=\"C\" T_0=\"Z\" IO_BOARD_T_0=\"600001\" "
            "IO_BOARD_T_22=\"600002\" IO_BOARD_T_23=\"9\" NV_GUI=\"410001\" CPU_FW=\"1_2\"/>"
            "<DEFINITION ID=\"700001\" NAME=\"N-\" BOOT_ID=\"2020\"/><DEFINITION ID=\"700002\" NAME=\"O-\" BOOT_ID=\"0x2020\"/>"),
        "models"));
    auto* model = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(0x202A);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->modelTypeNames, juce::StringArray({"A", "B"}));
    EXPECT_EQ(model->boardTable[0], 600001);
    EXPECT_EQ(model->boardTable[22], 600002);
    EXPECT_EQ(model->boardTable[5], 0);
    EXPECT_EQ(model->networkViewGUIID, 410001);
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDeviceModelDefinition(0x2020)->definitionID, 700001u);
    EXPECT_NE(ZDefinitionLibraryManager::ZgetDefinition(juce::String("O-")), nullptr);
    EXPECT_TRUE(
        log.contains("ZDeviceModelDefinitionLibrary::zloadComponentDefinition: try to add in duplicate boot ID=8224"));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDeviceModelDefinition(0x1234), nullptr);
}

TEST_F(DeviceDefinitionTest, Processors)
{
    ASSERT_TRUE(manager().processorLibrary.ZloadLibraryText(
        frame("<DEFINITION ID=\"610000\" NAME=\"NO_PROCESSOR\"/>"
              "<DEFINITION ID=\"610001\" NAME=\"P1\" NUM_OF_DSP_CORE=\"0\" MAX_MEM=\"1 2 3\" HW_MOD_DEF=\"65531\" "
              "SAMPLE_RATES=\"0 1 2\" RARUZOVIRU_DSPC=\"true\"/>"),
        "p"));
    auto* none = dynamic_cast<ZDeviceProcessorDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(610000u));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->numOfDSPCore, 1);
    auto* p = dynamic_cast<ZDeviceProcessorDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(610001u));
    EXPECT_EQ(p->numOfDSPCore, 0);
    EXPECT_EQ(p->maxMemory[2], 3);
    EXPECT_EQ(p->maxMemory[3], 0);
    EXPECT_EQ(p->hwModuleDefinition, 65531);
    EXPECT_EQ(p->sampleRates, juce::Array<int>({0, 1, 2}));
    EXPECT_FALSE(p->raruzoviruDSPC);
}

TEST_F(DeviceDefinitionTest, IOBoardsAndMiniPanels)
{
    ASSERT_TRUE(manager().ioBoardLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"600100\" NAME=\"Dante\" NUM_OF_POINTS=\"64\" MIN_NUM_OF_POINTS=\"1\" AFFELIATES=\"600119 600120\t600143\" "
            "IOFIX=\"true\"><IO G_3_T_4_IN=\"2\"/></DEFINITION>"
            "<DEFINITION ID=\"600101\" NAME=\"Fixed\" NUM_OF_POINTS=\"8\"/>"
            "<DEFINITION ID=\"600102\" NAME=\"Huge\" NUM_OF_POINTS=\"2000000000\" MIN_NUM_OF_POINTS=\"1\"/>"),
        "b"));
    auto* dante = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(600100u));
    ASSERT_NE(dante, nullptr);
    EXPECT_EQ(dante->pointCountList.size(), 64);
    EXPECT_EQ(dante->pointCountTextList[63], "64");
    EXPECT_EQ(dante->affiliateIDList, juce::Array<int>({600119, 600120, 600143}));
    EXPECT_FALSE(dante->ioFixed);
    EXPECT_EQ(dante->cardModuleID, 9999999);
    EXPECT_EQ(dante->supportRate, 4);
    EXPECT_EQ(dante->ZgetDimension(Z_IO_GROUP_3, Z_IO_SYSTEM_AUDIO, Z_IO_INPUT), 2);
    auto* fixed = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(600101u));
    EXPECT_EQ(fixed->minNumOfPoints, 8);
    EXPECT_TRUE(fixed->pointCountList.isEmpty());
    // Point counts are bounded by the 256 points of one side.
    auto* huge = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(600102u));
    EXPECT_EQ(huge->numOfPoints, 256);
    EXPECT_EQ(huge->pointCountList.size(), 256);

    ASSERT_TRUE(manager().miniPanelLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"210000\" NAME=\"MP\"/>"), "m"));
    auto* panel = dynamic_cast<ZMiniPanelDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(210000u));
    EXPECT_EQ(panel->width, 0);
    EXPECT_EQ(panel->height, 0);
}

TEST_F(DeviceDefinitionTest, CardSlotAndDanteChoices)
{
    loadBoards();
    ASSERT_TRUE(manager().tolmarDeviceLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"200500\" NAME=\"Dev\" SLOT_TYPE=\"K1 K2\" SLOT_TYPE_2=\"K3\" IOCARD_5=\"K1\" IOCARD_6=\"Nope\" "
            "IOCARD_MAX=\"8\" IOCARD_CONFIGURABLE=\"TRUE\" DANTE_DEFAULT_TYPE=\"D48 D96\" DANTE_TYPE=\"D48 D96\" "
            "DANTE_OPTION_AVAILABLE=\"TRUE\" IOCARD_HARDCODE=\"1 2 3\"/>"
            "<DEFINITION ID=\"200501\" NAME=\"NoOption\" DANTE_TYPE=\"D48\"/>"),
        "t"));
    auto* d = tolmar(200500);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ZgetSlotChoiceNames(2, 0), juce::StringArray({"", "K2"}));
    EXPECT_EQ(d->ZgetSlotChoiceIDs(2, 0), juce::Array<int>({1, 3}));
    EXPECT_EQ(d->ZgetSlotChoiceNames(2, 1), juce::StringArray({"", "K1", "K2"}));
    EXPECT_EQ(d->ZgetSlotChoiceIDs(2, 1), juce::Array<int>({1, 2, 3}));
    EXPECT_EQ(d->ZgetSlotChoiceDescriptions(2, 1), juce::StringArray({"None", "Card one", "Card two"}));
    EXPECT_EQ(d->ZgetSlotChoiceIDs(2, 2), juce::Array<int>({1, 3}));
    EXPECT_EQ(d->ZgetSlotChoiceNames(2, 7), d->ZgetSlotChoiceNames(2, 0));
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_EQ(d->ZgetSlotChoiceNames(5, r), juce::StringArray({"K1"}));
        EXPECT_EQ(d->ZgetSlotChoiceIDs(5, r), juce::Array<int>({1}));
    }
    EXPECT_EQ(d->ZgetSlotChoiceDescriptions(6, 0), juce::StringArray({"None"}));
    EXPECT_EQ(d->ZgetDefaultDanteCard(0), "D48");
    EXPECT_EQ(d->ZgetDefaultDanteCard(1), "D96");
    EXPECT_EQ(d->ZgetDefaultDanteCard(2), "");
    EXPECT_EQ(d->ZgetDanteChoiceNames(1), juce::StringArray({"", "D96"}));
    EXPECT_EQ(d->ZgetDanteChoiceIDs(1), juce::Array<int>({1, 3}));
    EXPECT_EQ(d->hardcodedCardIDs, juce::Array<int>({1, 2, 3}));
    EXPECT_TRUE(d->hasHardcodedCards);
    EXPECT_TRUE(tolmar(200501)->ZgetDanteChoiceNames(0).isEmpty());
}

TEST_F(DeviceDefinitionTest, CardBasedWriteCloneAndLuaHooks)
{
    loadBoards();
    ASSERT_TRUE(manager().tolmarDeviceLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"200600\" NAME=\"A&amp;B\" MASTER_IO_CARD=\"K2\" BOOT_ID=\"0x2A\" CTL_MAP=\"TRUE\" DANTE=\"TRUE\" "
            "IMAGE=\"img\" SLOT_TYPE=\"K2\" NUM_IN=\"4\"/>"),
        "t"));
    auto* d = tolmar(200600);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(d->ZupdateXML(&out));
    EXPECT_EQ(
        out.toString(),
        " ID=\"200600\" NAME=\"A&amp;B\" DESC=\"\" CAT1=\"\" CAT2=\"\" MANUFACTURER=\"\" OEM=\"\" REGION=\"\" "
        "MASTER_IO_CARD=\"K2\" BOOT_ID=\"0x002a\" CTL_MAP=\"TRUE\" CTL_DRIVER_TYPE=\"0\" CTL_PCOL=\"9999999\" DANTE=\"TRUE\"");
    d->ZupdateDefinitionForLuaDriverSave();
    EXPECT_TRUE(d->configMapping);

    ZTolmarDeviceDefinition copy;
    d->ZcloneObject(&copy);
    EXPECT_EQ(copy.masterCardName, "K2");
    EXPECT_EQ(copy.ZgetSlotChoiceNames(0, 0), d->ZgetSlotChoiceNames(0, 0));
    EXPECT_TRUE(copy.image.isEmpty());
    EXPECT_EQ(copy.numIn, 0);
    d->ZcloneObject(d);
    EXPECT_EQ(d->masterCardName, "K2");

    copy.definitionID = 4500001;
    copy.ZinitDefinitionForLuaDriver();
    EXPECT_EQ(copy.bootID, 0x4001);
    EXPECT_EQ(copy.controlProtocolID, 4500001);
    EXPECT_EQ(copy.controlDriverType, 1);
    EXPECT_EQ(copy.masterCardName, "CARD_CUSTOM_MASTER");
    EXPECT_TRUE(copy.controlMapping);
    EXPECT_FALSE(copy.configMapping);
}

TEST_F(DeviceDefinitionTest, TolmarDevicesFindModelAndProcessor)
{
    ASSERT_TRUE(manager().deviceModelLibrary.ZloadLibraryText(
        frame("<DEFINITION ID=\"700000\" NAME=\"M-\" BOOT_ID=\"0x2021\"/>"), "m"));
    ASSERT_TRUE(manager().processorLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"610000\" NAME=\"NO_PROCESSOR\"/><DEFINITION ID=\"610001\" NAME=\"P1\" NUM_OF_DSP_CORE=\"2\" SAMPLE_RATES=\"0\"/>"),
        "p"));
    loadBoards();
    LogWatch log;
    ASSERT_TRUE(manager().tolmarDeviceLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"201000\" NAME=\"T1\" BOOT_ID=\"0x2021\" PROCESSOR=\"P1\" FWTYPE=\"Tolmar_vod\" NUM_IN=\"70000\" "
            "SERIES_MODEL=\"X1 X2\" EXPORT_DSG=\"TRUE\" MAX_ANALOG_IN=\"8\"/>"
            "<DEFINITION ID=\"201001\" NAME=\"T2\" BOOT_ID=\"0x5020\" PROCESSOR=\"K1\" FWTYPE=\"tolmar_vod\"/>"
            "<DEFINITION ID=\"201002\" NAME=\"T3\"/><DEFINITION ID=\"201003\" NAME=\"T4\" PROCESSOR=\"\"/>"),
        "t"));
    auto* t1 = tolmar(201000);
    EXPECT_EQ(t1->deviceModelDefinition->definitionID, 700000u);
    EXPECT_EQ(t1->processorDefinition->definitionID, 610001u);
    EXPECT_EQ(t1->ZgetNumOfDSPCore(), 2);
    EXPECT_EQ(t1->firmwareType, Z_FIRMWARE_TOLMAR_VOD);
    EXPECT_EQ(t1->numIn, 4464);
    EXPECT_EQ(t1->seriesModelNames, juce::StringArray({"X1", "X2"}));
    EXPECT_TRUE(t1->exportDesign);
    EXPECT_EQ(t1->maxAnalogIn, 8);
    auto* t2 = tolmar(201001);
    EXPECT_EQ(t2->deviceModelDefinition, nullptr);
    EXPECT_EQ(t2->processorDefinition, nullptr);
    EXPECT_EQ(t2->firmwareType, Z_FIRMWARE_NONE);
    EXPECT_EQ(&t2->ZgetSamplingRates(), &ZTolmarDeviceDefinition::C_emptySamplingArray);
    EXPECT_TRUE(log.contains("ZTolmarDeviceDefinition->ZloadXML: cannot locate BootID for device= 201001 ID=20512"));
    EXPECT_TRUE(
        log.contains("ZTolmarDeviceDefinition->ZloadXML: cannot locate Device Processor for device. Processor=K1"));
    EXPECT_EQ(tolmar(201002)->processorName, "NO_PROCESSOR");
    EXPECT_EQ(tolmar(201002)->processorDefinition->definitionID, 610000u);
    EXPECT_EQ(tolmar(201002)->deviceModelDefinition, nullptr);
    EXPECT_EQ(tolmar(201003)->processorName, "");
    EXPECT_EQ(tolmar(201003)->processorDefinition, nullptr);
}

TEST_F(DeviceDefinitionTest, VarnelloDevices)
{
    ASSERT_TRUE(manager().deviceModelLibrary.ZloadLibraryText(
        frame("<DEFINITION ID=\"700000\" NAME=\"M-\" BOOT_ID=\"0x2022\"/>"), "m"));
    LogWatch log;
    ASSERT_TRUE(manager().varnelloDeviceLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"200000\" NAME=\"OLD_A\" BOOT_ID=\"2021\" COMPILE_TYPE=\"VARNELLO_SITE_MANAGER\" NUM_IN=\"70000\" "
            "FWTYPE=\"Varnello_img\"><IO G_0_T_4_IN=\"2\"/></DEFINITION>"
            "<DEFINITION ID=\"200001\" NAME=\"OLD_B\" BOOT_ID=\"0x12022\" COMPILE_TYPE=\"varnello_dsp\" PROCESSOR=\"\"/>"),
        "v"));
    auto* a = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(200000u));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bootID, 0x2021);
    EXPECT_EQ(a->deviceModelDefinition, nullptr);
    EXPECT_TRUE(log.contains("ZVarnelloDeviceDefinition->ZloadXML: cannot locate BootID for device= 200000 ID=8225"));
    EXPECT_EQ(a->compileType, Z_COMPILE_VARNELLO_SITE_MANAGER);
    EXPECT_EQ(a->numIn, 4464);
    EXPECT_EQ(a->processorName, "NO_PROCESSOR");
    EXPECT_EQ(a->controlProtocolID, 9999999);
    EXPECT_EQ(a->firmwareType, Z_FIRMWARE_VARNELLO_IMG);
    EXPECT_EQ(a->ZgetDimension(Z_IO_GROUP_0, Z_IO_SYSTEM_AUDIO, Z_IO_INPUT), 2);
    auto* b = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(200001u));
    EXPECT_EQ(b->bootID, 0x2022);
    EXPECT_EQ(b->deviceModelDefinition->definitionID, 700000u);
    EXPECT_EQ(b->compileType, Z_COMPILE_NONE);
    EXPECT_EQ(b->processorName, "");
}
