// Report rows of arbitrary texts: the workbook must unzip, its parts must parse, and every
// text must read back from the shared strings exactly as it was given.
#include "ZTestSupport.h"

#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "export/ZMSExcelDocWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{
// The text a cell shows: "_xHHHH_" escapes decoded (the XML parser has decoded the entities).
juce::String zcellText(const juce::String& stored)
{
    juce::String out;
    for (int i = 0; i < stored.length();)
    {
        const juce::String hex = stored.substring(i + 2, i + 6);
        if (stored.substring(i, i + 2) == "_x" && stored[i + 6] == '_' && hex.containsOnly("0123456789ABCDEFabcdef") &&
            hex.length() == 4)
        {
            out += (juce::juce_wchar) hex.getHexValue32();
            i += 7;
        }
        else
            out += stored[i++];
    }
    return out;
}

juce::String zentryText(const juce::File& package, const char* name)
{
    juce::ZipFile zip(package);
    const int index = zip.getIndexOfFileName(name);
    std::unique_ptr<juce::InputStream> in(index >= 0 ? zip.createStreamForEntry(index) : nullptr);
    if (in == nullptr)
        __builtin_trap();
    return in->readEntireStreamAsString();
}
} // namespace

extern "C" int zfuzz_spreadsheet_rows_fuzzer(const uint8_t* data, size_t size)
{
    static ztest::TempFolder folder;
    ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    const juce::StringArray texts =
        juce::StringArray::fromTokens(ZInputText::ZdecodeUTF8(data, size), "\x1e", "");
    if (!ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument("ThirdParty_Excel_xlsx", "ThirdParty_Excel_temp",
                                                                 texts[0], texts[1], texts[2]))
        __builtin_trap();
    for (int start = 0; start < texts.size() && start < 15 * 20; start += 15)
    {
        juce::StringArray row;
        for (int c = 0; c < 15; ++c)
            row.add(texts[start + c]);
        ZMSExcel3rdPartyDocWriter::Zadd3rdPartyRow(row);
    }
    const juce::File target = folder.file("report.xlsx");
    if (!ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(target))
        __builtin_trap();

    auto strings = ZInputText::ZparseXMLText(zentryText(target, "xl/sharedStrings.xml"));
    auto sheet = ZInputText::ZparseXMLText(zentryText(target, "xl/worksheets/sheet1.xml"));
    if (strings == nullptr || sheet == nullptr)
        __builtin_trap();
    juce::StringArray read;
    for (auto* item : strings->getChildIterator())
        read.add(zcellText(item->getChildElementAllSubText("t", {})));
    // (The checking parser drops texts of blanks only; the package keeps them.)
    for (int i = 0; i < texts.size() && i < 15 * 20; ++i)
        if (texts[i].trim().isNotEmpty() && !read.contains(texts[i]))
        {
            std::fprintf(stderr, "not read back: [%s]\n", texts[i].toRawUTF8());
            __builtin_trap();
        }
    return 0;
}
