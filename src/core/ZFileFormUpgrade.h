#pragma once
// Older forms of saved files. A parsed document goes through ZupgradeTree once, before any
// reader or the object factory sees it, so readers know only today's spellings.
#include <juce_core/juce_core.h>

// Static members only; never instantiated.
class ZFileFormUpgrade
{
public:
    ZFileFormUpgrade() = delete;

    // Which program wrote a file, by the XML_CONSOLE_APP text of its header.
    enum ZWriter
    {
        Z_WRITER_THIS_PROGRAM,  // "TolmarConsole"
        Z_WRITER_OLDER_PROGRAM, // "VarConsole"
        Z_WRITER_UNNAMED,       // the empty text
        Z_WRITER_OTHER_PROGRAM  // anything else
    };
    static ZWriter ZgetWriter(const juce::String& consoleApp);

    // Turns the older spellings in the element and every element below it into today's:
    //   "_INOUTc_INOUT" (I/O card in/out count of card type c) -> "TYPE_c_INOUT"
    //   "ZT_HASH" (touch-panel configuration digest)             -> "XT_HASH"
    // When both spellings are present the current one is kept and the older one dropped.
    // Attributes keep their values, except object IDs: DEF_ID 70015 or 70016 (as atoi reads it)
    // with DEF_NAME "SYSTEM_DANTE_IO_TRANSMITTER" becomes "70019", with
    // "SYSTEM_DANTE_IO_RECEIVER" "70020". A Logic Component (DEF_ID 70018) without NUM_IN and
    // NUM_OUT is of the fixed form: NUM_IN and NUM_OUT become the numbers of its SL_IN and SL_OUT
    // children (when not 0); each becomes one channel (GT 1 or 2, GI its channel). Nothing else changes.
    static void ZupgradeTree(juce::XmlElement& root);
    // The same, told by ZtextMayChangeObjectIDs whether an object ID of the tree's text may
    // change; without one to change and no older spelling pooled, the tree is not walked.
    static void ZupgradeTree(juce::XmlElement& root, bool objectIDsMayChange);
    // False only when no DEF_ID attribute in the XML text (valid UTF-8) reads 70015, 70016 or
    // 70018: every DEF_ID whose value holds no character reference is read; anything not plainly
    // such an attribute counts as one that may change.
    static bool ZtextMayChangeObjectIDs(const char* utf8, size_t size);

    static const juce::String C_olderProgramName; // "VarConsole"
};
