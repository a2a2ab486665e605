#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Element content a parse checked but kept as its text: from the second of two child elements of
// a given tag in a row on, when every later child is of that tag too, the rest of an element's
// content. Its
// elements are made when asked for, the text then given back.
class ZXMLKeptContent
{
public:
    explicit ZXMLKeptContent(std::string childTag);
    ~ZXMLKeptContent();
    const std::string& ZgetTag() const { return tag; }
    bool ZisEmpty() const { return kept.empty(); }
    // Makes the kept content of `top` and, when `descend`, of every element under it; each made
    // part is handed to `made` inside a holder element (of no attributes) before it joins the end
    // of its element's children.
    void Zmake(juce::XmlElement& top, const std::function<void(juce::XmlElement& holder)>& made, bool descend = true);
    // For the parse: the text of `owner`'s kept content.
    void Zkeep(const juce::XmlElement* owner, const char* text, size_t size);

private:
    // The texts lie in large blocks mapped apart from the heap (the allocator's own thresholds
    // stay as they were); a block goes back once all its texts are made.
    static constexpr size_t C_firstBlockBytes = 64 << 10, C_blockBytes = 4 << 20;
    struct Unmap
    {
        size_t size;
        void operator()(char* bytes) const;
    };
    struct Block
    {
        std::unique_ptr<char, Unmap> bytes{nullptr, Unmap{0}};
        size_t size = 0, used = 0;
        int texts = 0;
    };
    struct Text
    {
        size_t block, offset, size;
    };
    struct ZMaker; // one parser for every kept text
    std::string tag;
    std::vector<Block> blocks;
    std::unique_ptr<ZMaker> maker;
    std::unordered_map<const juce::XmlElement*, Text> kept;
};

// A small, strict, non-recursive XML parser that builds JUCE XmlElement trees.
// JUCE's own XmlDocument can loop forever or read out of bounds on malformed
// input; this one takes linear time, bounds nesting and reports a reason.
// Elements, attributes, text, CDATA, comments, processing instructions and a
// skipped DOCTYPE are understood; the five predefined entities and numeric
// character references are decoded. Whitespace-only text is dropped and CR LF
// becomes LF, as JUCE's parser does.
class ZXMLParser
{
public:
    // text must be valid UTF-8 (see ZInputText::ZdecodeText).
    static std::unique_ptr<juce::XmlElement> Zparse(const juce::String& text, int maxDepth, juce::String& error);
    // The same for bytes that are valid UTF-8 with no NUL (ZInputText::ZisValidUTF8), read in place.
    static std::unique_ptr<juce::XmlElement> Zparse(const char* data, size_t size, int maxDepth, juce::String& error);
    // The same, telling `passed` how many bytes are read each time the parse has moved on by at
    // least `step`: the parse never reads those bytes again, so their memory may be given back.
    static std::unique_ptr<juce::XmlElement> Zparse(const char* data, size_t size, int maxDepth, juce::String& error,
                                                    const std::function<void(size_t read)>& passed, size_t step);
    // The same, keeping content in `kept` (see ZXMLKeptContent) when it is given.
    static std::unique_ptr<juce::XmlElement> Zparse(const char* data, size_t size, int maxDepth, juce::String& error,
                                                    const std::function<void(size_t read)>& passed, size_t step,
                                                    ZXMLKeptContent* kept);
    // Puts names into the framework's global string pool, many new ones in one merge, so that
    // Identifiers made of them afterwards find them pooled. Sorts names and drops repeats.
    static void ZpoolNames(std::vector<std::string>& names);
    // Whether the framework's global string pool holds a text that begins with `prefix` and that
    // `matches` accepts. Every attribute name of every element is pooled.
    static bool ZpoolHolds(const std::string& prefix, const std::function<bool(const juce::String&)>& matches);
};
