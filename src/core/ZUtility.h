#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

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
    inline static const juce::String C_validDecimalChar{"0123456789-"};
    inline static const juce::String C_validDoubleChar{"0123456789.-"};
    inline static const juce::String C_validHexChar{"0123456789AaBbCcDdEeFf"};
    inline static const juce::String C_validHexCharWithSpace{"0123456789AaBbCcDdEeFf "};
    inline static const juce::String C_validMacSeparacter{":-"};
    inline static const juce::String C_minusSignChar{"-"};
    inline static const juce::String C_decimalChar{"."};
    inline static const juce::String C_invalid3rdPartyNameChar{"=\" "};
    inline static const juce::String C_versionSeparatorChar{" .-_"};
    inline static const juce::String C_timeFormat{"%Y-%m-%d %H:%M:%S"};
    inline static const juce::String C_string0{"0"};
    inline static const juce::String C_string1{"1"};
    inline static const juce::String C_stringEmpty{};
    inline static const juce::String C_cr{"\r"};
    inline static const juce::String C_escapedCr{"\\r"};

    // ---- fixed texts ----
    inline static const juce::StringArray C_filterOutIPs{"127.0.0.1", "0.0.0.0"};
    inline static const juce::String C_validSimplePasswordCharacter{"0123456789"};
    inline static const juce::String C_validDanteDeviceNameChar{
        "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789"};
    inline static const juce::String C_signatureHashName{"FILE_HASH"};
    inline static const juce::String C_signatureEmptyHash{"                                "}; // 32 spaces
    inline static const juce::String C_transparentColourName{"TransparentBlack"};
    inline static const juce::String C_defaultColourName{"DEFAULT"};
    inline static const juce::StringArray C_colourNameString{"DEFAULT",
                                                             "TransparentBlack",
                                                             "AliceBlue",
                                                             "AntiqueWhite",
                                                             "Aqua",
                                                             "Aquamarine",
                                                             "Azure",
                                                             "Beige",
                                                             "Bisque",
                                                             "Black",
                                                             "BlanchedAlmond",
                                                             "Blue",
                                                             "BlueViolet",
                                                             "Brown",
                                                             "BurlyWood",
                                                             "CadetBlue",
                                                             "Chartreuse",
                                                             "Chocolate",
                                                             "Coral",
                                                             "CornflowerBlue",
                                                             "Cornsilk",
                                                             "Crimson",
                                                             "Cyan",
                                                             "DarkBlue",
                                                             "DarkCyan",
                                                             "DarkGoldenRod",
                                                             "DarkGrey",
                                                             "DarkGreen",
                                                             "DarkKhaki",
                                                             "DarkMagenta",
                                                             "DarkOliveGreen",
                                                             "DarkOrange",
                                                             "DarkOrchid",
                                                             "DarkRed",
                                                             "DarkSalmon",
                                                             "DarkSeaGreen",
                                                             "DarkSlateBlue",
                                                             "DarkSlateGrey",
                                                             "DarkTurquoise",
                                                             "DarkViolet",
                                                             "DeepPink",
                                                             "DeepSkyBlue",
                                                             "DimGrey",
                                                             "DodgerBlue",
                                                             "FireBrick",
                                                             "FloralWhite",
                                                             "ForestGreen",
                                                             "Fuchsia",
                                                             "Gainsboro",
                                                             "Gold",
                                                             "GoldenRod",
                                                             "Grey",
                                                             "Green",
                                                             "GreenYellow",
                                                             "HoneyDew",
                                                             "HotPink",
                                                             "IndianRed",
                                                             "Indigo",
                                                             "Ivory",
                                                             "Khaki",
                                                             "Lavender",
                                                             "LavenderBlush",
                                                             "LawnGreen",
                                                             "LemonChiffon",
                                                             "LightBlue",
                                                             "LightCoral",
                                                             "LightCyan",
                                                             "LightGoldenRodYellow",
                                                             "LightGrey",
                                                             "LightGreen",
                                                             "LightPink",
                                                             "LightSalmon",
                                                             "LightSeaGreen",
                                                             "LightSkyBlue",
                                                             "LightSlateGrey",
                                                             "LightSteelBlue",
                                                             "LightYellow",
                                                             "Lime",
                                                             "LimeGreen",
                                                             "Linen",
                                                             "Magenta",
                                                             "Maroon",
                                                             "MediumAquaMarine",
                                                             "MediumBlue",
                                                             "MediumOrchid",
                                                             "MediumPurple",
                                                             "MediumSeaGreen",
                                                             "MediumSlateBlue",
                                                             "MediumSpringGreen",
                                                             "MediumTurquoise",
                                                             "MediumVioletRed",
                                                             "MidnightBlue",
                                                             "MintCream",
                                                             "MistyRose",
                                                             "NavajoWhite",
                                                             "Navy",
                                                             "OldLace",
                                                             "Olive",
                                                             "OliveDrab",
                                                             "Orange",
                                                             "OrangeRed",
                                                             "Orchid",
                                                             "PaleGoldenRod",
                                                             "PaleGreen",
                                                             "PaleTurquoise",
                                                             "PaleVioletRed",
                                                             "PapayaWhip",
                                                             "PeachPuff",
                                                             "Peru",
                                                             "Pink",
                                                             "Plum",
                                                             "PowderBlue",
                                                             "Purple",
                                                             "Red",
                                                             "RosyBrown",
                                                             "RoyalBlue",
                                                             "SaddleBrown",
                                                             "Salmon",
                                                             "SandyBrown",
                                                             "SeaGreen",
                                                             "SeaShell",
                                                             "Sienna",
                                                             "Silver",
                                                             "SkyBlue",
                                                             "SlateBlue",
                                                             "SlateGrey",
                                                             "Snow",
                                                             "SpringGreen",
                                                             "SteelBlue",
                                                             "Tan",
                                                             "Teal",
                                                             "Thistle",
                                                             "Tomato",
                                                             "Turquoise",
                                                             "Violet",
                                                             "Wheat",
                                                             "White",
                                                             "WhiteSmoke",
                                                             "Yellow",
                                                             "YellowGreen"};
    static constexpr int C_colourCount = 140;
    // ARGB of each named colour, parallel to C_colourNameString, as the GUI framework's named-colour
    // look-up gives it (DarkGrey is 0xFF555555 there); DEFAULT and TransparentBlack hold white.
    static constexpr juce::uint32 C_colourARGB[C_colourCount] = {
        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFF0F8FFu, 0xFFFAEBD7u, 0xFF00FFFFu, 0xFF7FFFD4u, 0xFFF0FFFFu, 0xFFF5F5DCu,
        0xFFFFE4C4u, 0xFF000000u, 0xFFFFEBCDu, 0xFF0000FFu, 0xFF8A2BE2u, 0xFFA52A2Au, 0xFFDEB887u, 0xFF5F9EA0u,
        0xFF7FFF00u, 0xFFD2691Eu, 0xFFFF7F50u, 0xFF6495EDu, 0xFFFFF8DCu, 0xFFDC143Cu, 0xFF00FFFFu, 0xFF00008Bu,
        0xFF008B8Bu, 0xFFB8860Bu, 0xFF555555u, 0xFF006400u, 0xFFBDB76Bu, 0xFF8B008Bu, 0xFF556B2Fu, 0xFFFF8C00u,
        0xFF9932CCu, 0xFF8B0000u, 0xFFE9967Au, 0xFF8FBC8Fu, 0xFF483D8Bu, 0xFF2F4F4Fu, 0xFF00CED1u, 0xFF9400D3u,
        0xFFFF1493u, 0xFF00BFFFu, 0xFF696969u, 0xFF1E90FFu, 0xFFB22222u, 0xFFFFFAF0u, 0xFF228B22u, 0xFFFF00FFu,
        0xFFDCDCDCu, 0xFFFFD700u, 0xFFDAA520u, 0xFF808080u, 0xFF008000u, 0xFFADFF2Fu, 0xFFF0FFF0u, 0xFFFF69B4u,
        0xFFCD5C5Cu, 0xFF4B0082u, 0xFFFFFFF0u, 0xFFF0E68Cu, 0xFFE6E6FAu, 0xFFFFF0F5u, 0xFF7CFC00u, 0xFFFFFACDu,
        0xFFADD8E6u, 0xFFF08080u, 0xFFE0FFFFu, 0xFFFAFAD2u, 0xFFD3D3D3u, 0xFF90EE90u, 0xFFFFB6C1u, 0xFFFFA07Au,
        0xFF20B2AAu, 0xFF87CEFAu, 0xFF778899u, 0xFFB0C4DEu, 0xFFFFFFE0u, 0xFF00FF00u, 0xFF32CD32u, 0xFFFAF0E6u,
        0xFFFF00FFu, 0xFF800000u, 0xFF66CDAAu, 0xFF0000CDu, 0xFFBA55D3u, 0xFF9370DBu, 0xFF3CB371u, 0xFF7B68EEu,
        0xFF00FA9Au, 0xFF48D1CCu, 0xFFC71585u, 0xFF191970u, 0xFFF5FFFAu, 0xFFFFE4E1u, 0xFFFFDEADu, 0xFF000080u,
        0xFFFDF5E6u, 0xFF808000u, 0xFF6B8E23u, 0xFFFFA500u, 0xFFFF4500u, 0xFFDA70D6u, 0xFFEEE8AAu, 0xFF98FB98u,
        0xFFAFEEEEu, 0xFFDB7093u, 0xFFFFEFD5u, 0xFFFFDAB9u, 0xFFCD853Fu, 0xFFFFC0CBu, 0xFFDDA0DDu, 0xFFB0E0E6u,
        0xFF800080u, 0xFFFF0000u, 0xFFBC8F8Fu, 0xFF4169E1u, 0xFF8B4513u, 0xFFFA8072u, 0xFFF4A460u, 0xFF2E8B57u,
        0xFFFFF5EEu, 0xFFA0522Du, 0xFFC0C0C0u, 0xFF87CEEBu, 0xFF6A5ACDu, 0xFF708090u, 0xFFFFFAFAu, 0xFF00FF7Fu,
        0xFF4682B4u, 0xFFD2B48Cu, 0xFF008080u, 0xFFD8BFD8u, 0xFFFF6347u, 0xFF40E0D0u, 0xFFEE82EEu, 0xFFF5DEB3u,
        0xFFFFFFFFu, 0xFFF5F5F5u, 0xFFFFFF00u, 0xFF9ACD32u};
    // ID of each named colour: its position plus one.
    static constexpr juce::int32 C_colourID[C_colourCount] = {
        1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
        21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
        41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,
        61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
        81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100,
        101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
        121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140};
    inline static const juce::String C_d_bTargetPrefix{"/D_B"};
    inline static const juce::String C_ctlTargetPrefix{"/CTL"};

    // ---- limits ----
    static constexpr unsigned int C_controlStringBufferSize = 0x100000; // 1 MiB
    static constexpr unsigned int C_varnelloFirmwareMaxSize = 0x20100E; // 2,101,262
    static constexpr unsigned int C_varnelloModelOffset = 0x4000;
    static constexpr unsigned int C_varnelloModelOffset2 = 0x4030;
    static constexpr juce::int64 C_maxLoadFileSize = 512 * 1024 * 1024; // whole-file loads
    static constexpr juce::int64 C_maxZipEntrySize = 512 * 1024 * 1024; // one unpacked ZIP entry
    static constexpr juce::int64 C_maxZipTotalSize = 512 * 1024 * 1024; // all entries unpacked into a folder
    static constexpr int C_maxZipEntries = 4096;     // entries of one archive
    static constexpr int C_maxZipDepth = 32;         // folders above an entry's name
    static constexpr int C_maxZipNameLength = 1024;  // bytes of an entry's path

    // ---- CRC-32 ----
    static juce::uint32 C_crcLookupTable[256];
    static std::atomic<bool> C_crc32Initialized;

    // ---- time ----
    static juce::String ZgetCurrentTimeStamp();           // "YYYY-MM-DD hh:mm:ss.mmm", local time
    static juce::String ZgetCurrentTimeStampUpToSecond(); // "YYYY-MM-DD hh:mm:ss", local time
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
    // Decimal text: leading blanks, optional sign, digits up to the first other character;
    // 0 without digits; saturates at the 64-bit limits instead of overflowing.
    static juce::int64 ZreadDecimal(const juce::String& text);
    // The same for unsigned 64-bit values: digits up to 18446744073709551615 (larger saturates);
    // a leading minus wraps, so "-1" is the largest value.
    static juce::uint64 ZreadUnsignedDecimal(const juce::String& text);
    static unsigned char ZconvertHexToNum(char high, char low);
    static juce::String ZunescapeString(const juce::String& text);
    static juce::String ZconvertFileNameToResourceName(const juce::String& fileName);
    // The text as the inside of a JSON string: quote, backslash and control characters escaped,
    // and "</", U+2028 and U+2029 too, so the text can stand inside a web page's script block.
    static juce::String ZconvertTextForJSON(const juce::String& text);
    static void ZconvertStringToVarDataValue(juce::var& value, ZorvanValueDataType type, const juce::String& text);
    static juce::String ZconvertVarDataValueToString(const juce::var& value, ZorvanValueDataType type);
    static juce::String ZconvertStringToHexDisplayStirng(const juce::String& text);
    static juce::String ZconvertMemoryBlockToDisplayString(const juce::MemoryBlock& block);
    static juce::String ZformatHexStringData(const unsigned char* bytes, int length);
    // Appends a device's ID in upper-case hex digits, at least 12 of them ("%012llX").
    static void ZappendDeviceHex(std::string& out, juce::uint64 id);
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
    // A name that can only stand for a file directly inside a folder: no separator (nor drive colon),
    // not "." or "..", no leading "~" (a home folder). An empty name is plain too; callers treat it as
    // naming no file.
    static bool ZisPlainFileName(const juce::String& name);
    // A name a downloaded list gives for a file in a cache folder: plain, and not empty or blank
    // (which would name the folder itself).
    static bool ZisCacheFileName(const juce::String& name);
    static void ZbreakDanteConnectionName(const juce::String& name, juce::String& deviceName,
                                          juce::String& channelName);
    static void ZbreakActionEventString(const juce::String& text, juce::String& name, int& number);
    static bool ZcheckDeviceVersion(const juce::String& requiredVersion, const juce::String& deviceVersion);
    static bool Zvalidate3rdPartyControlName(const juce::String& name, juce::String& offendingChars);
    // Has no visible effect.
    static void ZdumpBuffer(const juce::String& title, const void* bytes, unsigned int length);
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
    static juce::uint32 ZcalculateCRC32(const unsigned char* bytes, int length); // start value 0xFFFFFFFF

    // ---- ZIP ----
    // Every archive is refused, before anything is unpacked or listed, when it has more than
    // C_maxZipEntries entries, an entry more than C_maxZipDepth folders deep or with a path longer
    // than C_maxZipNameLength bytes, or declares more than C_maxZipTotalSize bytes in all; the
    // reason is logged.
    static juce::StringArray ZgetZipFileNamesFilteredSystemFiles(const juce::File& archive);
    static bool ZisZipData(const void* bytes, size_t length);
    // Every unpacking below also checks each entry's bytes against the CRC-32 and size its record
    // declares, and refuses the whole archive, with the reason logged, at the first that differs.
    // True when every entry (at most maxEntrySize bytes) unpacks to its record, nothing kept.
    static bool ZisZipIntact(const void* bytes, size_t length, juce::int64 maxEntrySize = C_maxZipEntrySize);
    // Sizes are counted as the bytes come out, not taken from the archive: an entry (or, into a folder,
    // all entries together) past its cap is refused. A refused archive leaves nothing in the folder.
    static bool ZunzipMemoryToMemory(const void* bytes, size_t length, juce::MemoryBlock& block,
                                     juce::int64 maxEntrySize = C_maxZipEntrySize);
    static bool ZunzipIndividualFileMemoryToMemory(const void* bytes, size_t length, const juce::String& entryName,
                                                   juce::MemoryBlock& block,
                                                   juce::int64 maxEntrySize = C_maxZipEntrySize);
    static bool ZunzipBinaryData(const void* bytes, size_t length, const juce::File& targetFolder,
                                 juce::int64 maxEntrySize = C_maxZipEntrySize,
                                 juce::int64 maxTotalSize = C_maxZipTotalSize);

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
    // The whole file; none (and size 0) when it cannot be read.
    static bool ZloadDataFromFile(const juce::String& absolutePath, std::unique_ptr<unsigned char[]>& data,
                                  unsigned int& size);

private:
    // atoi value of a text: leading blanks, optional sign, digits; 0 when none; clamped instead of overflowing.
    static int zatoiValue(const juce::String& text);
    static bool zisRawTarget(const unsigned char* target, unsigned int length);
};
