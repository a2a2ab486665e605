#pragma once
// Protocol texts of the Raruzoviru devices (HTTPS with JSON bodies and an event stream), their
// system target table and the request bodies built from them.
#include <juce_core/juce_core.h>

#include <map>

enum ZorvanRaruzoviruTargetID : int
{
    Z_RARUZOVIRU_TARGET_IP = 7,
    Z_RARUZOVIRU_TARGET_GATEWAY = 8,
    Z_RARUZOVIRU_TARGET_SUBNET = 9,
    Z_RARUZOVIRU_TARGET_DHCP = 10,
    Z_RARUZOVIRU_TARGET_MAC = 13,
    Z_RARUZOVIRU_TARGET_DANTE1_MAC = 16,
    Z_RARUZOVIRU_TARGET_MODEL = 25,
    Z_RARUZOVIRU_TARGET_NAME = 26,
    Z_RARUZOVIRU_TARGET_PRESET_RECALL = 54,
    Z_RARUZOVIRU_TARGET_COUNT = 64
};

class ZRaruzoviruMessage
{
public:
    ZRaruzoviruMessage() = delete;

    static const juce::String C_logonPrefix;         // "/auth"
    static const juce::String C_ssePrefix;           // "/sse"
    static const juce::String C_apiPrefix;           // "/api"
    static const juce::String C_filesPrefix;         // "/files"
    static const juce::String C_deviceInfoCommand;   // "/system/device.info"
    static const juce::String C_currentValueCommand; // "/system/device.currentvalue"
    static const juce::String C_sseReplyPrefix;      // "event: sse-message\ndata: "
    static const int C_sseReplyPrefixLen;            // 25
    static const juce::String C_targetStatus;        // "/system/status"
    static const juce::String C_targetInternalPrefix;
    static const juce::String C_targetDevicePrefix;
    static const juce::String C_targetZDSPPrefix;
    static const juce::String C_targetAWDSPPrefix;
    static const juce::String C_targetRemoteTolmarPrefix;
    static const juce::String C_targetAppPlugInPrefix;
    static const juce::String C_setActionPrefix;
    static const juce::String C_setActionSuffix;
    static const juce::String C_getActionPrefix;
    static const juce::String C_getActionSuffix;
    static const juce::String C_presetRecallActionPrefix;
    static const juce::String C_presetRecallActionSuffix;

    // The system target texts by ID (empty where none) and the ID of a text's hash.
    static const juce::String& ZgetSystemTarget(int targetID);
    // The target ID of a name, -1 when the name is not a system target.
    static int ZfindSystemTarget(const juce::String& name);
    // h = 101 * h + code point over the text, wrapping at 64 bits.
    static juce::uint64 ZhashTarget(const juce::String& text);

    // The text as the inside of a JSON string: quote, backslash and control characters escaped.
    static juce::String ZescapeJSON(const juce::String& text);
    // True for a plain JSON number text (sign, digits, optional fraction and exponent).
    static bool ZisJSONNumber(const juce::String& text);
    // The bodies of the set, get and preset-recall actions; names and non-numeric values are
    // escaped into JSON strings, numbers stay bare.
    static juce::String ZbuildSetBody(const juce::String& resource, const juce::String& value);
    static juce::String ZbuildGetBody(const juce::String& resource);
    static juce::String ZbuildPresetRecallBody(const juce::String& argument);
    // The device-side upload path percent-encoded for the URL ('/' kept); empty when refused:
    // empty, a ".." segment, '?', '#' or a control character.
    static juce::String ZencodeUploadPath(const juce::String& path);
};
