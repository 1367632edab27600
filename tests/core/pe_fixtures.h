// Builds small Windows program files (PE32) that carry a version resource, so the version
// readers run on real bytes: a DOS header, the PE headers, one ".rsrc" section holding the
// resource tree (type 16 -> name 1 -> language) and the version record block.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace pe {

inline void Put16(QByteArray &b, qsizetype at, std::uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
inline void Put32(QByteArray &b, qsizetype at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
inline void Pad4(QByteArray &b)
{
    while (b.size() % 4)
        b.append('\0');
}
inline QByteArray Utf16z(const QString &s)
{
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    out.append(2, '\0');
    return out;
}

// One block of the version record: length, value length, type, key, padding, value, padding,
// children. valueLength is the stored word (characters for text, bytes for binary).
inline QByteArray Block(const QString &key, const QByteArray &value, int type, std::uint32_t valueLength,
                        const std::vector<QByteArray> &children = {})
{
    QByteArray b(6, '\0');
    b += Utf16z(key);
    Pad4(b);
    b += value;
    for (const QByteArray &child : children) {
        Pad4(b);
        b += child;
    }
    Put16(b, 0, std::uint32_t(b.size()));
    Put16(b, 2, valueLength);
    Put16(b, 4, std::uint32_t(type));
    return b;
}

inline QByteArray TextBlock(const QString &key, const QString &value)
{
    return Block(key, Utf16z(value), 1, std::uint32_t(value.size() + 1));
}

struct TVersionSpec {
    std::uint16_t major = 1, minor = 0, release = 0, build = 0;
    bool withFixedInfo = true;
    bool withTranslation = true;
    std::uint16_t language = 0x0409, codePage = 0x04E4;
    QString table = QStringLiteral("040904E4");   // the string table's key
    std::vector<std::pair<QString, QString>> strings;
};

inline QByteArray VersionBlock(const TVersionSpec &spec)
{
    QByteArray fixed;
    if (spec.withFixedInfo) {
        fixed = QByteArray(52, '\0');
        Put32(fixed, 0, 0xFEEF04BD);
        Put32(fixed, 4, 0x00010000);
        Put32(fixed, 8, std::uint32_t(spec.major) << 16 | spec.minor);
        Put32(fixed, 12, std::uint32_t(spec.release) << 16 | spec.build);
        // product version deliberately different: the readers must use the file version
        Put32(fixed, 16, 0x00630063);
        Put32(fixed, 20, 0x00630063);
    }
    std::vector<QByteArray> children;
    if (!spec.strings.empty()) {
        std::vector<QByteArray> entries;
        for (const auto &[k, v] : spec.strings)
            entries.push_back(TextBlock(k, v));
        children.push_back(Block(QStringLiteral("StringFileInfo"), {}, 1, 0,
                                 {Block(spec.table, {}, 1, 0, entries)}));
    }
    if (spec.withTranslation) {
        QByteArray translation(4, '\0');
        Put16(translation, 0, spec.language);
        Put16(translation, 2, spec.codePage);
        children.push_back(Block(QStringLiteral("VarFileInfo"), {}, 1, 0,
                                 {Block(QStringLiteral("Translation"), translation, 0, 4)}));
    }
    return Block(QStringLiteral("VS_VERSION_INFO"), fixed, 0, std::uint32_t(fixed.size()), children);
}

// Offsets of the generated file's parts, for tests that damage them.
struct TLayout {
    explicit TLayout(bool pe32plus = false) : sectionTable(0x40 + 24 + (pe32plus ? 240 : 224)) {}
    qsizetype peHeader = 0x40;
    qsizetype optionalHeader = 0x40 + 24;
    qsizetype sectionTable;
    qsizetype resources = 0x200;              // file offset of the ".rsrc" section
    qsizetype dataEntry = 0x200 + 0x48;
    qsizetype versionBlock = 0x200 + 0x58;
};

// A PE32 (or PE32+) program file whose only section holds the resources. versionBlock empty: a
// resource tree without a version resource (an icon type instead).
inline QByteArray ProgramFile(const QByteArray &versionBlock, bool pe32plus = false)
{
    const TLayout L(pe32plus);
    constexpr std::uint32_t SectionRva = 0x1000;
    QByteArray rsrc(0x58, '\0');
    // root directory: one id entry
    Put16(rsrc, 14, 1);
    Put32(rsrc, 16, versionBlock.isEmpty() ? 3 : 16);
    Put32(rsrc, 20, 0x80000000u | 0x18);
    // names: one id entry (1)
    Put16(rsrc, 0x18 + 14, 1);
    Put32(rsrc, 0x18 + 16, 1);
    Put32(rsrc, 0x18 + 20, 0x80000000u | 0x30);
    // languages: one id entry (0x409) leading to the data entry
    Put16(rsrc, 0x30 + 14, 1);
    Put32(rsrc, 0x30 + 16, 0x409);
    Put32(rsrc, 0x30 + 20, 0x48);
    // data entry: address and size of the block
    Put32(rsrc, 0x48, SectionRva + 0x58);
    Put32(rsrc, 0x48 + 4, std::uint32_t(versionBlock.isEmpty() ? 16 : versionBlock.size()));
    rsrc += versionBlock.isEmpty() ? QByteArray(16, '\x11') : versionBlock;
    const std::uint32_t virtualSize = std::uint32_t(rsrc.size());
    while (rsrc.size() % 0x200)
        rsrc.append('\0');

    QByteArray file(L.resources, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    Put32(file, 0x3C, std::uint32_t(L.peHeader));
    file.replace(L.peHeader, 4, QByteArray("PE\0\0", 4));
    const qsizetype coff = L.peHeader + 4;
    Put16(file, coff, 0x14C);        // i386
    Put16(file, coff + 2, 1);        // sections
    Put16(file, coff + 16, pe32plus ? 240 : 224);   // optional header size
    Put16(file, coff + 18, 0x0102);                 // executable
    const qsizetype opt = L.optionalHeader;
    const qsizetype dirs = pe32plus ? 112 : 96;
    Put16(file, opt, pe32plus ? 0x20B : 0x10B);
    Put32(file, opt + 16, SectionRva);               // entry point (unused)
    if (!pe32plus)
        Put32(file, opt + 28, 0x400000);             // image base (PE32+: 64 bits at 24)
    Put32(file, opt + 32, 0x1000);                   // section alignment
    Put32(file, opt + 36, 0x200);                    // file alignment
    Put16(file, opt + 40, 4);                        // OS version
    Put16(file, opt + 48, 4);                        // subsystem version
    Put32(file, opt + 56, SectionRva + ((virtualSize + 0xFFF) & ~0xFFFu));   // image size
    Put32(file, opt + 60, 0x200);                    // header size
    Put16(file, opt + 68, 2);                        // GUI subsystem
    Put32(file, opt + dirs - 4, 16);                 // data directories
    Put32(file, opt + dirs + 2 * 8, SectionRva);     // resources
    Put32(file, opt + dirs + 2 * 8 + 4, virtualSize);
    const qsizetype sec = L.sectionTable;
    file.replace(sec, 8, QByteArray(".rsrc\0\0\0", 8));
    Put32(file, sec + 8, virtualSize);
    Put32(file, sec + 12, SectionRva);
    Put32(file, sec + 16, std::uint32_t(rsrc.size()));
    Put32(file, sec + 20, std::uint32_t(L.resources));
    Put32(file, sec + 36, 0x40000040);               // initialised data, readable
    return file + rsrc;
}

} // namespace pe
