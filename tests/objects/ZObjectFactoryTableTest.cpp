// Walks the whole object ID table: every registered ID creates the class of its row with the
// row's GUI object ID and registers, every registered ID is in the table, and every ID of
// the table lies in an ID range of its kind.
#include "objects/ZBaseContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Rows: object IDs | class | GUI object ID ("none") | registers ("-", "names", "names, IDs").
const char* const objectTable = R"TABLE(
1-2, 5-36, 39, 41-42, 51, 53-60, 62, 65-66, 68, 70-71, 75-77, 79, 86-87, 89, 92-97, 99-100, 103-105, 107-114, 120, 124-125, 144, 149-151, 157, 512-523, 525-535, 1001-1006, 65498-65504, 65516, 65518-65519, 65528-65531, 65600-65603|ZDSPCompilableComponent|500000
3-4, 116-117|ZDSPAudioIOModuleComponent|500001
63-64|ZDSPNetworkIOModuleComponent|500001
73-74, 118-119, 121|ZDSPLogicIOModuleComponent|500001
122-123|ZDSPControlIOModuleComponent|500001
137-138|ZDSPCompilableComponent|500002
2057, 2067-2068, 2076, 2155, 4096-8192|ZAWDSPModuleComponent|500008
64000|ZDSPFeedbackModuleComponent|500007
65505|ZDSPRelayPhysicalOutputCardComponent|500002
65506-65507|ZDSPSerialPhysicalIOCardComponent|500002
65508-65509|ZDSPNetworkControlPhysicalIOCardComponent|500002
65510-65511|ZDSPNetworkLogicPhysicalIOCardComponent|500002
65512-65515, 65526-65527|ZDSPAudioPhysicalIOCardComponent|500002
65517|ZDSPActionTriggerCompilableComponent|500000
65520|ZDSPTriggerActionIOCardComponent|500003
65521|ZDSPControlPhysicalIOCardComponent|500002
65522-65523|ZDSPLogicPhysicalIOCardComponent|500002
65524-65525|ZDSPNetworkPhysicalIOCardComponent|500002
65532-65534, 66000, 70000-70009, 70012-70014, 70018-70020, 75000-75014, 76000-76029, 77000-77004, 78000|ZSystemComponent|501000|-
70010, 112100|ZDrawingLabelComponent|501304|-
70011, 112102|ZDrawingRectangleComponent|501311|-
70015, 112101|ZDrawingImageComponent|501305|-
70016, 112103|ZDrawingLineComponent|501314|-
70017, 112104|ZDrawingEllipseComponent|501315|-
78100|ZProjectPresetContainer|none|-
78101|ZProjectPreset|none|-
78102, 130017|ZProjectScheduleContainer|none|names
78103, 114001|ZProjectScheduleComponent|none|-
78104, 130016|ZProjectThirdPartyControlContainer|none|names
78105, 114000|ZProjectThirdPartyControlComponent|none|-
80000|ZIO|500100
80001|ZCompilableIO|500101
80002|ZSystemIO|501101
80003|ZCompilableIO|500150
90000|ZLink|500200
90001|ZCompilableLink|500201
90002|ZSystemLink|501201
90003|ZCompilableLink|500250
112000-112002, 112009, 112011, 112013-112014, 112021, 115001, 116001|ZControlDialComponent|501301
112003-112004, 112007-112008, 113002, 115002, 116002|ZControlMeterComponent|501302
112005, 112017-112020, 115000, 116000|ZControlButtonComponent|501303
112006, 115003, 116003|ZControlLedComponent|501306
112010|ZControlGraphComponent|501309
112012|ZControlPresetButtonComponent|501308
112015|ZControlPresetUpdateComponent|501310
112016|ZDrawingPageButtonComponent|501307
112022|ZDrawingPageLogoutButtonComponent|501323
112023|ZDrawingPanelLogoutButtonComponent|501324
112105|ZDrawingWebBrowserComponent|501316
113000|ZControlMiniButtonComponent|501312
113001|ZControlMiniDialComponent|501313
113003|ZControlZWallControlComponent|501319
113004|ZControlCANButtonComponent|501320
113005|ZControlCANDialComponent|501321
113006|ZControlTouchPanelLEDComponent|501325
116004|ZControlTextBoxComponent|501317
116005|ZControlCTLTextBoxComponent|501318
116006|ZControlCTLTextEditorComponent|501322
130001|ZProjectContainer|none|names, IDs
130003, 130007, 130010, 130019|ZControlPanelPCContainer|none|-
130004, 130008, 210000-210005|ZControlPanelMiniContainer|none|-
130005|ZSchematicContainer|none|names, IDs
130009, 130013|ZControlPanelTouchContainer|none|-
130012, 700104, 700172, 700211, 700303, 700361, 700409, 700452, 700642|ZVarnelloTouchDevice|400004|names
130014|ZProjectWebServerContainer|none|names
130015|ZControlPanelWebContainer|none|-
130020|ZTolmarControlPanelContainer|none|-
130021|ZExpandableControlPanelContainer|none|-
130022|ZControlSchematicContainer|none|-
130023|ZWallPanelContainer|none|-
130024|ZControlPanelCANContainer|none|-
130025|ZCANControllerContainer|none|-
130026|ZLuaDriverContainer|none|-
130027|ZControlPanelLuaContainer|none|-
130028|ZRaruzoviruSchematicContainer|none|names, IDs
130029|ZRaruzoviruWebServerContainer|none|names
130030|ZTouchLEDPanelContainer|none|-
200000-200238|ZVarConsoleDevice|400001|names
215000|ZControlDisplay|none|-
220000|ZProjectEditor|none|-
220001|ZSchematicEditor|none|-
220002-220004, 220006-220013|ZControlPanelEditor|none|-
220005, 220019|ZMiniControlPanelEditor|none|-
220014|ZSM3rdPartyControlEditor|none|-
220015|ZSchedulerEditor|none|-
220017|ZControlSchematicEditor|none|-
220018|ZWallControlPanelEditor|none|-
220020|ZLuaDriverScriptEditor|none|-
220021|ZLuaDriverEditor|none|-
220022|ZTouchLEDPanelEditor|none|-
230000|ZModulePreset|none|-
230003|ZDSP3rdPartyControlList|none|-
231000|ZComponentEditingAttributes|none|-
231001|ZContainerEditingAttributes|none|-
231002|ZDSPComponentEditingAttributes|none|-
280000|ZLocalAudioIO|500102
280001|ZLocalLogicIO|500103
280002|ZSystemNetworkAudioIO|501105
280003|ZSystemNetworkLogicIO|501106
280004|ZSystemAudioIO|501102
280005|ZSystemLogicIO|501103
280006|ZLocalControlIO|500104
280007|ZSystemNetworkControlIO|501107
280008|ZSystemControlIO|501104
280009|ZSystemEthernetIO|501111
280010|ZSystemRS232IO|501108
280011|ZSystemRS485IO|501109
280012|ZSystemPotIO|501110
280013|ZSystemDanteConnectionDetailIO|501112
280014|ZDSPPhysicalAudioIO|501113
280015|ZDSPPhysicalLogicIO|501114
280016|ZDSPPhysicalControlIO|501115
280017|ZCtlLogicIO|500151
280018|ZCtlNumericIO|500152
280019|ZCtlByteStreamIO|500153
280020|ZSystemUSBIO|501116
290000|ZLocalAudioLink|500202
290001|ZLocalLogicLink|500203
290002|ZSystemNetworkAudioLink|501205
290003|ZSystemNetworkLogicLink|501206
290004|ZSystemAudioLink|501202
290005|ZSystemLogicLink|501203
290006|ZLocalControlLink|500204
290007|ZSystemNetworkControlLink|501207
290008|ZSystemControlLink|501204
290009|ZSystemEthernetLink|501211
290010|ZSystemRS232Link|501208
290011|ZSystemRS485Link|501209
290012|ZSystemPotLink|501210
290013|ZSystemDanteConnectionDetailLink|501212
290014|ZCtlLogicLink|500251
290015|ZCtlNumericLink|500252
290016|ZCtlByteStreamLink|500253
290017|ZSystemUSBLink|501213
300000|ZDeviceProxy|none
300001|ZVarnelloDeviceProxy|none
300002|ZVarnelloDSPDeviceProxy|none
300003|ZVarnelloMiniDeviceProxy|none
300004|ZVarnelloTouchDeviceProxy|none
300005|ZVarnelloPCDeviceProxy|none
300006|ZDanteDeviceProxy|none
300007|ZTolmarDSPDeviceProxy|none
300008|ZVarnelloSMDeviceProxy|none
300009|ZTolmarControlDeviceProxy|none
300010|ZVA232DeviceProxy|none
300011|ZZtouchDeviceProxy|none
300012|ZZwallDeviceProxy|none
300013|ZTolmarZWPIODeviceProxy|none
300014|ZTolmarWanDeviceProxy|none
300015|ZZWPVessaDeviceProxy|none
300016|ZRaruzoviruDSPDeviceProxy|none
310001|ZDSPZorvanProxy|none
310002|ZDSP3rdPartyProxy|none
310003|ZDSPGenericProxy|none
310004|ZDSPRaruzoviruProxy|none
310005|ZDSPRaruzoviruLocalProxy|none
320000|ZPhysicalDevice|400000
320001|ZVarnelloPhysicalDevice|400001
320002|ZVarnelloDSPPhysicalDevice|400002
320003|ZVarnelloMiniPhysicalDevice|400003
320004|ZVarnelloTouchPhysicalDevice|400004
320005|ZVarnelloPCPhysicalDevice|400005
320006|ZVarnelloSMPhysicalDevice|400005
320007|ZDantePhysicalDevice|400007
320008|ZTolmarDSPPhysicalDevice|400008
320009|ZTolmarControlPhysicalDevice|400009
320010|ZVA232PhysicalDevice|400011
320011|ZZtouchPhysicalDevice|400009
320012|ZZwallPhysicalDevice|400013
320013|ZTolmarZWPIOPhysicalDevice|400014
320014|ZZWPVessaPhysicalDevice|400013
320015|ZRaruzoviruDSPPhysicalDevice|400015
400000|ZDeviceGUIComponent|none
400001|ZVarnelloDeviceGUIComponent|none
400002|ZVarnelloDSPDeviceGUIComponent|none
400003|ZVarnelloMiniDeviceGUIComponent|none
400004|ZVarnelloTouchDeviceGUIComponent|none
400005|ZVarnelloPCDeviceGUIComponent|none
400006|ZVarnelloSMDeviceGUIComponent|none
400007|ZDanteDeviceGUIComponent|none
400008, 400014|ZTolmarDSPDeviceGUIComponent|none
400009|ZTolmarControlDeviceGUIComponent|none
400010|Z3rdPartyDeviceGUIComponent|none
400011|ZVA232DeviceGUIComponent|none
400012|ZGenericDeviceGUIComponent|none
400013|ZZwallDeviceGUIComponent|none
400015|ZRaruzoviruDSPDeviceGUIComponent|none
410000|ZNVDeviceGUIComponent|none
410001|ZNVVarnelloDeviceGUIComponent|none
410002|ZNVVarnelloDSPDeviceGUIComponent|none
410003|ZNVVarnelloMiniDeviceGUIComponent|none
410004|ZNVVarnelloTouchDeviceGUIComponent|none
410005|ZNVVarnelloPCDeviceGUIComponent|none
410006|ZNVVarnelloSMDeviceGUIComponent|none
410007|ZNVDanteDeviceGUIComponent|none
410008|ZNVTolmarDSPDeviceGUIComponent|none
410009|ZNVTolmarControlDeviceGUIComponent|none
410010|ZNVVA232DeviceGUIComponent|none
410011|ZNVZwallDeviceGUIComponent|none
410012|ZNVTolmarZWPIODeviceGUIComponent|none
410013|ZNVRaruzoviruDSPDeviceGUIComponent|none
420000|ZDVDanteOverviewGUIComponent|none
420001|ZDVDanteDetailGUIComponent|none
420002|ZDVDanteHorTransmitterGUIComponent|none
420003|ZDVDanteVerReceiverGUIComponent|none
500000|ZGUIDSPModuleComponent|none
500001|ZGUIDSPIOModuleComponent|none
500002-500003|ZGUIDSPPhysicalIOCardComponent|none
500004|ZGUICTLModuleComponent|none
500005|ZGUICTLIOModuleComponent|none
500006|ZGUICTLFeedbackModuleComponent|none
500007|ZGUIDSPFeedbackModuleComponent|none
500008|ZGUIAWDSPModuleComponent|none
500100|ZGUIIO|none
500101|ZGUIDSPIO|none
500102|ZGUIDSPLocalAudioIO|none
500103|ZGUIDSPLocalLogicIO|none
500104|ZGUIDSPLocalControlIO|none
500150|ZGUICTLIO|none
500151|ZGUICTLLogicIO|none
500152|ZGUICTLNumericIO|none
500153|ZGUICTLByteStreamIO|none
500200|ZGUILink|none
500201|ZGUIDSPLink|none
500202|ZGUIDSPLocalAudioLink|none
500203|ZGUIDSPLocalLogicLink|none
500204|ZGUIDSPLocalControlLink|none
500250|ZGUICTLLink|none
500251|ZGUICTLLogicLink|none
500252|ZGUICTLNumericLink|none
500253|ZGUICTLByteStreamLink|none
501000|ZGUISystemComponent|none
501101|ZGUISystemIO|none
501102|ZGUISystemAudioIO|none
501103|ZGUISystemLogicIO|none
501104|ZGUISystemControlIO|none
501105|ZGUISystemNetworkAudioIO|none
501106|ZGUISystemNetworkLogicIO|none
501107|ZGUISystemNetworkControlIO|none
501108|ZGUISystemRS232IO|none
501109|ZGUISystemRS485IO|none
501110|ZGUISystemPotIO|none
501111|ZGUISystemEthernetIO|none
501112|ZGUISystemDanteConnectionDetailIO|none
501113|ZGUIDSPPhysicalAudioIO|none
501114|ZGUIDSPPhysicalLogicIO|none
501115|ZGUIDSPPhysicalControlIO|none
501116|ZGUISystemUSBIO|none
501201-501204, 501208-501211, 501213|ZGUISystemLink|none
501205-501207|ZGUISystemNetworkLink|none
501212|ZGUISystemDanteConnectionDetailLink|none
501301|ZGUIControlDialComponent|none
501302|ZGUIControlMeterComponent|none
501303|ZGUIControlButtonComponent|none
501304|ZGUIDrawingLabelComponent|none
501305|ZGUIDrawingImageComponent|none
501306|ZGUIControlLedComponent|none
501307|ZGUIDrawingPageButtonComponent|none
501308|ZGUIControlPresetButtonComponent|none
501309|ZGUIControlGraphComponent|none
501310|ZGUIControlPresetUpdateComponent|none
501311|ZGUIDrawingRectangleComponent|none
501312|ZGUIControlMiniButtonComponent|none
501313|ZGUIControlMiniDialComponent|none
501314|ZGUIDrawingLineComponent|none
501315|ZGUIDrawingEllipseComponent|none
501316|ZGUIDrawingWebBrowserComponent|none
501317|ZGUIControlTextBoxComponent|none
501318|ZGUIControlCTLTextBoxComponent|none
501319|ZGUIControlZWallComponent|none
501320|ZGUIControlCANButtonComponent|none
501321|ZGUIControlCANDialComponent|none
501322|ZGUIControlCTLTextEditorComponent|none
501323|ZGUIDrawingPageLogoutButtonComponent|none
501324|ZGUIDrawingPanelLogoutButtonComponent|none
501325|ZGUIControlTouchPanelLEDComponent|none
600000-600042, 600100-600143, 601000-601103|ZDeviceIOCard|none
700000-700039, 700050-700056, 700071-700093, 700150-700163, 700202-700209, 700250-700268, 700270-700271, 700300, 700352-700360, 700367-700381, 700402-700407, 700453-700479, 700481, 700500, 700550, 700610-700630, 700800-700819, 701204|ZVarnelloDSPDevice|400002|-
700057-700059, 701002, 900001-900006, 950000-1999999|ZDanteDevice|400007|-
700070, 700164|ZVarnelloSMDevice|400006|-
700100-700103, 700170-700171, 700200-700201, 700301-700302, 700350-700351, 700400-700401, 700450-700451, 700600-700601, 701000|ZVarnelloPCDevice|400005|names
700110-700114, 700173-700177, 700210, 700362-700366, 700408, 700480, 700640-700641|ZVarnelloMiniDevice|400003|-
700165-700166, 701003, 701012-701015, 701029, 701031-701032, 701150-701152, 702220-702222|ZTolmarControlDevice|400009|names
700700-700701, 701001, 702100-702105|ZTolmarDSPDevice|400008|-
700852-700867, 701023, 701025, 701028, 701030, 705000-705001|ZTolmarZWPIODevice|400014|names
701004, 701006-701007, 701036|ZGenericDevice|400012|-
701005|Z3rdPartyDevice|400010|-
701008-701011, 701016-701020, 701022, 701024, 701027, 701033-701035, 701037-701045, 701100-701102, 701200-701203, 702200-702201, 702210|ZTolmarDSPDevice|400008|names
701021|ZZwallDevice|400013|names
701026|ZZWPVessaDevice|400013|names
701046|ZChambroControlDevice|400009|names
701500-701501|ZRaruzoviruDSPDevice|400015|-
702000|ZDanteConnectionDetailDevice|420001|-
800000|ZCTLLogicIOModuleComponent|500005
800001|ZCTLNumericIOModuleComponent|500005
800002|ZCTLBTCPIN_CComponent|500004
800003|ZCTLBUDPIN_CComponent|500004
800004|ZCTLBTCPOUTCComponent|500004
800005|ZCTLBUDPOUTCComponent|500004
800006|ZCTLBinaryIOModuleComponent|500005
800007|ZCTLBUDPIO_CComponent|500004
800100|ZCTLAND____CComponent|500004
800101|ZCTLOR_____CComponent|500004
800102|ZCTLNOT____CComponent|500004
800103|ZCTLXOR____CComponent|500004
800104|ZCTLLDELAY_CComponent|500004
800105|ZCTLLTIMER_CComponent|500004
800106|ZCTLLTRIG__CComponent|500004
800107|ZCTLLFLICK_CComponent|500004
800108|ZCTLLFLIPF_CComponent|500004
800300|ZCTLNCONST_CComponent|500004
800301|ZCTLNRCONV_CComponent|500004
800302|ZCTLNIF____CComponent|500004
800303|ZCTLNDELAY_CComponent|500004
800304|ZCTLNADD___CComponent|500004
800305|ZCTLNSUB___CComponent|500004
800306|ZCTLNMULT__CComponent|500004
800307|ZCTLNDIV___CComponent|500004
800309|ZCTLNINC___CComponent|500004
800311|ZCTLNBUFFERCComponent|500004
800312|ZCTLNINSEL_CComponent|500004
800313|ZCTLNOUTSELCComponent|500004
800314|ZCTLNQUEUE_CComponent|500004
800400|ZCTLBCONST_CComponent|500004
800401|ZCTLBEXTRA_CComponent|500004
800402|ZCTLBCOMB__CComponent|500004
800403|ZCTLBIF____CComponent|500004
800404|ZCTLBDELAY_CComponent|500004
800405|ZCTLBBUFFERCComponent|500004
800406|ZCTLBINSEL_CComponent|500004
800407|ZCTLBOUTSELCComponent|500004
800408|ZCTLBEXVAR_CComponent|500004
800409|ZCTLBQUEUE_CComponent|500004
800501|ZCTLLTON___CComponent|500004
800502|ZCTLLTOB___CComponent|500004
800503|ZCTLNTOL___CComponent|500004
800504|ZCTLNTOB___CComponent|500004
800505|ZCTLNTOBS__CComponent|500004
800506|ZCTLBTOL___CComponent|500004
800507|ZCTLBTON___CComponent|500004
800508|ZCTLBSTON__CComponent|500004
800600|ZCTLLFB____CComponent|500006
800601|ZCTLNFB____CComponent|500006
800602|ZCTLBFB____CComponent|500006
800603|ZCTLLSTORE_CComponent|500004
800604|ZCTLNSTORE_CComponent|500004
800605|ZCTLBSTORE_CComponent|500004
800700|ZCTLUIBTN__CComponent|500004
800701|ZCTLUISLID_CComponent|500004
800702|ZCTLUIMBTN_CComponent|500004
800703|ZCTLUIRBTN_CComponent|500004
800800|ZCTLULUA___CComponent|500004
4000000-5999999|ZDanteLuaDevice|400007
)TABLE";

struct Row
{
    std::vector<std::pair<int, int>> ranges;
    std::string className;
    int guiObjectID;
    bool names;
    bool ids;
};

std::vector<Row> parseTable()
{
    std::vector<Row> rows;
    for (const auto& line : juce::StringArray::fromLines(objectTable))
    {
        if (line.trim().isEmpty())
            continue;
        const auto fields = juce::StringArray::fromTokens(line, "|", "");
        Row row;
        for (const auto& part : juce::StringArray::fromTokens(fields[0], ",", ""))
        {
            const auto text = part.trim();
            const int first = text.upToFirstOccurrenceOf("-", false, false).getIntValue();
            const int last = text.contains("-") ? text.fromFirstOccurrenceOf("-", false, false).getIntValue() : first;
            row.ranges.emplace_back(first, last);
        }
        row.className = fields[1].trim().toStdString();
        row.guiObjectID = fields[2].trim() == "none" ? Z_OBJECT_ID_NONE : fields[2].trim().getIntValue();
        const auto registers = fields.size() > 3 ? fields[3] : juce::String();
        row.names = registers.contains("names");
        row.ids = registers.contains("IDs");
        rows.push_back(row);
    }
    return rows;
}

constexpr uint32_t contextKinds =
    Z_OBJECT_KIND_EDITOR | Z_OBJECT_KIND_GUI | Z_OBJECT_KIND_PROXY | Z_OBJECT_KIND_PHYSICAL_DEVICE;

std::string classNameOf(const ZBaseObject& object)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string name = demangled != nullptr ? demangled : typeid(object).name();
    std::free(demangled);
    return name;
}

// Every ID of small ranges, the ends and the middle of large ones.
std::vector<int> sampleIDs(const std::pair<int, int>& range)
{
    std::vector<int> ids;
    if (range.second - range.first <= 300)
        for (int id = range.first; id <= range.second; ++id)
            ids.push_back(id);
    else
        ids = { range.first, range.first + 1, (range.first + range.second) / 2, range.second - 1, range.second };
    return ids;
}

// Only the classes of the linked layers, not the test classes other tests registered.
class ZObjectFactoryTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = ZObjectFactory::ZgetRegistrations();
        ZObjectFactory::ZclearRegistrations();
        ASSERT_TRUE(ZregisterObjectsLayer());
    }
    void TearDown() override
    {
        ZObjectFactory::ZclearRegistrations();
        ZObjectFactory::ZregisterClasses(saved.data(), (int) saved.size());
    }
    std::vector<ZObjectClassEntry> saved;
};

const Row* findRow(const std::vector<Row>& rows, int id)
{
    for (const auto& row : rows)
        for (const auto& r : row.ranges)
            if (id >= r.first && id <= r.second)
                return &row;
    return nullptr;
}
} // namespace

TEST_F(ZObjectFactoryTableTest, TableIsWellFormed)
{
    const auto rows = parseTable();
    EXPECT_EQ(353u, rows.size());
    for (const auto& row : rows)
        for (const auto& r : row.ranges)
        {
            EXPECT_LE(r.first, r.second) << row.className;
            // No table ID is refused, and every one lies in a range of some kind.
            EXPECT_NE(Z_REFUSAL_NOT_YET_IMPLEMENTED, ZObjectFactory::ZgetRefusal(r.first)) << r.first;
            EXPECT_NE(Z_REFUSAL_DSP_PROCESSOR, ZObjectFactory::ZgetRefusal(r.first)) << r.first;
            EXPECT_NE(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(r.first)) << r.first;
            EXPECT_NE(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(r.second)) << r.second;
        }
}

TEST_F(ZObjectFactoryTableTest, RegisteredIDsCreateTheClassOfTheirRow)
{
    const auto rows = parseTable();
    int created = 0;
    for (const auto& row : rows)
        for (const auto& range : row.ranges)
            for (const int id : sampleIDs(range))
            {
                if (ZObjectFactory::ZfindClass(id) == nullptr)
                    continue;  // provided by a layer not linked here
                if ((ZObjectFactory::ZgetObjectKind(id) & contextKinds) != 0)
                    continue;  // built around a context object; checked against the registrations below
                std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
                ASSERT_NE(nullptr, object) << id;
                EXPECT_EQ(row.className, classNameOf(*object)) << id;
                EXPECT_EQ(row.className, std::string(ZObjectFactory::ZfindClass(id)->className)) << id;
                EXPECT_EQ(id, object->objectID);
                EXPECT_EQ(row.guiObjectID, object->guiObjectID) << id;
                if (auto* asContainer = dynamic_cast<ZBaseContainer*>(object.get()))
                {
                    EXPECT_EQ(row.names, asContainer->uniqueNames != nullptr) << id;
                    EXPECT_EQ(row.ids, asContainer->unique32BitIDs != nullptr) << id;
                }
                else
                {
                    EXPECT_FALSE(row.names || row.ids) << id << " should be a container";
                }
                ++created;
            }
    EXPECT_GT(created, 0);
}

TEST_F(ZObjectFactoryTableTest, EveryRegisteredIDIsInTheTable)
{
    const auto rows = parseTable();
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
        for (const int id : sampleIDs({ entry.firstID, entry.lastID }))
        {
            const auto* row = findRow(rows, id);
            ASSERT_NE(nullptr, row) << entry.className << " registered for " << id;
            EXPECT_EQ(row->className, std::string(entry.className)) << id;
            EXPECT_EQ(row->guiObjectID, entry.guiObjectID) << id;
            EXPECT_EQ(row->names, (entry.registers & Z_REGISTERS_NAMES) != 0) << id;
            EXPECT_EQ(row->ids, (entry.registers & Z_REGISTERS_IDS) != 0) << id;
        }
}

TEST_F(ZObjectFactoryTableTest, EveryRowOfAnObjectsLayerClassIsRegisteredByThisLayer)
{
    // The classes this layer builds; their rows must not wait for another layer.
    const std::vector<std::string> ownClasses = { "ZIO", "ZLink", "ZComponentEditingAttributes",
                                                  "ZContainerEditingAttributes", "ZDeviceIOCard" };
    int checked = 0;
    for (const auto& row : parseTable())
    {
        if (std::find(ownClasses.begin(), ownClasses.end(), row.className) == ownClasses.end())
            continue;
        for (const auto& range : row.ranges)
            for (const int id : sampleIDs(range))
            {
                const auto* entry = ZObjectFactory::ZfindClass(id);
                ASSERT_NE(nullptr, entry) << row.className << " not registered for " << id;
                EXPECT_EQ(row.className, std::string(entry->className)) << id;
                std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
                ASSERT_NE(nullptr, object) << id;
                EXPECT_EQ(row.className, classNameOf(*object)) << id;
                EXPECT_EQ(row.guiObjectID, object->guiObjectID) << id;
                ++checked;
            }
    }
    // 80000, 90000, 231000, 231001 and the three card ranges (43 + 44 + 104 IDs).
    EXPECT_EQ(4 + 43 + 44 + 104, checked);
}
