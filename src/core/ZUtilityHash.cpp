#include "core/ZMD5.h"
#include "core/ZUtility.h"
#include "core/ZZipBounds.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"

#include <juce_cryptography/juce_cryptography.h>

#include <zlib.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// Folds the MD5 digest's 32 lower-case hexadecimal digits into a number: hash * factor + digit,
// from 0 (the digits are folded as they are made; no text is kept).
template <typename Hash>
Hash zfoldDigest(const void* bytes, size_t length, Hash factor)
{
    ZMD5 md5;
    if (bytes != nullptr)
        md5.Zupdate(bytes, length);
    static const char digits[] = "0123456789abcdef";
    Hash hash = 0;
    for (const std::uint8_t b : md5.Zfinish())
    {
        hash = hash * factor + (Hash) (unsigned char) digits[b >> 4];
        hash = hash * factor + (Hash) (unsigned char) digits[b & 15];
    }
    return hash;
}

bool zisUsableFile(const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

std::mutex& zcrcMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// MD5 texts and keys

juce::String ZUtility::ZgenerateFileHashCode(const juce::File& file)
{
    if (!zisUsableFile(file))
        return {};

    juce::FileInputStream in(file);
    if (!in.openedOk() || in.getTotalLength() <= 0)
        return {};

    // Feed the digest in chunks and count what arrived, so an unreadable file gives no digest.
    ZMD5 md5;
    std::vector<char> chunk((size_t) 1 << 20);
    juce::int64 read = 0;
    for (int got; (got = in.read(chunk.data(), (int) chunk.size())) > 0; read += got)
        md5.Zupdate(chunk.data(), (size_t) got);
    if (read <= 0)
        return {};
    return ZMD5::ZhexText(md5.Zfinish());
}

juce::uint32 ZUtility::Zgenerate32BitHashForMemoryBlock(const juce::MemoryBlock& block)
{
    return Zgenerate32BitHashForMemoryBlock(block.getData(), block.getSize());
}

juce::uint32 ZUtility::Zgenerate32BitHashForMemoryBlock(const void* bytes, size_t length)
{
    return zfoldDigest<juce::uint32>(bytes, length, 31u);
}

juce::uint64 ZUtility::Zgenerate64BitHashForMemoryBlock(const juce::MemoryBlock& block)
{
    return Zgenerate64BitHashForMemoryBlock(block.getData(), block.getSize());
}

juce::uint64 ZUtility::Zgenerate64BitHashForMemoryBlock(const void* bytes, size_t length)
{
    return zfoldDigest<juce::uint64>(bytes, length, 101u);
}

bool ZUtility::ZvalidateFileSignature(const juce::File& file)
{
    if (!zisUsableFile(file) || file.getSize() > C_maxLoadFileSize)
        return false;

    juce::String text;
    if (!ZInputText::ZreadTextFile(file, text, C_maxLoadFileSize))
        return false;
    const int p = text.indexOf(C_signatureHashName);
    if (p < 0)
        return false;

    const int start = p + C_signatureHashName.length() + 2; // name, '=' and the opening quote
    const juce::String stored = text.substring(start, start + 32);
    if (stored.length() < 32)
        return false;

    const juce::String blanked = text.replaceSection(start, 32, C_signatureEmptyHash);
    const juce::String digest = juce::MD5(blanked.toUTF8()).toHexString();
    return digest == stored;
}

// ---------------------------------------------------------------------------------------------
// CRC-32

namespace
{
constexpr int zcrcSlices = 16;
// Table k maps a byte to its remainder k + 1 bytes further on; built with the lookup table.
juce::uint32 zcrcSliceTable[zcrcSlices - 1][256];

juce::uint32 zlittleEndian32(const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}
} // namespace

void ZUtility::ZinitializeCRC32Table(juce::uint32 polynomial)
{
    if (C_crc32Initialized.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(zcrcMutex());
    if (C_crc32Initialized.load(std::memory_order_relaxed))
        return;
    for (juce::uint32 i = 0; i < 256; ++i)
    {
        juce::uint32 r = i;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1u) ? (r >> 1) ^ polynomial : (r >> 1);
        C_crcLookupTable[i] = r;
    }
    for (juce::uint32 i = 0; i < 256; ++i)
    {
        juce::uint32 r = C_crcLookupTable[i];
        for (int k = 0; k < zcrcSlices - 1; ++k)
        {
            r = (r >> 8) ^ C_crcLookupTable[r & 0xFFu];
            zcrcSliceTable[k][i] = r;
        }
    }
    C_crc32Initialized.store(true, std::memory_order_release);
}

juce::uint32 ZUtility::ZcalculateCRC32(juce::uint32 startValue, const unsigned char* bytes, int length)
{
    if (length <= 0 || bytes == nullptr)
        return startValue;
    ZinitializeCRC32Table();
    juce::uint32 r = startValue;
    const unsigned char* p = bytes;
    size_t left = (size_t) length;
    // Sixteen bytes a step: each byte's table is the lookup table advanced by its distance from
    // the end of the step.
    const auto& t = zcrcSliceTable;
    while (left >= (size_t) zcrcSlices)
    {
        const juce::uint32 a = r ^ zlittleEndian32(p);
        const juce::uint32 b = zlittleEndian32(p + 4);
        const juce::uint32 c = zlittleEndian32(p + 8);
        const juce::uint32 d = zlittleEndian32(p + 12);
        r = t[14][a & 0xFFu] ^ t[13][(a >> 8) & 0xFFu] ^ t[12][(a >> 16) & 0xFFu] ^ t[11][a >> 24] ^
            t[10][b & 0xFFu] ^ t[9][(b >> 8) & 0xFFu] ^ t[8][(b >> 16) & 0xFFu] ^ t[7][b >> 24] ^
            t[6][c & 0xFFu] ^ t[5][(c >> 8) & 0xFFu] ^ t[4][(c >> 16) & 0xFFu] ^ t[3][c >> 24] ^
            t[2][d & 0xFFu] ^ t[1][(d >> 8) & 0xFFu] ^ t[0][(d >> 16) & 0xFFu] ^ C_crcLookupTable[d >> 24];
        p += zcrcSlices;
        left -= (size_t) zcrcSlices;
    }
    while (left-- > 0)
        r = C_crcLookupTable[(r ^ *p++) & 0xFFu] ^ (r >> 8);
    return r;
}

juce::uint32 ZUtility::ZcalculateCRC32(const unsigned char* bytes, int length)
{
    return ZcalculateCRC32(0xFFFFFFFFu, bytes, length);
}

// ---------------------------------------------------------------------------------------------
// ZIP

namespace
{
juce::uint32 zzipLE16(const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8);
}

juce::uint32 zzipLE32(const unsigned char* p)
{
    return zzipLE16(p) | (zzipLE16(p + 2) << 16);
}

// The framework looks for the end record this far from the archive's end.
constexpr size_t C_zipEndSearch = 1048576 + 22;

// Whether an end record in the archive's last bytes (`tail`, `length` of them) tells of more
// entries than the bounds allow. Every record the framework might take is checked, before it
// reads the entries it is told of.
// With `record` 22, only a whole end record whose directory fits what it tells counts (a damaged
// tail is no archive past the bounds).
bool ztoldOfTooManyEntries(const unsigned char* tail, size_t length, size_t record = 12)
{
    if (tail == nullptr || length < record)
        return false;
    const size_t lowest = length > C_zipEndSearch ? length - C_zipEndSearch : 0;
    for (size_t at = length - record;; --at)
    {
        const int told = zzipLE32(tail + at) == 0x06054b50u ? (int) zzipLE16(tail + at + 10) : 0;
        // A whole record also holds a directory big enough for what it tells (46 bytes an entry).
        if (told > ZUtility::C_maxZipEntries && (record < 22 || zzipLE32(tail + at + 12) >= 46u * (juce::uint32) told))
            return true;
        if (at == lowest)
            return false;
    }
}

// Why the archive's entries are past the bounds, or empty.
juce::String zentriesProblem(juce::ZipFile& zip)
{
    if (zip.getNumEntries() > ZUtility::C_maxZipEntries)
        return juce::String(zip.getNumEntries()) + " entries (at most " + juce::String(ZUtility::C_maxZipEntries) + ")";
    juce::int64 declared = 0;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry(i);
        if (entry == nullptr)
            continue;
        // Counted on the bytes: a damaged name is no valid text.
        const char* raw = entry->filename.toRawUTF8();
        size_t bytes = std::strlen(raw);
        if (bytes > (size_t) ZUtility::C_maxZipNameLength)
            return "an entry path of " + juce::String((int) bytes) + " bytes (at most " +
                   juce::String(ZUtility::C_maxZipNameLength) + ")";
        while (bytes > 0 && (raw[bytes - 1] == '/' || raw[bytes - 1] == '\\'))
            --bytes;
        int depth = 0;
        for (size_t k = 0; k < bytes; ++k)
            depth += raw[k] == '/' || raw[k] == '\\' ? 1 : 0;
        if (depth > ZUtility::C_maxZipDepth)
            return "an entry " + juce::String(depth) + " folders deep (at most " + juce::String(ZUtility::C_maxZipDepth) +
                   ")";
        declared += entry->uncompressedSize;
        if (declared > ZUtility::C_maxZipTotalSize)
            return "more than " + juce::String(ZUtility::C_maxZipTotalSize) + " bytes unpacked";
    }
    return {};
}

// True when the archive keeps to the bounds; logs why not.
bool zwithinBounds(const juce::String& problem)
{
    if (problem.isEmpty())
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZIP archive refused: " + problem);
    return false;
}

bool zwithinBounds(const unsigned char* tail, size_t length)
{
    return !ztoldOfTooManyEntries(tail, length) ||
           zwithinBounds("more than " + juce::String(ZUtility::C_maxZipEntries) + " entries");
}

// The CRC-32 each entry's directory record declares, in the framework's entry order. Empty when
// the directory cannot be read the same way the framework read it (another end record, other
// names or sizes): such an archive is refused rather than unpacked unchecked.
std::vector<juce::uint32> zdeclaredCRCs(const unsigned char* bytes, size_t length, juce::ZipFile& zip)
{
    if (length < 22)
        return {};
    const size_t lowest = length > C_zipEndSearch ? length - C_zipEndSearch : 0;
    size_t end = length - 22;
    while (zzipLE32(bytes + end) != 0x06054b50u)
    {
        if (end == lowest)
            return {};
        --end;
    }
    const int count = (int) zzipLE16(bytes + end + 10);
    size_t at = zzipLE32(bytes + end + 16);
    // Some writers point just past the directory's first signature.
    if (at >= 4 && at <= length && (at + 4 > length || zzipLE32(bytes + at) != 0x02014b50u) &&
        zzipLE32(bytes + at - 4) == 0x02014b50u)
        at -= 4;
    if (count != zip.getNumEntries())
        return {};
    std::vector<juce::uint32> crcs;
    crcs.reserve((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        if (at > length || length - at < 46)
            return {};
        const unsigned char* record = bytes + at;
        if (zzipLE32(record) != 0x02014b50u)
            return {};
        const size_t nameLength = zzipLE16(record + 28);
        if (length - at - 46 < nameLength)
            return {};
        const auto* entry = zip.getEntry(i);
        if (entry == nullptr || entry->uncompressedSize != (juce::int64) zzipLE32(record + 24) ||
            entry->filename != juce::String::fromUTF8(reinterpret_cast<const char*>(record + 46), (int) nameLength))
            return {};
        crcs.push_back(zzipLE32(record + 16));
        at += 46 + nameLength + zzipLE16(record + 30) + zzipLE16(record + 32);
    }
    return crcs;
}

// What an unpacked entry's bytes must match: the size and CRC-32 its directory record declares.
struct ZEntryCheck
{
    juce::int64 size;
    juce::uint32 crc;

    // False, with the reason logged, when the entry came out cut short or damaged.
    bool matches(const juce::String& name, juce::int64 gotSize, juce::uint32 gotCRC) const
    {
        if (gotSize != size)
            return zwithinBounds("entry \"" + name + "\" gave " + juce::String(gotSize) + " of its " +
                                 juce::String(size) + " bytes");
        return gotCRC == crc || zwithinBounds("entry \"" + name + "\" fails its CRC check");
    }
};

// The archive held in memory with its entries' checks, handed to an unpacking body.
struct ZZipData
{
    juce::ZipFile& zip;
    std::vector<juce::uint32> crcs;

    ZEntryCheck check(int index) const
    {
        const auto* entry = zip.getEntry(index);
        return {entry != nullptr ? entry->uncompressedSize : -1, crcs[(size_t) index]};
    }
};

// Opens an archive held in memory and hands it to `body`; false for no bytes, an archive
// without entries, one past the bounds, one whose directory cannot be checked, or anything the
// framework throws.
template <typename Body>
bool zwithZipData(const void* bytes, size_t length, Body body)
{
    if (bytes == nullptr || length == 0 || !zwithinBounds(static_cast<const unsigned char*>(bytes), length))
        return false;
    try
    {
        juce::MemoryInputStream stream(bytes, length, false);
        juce::ZipFile zip(stream);
        if (zip.getNumEntries() <= 0 || !zwithinBounds(zentriesProblem(zip)))
            return false;
        ZZipData data{zip, zdeclaredCRCs(static_cast<const unsigned char*>(bytes), length, zip)};
        if (data.crcs.empty())
            return zwithinBounds("its directory cannot be read");
        return body(data);
    }
    catch (...)
    {
        return false;
    }
}

// Reads an entry's bytes in chunks, handing each to `sink` (false stops), and checks them against the
// entry's record; data past the declared size or past maxSize stops at once.
template <typename Sink>
bool zreadChecked(const ZZipData& archive, int index, juce::int64 maxSize, Sink sink)
{
    const auto* entry = archive.zip.getEntry(index);
    std::unique_ptr<juce::InputStream> in(archive.zip.createStreamForEntry(index));
    if (entry == nullptr || in == nullptr)
        return false;
    juce::HeapBlock<char> chunk(65536);
    juce::int64 read = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;)
    {
        const int got = in->read(chunk.get(), 65536);
        if (got <= 0)
            break;
        read += got;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.get()), (uInt) got);
        if (read > entry->uncompressedSize || read > maxSize || !sink(chunk.get(), got))
            return false;
    }
    return archive.check(index).matches(entry->filename, read, (juce::uint32) crc);
}

// Reads one entry into block, counting the bytes the stream gives rather than trusting the size the
// archive declares: an entry whose data runs past its declared size, or past maxSize, is refused.
// The bytes are read straight into one growing block, so an entry costs its own size once.
bool zreadEntry(const ZZipData& archive, int index, juce::int64 maxSize, juce::MemoryBlock& block)
{
    std::unique_ptr<juce::InputStream> in(archive.zip.createStreamForEntry(index));
    if (in == nullptr)
        return false;
    const juce::int64 n = in->getTotalLength();
    if (n < 1 || n > maxSize)
        return false;

    // Grown as data arrives, so a size claimed by a damaged header costs no memory unless the data is there.
    juce::MemoryBlock data;
    juce::int64 total = 0;
    while (total < n)
    {
        if ((juce::int64) data.getSize() == total)
            data.setSize((size_t) juce::jmin(n, juce::jmax((juce::int64) 65536, total * 2)), false);
        const int wanted = (int) juce::jmin((juce::int64) data.getSize() - total, (juce::int64)(1 << 30));
        const int got = in->read(static_cast<char*>(data.getData()) + total, wanted);
        if (got <= 0)
            break;
        total += got;
    }
    char extra = 0;
    if (in->read(&extra, 1) > 0)
        return false;
    const auto crc = (juce::uint32) crc32(0L, static_cast<const Bytef*>(data.getData()), (uInt) total);
    if (!archive.check(index).matches(archive.zip.getEntry(index)->filename, total, crc))
        return false;
    // A larger block keeps its size; only its first n bytes are written.
    if (block.getSize() <= (size_t) n)
        block.swapWith(data);
    else
        std::memcpy(block.getData(), data.getData(), (size_t) n);
    return true;
}

bool zunzipEntry(const void* bytes, size_t length, const juce::String* entryName, juce::int64 maxSize,
                 juce::MemoryBlock& block)
{
    return zwithZipData(bytes, length,
                        [entryName, maxSize, &block](const ZZipData& archive)
                        {
                            juce::ZipFile& zip = archive.zip;
                            int index = 0;
                            if (entryName != nullptr)
                            {
                                index = -1;
                                for (int i = 0; i < zip.getNumEntries(); ++i)
                                {
                                    const auto* entry = zip.getEntry(i);
                                    if (entry != nullptr && ZInputText::ZisValidText(entry->filename) &&
                                        entry->filename == *entryName)
                                    {
                                        index = i;
                                        break;
                                    }
                                }
                                if (index < 0)
                                    return false;
                            }
                            return zreadEntry(archive, index, maxSize, block);
                        });
}

// Unpacks an archive into a folder all or nothing. Each file is written beside its target under a
// temporary name while the bytes written are counted against the caps; only when every entry is in
// are the files renamed into place. A refused archive leaves no file and no new folder behind.
class ZFolderExtraction
{
public:
    ZFolderExtraction(const juce::File& folder, juce::int64 maxEntry, juce::int64 maxTotal)
        : target(folder), maxEntrySize(maxEntry), maxTotalSize(maxTotal)
    {
    }

    ~ZFolderExtraction()
    {
        for (const auto& staged : files)
            staged.first.deleteFile();
        // Innermost first; a folder is only removed once empty.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            it->deleteFile();
    }

    // `superseded`: a later entry of the same name replaces this one, so its bytes are only checked.
    bool extract(const ZZipData& archive, int index, bool superseded)
    {
        juce::ZipFile& zip = archive.zip;
        const auto* entry = zip.getEntry(index);
        if (entry == nullptr)
            return false;
        const juce::String path = entry->filename.replaceCharacter('\\', '/');
        if (path.isEmpty())
            return true;
        const juce::File file = target.getChildFile(path);
        if (!file.isAChildOf(target))
            return false;
        if (path.endsWithChar('/'))
            return makeFolder(file);
        if (file.isDirectory() || !makeFolder(file.getParentDirectory()) || leadsThroughLink(file.getParentDirectory()))
            return false;

        juce::File part;
        std::unique_ptr<juce::FileOutputStream> out;
        if (!superseded)
        {
            part = file.getParentDirectory().getNonexistentChildFile("." + file.getFileName(), ".part", false);
            files.emplace_back(part, file);
            out = std::make_unique<juce::FileOutputStream>(part);
            if (out->failedToOpen())
                return false;
        }
        const bool read = zreadChecked(archive, index, maxEntrySize,
                                       [&](const char* bytes, int got)
                                       {
                                           total += got;
                                           return total <= maxTotalSize &&
                                                  (out == nullptr || out->write(bytes, (size_t) got));
                                       });
        if (out != nullptr)
        {
            out->flush();
            if (out->getStatus().failed())
                return false;
            out.reset();
        }
        if (!read)
            return false;
        if (!superseded)
        {
            part.setCreationTime(entry->fileTime);
            part.setLastModificationTime(entry->fileTime);
            part.setLastAccessTime(entry->fileTime);
        }
        return true;
    }

    // Renames every written file into place.
    bool commit()
    {
        for (const auto& staged : files)
        {
            if (staged.second.exists() && !staged.second.deleteFile())
                return false;
            if (!staged.first.moveFileTo(staged.second))
                return false;
        }
        files.clear();
        folders.clear();
        return true;
    }

private:
    const juce::File target;
    const juce::int64 maxEntrySize;
    const juce::int64 maxTotalSize;
    juce::int64 total = 0;
    std::vector<std::pair<juce::File, juce::File>> files; // written (temporary name), final name
    std::vector<juce::File> folders;                      // made here, outermost first

    bool makeFolder(const juce::File& folder)
    {
        if (folder.isDirectory())
            return true;
        if (folder != target && !makeFolder(folder.getParentDirectory()))
            return false;
        if (!folder.createDirectory().wasOk())
            return false;
        folders.push_back(folder);
        return true;
    }

    // A folder in the target that is a symbolic link would put the file outside the target.
    bool leadsThroughLink(juce::File folder) const
    {
        for (; folder != target && folder.isAChildOf(target); folder = folder.getParentDirectory())
            if (folder.isSymbolicLink())
                return true;
        return false;
    }
};

// The last bytes of an archive, where its end record and directory size are: false when they
// cannot all be read.
bool zreadZipTail(const juce::File& archive, juce::MemoryBlock& tail)
{
    const juce::int64 size = archive.getSize();
    const auto last = (size_t) juce::jmin(size, (juce::int64) C_zipEndSearch);
    juce::FileInputStream in(archive);
    return !in.failedToOpen() && in.setPosition(size - (juce::int64) last) &&
           in.readIntoMemoryBlock(tail, (ssize_t) last) == last;
}
} // namespace

juce::StringArray ZUtility::ZgetZipFileNamesFilteredSystemFiles(const juce::File& archive)
{
    juce::StringArray names;
    if (!zisUsableFile(archive))
        return names;
    try
    {
        juce::MemoryBlock tail;
        if (!zreadZipTail(archive, tail) ||
            !zwithinBounds(static_cast<const unsigned char*>(tail.getData()), tail.getSize()))
            return names;
        juce::ZipFile zip(archive);
        if (!zwithinBounds(zentriesProblem(zip)))
            return names;
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto* entry = zip.getEntry(i);
            if (entry == nullptr)
                continue;
            const juce::String& name = entry->filename;
            if (!ZInputText::ZisValidText(name) || name.startsWithChar('_') || name.startsWithChar('.'))
                continue;
            names.add(name);
        }
    }
    catch (...)
    {
        names.clear();
    }
    return names;
}

bool ZZipBounds::ZisPastTheBounds(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return false;
    if (ztoldOfTooManyEntries(static_cast<const unsigned char*>(bytes), length, 22))
        return true;
    try
    {
        juce::MemoryInputStream stream(bytes, length, false);
        juce::ZipFile zip(stream);
        return zentriesProblem(zip).isNotEmpty() && zip.getNumEntries() > 0;
    }
    catch (...)
    {
        return false;
    }
}

bool ZZipBounds::ZisPastTheBounds(const juce::File& archive)
{
    if (!zisUsableFile(archive))
        return false;
    try
    {
        juce::MemoryBlock tail;
        if (!zreadZipTail(archive, tail))
            return false;
        if (ztoldOfTooManyEntries(static_cast<const unsigned char*>(tail.getData()), tail.getSize(), 22))
            return true;
        juce::ZipFile zip(archive);
        return zip.getNumEntries() > 0 && zentriesProblem(zip).isNotEmpty();
    }
    catch (...)
    {
        return false;
    }
}

bool ZUtility::ZisZipData(const void* bytes, size_t length)
{
    return zwithZipData(bytes, length, [](const ZZipData&) { return true; });
}

bool ZUtility::ZisZipIntact(const void* bytes, size_t length, juce::int64 maxEntrySize)
{
    return zwithZipData(bytes, length,
                        [maxEntrySize](const ZZipData& archive)
                        {
                            for (int i = 0; i < archive.zip.getNumEntries(); ++i)
                                if (!ZInputText::ZisValidText(archive.zip.getEntry(i)->filename) ||
                                    !zreadChecked(archive, i, maxEntrySize, [](const char*, int) { return true; }))
                                    return false;
                            return true;
                        });
}

bool ZUtility::ZunzipMemoryToMemory(const void* bytes, size_t length, juce::MemoryBlock& block,
                                    juce::int64 maxEntrySize)
{
    return zunzipEntry(bytes, length, nullptr, maxEntrySize, block);
}

bool ZUtility::ZunzipIndividualFileMemoryToMemory(const void* bytes, size_t length, const juce::String& entryName,
                                                  juce::MemoryBlock& block, juce::int64 maxEntrySize)
{
    return zunzipEntry(bytes, length, &entryName, maxEntrySize, block);
}

bool ZUtility::ZunzipBinaryData(const void* bytes, size_t length, const juce::File& targetFolder,
                                juce::int64 maxEntrySize, juce::int64 maxTotalSize)
{
    return zwithZipData(bytes, length,
                        [&](const ZZipData& archive)
                        {
                            juce::ZipFile& zip = archive.zip;
                            // The declared sizes refuse most oversized archives before anything is written.
                            juce::int64 declared = 0;
                            for (int i = 0; i < zip.getNumEntries(); ++i)
                            {
                                const auto* entry = zip.getEntry(i);
                                if (entry == nullptr)
                                    return false;
                                declared += entry->uncompressedSize;
                                if (declared > maxTotalSize)
                                    return false;
                                // Damaged names (not UTF-8) make the framework's path checks loop; refuse the archive.
                                // A symbolic link would leave a path in the folder that leads outside it.
                                if (!ZInputText::ZisValidText(entry->filename) ||
                                    entry->uncompressedSize > maxEntrySize || entry->isSymbolicLink)
                                    return false;
                            }
                            // An entry given twice keeps the later one, as before; the earlier is not written.
                            std::map<juce::String, int> last;
                            for (int i = 0; i < zip.getNumEntries(); ++i)
                                last[zip.getEntry(i)->filename.replaceCharacter('\\', '/')] = i;
                            ZFolderExtraction extraction(targetFolder, maxEntrySize, maxTotalSize);
                            for (int i = 0; i < zip.getNumEntries(); ++i)
                                if (!extraction.extract(
                                        archive, i, last[zip.getEntry(i)->filename.replaceCharacter('\\', '/')] != i))
                                    return false;
                            return extraction.commit();
                        });
}
