#include "network/raruzoviru/ZRaruzoviruLogon.h"

#include "core/ZFieldTable.h"
#include "core/ZInputText.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLUtility.h"

#include <sys/stat.h>

const char* const ZRaruzoviruLogon::C_fileName = "RaruzoviruLogon.xml";
const char* const ZRaruzoviruLogon::C_elementName = "RARUZOVIRU_LOGON";

namespace
{
const ZField<ZRaruzoviruLogon> logonFields[] = {
    Zfield<&ZRaruzoviruLogon::user>("USER", ZWhen::Always),
    Zfield<&ZRaruzoviruLogon::password>("PASSWORD", ZWhen::Always),
};

bool onlyForTheUser(const juce::File& file)
{
    return ::chmod(file.getFullPathName().toRawUTF8(), S_IRUSR | S_IWUSR) == 0;
}
} // namespace

juce::String ZRaruzoviruLogon::ZformBody() const
{
    return "username=" + juce::URL::addEscapeChars(user, true) + "&password=" + juce::URL::addEscapeChars(password, true);
}

void ZRaruzoviruLogon::Zclear()
{
    user = juce::String();
    password = juce::String();
}

juce::File ZRaruzoviruLogon::ZgetFile(const juce::File& folder)
{
    return folder.getChildFile(C_fileName);
}

ZRaruzoviruLogon ZRaruzoviruLogon::Zload(const juce::File& folder)
{
    ZRaruzoviruLogon logon;
    const juce::File file = ZgetFile(folder);
    if (!file.existsAsFile())
        return logon;
    auto element = ZInputText::ZparseXMLFile(file);
    if (element != nullptr && element->hasTagName(C_elementName))
        ZloadFields(logon, *element, logonFields);
    return logon;
}

bool ZRaruzoviruLogon::Zsave(const juce::File& folder, const ZRaruzoviruLogon& logon)
{
    const juce::File target = ZgetFile(folder);
    const juce::File temporary = ZSafeFile::ZgetTemporaryFile(target);
    return ZSafeFile::Zwrite(target,
                             [&](juce::OutputStream& stream)
                             {
                                 // Closed to others before the first secret byte goes in.
                                 return onlyForTheUser(temporary) &&
                                        ZXMLUtility::ZappendText(&stream, "<" + juce::String(C_elementName)) &&
                                        ZsaveFields(logon, &stream, logonFields) &&
                                        ZXMLUtility::ZappendText(&stream, "/>\n");
                             })
               .ok() &&
           onlyForTheUser(target);
}
