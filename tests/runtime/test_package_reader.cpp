// The package directory reader: lookups without regard to case or padding, and refusal of
// every damaged trailer, header, count or offset.
#include "runtime_fixtures.h"

#include "packagereader.h"

using namespace fixtures;

namespace {

// A temporary folder holds a 1000-byte runtime image of 'R' bytes, so every built package's header
// starts at offset 1000.
class PackageReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages are checked against this caption in the damaged-package tests.
        MsgCaption = QStringLiteral("Autorun Vireldo");
        folder.installEditor(QByteArray(1000, 'R'));
    }
    // The pack list is emptied so that the next build does not pick up this test's files.
    void TearDown() override { setPackFiles({}); }

    // Builds "prog.exe" in the folder from files of the given names and contents.
    QByteArray buildProgram(const QList<QPair<QString, QByteArray>> &files)
    {
        // Each file is written under "src/" and its full path is listed for packing, in the given
        // order.
        QStringList paths;
        QDir(folder.path()).mkdir("src");
        for (const auto &f : files) {
            WriteBytes(folder.path() + "src/" + f.first, f.second);
            paths << folder.path() + "src/" + f.first;
        }
        setPackFiles(paths);
        // Any messages from the build are caught here and are not checked.
        TScopedMsgBoxRecorder quiet;
        EXPECT_TRUE(build(folder.path(), "prog.exe"));
        // The reader looks for the program in AppDir, so AppDir is set before returning.
        AppDir = folder.path();
        return FileBytes(folder.path() + "prog.exe");
    }

    TBuildFolder folder;
};

} // namespace

TEST_F(PackageReader, FindsNamesInAnyCaseAndLowerCasesTheCallersName)
{
    buildProgram({{"Main Menu.MNU", "first"}, {"sub.mnu", "second"}});
    TScopedMsgBoxRecorder boxes;
    ReadPackageDirectory("prog.exe");
    ASSERT_EQ(FileError, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(PackageEntryCount, 2);
    EXPECT_EQ(PackageNames[0], QByteArray("main menu.mnu"));
    // Slots past the entry count stay empty.
    EXPECT_EQ(PackageNames[2], QByteArray());

    // The field "after" is the caller's name once the lookup has lower-cased it in place, whether
    // or not the name was found.
    struct Case { QByteArray asked; bool found; QByteArray after; };
    const Case cases[] = {
        {"main menu.mnu", true, "main menu.mnu"},
        {"MAIN MENU.mnu", true, "main menu.mnu"},
        {"mAiN mEnU.MnU", true, "main menu.mnu"},
        {"SUB.MNU", true, "sub.mnu"},
        {"main menu", false, "main menu"},          // no extension: another name
        {"x\\sub.mnu", false, "x\\sub.mnu"},        // folders are not stripped here
        {"", false, ""},                            // an empty name is never packed
        {" sub.mnu", false, " sub.mnu"},
    };
    for (const Case &c : cases) {
        // The name is copied because PackageHasFile takes it by reference and changes it.
        QByteArray name = c.asked;
        EXPECT_EQ(PackageHasFile(name), c.found) << c.asked.constData();
        EXPECT_EQ(name, c.after);
    }
}

TEST_F(PackageReader, SeekPackageFilePositionsTheStreamAtTheFilesData)
{
    buildProgram({{"a.mnu", "AAAA"}, {"b.mnu", "BBBBBB"}});
    ReadPackageDirectory("prog.exe");
    ASSERT_EQ(FileError, 0);
    ASSERT_TRUE(OpenMenuFile("prog.exe", AppDir, TMenuFileAccess::Read));
    QByteArray name = "B.MNU";
    SeekPackageFile(name);
    EXPECT_EQ(FileError, 0);
    char data[6];
    ASSERT_TRUE(MenuFileStream->read(data, 6));
    EXPECT_EQ(QByteArray(data, 6), QByteArray("BBBBBB"));

    // Not found: warning with the lower-cased name, FileError stays, the stream does not move.
    const qint64 at = MenuFileStream->pos();
    TScopedMsgBoxRecorder boxes;
    name = "Missing.MNU";
    SeekPackageFile(name);
    // A missing name sets FileError to 1, and a later successful seek does not clear it.
    EXPECT_EQ(FileError, 1);
    EXPECT_EQ(MenuFileStream->pos(), at);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Could not locate specified package:\n\nmissing.mnu"));
    EXPECT_EQ(boxes.shown[0].kind, mtWarning);
    name = "a.mnu";
    SeekPackageFile(name);
    EXPECT_EQ(FileError, 1) << "only the next menu load clears it";
    CloseMenuFile();
}

TEST_F(PackageReader, AllHundredEntriesAreFound)
{
    QList<QPair<QString, QByteArray>> files;
    for (int i = 0; i < 100; ++i)
        files << qMakePair(QStringLiteral("Menu%1.mnu").arg(i), QByteArray::number(i));
    const QByteArray program = buildProgram(files);
    ReadPackageDirectory("prog.exe");
    ASSERT_EQ(FileError, 0);
    EXPECT_EQ(PackageEntryCount, 100);
    for (int i = 0; i < 100; ++i) {
        QByteArray name = QStringLiteral("MENU%1.MNU").arg(i).toLatin1();
        EXPECT_TRUE(PackageHasFile(name)) << i;
        // Offsets count from the start of the whole program, so they index straight into its
        // bytes.
        EXPECT_EQ(program.mid(PackageOffsets[i], QByteArray::number(i).size()), QByteArray::number(i));
    }
}

TEST_F(PackageReader, DamagedPackagesAreRefusedWithTheirMessage)
{
    const QByteArray good = buildProgram({{"a.mnu", "menu a"}, {"b.mnu", "menu b"}});
    // The package header sits right after the 1000-byte runtime. Its trailer in the last four
    // bytes holds P + 1, which is 1001 here.
    const qint64 P = 1000;   // the runtime image's length
    auto patched = [&](qint64 at, const QByteArray &bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const QByteArray invalid = "Invalid menu address.";
    const QByteArray noPackage = "Could not retrieve packed files";
    struct Case { const char *what; QByteArray program; QByteArray message; };
    // From P the header runs as "FPAK", a text length at P+8, the count byte at P+18, then
    // 260-byte entries from P+19, each with a 256-byte name and a four-byte data offset. A trailer
    // of 1 means P = 0 and gives the address message. A trailer of size - 3 points the header at
    // the trailer itself and gives the package message.
    const Case cases[] = {
        {"bare runtime", QByteArray(1000, 'R'), invalid},
        {"trailer 0", patched(good.size() - 4, U32(0)), noPackage},
        {"trailer 1 (P = 0)", patched(good.size() - 4, U32(1)), invalid},
        {"trailer past the end", patched(good.size() - 4, U32(quint32(good.size()) + 10)), invalid},
        {"trailer at the last four bytes", patched(good.size() - 4, U32(quint32(good.size()) - 3)), noPackage},
        {"trailer far beyond", patched(good.size() - 4, U32(0xFFFFFFFF)), noPackage},
        {"no FPAK", patched(P, "FPAX"), noPackage},
        {"count above 100", patched(P + 18, QByteArray(1, char(101))), noPackage},
        {"count beyond the file", patched(P + 18, QByteArray(1, char(100))), noPackage},
        {"data offset 0", patched(P + 19 + 256, U32(0)), noPackage},
        {"data offset beyond the file", patched(P + 19 + 256, U32(0x00FFFFFF)), noPackage},
        {"four bytes", QByteArray("\x05\0\0\0", 4), invalid},
        {"empty file", QByteArray(), invalid},
    };
    for (const Case &c : cases) {
        // The cases share one file name, and each is written over the previous one.
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(folder.path() + "bad.exe", c.program));
        TScopedMsgBoxRecorder boxes;
        ReadPackageDirectory("bad.exe");
        EXPECT_EQ(FileError, 1);
        EXPECT_FALSE(MenuFileStream);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown[0].kind, mtError);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Autorun Vireldo"));
        QByteArray name = "a.mnu";
        // After a refusal, even a name from the good package is not found.
        EXPECT_FALSE(PackageHasFile(name)) << "a refused directory finds nothing";
    }
}

TEST_F(PackageReader, WrongTagsInTheReservedValuesFailWithoutAMessageOfTheirOwn)
{
    const QByteArray good = buildProgram({{"a.mnu", "menu a"}});
    QByteArray bad = good;
    // Byte P + 7 is overwritten with TagByte, and the check is only that the reader fails and
    // leaves no stream open.
    bad[1000 + 7] = char(TagByte);   // the reserved text's tag
    ASSERT_TRUE(WriteBytes(folder.path() + "bad.exe", bad));
    TScopedMsgBoxRecorder boxes;
    ReadPackageDirectory("bad.exe");
    EXPECT_EQ(FileError, 1);
    EXPECT_FALSE(MenuFileStream);
}

TEST_F(PackageReader, OtherReservedValuesAreAcceptedAndIgnored)
{
    const QByteArray good = buildProgram({{"a.mnu", "menu a"}, {"b.mnu", "menu b"}});
    // A package made elsewhere: a text of 5 bytes and a reserved byte of 7. Every offset after
    // the header moves by 5.
    const qint64 P = 1000;
    // The first P + 8 bytes are kept, the text length at P+8 becomes 5 and is followed by "hello".
    // The five bytes from P+12 are copied, then the reserved byte becomes 7.
    QByteArray program = good.left(P + 8);
    program.replace(P + 8, 4, U32(5));
    program += "hello";
    program += good.mid(P + 12, 5);            // tag 1, length 1
    program += char(7);
    program += good.mid(P + 18, 1 + 2 * 260);  // count and entries
    for (int i = 0; i < 2; ++i) {
        // Each entry's offset field now lies 5 bytes later, e.g. entry 0's at 1000 + 5 + 19 + 256
        // = 1280, and its value is raised by 5 to match.
        const qint64 at = P + 5 + 19 + 260 * i + 256;
        program.replace(at, 4, U32(U32At(program, at) + 5));
    }
    program += good.mid(P + 19 + 2 * 260, good.size() - 4 - (P + 19 + 2 * 260));
    // The trailer still points one past the header's start, because the header did not move.
    program += U32(P + 1);
    ASSERT_TRUE(WriteBytes(folder.path() + "other.exe", program));
    ReadPackageDirectory("other.exe");
    ASSERT_EQ(FileError, 0);
    // The second entry's adjusted offset lands on its data in the rebuilt program.
    EXPECT_EQ(program.mid(PackageOffsets[1], 6), QByteArray("menu b"));
}
