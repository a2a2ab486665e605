// The Raruzoviru web compile over any page name and password (the input split at its first NUL
// byte): the home page's button shows exactly the name and opens exactly the page's file, and
// the password file holds one page entry in well-formed XML that gives back the file name and
// the password; no text leaves its literal.
#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZRaruzoviruDSPDevice.h"
#include "model/project/ZProjectWebServerContainer.h"

#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdlib>

namespace
{
juce::File zfolder()
{
    static const juce::File folder = []
    {
        auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getNonexistentChildFile("raruzoviru_web_fuzz", "");
        dir.createDirectory();
        return dir;
    }();
    return folder;
}

void zrequire(bool condition)
{
    if (!condition)
        std::abort();
}

// The home page's one button: what it shows and the address it opens.
void zcheckHome(const juce::String& home, const juce::String& name, const juce::String& fileName)
{
    const juce::String valueStart = "<div><input class=\"ZPageButton\" type=\"button\" value=\"";
    const int start = home.indexOf(valueStart);
    zrequire(start > 0 && home.indexOf(start + valueStart.length(), "<input") < 0);
    const juce::String rest = home.substring(start + valueStart.length());
    const juce::String value = rest.upToFirstOccurrenceOf("\"", false, false);
    const juce::String afterValue = rest.fromFirstOccurrenceOf("\"", false, false);
    zrequire(afterValue.startsWith(" onClick=\""));
    const juce::String click = afterValue.substring(10).upToFirstOccurrenceOf("\"", false, false);
    zrequire(afterValue.substring(10).fromFirstOccurrenceOf("\"", false, false) ==
             "></div>\n</div>\n</body>\n</html>\n");

    juce::String shown, script, address;
    zrequire(zfuzzweb::readHTML(value, "\"", shown) && shown == name);
    zrequire(zfuzzweb::readHTML(click, "\"", script) && script.startsWith("window.location='") && script.endsWith("'"));
    zrequire(zfuzzweb::readScriptString(script.substring(17, script.length() - 1), "'\"", address));
    zrequire(juce::URL::removeEscapeChars(address) == fileName);
    zrequire(!address.containsAnyOf("#? \"<>\\"));
}

// The password file: one page entry naming the file, with the password.
void zcheckPasswords(const juce::String& text, const juce::String& fileName, const juce::String& password)
{
    const auto root = ZInputText::ZparseXMLText(text);
    zrequire(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* page = root->getChildElement(0);
    zrequire(page->hasTagName("PAGE") && page->getNumChildElements() == 2);
    const auto* pageName = page->getChildByName("PAGE_NAME");
    const auto* secret = page->getChildByName("PASSWORD");
    zrequire(pageName != nullptr && secret != nullptr);
    // What the escaped text reads back as on its own (the reader drops blank-only text).
    const auto same = [](const juce::String& original)
    {
        const auto probe = ZInputText::ZparseXMLText("<A>" + ZXMLAttributes::Zescape(original) + "</A>");
        return probe != nullptr ? probe->getAllSubText() : juce::String("\x01");
    };
    zrequire(pageName->getAllSubText() == same(fileName));
    zrequire(secret->getAllSubText() == same(password));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        ZSystemSetting::C_Singleton.dataFolder = zfolder().getFullPathName();
        return ZregisterModelObjects();
    }();
    if (!ready || size > 4096)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto* split = static_cast<const char*>(memchr(bytes, 0, size));
    const size_t nameSize = split != nullptr ? (size_t) (split - bytes) : size;
    if (!zfuzzweb::validText(bytes, nameSize, false) ||
        (split != nullptr && !zfuzzweb::validText(split + 1, size - nameSize - 1, false)))
        return 0;
    const juce::String name = juce::String::fromUTF8(bytes, (int) nameSize);
    const juce::String password =
        split != nullptr ? juce::String::fromUTF8(split + 1, (int) (size - nameSize - 1)) : juce::String();
    if (password.isEmpty())
        return 0;

    std::unique_ptr<ZBaseObject> object(
        ZObjectFactory::ZcreateObject(ZProjectWebServerContainer::C_webPanelObjectID, nullptr, nullptr));
    auto* page = dynamic_cast<ZControlPanelWebContainer*>(object.get());
    if (page == nullptr)
        return 0;
    page->ZsetName(name);
    page->password = password;
    const juce::String fileName = ZControlPanelWebContainer::ZgetWebPageFileName(page->name);
    if (fileName.isEmpty())
        return 0;

    const juce::File folder = zfolder().getChildFile("web");
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // A name the file system cannot take fails the page's writer, and so the compile.
    if (!ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, {page}, folder, status,
                                                 message))
        return 0;
    zcheckHome(folder.getChildFile("index.html").loadFileAsString(), page->name, fileName);
    zcheckPasswords(folder.getChildFile("password.conf").loadFileAsString(), fileName, password);
    folder.getChildFile(fileName).deleteFile();
    return 0;
}
