#include "core/ZOem.h"

namespace
{
const char* const zDownloadHost = "download.zorvan.com";
const char* const zPartnerHost = "www.kavex.com";

juce::String zhttp(const char* host, const char* path)
{
    return juce::String("http://") + host + path;
}

juce::URL zlist(const char* path)
{
    return juce::URL(juce::String("https://") + zDownloadHost + path);
}

const juce::String zhelpZip = zhttp(zDownloadHost, "/zadudedi/ZorvanZadudediHelp/TolmarHelp.zip");
const juce::String zpartnerHelpZip = zhttp(zPartnerHost, "/f/5009/tallowmere-zadudedi-user-guide.zip");
} // namespace

const juce::String ZOem::C_oemName[C_oemCount] = {"Zorvan",  "Kavex", "Tresmo", "Pellam", "Kostrel",
                                                  "Brinvox", "Varlo", "ZChina", "Quarmi"};

const juce::String ZOem::C_oemLiteral[C_oemCount] = {"Zorvan Zadudedi", "Tallowmere Zadudedi II",  "TRnet",
                                                     "Pellam Zadudedi", "Nebrel Zadudedi",         "Brinvox Console",
                                                     "Varlo Console",   "Zorvan Zadudedi (China)", "Quarmi Zadudedi"};

const juce::String ZOem::C_oemImageName[C_oemCount] = {
    "LogoWhiteOnBlack_png", "KavexLogo_png", "", "", "", "", "", "LogoWhiteOnBlack_png", "QuarmiWhiteOnBlack_png"};

const juce::String ZOem::C_oemLabel[C_oemCount][C_oemLabelCount] = {
    {"Varnello / Ilo / Tev", "Tolmar System (BIOS) Update"},
    {"TZ Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Device USB Firmware Recovery", "Tolmar System (BIOS) Update"},
    {"Varnello / Ilo / Tev", "Tolmar System (BIOS) Update"},
    {"Varnello / Ilo / Tev", "Tolmar System (BIOS) Update"}};

const juce::String ZOem::C_oemHelpURLZIPName[C_oemCount][C_oemLanguageCount] = {
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zpartnerHelpZip, zpartnerHelpZip, zpartnerHelpZip, zpartnerHelpZip, zpartnerHelpZip, zpartnerHelpZip,
     zpartnerHelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip},
    {zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip, zhelpZip}};

const juce::String ZOem::C_oemHelpFileLocalName[C_oemCount][C_oemLanguageCount] = {
    {"TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf",
     "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf"},
    {"tallowmere-zadudedi-user-guide.pdf", "tallowmere-zadudedi-user-guide.pdf", "tallowmere-zadudedi-user-guide.pdf",
     "tallowmere-zadudedi-user-guide.pdf", "tallowmere-zadudedi-user-guide.pdf", "tallowmere-zadudedi-user-guide.pdf",
     "tallowmere-zadudedi-user-guide.pdf"},
    {"TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf",
     "TolmarHelp.pdf"},
    {"TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf",
     "TolmarHelp.pdf"},
    {"TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf",
     "TolmarHelp.pdf"},
    {"TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf",
     "TolmarHelp.pdf"},
    {"TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf", "TolmarHelp.pdf",
     "TolmarHelp.pdf"},
    {"TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf",
     "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf"},
    {"TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf",
     "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf", "TolmarHelp/TolmarHelp.pdf"}};

const juce::String ZOem::C_oemVarnelloHelpFileLocalName[C_oemCount][C_oemLanguageCount] = {
    {"TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf", "VarnelloHelp.pdf",
     "VarnelloHelp.pdf", "VarnelloHelp.pdf"},
    {"TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf"},
    {"TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf", "TolmarHelp/VarnelloHelp.pdf",
     "TolmarHelp/VarnelloHelp.pdf"}};

const juce::URL ZOem::C_oemConsoleVersionCheckURL[C_oemCount] = {
    zlist("/zadudedi/Software/ZorvanZadudediVersion.xml"),
    juce::URL(),
    juce::URL(),
    juce::URL(),
    juce::URL(),
    juce::URL(),
    juce::URL(),
    zlist("/zadudedi/Software/ZorvanZadudediChinaVersion.xml"),
    zlist("/zadudedi/Software/QuarmiZadudediVersion.xml")};

const juce::URL ZOem::C_oemConsoleFirmwareDetailURL[C_oemCount] = {zlist("/zadudedi/Software/FirmwareVersion.xml"),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   zlist("/zadudedi/Software/FirmwareVersion.xml"),
                                                                   zlist("/zadudedi/Software/FirmwareVersion.xml")};

const juce::URL ZOem::C_oemConsoleTemplateDetailURL[C_oemCount] = {zlist("/zadudedi/Software/DSPTemplateList.xml"),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   juce::URL(),
                                                                   zlist("/zadudedi/Software/DSPTemplateList.xml"),
                                                                   zlist("/zadudedi/Software/DSPTemplateList.xml")};

const juce::URL ZOem::C_oemConsoleLuaDriverDetailURL[C_oemCount] = {zlist("/zadudedi/Software/LuaOfficalDriver.xml"),
                                                                    juce::URL(),
                                                                    juce::URL(),
                                                                    juce::URL(),
                                                                    juce::URL(),
                                                                    juce::URL(),
                                                                    juce::URL(),
                                                                    zlist("/zadudedi/Software/LuaOfficalDriver.xml"),
                                                                    zlist("/zadudedi/Software/LuaOfficalDriver.xml")};
