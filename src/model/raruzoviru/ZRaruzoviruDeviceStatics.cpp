// The constant tables of the Raruzoviru device class, built before any device exists.
#include "model/containers/ZWebWidgetFiles.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"

const juce::String ZRaruzoviruDSPDevice::C_allowedXMLNode[2] = {"RARUZOVIRU_SCHEMATIC", "RARUZOVIRU_WEB_SERVER"};

const juce::StringArray ZRaruzoviruDSPDevice::C_styleFileList = ZWebWidgetFiles::ZstyleFiles();
const juce::StringArray ZRaruzoviruDSPDevice::C_javascriptFileList =
    ZWebWidgetFiles::ZscriptFiles(ZWebWidgetFiles::C_processorCore);
