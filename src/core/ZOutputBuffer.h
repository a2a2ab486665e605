#pragma once
// An appending byte buffer in front of a stream: writes land in one block held in the buffer,
// and the block goes to the stream whole when it is full and at the end, so the stream sees a
// few large writes instead of many small ones. Writers that know a piece's size ahead (the
// attribute writer) format straight into the block through Zroom and Zcommit.
//
// The first failed hand-over sticks: every later write fails, and Zfinish reports it.
#include <juce_core/juce_core.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <typeinfo>

class ZOutputBuffer final : public juce::OutputStream
{
public:
    static constexpr size_t C_blockSize = 65536;

    explicit ZOutputBuffer(juce::OutputStream& stream) : target(stream) {}
    // Hands over what is left; call Zfinish first to learn whether that worked.
    ~ZOutputBuffer() override;

    ZOutputBuffer(const ZOutputBuffer&) = delete;
    ZOutputBuffer& operator=(const ZOutputBuffer&) = delete;

    // The buffer the stream is; null for any other kind of stream. The type records are compared by
    // address (the class's one record, emitted beside its destructor): another stream costs no name
    // comparison, and a miss only means the generic path.
    static ZOutputBuffer* Zof(juce::OutputStream* stream)
    {
        return stream != nullptr && &typeid(*stream) == &typeid(ZOutputBuffer) ? static_cast<ZOutputBuffer*>(stream)
                                                                               : nullptr;
    }

    // Copies size bytes and gives the end: the short pieces of markup (names, digits, tags)
    // without a library call.
    static char* ZcopyShort(char* out, const char* in, size_t size)
    {
        if (size >= 4 && size <= 16)
        {
            // Two copies of 4 or 8 bytes that overlap in the middle.
            if (size >= 8)
            {
                std::memcpy(out, in, 8);
                std::memcpy(out + size - 8, in + size - 8, 8);
            }
            else
            {
                std::memcpy(out, in, 4);
                std::memcpy(out + size - 4, in + size - 4, 4);
            }
        }
        else if (size > 0 && size < 4)
        {
            out[0] = in[0];
            out[size / 2] = in[size / 2];
            out[size - 1] = in[size - 1];
        }
        else if (size > 16)
        {
            std::memcpy(out, in, size);
        }
        return out + size;
    }

    // A piece of text and its length.
    struct ZText
    {
        const char* bytes;
        size_t size;
    };
    // Writes the texts one after the other in one write: into the block in place when the stream
    // is an output buffer, else joined first. False when the stream is null or the write failed.
    static bool ZwriteJoined(juce::OutputStream* stream, std::initializer_list<ZText> texts)
    {
        size_t total = 0;
        for (const ZText& text : texts)
            total += text.size;
        if (ZOutputBuffer* direct = Zof(stream))
            if (char* out = direct->Zroom(total))
            {
                for (const ZText& text : texts)
                    out = ZcopyShort(out, text.bytes, text.size);
                direct->Zcommit(out);
                return true;
            }
        return zwriteJoinedApart(stream, texts, total);
    }
    // An element's opening "\n<name" and closing "\n</name>", from its one name.
    static bool ZwriteOpenTag(juce::OutputStream* stream, std::string_view name)
    {
        return ZwriteJoined(stream, {{"\n<", 2}, {name.data(), name.size()}});
    }
    static bool ZwriteCloseTag(juce::OutputStream* stream, std::string_view name)
    {
        return ZwriteJoined(stream, {{"\n</", 3}, {name.data(), name.size()}, {">", 1}});
    }

    // Room for size bytes at the end of what is written; null when size is larger than a block or a
    // hand-over failed. Bytes put there count once Zcommit is given their end.
    char* Zroom(size_t size)
    {
        if (size <= block.size() - used && !failed)
            return block.data() + used;
        return zmakeRoom(size);
    }
    void Zcommit(const char* end) { used = (size_t) (end - block.data()); }

    bool write(const void* data, size_t size) override;
    // Hands the block over and flushes the stream.
    void flush() override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 position) override;

    // Hands over the rest (the stream is not flushed); false when any write failed.
    bool Zfinish();

private:
    // ZwriteJoined into another stream, or past a block: joined first, in one write.
    static bool zwriteJoinedApart(juce::OutputStream* stream, std::initializer_list<ZText> texts, size_t total);

    char* zmakeRoom(size_t size);
    bool zhandOver();

    juce::OutputStream& target;
    size_t used = 0;
    bool failed = false;
    std::array<char, C_blockSize> block;
};
