#pragma once
// The log-on user name and password of the Raruzoviru devices: kept in a file of their own in the
// data folder that only the user may read, never in the program and never in a log.
#include <juce_core/juce_core.h>

struct ZRaruzoviruLogon
{
    juce::String user;
    juce::String password;

    bool ZisSet() const { return user.isNotEmpty(); }
    // The log-on form body: "username=" user "&password=" password, both URL-encoded.
    juce::String ZformBody() const;
    // Forgets both texts.
    void Zclear();

    // Reads the file in the folder; an absent or unreadable file gives an empty log-on.
    static ZRaruzoviruLogon Zload(const juce::File& folder);
    // Writes the file in the folder, readable and writable by the user only. True when written.
    static bool Zsave(const juce::File& folder, const ZRaruzoviruLogon& logon);
    static juce::File ZgetFile(const juce::File& folder);

    static const char* const C_fileName;    // "RaruzoviruLogon.xml"
    static const char* const C_elementName; // "RARUZOVIRU_LOGON"
};
