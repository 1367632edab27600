/*
 * Finds and returns the raw version record block of a PE program file, then answers queries on
 * such a block. ReadVersionResource walks DOS header, PE header, optional header and section
 * table, filling TPeImage::sections so readRva can map image addresses to file offsets. It then
 * descends the resource tree through ReadDirectory. Every read goes through ReadExact, so a short
 * or out-of-range read yields an empty result and each step gives up on it. The query functions
 * parse the block with ParseBlock, Children and Child, clamping every position to the enclosing
 * block.
 */
#include "PeVersionReader.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {
// Limits that no sound program file exceeds; larger values mark a damaged file.
constexpr std::uint32_t MaxSections = 96;
constexpr std::uint32_t MaxOptionalHeader = 4096;
constexpr std::uint32_t MaxDirectoryEntries = 4096;
constexpr std::uint32_t MaxVersionBlock = 0xFFFF;   // the root block's length is a 16-bit word
constexpr std::uint32_t ResourceTypeVersion = 16;
constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t FixedInfoSize = 52;

// Little-endian words; callers first make sure the bytes at `at` exist.
std::uint16_t U16(const QByteArray &b, std::uint64_t at)
{
    return std::uint16_t(std::uint8_t(b[qsizetype(at)]) | std::uint8_t(b[qsizetype(at + 1)]) << 8);
}

std::uint32_t U32(const QByteArray &b, std::uint64_t at)
{
    return std::uint32_t(U16(b, at)) | std::uint32_t(U16(b, at + 2)) << 16;
}

// Exactly `length` bytes at `offset`, or nothing.
QByteArray ReadExact(const TByteSource &source, std::uint64_t sourceSize, std::uint64_t offset,
                     std::uint32_t length)
{
    // Written as a subtraction so offset + length cannot wrap around.
    if (offset > sourceSize || length > sourceSize - offset)
        return QByteArray();
    QByteArray bytes = source(offset, length);
    // The source may return fewer bytes near the end of the data; any short read counts as none.
    return bytes.size() == qsizetype(length) ? bytes : QByteArray();
}

struct TSection {
    std::uint32_t virtualAddress, rawSize, rawPointer;
};

// Must have sections filled before readRva is called; with none, readRva finds nothing.
class TPeImage {
public:
    TPeImage(const TByteSource &source, std::uint64_t size) : source_(source), size_(size) {}

    // Bytes at an address of the loaded image, only where the file holds them.
    QByteArray readRva(std::uint32_t rva, std::uint32_t length) const
    {
        // Uses the first section whose raw data holds the whole range: with virtual address
        // 0x1000, raw size 0x200 and raw pointer 0x400, address 0x1010 of length 16 reads file
        // offset 0x410. A range crossing a section's end, or lying only in its in-memory tail,
        // gives empty.
        for (const TSection &s : sections) {
            if (rva < s.virtualAddress)
                continue;
            const std::uint64_t delta = std::uint64_t(rva) - s.virtualAddress;
            if (delta >= s.rawSize || length > s.rawSize - delta)
                continue;
            return ReadExact(source_, size_, std::uint64_t(s.rawPointer) + delta, length);
        }
        return QByteArray();
    }

    QByteArray read(std::uint64_t offset, std::uint32_t length) const
    {
        return ReadExact(source_, size_, offset, length);
    }

    std::vector<TSection> sections;

private:
    const TByteSource &source_;
    std::uint64_t size_;
};

struct TDirectoryEntry {
    std::uint32_t name;     // high bit: a named entry
    std::uint32_t target;   // high bit: a subdirectory; offset from the start of the resources
};

std::vector<TDirectoryEntry> ReadDirectory(const TPeImage &image, std::uint32_t resourceRva,
                                           std::uint32_t offset)
{
    std::vector<TDirectoryEntry> entries;
    // Kept in 64 bits so a large offset cannot wrap into a valid-looking address.
    const std::uint64_t at = std::uint64_t(resourceRva) + offset;
    if (at > 0xFFFFFFFFull)
        return entries;
    const QByteArray header = image.readRva(std::uint32_t(at), 16);
    if (header.isEmpty())
        return entries;
    // The 16-byte directory header ends with the count of named entries and the count of numbered
    // entries; both kinds follow it, 8 bytes each.
    const std::uint32_t count = std::uint32_t(U16(header, 12)) + U16(header, 14);
    if (count == 0 || count > MaxDirectoryEntries || at + 16 > 0xFFFFFFFFull)
        return entries;
    // At most 4096 entries, so count * 8 is at most 32768 bytes.
    const QByteArray raw = image.readRva(std::uint32_t(at + 16), count * 8);
    if (raw.isEmpty())
        return entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        entries.push_back({U32(raw, i * 8), U32(raw, i * 8 + 4)});
    return entries;
}

constexpr std::uint32_t HighBit = 0x80000000u;
} // namespace

QByteArray ReadVersionResource(const TByteSource &source, std::uint64_t sourceSize)
{
    TPeImage image(source, sourceSize);

    // DOS header: "MZ" and the offset of the PE header.
    const QByteArray dos = image.read(0, 64);
    if (dos.isEmpty() || dos[0] != 'M' || dos[1] != 'Z')
        return QByteArray();
    // A 64-bit value, so peOffset + 24 and the later sums cannot wrap.
    const std::uint64_t peOffset = U32(dos, 0x3C);

    // PE signature and file header.
    const QByteArray fileHeader = image.read(peOffset, 24);
    // The 24 bytes are the 4-byte signature and the 20-byte file header, which holds the section
    // count at offset 6 and the optional header's size at offset 20 of this buffer.
    if (fileHeader.isEmpty() || !fileHeader.startsWith(QByteArray("PE\0\0", 4)))
        return QByteArray();
    const std::uint32_t sectionCount = U16(fileHeader, 6);
    const std::uint32_t optionalSize = U16(fileHeader, 20);
    if (sectionCount == 0 || sectionCount > MaxSections || optionalSize > MaxOptionalHeader)
        return QByteArray();

    // Optional header: the resource entry (index 2) of the data directories.
    const QByteArray optional = image.read(peOffset + 24, optionalSize);
    // At least the 2-byte magic word is needed to choose the layout.
    if (optionalSize < 2 || optional.isEmpty())
        return QByteArray();
    std::uint32_t countAt, directoriesAt;
    switch (U16(optional, 0)) {
    case 0x10B: countAt = 92; directoriesAt = 96; break;    // PE32
    case 0x20B: countAt = 108; directoriesAt = 112; break;  // PE32+
    default: return QByteArray();
    }
    // Each data directory is 8 bytes (address, size); index 2 needs three present, e.g. 120 bytes
    // for PE32, with the resource address at 112 and size at 116.
    if (optionalSize < directoriesAt + 3 * 8 || U32(optional, countAt) < 3)
        return QByteArray();
    const std::uint32_t resourceRva = U32(optional, directoriesAt + 2 * 8);
    const std::uint32_t resourceSize = U32(optional, directoriesAt + 2 * 8 + 4);
    if (resourceRva == 0 || resourceSize == 0)
        return QByteArray();

    // Section table: where each part of the image lies in the file.
    const QByteArray table = image.read(peOffset + 24 + optionalSize, sectionCount * 40);
    if (table.isEmpty())
        return QByteArray();
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint32_t at = i * 40;
        image.sections.push_back({U32(table, at + 12), U32(table, at + 16), U32(table, at + 20)});
    }

    // Resource tree: type 16 (version), then its first name, then its first language.
    std::uint32_t offset = 0;
    bool found = false;
    // At the root only a numbered entry (high bit clear) can match type 16; a named entry's value
    // is an offset to its name.
    for (const TDirectoryEntry &e : ReadDirectory(image, resourceRva, 0)) {
        if (!(e.name & HighBit) && e.name == ResourceTypeVersion) {
            // A type entry that points straight at data breaks the tree's shape, so the search
            // ends with no resource.
            if (!(e.target & HighBit))
                return QByteArray();
            offset = e.target & ~HighBit;
            found = true;
            break;
        }
    }
    if (!found)
        return QByteArray();
    // Two further levels, taking only the first entry of each: level 0 must lead to a directory,
    // level 1 to a data entry.
    for (int level = 0; level < 2; ++level) {
        const std::vector<TDirectoryEntry> entries = ReadDirectory(image, resourceRva, offset);
        if (entries.empty())
            return QByteArray();
        const bool last = level == 1;
        const bool isDirectory = entries.front().target & HighBit;
        if (isDirectory == last)   // names lead to languages, languages to data
            return QByteArray();
        offset = entries.front().target & ~HighBit;
    }
    // Directory offsets count from the start of the resources; the 16-byte data entry holds the
    // data's image address (not resource-relative) and its size.
    const std::uint64_t dataEntryAt = std::uint64_t(resourceRva) + offset;
    if (dataEntryAt > 0xFFFFFFFFull)
        return QByteArray();
    const QByteArray dataEntry = image.readRva(std::uint32_t(dataEntryAt), 16);
    if (dataEntry.isEmpty())
        return QByteArray();
    const std::uint32_t dataRva = U32(dataEntry, 0);
    std::uint32_t dataSize = U32(dataEntry, 4);
    // Fewer than 6 bytes cannot hold a block's length, value length and type.
    if (dataSize < 6)
        return QByteArray();
    // A longer size is cut to what a 16-bit root length can describe; readRva still needs those
    // bytes inside one section.
    if (dataSize > MaxVersionBlock)
        dataSize = MaxVersionBlock;
    return image.readRva(dataRva, dataSize);
}

QByteArray ReadVersionResourceFromFile(const QString &path)
{
    const QFileInfo info(path);
    // Folders and missing paths give no version information before any open is tried.
    if (path.isEmpty() || !info.isFile())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Captures the file by reference; the source is used only inside the call below, while the
    // file is open. A failed seek or a short read at the end is caught by ReadExact.
    const TByteSource source = [&file](std::uint64_t offset, std::uint32_t length) {
        if (!file.seek(qint64(offset)))
            return QByteArray();
        return file.read(qint64(length));
    };
    return ReadVersionResource(source, std::uint64_t(file.size()));
}

// ---------------------------------------------------------------------------------------------
// The version record block: nested blocks of
//   length (16 bits), value length (16 bits), type (16 bits: 1 text, 0 binary),
//   key (UTF-16, ending in a zero), padding to 4 bytes, value, padding to 4 bytes, child blocks.
// A text value's length counts characters, a binary one's bytes.
// ---------------------------------------------------------------------------------------------

namespace {
// All positions are byte offsets into the block buffer, each clamped to end, so start <=
// valueStart <= valueEnd <= childrenStart <= end.
struct TBlock {
    std::uint32_t start = 0, end = 0;          // the block within the buffer
    QString key;
    std::uint32_t valueStart = 0, valueEnd = 0;
    std::uint16_t valueLength = 0;             // as stored
    std::uint32_t childrenStart = 0;
};

// Rounds up to a multiple of 4: 13 -> 16, 16 -> 16.
std::uint32_t Align4(std::uint64_t v)
{
    return std::uint32_t((v + 3) & ~std::uint64_t(3));
}

// UTF-16 text from `from` up to a zero character or `limit`; `next` is the position after it.
QString ReadText(const QByteArray &b, std::uint32_t from, std::uint32_t limit, std::uint32_t *next)
{
    QString text;
    std::uint32_t at = from;
    // Stops at the zero, which is consumed, or at the limit; a lone trailing byte before the limit
    // is not read.
    while (at + 2 <= limit) {
        const std::uint16_t c = U16(b, at);
        at += 2;
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    if (next)
        *next = at;
    return text;
}

// Worked case: at start 0, a 3-character key plus its zero ends at 14, so the value starts at 16;
// a text value of length 5 is 10 bytes, ending at 26, and children start at 28.
std::optional<TBlock> ParseBlock(const QByteArray &b, std::uint32_t start, std::uint32_t limit)
{
    if (std::uint64_t(start) + 6 > limit)
        return std::nullopt;
    const std::uint16_t length = U16(b, start);
    // A length under the header's size marks the end of usable blocks; Children stops there.
    if (length < 6)
        return std::nullopt;
    TBlock block;
    block.start = start;
    // A block claiming more than its parent holds is cut at the parent's end, so no later read
    // leaves the parent.
    block.end = std::uint32_t(std::min<std::uint64_t>(std::uint64_t(start) + length, limit));
    block.valueLength = U16(b, start + 2);
    const std::uint16_t type = U16(b, start + 4);
    std::uint32_t afterKey = 0;
    block.key = ReadText(b, start + 6, block.end, &afterKey);
    block.valueStart = std::min(Align4(afterKey), block.end);
    const std::uint64_t valueBytes = type == 1 ? std::uint64_t(block.valueLength) * 2 : block.valueLength;
    block.valueEnd = std::uint32_t(std::min<std::uint64_t>(block.valueStart + valueBytes, block.end));
    block.childrenStart = std::min(Align4(block.valueEnd), block.end);
    return block;
}

std::vector<TBlock> Children(const QByteArray &b, const TBlock &parent)
{
    std::vector<TBlock> children;
    std::uint32_t at = parent.childrenStart;
    while (std::uint64_t(at) + 6 <= parent.end) {
        const std::optional<TBlock> child = ParseBlock(b, at, parent.end);
        if (!child)
            break;
        children.push_back(*child);
        // Children start on 4-byte boundaries; the first unparsable child ends the walk and drops
        // any after it.
        at = Align4(child->end);   // a child is at least 6 bytes long: the walk always advances
    }
    return children;
}

std::optional<TBlock> Root(const QByteArray &block)
{
    // A root over 0xFFFF bytes cannot be described by its 16-bit length; the bound also keeps
    // sizes within 32 bits.
    if (block.size() < 6 || block.size() > qsizetype(MaxVersionBlock))
        return std::nullopt;
    return ParseBlock(block, 0, std::uint32_t(block.size()));
}

// With duplicate keys, the first child in order wins.
std::optional<TBlock> Child(const QByteArray &b, const TBlock &parent, const QString &key)
{
    for (const TBlock &child : Children(b, parent))
        if (child.key.compare(key, Qt::CaseInsensitive) == 0)
            return child;
    return std::nullopt;
}
} // namespace

std::optional<TFixedFileVersion> QueryFixedFileInfo(const QByteArray &block)
{
    const std::optional<TBlock> root = Root(block);
    // The value must be at least 52 bytes and begin with the signature; the file version's high
    // and low words are read at 8 and 12.
    if (!root || root->valueEnd - root->valueStart < FixedInfoSize)
        return std::nullopt;
    if (U32(block, root->valueStart) != FixedInfoSignature)
        return std::nullopt;
    return TFixedFileVersion{U32(block, root->valueStart + 8), U32(block, root->valueStart + 12)};
}

std::optional<std::uint32_t> QueryFirstTranslation(const QByteArray &block)
{
    const std::optional<TBlock> root = Root(block);
    if (!root)
        return std::nullopt;
    const std::optional<TBlock> varInfo = Child(block, *root, QStringLiteral("VarFileInfo"));
    if (!varInfo)
        return std::nullopt;
    const std::optional<TBlock> translation = Child(block, *varInfo, QStringLiteral("Translation"));
    // At least one 4-byte entry is needed; later entries are ignored.
    if (!translation || translation->valueEnd - translation->valueStart < 4)
        return std::nullopt;
    return U32(block, translation->valueStart);
}

std::optional<QString> QueryStringValue(const QByteArray &block, const QString &table, const QString &name)
{
    const std::optional<TBlock> root = Root(block);
    if (!root)
        return std::nullopt;
    const std::optional<TBlock> fileInfo = Child(block, *root, QStringLiteral("StringFileInfo"));
    if (!fileInfo)
        return std::nullopt;
    const std::optional<TBlock> strings = Child(block, *fileInfo, table);
    if (!strings)
        return std::nullopt;
    const std::optional<TBlock> entry = Child(block, *strings, name);
    if (!entry)
        return std::nullopt;
    // A present but empty value gives an empty string, kept apart from a missing name, which gives
    // no value.
    if (entry->valueLength == 0)
        return QString();
    // Writers disagree on whether a text's length counts characters or bytes: the text runs to
    // its zero character or the end of its block.
    return ReadText(block, entry->valueStart, entry->end, nullptr);
}
