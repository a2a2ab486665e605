// The site master's files over any name, password and precision (4 bytes of precision, then the
// name and the password split at the first NUL byte): the home page's button shows exactly the
// name and opens the login script for exactly the page's file; the password, project and
// translator files are well-formed XML giving back the texts and the number; no text leaves
// its literal.
#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZVarnelloSMDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"
#include "model/project/ZProjectWebServerContainer.h"

#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
juce::File zfolder()
{
    static const juce::File folder = []
    {
        auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getNonexistentChildFile("site_master_files_fuzz", "");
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

// What the escaped text reads back as on its own (the reader drops blank-only text).
juce::String zsame(const juce::String& original)
{
    const auto probe = ZInputText::ZparseXMLText("<A>" + ZXMLAttributes::Zescape(original) + "</A>");
    return probe != nullptr ? probe->getAllSubText() : juce::String("\x01");
}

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
    const juce::String login = "cgi/ZLogin.php?PAGE=";
    zrequire(address.startsWith(login));
    const juce::String query = address.substring(login.length());
    // The file name is one query value: nothing in it starts another value or a fragment.
    zrequire(!query.containsAnyOf("#?&=+ \"<>\\"));
    zrequire(juce::URL::removeEscapeChars(query) == fileName);
}

void zcheckPasswords(const juce::String& text, const juce::String& fileName, const juce::String& password)
{
    const auto root = ZInputText::ZparseXMLText(text);
    zrequire(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* page = root->getChildElement(0);
    zrequire(page->hasTagName("PAGE") && page->getNumChildElements() == 2);
    const auto* pageName = page->getChildByName("PAGE_NAME");
    const auto* secret = page->getChildByName("PASSWORD");
    zrequire(pageName != nullptr && secret != nullptr);
    zrequire(pageName->getAllSubText() == zsame(fileName));
    zrequire(secret->getAllSubText() == zsame(password));
}

void zcheckProject(const juce::String& text, const juce::String& name)
{
    const auto root = ZInputText::ZparseXMLText(text);
    zrequire(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* project = root->getChildElement(0);
    zrequire(project->hasTagName("PROJECT") && project->getNumAttributes() == 1);
    zrequire(project->getStringAttribute("NAME") == name);
}

void zcheckTranslator(const juce::String& text, const juce::String& name, juce::int32 precision)
{
    const auto root = ZInputText::ZparseXMLText(text);
    zrequire(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* table = root->getChildElement(0);
    zrequire(table->hasTagName("TRANSLATOR_TABLE") && table->getNumChildElements() == 1);
    const auto* line = table->getChildElement(0);
    zrequire(line->hasTagName("DSP") && line->getNumAttributes() == 9);
    const juce::String padded =
        name.length() < 32 ? name + juce::String::repeatedString(" ", 32 - name.length()) : name;
    zrequire(line->getStringAttribute("CONTROL_ID") == padded);
    zrequire(line->getStringAttribute("NAME") == name);
    zrequire(line->getStringAttribute("PRECISION") == juce::String(precision));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        ZSystemSetting::C_Singleton.dataFolder = zfolder().getFullPathName();
        return ZregisterModelObjects();
    }();
    if (!ready || size < 4 || size > 4096)
        return 0;
    juce::int32 precision = 0;
    std::memcpy(&precision, data, 4);
    const auto* bytes = reinterpret_cast<const char*>(data) + 4;
    size -= 4;
    const auto* split = static_cast<const char*>(memchr(bytes, 0, size));
    const size_t nameSize = split != nullptr ? (size_t) (split - bytes) : size;
    if (!zfuzzweb::validText(bytes, nameSize, true) ||
        (split != nullptr && !zfuzzweb::validText(split + 1, size - nameSize - 1, true)))
        return 0;
    const juce::String name = juce::String::fromUTF8(bytes, (int) nameSize);
    const juce::String password =
        split != nullptr ? juce::String::fromUTF8(split + 1, (int) (size - nameSize - 1)) : juce::String();
    if (password.isEmpty())
        return 0;

    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    std::unique_ptr<ZBaseObject> object(
        ZObjectFactory::ZcreateObject(ZProjectWebServerContainer::C_webPanelObjectID, nullptr, nullptr));
    auto* page = dynamic_cast<ZControlPanelWebContainer*>(object.get());
    std::unique_ptr<ZBaseObject> controlObject(ZObjectFactory::ZcreateObject(78105, nullptr, nullptr));
    auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(controlObject.get());
    if (project == nullptr || page == nullptr || control == nullptr)
        return 0;
    project->name = name;
    page->ZsetName(name);
    page->password = password;
    const juce::String fileName = ZControlPanelWebContainer::ZgetWebPageFileName(page->name);
    if (fileName.isEmpty())
        return 0;
    control->name = name;
    control->precision = precision;
    control->parameterID.ZsetDeviceProjectPermID(1);
    control->parameterID.ZsetModuleDefinitionName(name);

    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(1);
    ZDeviceIDMap devices{{1, 0x1234}}, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // A name the file system cannot take fails the page's writer, and so the compile.
    if (!ZVarnelloSMDevice::ZgenericCompileWebPanels(project.get(), devices, dspDevices, parameters, types, {page},
                                                     status, message, folder))
        return 0;
    zrequire(ZVarnelloSMDevice::ZgenericCompile3rdPartyControl({control}, devices, status, message, folder));
    zcheckHome(folder.getChildFile("index.html").loadFileAsString(), page->name, fileName);
    zcheckPasswords(folder.getChildFile("password.conf").loadFileAsString(), fileName, password);
    zcheckProject(folder.getChildFile("project.conf").loadFileAsString(), name);
    zcheckTranslator(folder.getChildFile("translator.conf").loadFileAsString(), name, precision);
    folder.getChildFile(fileName).deleteFile();
    return 0;
}
