// The version resource readers on generated program files: file version in its four shapes, the
// product and company names, and damaged or foreign files.
#include "PeVersionReader.h"
#include "mdlfilebin.h"
#include "pe_fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds small program files in a temporary folder from pe::TVersionSpec descriptions and runs the
// version readers on them. GetVersionNumber and GetVersionName take a path and fill a caller's
// string. GetVersionNumber also sets the four global Version fields when it succeeds, so cases
// preset those fields to catch stray writes. ReadVersionResource fetches the version block through
// a TByteSource callback that takes an offset and a length, and QueryFixedFileInfo,
// QueryFirstTranslation and QueryStringValue parse that block. The VersionResource cases call
// these directly on sound, cut, damaged and random input.
class VersionReader : public ::testing::Test {
protected:
    // The path is returned even if the open failed; EXPECT lets the case go on and fail on the
    // read instead.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Calls that keep the default name overwrite the earlier file, since WriteOnly truncates it;
    // cases that need several files at once pass their own names.
    QString program(const pe::TVersionSpec &spec, const QString &name = QStringLiteral("prog.exe"))
    {
        return write(name, pe::ProgramFile(pe::VersionBlock(spec)));
    }
    // Sets recognisable values so that a read that should not touch the globals can be caught.
    void setGlobals(int a, int b, int c, int d)
    {
        VersionMajor = a;
        VersionMinor = b;
        VersionRelease = c;
        VersionBuild = d;
    }
    void expectGlobals(int a, int b, int c, int d)
    {
        EXPECT_EQ(VersionMajor, a);
        EXPECT_EQ(VersionMinor, b);
        EXPECT_EQ(VersionRelease, c);
        EXPECT_EQ(VersionBuild, d);
    }
    // Each case gets its own folder, which is removed together with the fixture.
    QTemporaryDir dir;
};

// Only the four version numbers are set; the strings stay as the default spec gives them.
pe::TVersionSpec Version(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    pe::TVersionSpec spec;
    spec.major = a;
    spec.minor = b;
    spec.release = c;
    spec.build = d;
    return spec;
}

pe::TVersionSpec Product(const QString &productName)
{
    pe::TVersionSpec spec;
    // CompanyName is fixed, so only the product name varies between cases.
    spec.strings = {{QStringLiteral("CompanyName"), QStringLiteral("Foo Reader Company")},
                    {QStringLiteral("ProductName"), productName}};
    return spec;
}

// Serves a file held in memory. Reads at or past the end return nothing, and mid clips a read that
// runs over, so the source can return fewer bytes than asked for.
QByteArray MemoryRead(const QByteArray &file)
{
    const TByteSource source = [&file](std::uint64_t offset, std::uint32_t length) {
        return offset >= std::uint64_t(file.size()) ? QByteArray() : file.mid(qsizetype(offset), length);
    };
    return ReadVersionResource(source, std::uint64_t(file.size()));
}

} // namespace

TEST_F(VersionReader, ModesGiveTheFileVersionInEachShape)
{
    // Mode 1 gives all four numbers, 2 the major, 3 major.minor and 4 the minor alone. 5 and 0
    // give empty text.
    struct Case {
        std::uint16_t v[4];
        int mode;
        const char *text;
    } cases[] = {
        {{10, 2, 5, 1}, 1, "10.2.5.1"}, {{10, 2, 5, 1}, 2, "10"}, {{10, 2, 5, 1}, 3, "10.2"},
        {{10, 2, 5, 1}, 4, "2"},        {{10, 2, 5, 1}, 5, ""},   {{10, 2, 5, 1}, 0, ""},
        {{7, 1, 0, 12}, 1, "7.1.0.12"}, {{7, 10, 0, 0}, 3, "7.10"}, {{65535, 0, 65535, 9}, 1, "65535.0.65535.9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const QString path = program(Version(c.v[0], c.v[1], c.v[2], c.v[3]));
        setGlobals(-1, -1, -1, -1);
        // Preloaded so that mode 5 and mode 0 prove the text is cleared, not left as it was.
        QString text = QStringLiteral("stale");
        GetVersionNumber(path, c.mode, text);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // every successful read sets the globals, whatever the mode
        expectGlobals(c.v[0], c.v[1], c.v[2], c.v[3]);
    }
}

TEST_F(VersionReader, Pe32PlusFilesAreReadToo)
{
    // The second argument builds the PE32+ form.
    const QString path = write(QStringLiteral("x64.exe"), pe::ProgramFile(pe::VersionBlock(Version(3, 4, 5, 6)), true));
    QString text;
    GetVersionNumber(path, 1, text);
    EXPECT_EQ(text, QStringLiteral("3.4.5.6"));
}

TEST_F(VersionReader, ProductNameIsNormalised)
{
    // Names containing Adobe Reader or Acrobat become "Adobe Acrobat", and the test ignores case.
    // Otherwise the text is cut at a blank before reader, viewer, version, or ver followed by a
    // blank. "Tool ver" stays whole because nothing follows ver, and "Viewer Pro" has no blank
    // before the word.
    struct Case {
        const char *product;
        const char *name;
    } cases[] = {
        {"Foo Reader Version 9", "Foo"},
        {"Adobe Reader 9.0", "Adobe Acrobat"},
        {"Acrobat Professional", "Adobe Acrobat"},
        {"ADOBE READER", "Adobe Acrobat"},
        {"Viewer Pro", "Viewer Pro"},           // the cut needs a blank before the word
        {"Image VIEWER 2000", "Image"},         // tests ignore case, the kept part keeps it
        {"Foxit Reader", "Foxit"},
        {"Tool Version 2", "Tool"},
        {"Tool ver 2", "Tool"},
        {"Tool ver", "Tool ver"},               // " ver " needs the blank after it
        {"Tool version", "Tool"},
        {"Plain", "Plain"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.product);
        const QString path = program(Product(QString::fromLatin1(c.product)));
        QString name = QStringLiteral("stale");
        GetVersionName(path, false, name);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        // Every result is a fixed point of NormaliseProductName.
        EXPECT_EQ(NormaliseProductName(name), name) << "normalising twice changes the name";
    }
}

TEST_F(VersionReader, NormalisationIsIdempotent)
{
    // Names with several candidate words, double blanks and a leading blank check that one pass
    // leaves nothing for a second pass to cut.
    const char *names[] = {"Foo Reader Version 9", "a viewer b reader c", "X ver  ver y", "Foo ver version",
                           " viewer", "Reader Viewer", "My Acrobat viewer", "abc  reader"};
    for (const char *n : names) {
        const QString once = NormaliseProductName(QString::fromLatin1(n));
        EXPECT_EQ(NormaliseProductName(once), once) << n;
    }
}

TEST_F(VersionReader, CompanyNameIsNotNormalised)
{
    const QString path = program(Product(QStringLiteral("Foo Reader")));
    QString name;
    // With true, the company name comes back as stored, even though it contains " Reader".
    GetVersionName(path, true, name);
    EXPECT_EQ(name, QStringLiteral("Foo Reader Company"));
}

TEST_F(VersionReader, OperatingSystemComponentIsNamedByItsDescription)
{
    pe::TVersionSpec spec;
    spec.strings = {{QStringLiteral("ProductName"), QStringLiteral("Microsoft Windows Operating System")},
                    {QStringLiteral("FileDescription"), QStringLiteral("Windows Picture Viewer")}};
    QString name;
    GetVersionName(program(spec), false, name);
    // A product name containing "Operating System" switches to FileDescription, which is then
    // normalised: "Windows Picture Viewer" becomes "Windows Picture".
    EXPECT_EQ(name, QStringLiteral("Windows Picture"));

    // the test is case-sensitive
    spec.strings[0].second = QStringLiteral("Some operating system");
    GetVersionName(program(spec, QStringLiteral("b.exe")), false, name);
    EXPECT_EQ(name, QStringLiteral("Some operating system"));

    // without a description the name is empty
    spec.strings = {{QStringLiteral("ProductName"), QStringLiteral("X Operating System")}};
    GetVersionName(program(spec, QStringLiteral("c.exe")), false, name);
    EXPECT_EQ(name, QString());
}

TEST_F(VersionReader, StringTableIsChosenByTheFirstTranslation)
{
    pe::TVersionSpec spec = Product(QStringLiteral("Zed"));
    spec.language = 0x0407;
    spec.codePage = 0x04B0;
    // The table name is the language and code page in hex, four digits each, so 0x0407 and 0x04B0
    // give 040704b0.
    spec.table = QStringLiteral("040704b0");   // names match without regard to case
    QString name;
    GetVersionName(program(spec), false, name);
    EXPECT_EQ(name, QStringLiteral("Zed"));

    // a translation that names another table finds nothing
    spec.table = QStringLiteral("040904E4");
    // Only the table named by the first translation is searched, so a mismatching table gives
    // empty text.
    GetVersionName(program(spec, QStringLiteral("b.exe")), false, name);
    EXPECT_EQ(name, QString());

    // no translation table: no name, although the strings are there
    spec = Product(QStringLiteral("Zed"));
    spec.withTranslation = false;
    GetVersionName(program(spec, QStringLiteral("c.exe")), false, name);
    EXPECT_EQ(name, QString());
}

TEST_F(VersionReader, TextLengthCountedInBytesStillGivesTheWholeText)
{
    pe::TVersionSpec spec;
    // The stored value length 20 counts the bytes of "Long Name" and its zero (10 UTF-16 units),
    // not its characters.
    QByteArray table = pe::Block(QStringLiteral("040904E4"), {}, 1, 0,
                                 {pe::Block(QStringLiteral("ProductName"), pe::Utf16z(QStringLiteral("Long Name")), 1, 20)});
    QByteArray block = pe::Block(
        QStringLiteral("VS_VERSION_INFO"), {}, 0, 0,
        {pe::Block(QStringLiteral("StringFileInfo"), {}, 1, 0, {table}),
         pe::Block(QStringLiteral("VarFileInfo"), {}, 1, 0,
                   {pe::Block(QStringLiteral("Translation"), QByteArray::fromHex("0904e404"), 0, 4)})});
    const QString path = write(QStringLiteral("a.exe"), pe::ProgramFile(block));
    QString name;
    GetVersionName(path, false, name);
    EXPECT_EQ(name, QStringLiteral("Long Name"));
    // no fixed record: no version number, globals untouched
    setGlobals(4, 3, 2, 1);
    QString text = QStringLiteral("stale");
    GetVersionNumber(path, 1, text);
    EXPECT_EQ(text, QString());
    expectGlobals(4, 3, 2, 1);
}

TEST_F(VersionReader, FilesWithoutVersionInformationLeaveTextsEmptyAndGlobalsAlone)
{
    // Each path fails at a different stage: no version block, no program headers, no bytes at all,
    // no file, a folder, and an empty path.
    const QString paths[] = {
        write(QStringLiteral("noversion.exe"), pe::ProgramFile(QByteArray())),
        write(QStringLiteral("text.txt"), QByteArray("MZ but not a program\r\n")),
        write(QStringLiteral("empty.exe"), QByteArray()),
        dir.filePath(QStringLiteral("missing.exe")),
        dir.path(),   // a folder
        QString(),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        setGlobals(9, 8, 7, 6);
        QString text = QStringLiteral("stale"), name = QStringLiteral("stale"), company = QStringLiteral("stale");
        GetVersionNumber(path, 1, text);
        GetVersionName(path, false, name);
        GetVersionName(path, true, company);
        EXPECT_EQ(text, QString());
        EXPECT_EQ(name, QString());
        EXPECT_EQ(company, QString());
        expectGlobals(9, 8, 7, 6);
    }
}

TEST_F(VersionReader, OwnProgramReportsTheBuiltVersion)
{
    setGlobals(0, 0, 0, 0);
    QString text;
    GetVersionNumber(QCoreApplication::applicationFilePath(), 1, text);
    EXPECT_EQ(text, QStringLiteral("7.1.0.0"));
    expectGlobals(7, 1, 0, 0);

    // reached through another name of the same file
    const QString link = dir.filePath(QStringLiteral("me"));
    // A symbolic link to the binary must resolve to the same version.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), link));
    GetVersionNumber(link, 3, text);
    EXPECT_EQ(text, QStringLiteral("7.1"));
}

TEST(VersionResource, ReadsOnlyTheHeadersAndTheResource)
{
    QByteArray file = pe::ProgramFile(pe::VersionBlock(Version(1, 2, 3, 4)));
    // An 8 MiB body after the headers and resource.
    file += QByteArray(8 << 20, '\0');   // a large program body
    std::uint64_t requested = 0;
    // The running sum counts every byte asked of the source.
    const TByteSource source = [&](std::uint64_t offset, std::uint32_t length) {
        requested += length;
        return file.mid(qsizetype(offset), length);
    };
    const QByteArray block = ReadVersionResource(source, std::uint64_t(file.size()));
    ASSERT_FALSE(block.isEmpty());
    // Staying under 4096 bytes shows that the reader follows offsets and never scans the body.
    EXPECT_LT(requested, 4096u);
    ASSERT_TRUE(QueryFixedFileInfo(block).has_value());
    // The high 16 bits hold major 1 and the low 16 bits minor 2; the LS word holds 3 and 4 the
    // same way.
    EXPECT_EQ(QueryFixedFileInfo(block)->fileVersionMS, 0x00010002u);
    EXPECT_EQ(QueryFixedFileInfo(block)->fileVersionLS, 0x00030004u);
}

TEST(VersionResource, TruncatedFileHasNoVersionUntilTheWholeBlockIsThere)
{
    const QByteArray full = pe::ProgramFile(pe::VersionBlock(Product(QStringLiteral("Foo"))));
    const pe::TLayout layout;
    // The last byte the reader needs is the end of the version block.
    const qsizetype blockEnd = layout.versionBlock + pe::VersionBlock(Product(QStringLiteral("Foo"))).size();
    for (qsizetype cut = 0; cut <= full.size(); ++cut) {
        const QByteArray block = MemoryRead(full.left(cut));
        // Any cut that loses part of the block gives nothing at all, never a partial block; from
        // blockEnd on, the fixed record parses.
        if (cut < blockEnd)
            EXPECT_TRUE(block.isEmpty()) << cut;
        else
            EXPECT_TRUE(QueryFixedFileInfo(block).has_value()) << cut;
    }
}

TEST(VersionResource, BogusOffsetsAndSizesGiveNoVersion)
{
    const QByteArray good = pe::ProgramFile(pe::VersionBlock(Product(QStringLiteral("Foo"))));
    const pe::TLayout L;
    const qsizetype coff = L.peHeader + 4;
    const qsizetype rsrc = L.resources;
    // One overwrite of width bytes at at.
    struct Damage {
        const char *what;
        qsizetype at;
        int width;   // 2 or 4 bytes
        std::uint32_t value;
    } damages[] = {
        {"no MZ", 0, 2, 0x5A4E},
        {"PE header beyond the file", 0x3C, 4, 0xFFFFFFF0},
        {"PE header at the file's end", 0x3C, 4, std::uint32_t(good.size() - 2)},
        {"no PE signature", L.peHeader, 4, 0x00004550 + 1},
        {"no sections", coff + 2, 2, 0},
        {"too many sections", coff + 2, 2, 0xFFFF},
        {"optional header too large", coff + 16, 2, 0xFFFF},
        {"optional header too small", coff + 16, 2, 8},
        {"foreign optional header", L.optionalHeader, 2, 0x107},
        {"no resource directory entry", L.optionalHeader + 92, 4, 2},
        {"resource address outside the sections", L.optionalHeader + 96 + 16, 4, 0xFFFFFFF0},
        {"section raw data beyond the file", L.sectionTable + 20, 4, 0xFFFFFF00},
        {"section raw size too small for the tree", L.sectionTable + 16, 4, 0x50},
        {"section raw size too small for the block", L.sectionTable + 16, 4, 0x60},
        {"section address wraps", L.sectionTable + 12, 4, 0xFFFFFFFF},
        {"root entry count huge", rsrc + 14, 2, 0xFFFF},
        {"type entry not a directory", rsrc + 20, 4, 0x18},
        {"type directory offset huge", rsrc + 20, 4, 0xFFFFFFFF},
        {"name directory offset past the section", rsrc + 0x18 + 20, 4, 0x80000000u | 0x7FFFFFF0},
        {"name directory empty", rsrc + 0x18 + 14, 2, 0},
        {"language entry is a directory (loop)", rsrc + 0x30 + 20, 4, 0x80000000u | 0x30},
        {"data entry offset past the section", rsrc + 0x30 + 20, 4, 0x7FFFFFF0},
        {"data address outside", rsrc + 0x48, 4, 0xFFFFFFF0},
        {"data size huge", rsrc + 0x48 + 4, 4, 0xFFFFFFFF},
        {"data size tiny", rsrc + 0x48 + 4, 4, 2},
        {"block length zero", L.versionBlock, 2, 0},
        {"block length tiny", L.versionBlock, 2, 5},
        {"fixed record length short", L.versionBlock + 2, 2, 20},
        {"fixed record signature wrong", L.versionBlock + 40, 4, 0x12345678},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        QByteArray bad = good;
        // Put16 and Put32 overwrite in place, so the file length never changes.
        if (d.width == 2)
            pe::Put16(bad, d.at, d.value);
        else
            pe::Put32(bad, d.at, d.value);
        const QByteArray block = MemoryRead(bad);
        EXPECT_FALSE(QueryFixedFileInfo(block).has_value());
    }

    // A section that claims more bytes than the file holds is still read where the bytes exist.
    QByteArray longer = good;
    // An oversized raw size is tolerated, as long as the needed bytes lie inside the file.
    pe::Put32(longer, L.sectionTable + 16, 0xFFFFFFFF);
    EXPECT_TRUE(QueryFixedFileInfo(MemoryRead(longer)).has_value());
}

TEST(VersionResource, DamagedBlocksAnswerWithoutReadingOutside)
{
    // Length words larger than the data, texts without their zero, children longer than parents.
    const QByteArray good = pe::VersionBlock(Product(QStringLiteral("Foo")));
    // A fixed seed makes every failure repeat.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        QByteArray block = good;
        // One to six random bytes are changed per round.
        const int flips = 1 + int(random() % 6);
        for (int i = 0; i < flips; ++i)
            block[qsizetype(random() % std::uint32_t(block.size()))] = char(random());
        // Every third round also truncates, so short blocks are covered too.
        if (round % 3 == 0)
            block.truncate(qsizetype(random() % std::uint32_t(block.size())));
        (void)QueryFixedFileInfo(block);
        (void)QueryFirstTranslation(block);
        (void)QueryStringValue(block, QStringLiteral("040904E4"), QStringLiteral("ProductName"));
    }
    // Whole files with random damage in their headers and resource tree.
    const QByteArray file = pe::ProgramFile(good);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = file;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i) {
            // Damage stays within the first 0x2A0 bytes, so the headers and tree are hit instead
            // of padding.
            const qsizetype at = qsizetype(random() % 0x2A0);   // headers and tree
            bad[at] = char(random());
        }
        const QByteArray block = MemoryRead(bad);
        (void)QueryFixedFileInfo(block);
        // A returned block never exceeds 0xFFFF bytes, the most its two-byte length field can
        // state.
        EXPECT_LE(block.size(), 0xFFFF);
    }
    // The rounds pass as long as nothing crashes.
    SUCCEED();   // the sanitizer build watches every read
}
