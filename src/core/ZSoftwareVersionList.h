#pragma once
// The published software version list: the program's, firmware list's, template list's, driver
// list's and help files' versions, the download address and the notes.
#include <juce_core/juce_core.h>

struct ZSoftwareVersionList
{
    bool valid = false; // false for text that is no XML
    juce::String version, firmwareVersion, templateVersion, driverVersion, helpVersion;
    juce::String downloadURL; // empty unless an HTTPS address
    juce::String note;        // the TEXT of every NOTE child, in order

    static ZSoftwareVersionList Zread(const juce::String& text);
};
