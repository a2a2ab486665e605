// The site master's files over any name, password and precision (4 bytes of precision, then the
// name and the password split at the first NUL byte): the home page's button shows exactly the
// name and opens the login script for exactly the page's file; the password, project and
// translator files are well-formed XML giving back the texts and the number; no text leaves
// its literal.
#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "objects/ZObjectFactory.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"
#include "model/project/ZProjectWebServerContainer.h"

#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
using zfuzzweb::require;

// Finds the address behind the button that carries the name, then takes it apart into the login
// script and its PAGE value.
void zcheckHome(const juce::String& home, const juce::String& name, const juce::String& fileName)
{
    const juce::String address = zfuzzweb::homeButtonAddress(home, name);
    const juce::String login = "cgi/ZLogin.php?PAGE=";
    require(address.startsWith(login));
    const juce::String query = address.substring(login.length());
    // The file name is one query value: nothing in it starts another value or a fragment.
    require(!query.containsAnyOf("#?&=+ \"<>\\"));
    // Unescaping has to give back the whole file name: a query of a%20b stands for "a b".
    require(juce::URL::removeEscapeChars(query) == fileName);
}

// The exact counts matter as much as the name: a quote or bracket that broke out of the NAME
// literal would show up as another attribute or element, or as text that does not parse.
void zcheckProject(const juce::String& text, const juce::String& name)
{
    const auto root = ZInputText::ZparseXMLText(text);
    require(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* project = root->getChildElement(0);
    require(project->hasTagName("PROJECT") && project->getNumAttributes() == 1);
    require(project->getStringAttribute("NAME") == name);
}

// Expects one table with one line, which carries the name twice, once padded and once as it is,
// together with the precision.
void zcheckTranslator(const juce::String& text, const juce::String& name, juce::int32 precision)
{
    const auto root = ZInputText::ZparseXMLText(text);
    require(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* table = root->getChildElement(0);
    require(table->hasTagName("TRANSLATOR_TABLE") && table->getNumChildElements() == 1);
    const auto* line = table->getChildElement(0);
    // A fixed count catches name text that turned into an attribute of its own.
    require(line->hasTagName("DSP") && line->getNumAttributes() == 9);
    // CONTROL_ID is filled with spaces up to 32 characters: a name of 5 gets 27 of them, and one
    // of 32 or more is kept whole, not cut.
    const juce::String padded =
        name.length() < 32 ? name + juce::String::repeatedString(" ", 32 - name.length()) : name;
    require(line->getStringAttribute("CONTROL_ID") == padded);
    require(line->getStringAttribute("NAME") == name);
    // Compared as decimal text, so negative precisions have to come through with their sign.
    require(line->getStringAttribute("PRECISION") == juce::String(precision));
}

} // namespace

// Puts the same name into a project, a web page and a third-party control, compiles them into one
// folder and checks each file against the input.
extern "C" int zfuzz_site_master_files_fuzzer(const uint8_t* data, size_t size)
{
    // Runs once per process; if registration fails, every input is passed over.
    static const bool ready = []
    {
        ZSystemSetting::C_Singleton.dataFolder = zfuzzweb::makeFolder("site_master_files_fuzz").getFullPathName();
        return ZregisterModelObjects();
    }();
    if (!ready || size < 4 || size > 4096)
        return 0;
    juce::int32 precision = 0;
    // Copied because the input may not be aligned for an integer; any 32-bit value can result,
    // negative ones included.
    std::memcpy(&precision, data, 4);
    juce::String name, password;
    if (!zfuzzweb::splitNameAndPassword(reinterpret_cast<const char*>(data) + 4, size - 4, true, name, password))
        return 0;

    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    std::unique_ptr<ZBaseObject> object(
        ZObjectFactory::ZcreateObject(ZProjectWebServerContainer::C_webPanelObjectID, nullptr, nullptr));
    // The object pointer keeps ownership; page is only a view of it, as control is of
    // controlObject, so both owners must live until the compiles are done.
    auto* page = dynamic_cast<ZControlPanelWebContainer*>(object.get());
    std::unique_ptr<ZBaseObject> controlObject(ZObjectFactory::ZcreateObject(78105, nullptr, nullptr));
    auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(controlObject.get());
    if (project == nullptr || page == nullptr || control == nullptr)
        return 0;
    project->name = name;
    page->ZsetName(name);
    page->password = password;
    // Derived from the name the page holds after ZsetName, which is also the one the home page is
    // checked against.
    const juce::String fileName = ZControlPanelWebContainer::ZgetWebPageFileName(page->name);
    if (fileName.isEmpty())
        return 0;
    control->name = name;
    control->precision = precision;
    // The same ID 1 is the key in the devices map below and the number of the device folder.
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
    // A failure here is an error, unlike one in the page compile above, which only ends the input.
    require(ZVarnelloSMDevice::ZgenericCompile3rdPartyControl({control}, devices, status, message, folder));
    zcheckHome(folder.getChildFile("index.html").loadFileAsString(), page->name, fileName);
    zfuzzweb::checkPasswords(folder.getChildFile("password.conf").loadFileAsString(), fileName, password);
    // The project and translator files are compared with the input's name, not with page->name.
    zcheckProject(folder.getChildFile("project.conf").loadFileAsString(), name);
    zcheckTranslator(folder.getChildFile("translator.conf").loadFileAsString(), name, precision);
    // The page's file is named after the input, so without this the folder would gain a file for
    // each new name. The other files checked here have fixed names.
    folder.getChildFile(fileName).deleteFile();
    return 0;
}
