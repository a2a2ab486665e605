#pragma once
// The files of a device's web server shared by the devices that serve web control pages: the
// home page listing the pages, the page password file and the web server configuration, with
// every page's own page file and object-list script, written into one folder of the device.
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZBaseDevice.h"

#include <functional>

class ZPanelImageConfig;

namespace ZWebPanelFiles
{
// What differs between the devices.
struct ZOptions
{
    ZWebPanelType panelType = Z_WEB_PANEL_SITE_MASTER;
    // The address a page button opens, from the page's file name (made safe for the page here).
    std::function<juce::String(const juce::String& fileName)> link;
    // Start of every log line, with the class and operation ("Class::operation: ").
    juce::String logPrefix;
    // Logged after the prefix when an exception ends the writing.
    juce::String exceptionText;
};

// Writes "index.html", "webserver.conf" and "password.conf" into the folder and has every web
// page among the children compile and write its page and script there, numbered from 0 in
// child order. Names and passwords reach the files escaped for where they stand. A page that
// fails: status 2 and a line in message, the files as written so far; no folder or a file that
// cannot be written: logged, false, status and message untouched.
bool ZcompileWebPanels(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                       ZDeviceDSPTypeMap& dspTypes, const juce::Array<ZBaseObject*>& children,
                       const juce::File& webFolder, const ZOptions& options, ZorvanResultStatus& status,
                       juce::String& message);

// Every web page among the children adds its pictures to the list, in child order; results are
// not checked.
void ZgenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                        ZorvanResultStatus& status, juce::String& message);

// Frees every inner map and empties the control map.
void ZcleanupControlHash(ZControlPanelWebContainer::ZControlHash& controlHash);
} // namespace ZWebPanelFiles
