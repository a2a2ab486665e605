#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>

// How a parameter value is held and written as text.
enum ZorvanValueDataType : int
{
    Z_VALUE_DATA_TYPE_INTEGER = 0,
    Z_VALUE_DATA_TYPE_BOOLEAN = 1,
    Z_VALUE_DATA_TYPE_DOUBLE = 2,
    Z_VALUE_DATA_TYPE_STRING = 3,
    Z_VALUE_DATA_TYPE_BINARY = 4
};

// Static helpers: conversions, validation, hashes, ZIP, control strings, firmware images, file loaders.
// Never instantiated. No operation throws; failures are results.
class ZUtility
{
public:
    ZUtility() = delete;

    // ---- character sets and short texts (inline so they are ready before any other static) ----
    inline static const juce::String C_validDecimalChar { "0123456789-" };
    inline static const juce::String C_validDoubleChar { "0123456789.-" };
    inline static const juce::String C_validHexChar { "0123456789AaBbCcDdEeFf" };
    inline static const juce::String C_validHexCharWithSpace { "0123456789AaBbCcDdEeFf " };
    inline static const juce::String C_validMacSeparacter { ":-" };
    inline static const juce::String C_minusSignChar { "-" };
    inline static const juce::String C_decimalChar { "." };
    inline static const juce::String C_invalid3rdPartyNameChar { "=\" " };
    inline static const juce::String C_versionSeparatorChar { " .-_" };
    inline static const juce::String C_timeFormat { "%Y-%m-%d %H:%M:%S" };
    inline static const juce::String C_string0 { "0" };
    inline static const juce::String C_string1 { "1" };
    inline static const juce::String C_stringEmpty {};
    inline static const juce::String C_cr { "\r" };
    inline static const juce::String C_escapedCr { "\\r" };

    // ---- fixed texts ----
    inline static const juce::StringArray C_filterOutIPs { "127.0.0.1", "0.0.0.0" };
    inline static const juce::String C_validSimplePasswordCharacter { "0123456789" };
    inline static const juce::String C_validDanteDeviceNameChar {
        "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789" };
    inline static const juce::String C_signatureHashName { "FILE_HASH" };
    inline static const juce::String C_signatureEmptyHash { "                                " }; // 32 spaces
    inline static const juce::String C_transparentColourName { "TransparentBlack" };
    inline static const juce::String C_defaultColourName { "DEFAULT" };
    inline static const juce::StringArray C_colourNameString {
        "DEFAULT", "TransparentBlack",
        "AliceBlue", "AntiqueWhite", "Aqua", "Aquamarine", "Azure", "Beige", "Bisque", "Black",
        "BlanchedAlmond", "Blue", "BlueViolet", "Brown", "BurlyWood", "CadetBlue", "Chartreuse",
        "Chocolate", "Coral", "CornflowerBlue", "Cornsilk", "Crimson", "Cyan", "DarkBlue", "DarkCyan",
        "DarkGoldenRod", "DarkGrey", "DarkGreen", "DarkKhaki", "DarkMagenta", "DarkOliveGreen",
        "DarkOrange", "DarkOrchid", "DarkRed", "DarkSalmon", "DarkSeaGreen", "DarkSlateBlue",
        "DarkSlateGrey", "DarkTurquoise", "DarkViolet", "DeepPink", "DeepSkyBlue", "DimGrey",
        "DodgerBlue", "FireBrick", "FloralWhite", "ForestGreen", "Fuchsia", "Gainsboro", "Gold",
        "GoldenRod", "Grey", "Green", "GreenYellow", "HoneyDew", "HotPink", "IndianRed", "Indigo",
        "Ivory", "Khaki", "Lavender", "LavenderBlush", "LawnGreen", "LemonChiffon", "LightBlue",
        "LightCoral", "LightCyan", "LightGoldenRodYellow", "LightGrey", "LightGreen", "LightPink",
        "LightSalmon", "LightSeaGreen", "LightSkyBlue", "LightSlateGrey", "LightSteelBlue",
        "LightYellow", "Lime", "LimeGreen", "Linen", "Magenta", "Maroon", "MediumAquaMarine",
        "MediumBlue", "MediumOrchid", "MediumPurple", "MediumSeaGreen", "MediumSlateBlue",
        "MediumSpringGreen", "MediumTurquoise", "MediumVioletRed", "MidnightBlue", "MintCream",
        "MistyRose", "NavajoWhite", "Navy", "OldLace", "Olive", "OliveDrab", "Orange", "OrangeRed",
        "Orchid", "PaleGoldenRod", "PaleGreen", "PaleTurquoise", "PaleVioletRed", "PapayaWhip",
        "PeachPuff", "Peru", "Pink", "Plum", "PowderBlue", "Purple", "Red", "RosyBrown", "RoyalBlue",
        "SaddleBrown", "Salmon", "SandyBrown", "SeaGreen", "SeaShell", "Sienna", "Silver", "SkyBlue",
        "SlateBlue", "SlateGrey", "Snow", "SpringGreen", "SteelBlue", "Tan", "Teal", "Thistle",
        "Tomato", "Turquoise", "Violet", "Wheat", "White", "WhiteSmoke", "Yellow", "YellowGreen" };
    inline static const juce::String C_d_bTargetPrefix { "/D_B" };
    inline static const juce::String C_ctlTargetPrefix { "/CTL" };

    // ---- limits ----
    static constexpr unsigned int C_controlStringBufferSize = 0x100000;  // 1 MiB
    static constexpr unsigned int C_varnelloFirmwareMaxSize = 0x20100E;  // 2,101,262
    static constexpr unsigned int C_varnelloModelOffset = 0x4000;
    static constexpr unsigned int C_varnelloModelOffset2 = 0x4030;
    static constexpr juce::int64 C_maxLoadFileSize = 512 * 1024 * 1024;  // whole-file loads
    static constexpr juce::int64 C_maxZipEntrySize = 512 * 1024 * 1024;  // one unpacked ZIP entry

    // ---- CRC-32 ----
    static juce::uint32 C_crcLookupTable[256];
    static std::atomic<bool> C_crc32Initialized;

    // ---- time ----
    static juce::String ZgetCurrentTimeStamp();            // "YYYY-MM-DD hh:mm:ss.mmm", local time
    static juce::String ZgetCurrentTimeStampUpToSecond();  // "YYYY-MM-DD hh:mm:ss", local time
    static bool ZvalidateTimeWithSystemClock(const juce::String& timeText, bool& isLater);

    // ---- addresses ----
    static bool ZconvertStringToIPAddress(const juce::String& text, unsigned char* bytes);
    static juce::uint32 ZconvertStringToIPAddress(const juce::String& text);
    static juce::String ZconvertIpAddressToString(const unsigned char* bytes);
    static bool ZconvertStringToMacAddress(const juce::String& text, unsigned char* bytes);
    static juce::String ZconvertMacAddressToString(const unsigned char* bytes);
    static juce::String ZconvertMacAddressToFileNameUse(const unsigned char* bytes);
    static juce::String ZconvertMacFileNameToMacAddressString(const juce::String& text);
    static bool ZvalidateEthernetSetup(const unsigned char* ip, const unsigned char* subnetMask,
                                       const unsigned char* gateway, bool useDHCP, juce::String& errorText);

    // ---- texts, hex and typed values ----
    static unsigned char ZconvertHexToNum(char high, char low);
    static juce::String ZunescapeString(const juce::String& text);
    static juce::String ZconvertFileNameToResourceName(const juce::String& fileName);
    // The text as the inside of a JSON string: quote, backslash and control characters escaped.
    static juce::String ZconvertTextForJSON(const juce::String& text);
    static void ZconvertStringToVarDataValue(juce::var& value, ZorvanValueDataType type, const juce::String& text);
    static juce::String ZconvertVarDataValueToString(const juce::var& value, ZorvanValueDataType type);
    static juce::String ZconvertStringToHexDisplayStirng(const juce::String& text);
    static juce::String ZconvertMemoryBlockToDisplayString(const juce::MemoryBlock& block);
    static juce::String ZformatHexStringData(const unsigned char* bytes, int length);
    static juce::String ZconvertByteToASCII(const juce::MemoryBlock& block);
    static bool ZloadMemoryBlockWithHexString(const juce::String& text, juce::MemoryBlock& block);
    static juce::String ZconvertLabelStringToWebLabelString(const juce::String& text);
    static bool ZisASCIIHexData(const juce::MemoryBlock& block);
    static bool ZisDoubleNumberString(const juce::String& text);
    static void ZfillCharArrayWithString(char* array, int size, const juce::String& text);
    static void ZfillCharArrayWithString(unsigned char* array, int size, const juce::String& text);
    static juce::String ZcreateStringFromCharArray(const char* array, int size);
    static juce::String ZcreateStringFromCharArray(const unsigned char* array, int size);
    static bool ZisZorvanDanteName(const juce::String& name);
    static void ZbreakDanteConnectionName(const juce::String& name, juce::String& deviceName, juce::String& channelName);
    static void ZbreakActionEventString(const juce::String& text, juce::String& name, int& number);
    static bool ZcheckDeviceVersion(const juce::String& requiredVersion, const juce::String& deviceVersion);
    static bool Zvalidate3rdPartyControlName(const juce::String& name, juce::String& offendingChars);
    static void ZdumpBuffer(const juce::String& title, const unsigned char* bytes, int length);
    static juce::String ZgetFileName(const juce::File& file);
    static juce::String ZreplaceEscapedCRtoStringCR(const juce::String& text);

    // ---- hashes, checksums, signatures ----
    static juce::String ZgenerateFileHashCode(const juce::File& file);
    static juce::uint32 Zgenerate32BitHashForMemoryBlock(const juce::MemoryBlock& block);
    static juce::uint32 Zgenerate32BitHashForMemoryBlock(const void* bytes, size_t length);
    static juce::uint64 Zgenerate64BitHashForMemoryBlock(const juce::MemoryBlock& block);
    static juce::uint64 Zgenerate64BitHashForMemoryBlock(const void* bytes, size_t length);
    static bool ZvalidateFileSignature(const juce::File& file);
    static void ZinitializeCRC32Table(juce::uint32 polynomial = 0xEDB88320u);
    static juce::uint32 ZcalculateCRC32(juce::uint32 startValue, const unsigned char* bytes, int length);
    static juce::uint32 ZcalculateCRC32(const unsigned char* bytes, int length);  // start value 0xFFFFFFFF

    // ---- ZIP ----
    static juce::StringArray ZgetZipFileNamesFilteredSystemFiles(const juce::File& archive);
    static bool ZisZipData(const void* bytes, size_t length);
    static bool ZunzipMemoryToMemory(const void* bytes, size_t length, juce::MemoryBlock& block);
    static bool ZunzipIndividualFileMemoryToMemory(const void* bytes, size_t length, const juce::String& entryName,
                                                   juce::MemoryBlock& block);
    static bool ZunzipBinaryData(const void* bytes, size_t length, const juce::File& targetFolder);

    // ---- control-string buffers ----
    static bool ZobtainNextTargetDataPairFromBuffer(unsigned char* buffer, unsigned int end, unsigned int& position,
                                                    unsigned char*& target, unsigned int& targetLength,
                                                    unsigned char*& data, unsigned int& dataLength);
    static bool ZaddNextNumericSegmentToBuffer(unsigned char* buffer, unsigned int bufferSize, unsigned int& position,
                                               const unsigned char* target, unsigned int targetLength,
                                               const unsigned char* data, unsigned int dataLength);
    // Buffer of C_controlStringBufferSize bytes.
    static bool ZaddNextTargetNumericDataToBuffer(unsigned char* buffer, unsigned int& position,
                                                  const juce::String& target, int value);
    // Buffer of the given capacity.
    static bool ZaddNextTargetNumericDataToBuffer(unsigned char* buffer, unsigned int capacity, unsigned int& position,
                                                  const juce::String& target, int value);

    // ---- Varnello firmware image (hex text) ----
    static bool ZgetVarnelloFirmwareInfo(const char* text, unsigned int length, unsigned int& recordCount,
                                         unsigned int& recordLength, unsigned int& firstValue,
                                         unsigned int& secondValue);
    static bool ZgetVarnelloFirmwareInfo(const unsigned char* text, unsigned int length, unsigned int& recordCount,
                                         unsigned int& recordLength, unsigned int& firstValue,
                                         unsigned int& secondValue);
    // Rewrites the image text (textLength characters) in place; false, text untouched, when the
    // record count and length do not fit the text or the image buffer.
    static bool ZinsertModelStringIntoVarnelloFirmware(char* text, unsigned int textLength, unsigned int recordCount,
                                                       unsigned int recordLength, const juce::String& model,
                                                       const juce::String& model2);

    // ---- file loaders ----
    static bool ZloadFIRCoefficientFromFile(const juce::File& file, juce::MemoryBlock& coefficients, int maxTaps,
                                            juce::String& errorText);
    static bool ZloadAECADIConfigFromFile(const juce::File& file, juce::MemoryBlock& config, juce::String& errorText);
    // New[] array owned by the caller (delete[]).
    static bool ZloadDataFromFile(const juce::String& absolutePath, unsigned char*& data, unsigned int& size);

private:
    // atoi value of a text: leading blanks, optional sign, digits; 0 when none; clamped instead of overflowing.
    static int zatoiValue(const juce::String& text);
    static juce::String zmessage(int number, const char* english);
    static bool zisRawTarget(const unsigned char* target, unsigned int length);
};
