// The Raruzoviru web compile over any page name and password (the input split at its first NUL
// byte): the home page's button shows exactly the name and opens exactly the page's file, and
// the password file holds one page entry in well-formed XML that gives back the file name and
// the password; no text leaves its literal.
#include "core/ZSystemSetting.h"
#include "objects/ZObjectFactory.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/project/ZProjectWebServerContainer.h"

#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>

using zfuzzweb::require;

extern "C" int zfuzz_raruzoviru_web_compile_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File base = zfuzzweb::makeFolder("raruzoviru_web_fuzz");
    static const bool ready = []
    {
        ZSystemSetting::C_Singleton.dataFolder = base.getFullPathName();
        return ZregisterModelObjects();
    }();
    juce::String name, password;
    if (!ready || size > 4096 ||
        !zfuzzweb::splitNameAndPassword(reinterpret_cast<const char*>(data), size, false, name, password))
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

    const juce::File folder = base.getChildFile("web");
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // A name the file system cannot take fails the page's writer, and so the compile.
    if (!ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, {page}, folder, status,
                                                 message))
        return 0;
    // The home page's button opens exactly the page's file.
    const juce::String address =
        zfuzzweb::homeButtonAddress(folder.getChildFile("index.html").loadFileAsString(), page->name);
    require(juce::URL::removeEscapeChars(address) == fileName);
    require(!address.containsAnyOf("#? \"<>\\"));
    zfuzzweb::checkPasswords(folder.getChildFile("password.conf").loadFileAsString(), fileName, password);
    folder.getChildFile(fileName).deleteFile();
    return 0;
}
