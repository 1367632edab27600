// The two kinds of writer (flushed to the disc, and without the flush): both replace their
// target only at commit, atomically, leave the old file and no temporary file behind on discard
// or failure, keep an executable mark, and give a new file the permissions of any new file; every
// writer takes the longest name a folder holds.
#include "core_fixtures.h"
#include "layout_fixtures.h"

#include "AtomicWrite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixtures;
using layout_fixtures::TFileSizeLimit;

namespace {

struct TDurabilityCase {
    const char *name;
    TWriteDurability durability;
};

void PrintTo(const TDurabilityCase &c, std::ostream *os)
{
    *os << c.name;
}

const TDurabilityCase DurabilityCases[] = {
    {"Flushed", TWriteDurability::Flushed},
    {"Unflushed", TWriteDurability::Unflushed},
};

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Many small writes and some large ones (beyond any write buffer), a patch written after seeking
// back, and the bytes they must give.
QByteArray WriteMixed(TFileStream &stream)
{
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray small = QByteArray::number(i) + ';';
        EXPECT_TRUE(stream.write(small.constData(), small.size()));
        expected += small;
    }
    const QByteArray large(700 * 1024, 'L');
    EXPECT_TRUE(stream.write(large.constData(), large.size()));
    expected += large;
    EXPECT_EQ(stream.pos(), expected.size());
    EXPECT_EQ(stream.size(), expected.size());
    EXPECT_TRUE(stream.seek(3));
    EXPECT_TRUE(stream.write("PATCH", 5));
    expected.replace(3, 5, "PATCH");
    EXPECT_TRUE(stream.seek(expected.size()));
    EXPECT_TRUE(stream.write("end", 3));
    expected += "end";
    EXPECT_EQ(stream.size(), expected.size());
    return expected;
}

class WriteDurability : public ::testing::TestWithParam<TDurabilityCase> {};

TEST_P(WriteDurability, CommitReplacesTheTargetWhole)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("target.bin"));
    ASSERT_TRUE(WriteWholeFile(path, "the old file"));
    auto stream = TFileStream::createWrite(path, GetParam().durability);
    const QByteArray expected = WriteMixed(*stream);
    // Until the commit every reader sees the old file, whole.
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file"));
    EXPECT_TRUE(stream->commit());
    EXPECT_FALSE(stream->failed());
    EXPECT_EQ(ReadWholeFile(path), expected);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("target.bin")});
    EXPECT_TRUE(stream->commit());   // a second commit changes nothing
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_P(WriteDurability, DiscardAndDestructionLeaveTheOldFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("kept.bin"));
    const QString fresh = folder.file(QStringLiteral("fresh.bin"));
    ASSERT_TRUE(WriteWholeFile(path, "the old file"));
    {
        auto stream = TFileStream::createWrite(path, GetParam().durability);
        WriteMixed(*stream);
        stream->discard();
        EXPECT_FALSE(stream->commit());   // a discarded writer never replaces its target
    }
    {
        auto stream = TFileStream::createWrite(path, GetParam().durability);
        WriteMixed(*stream);
        // dropped without commit
    }
    {
        auto stream = TFileStream::createWrite(fresh, GetParam().durability);
        WriteMixed(*stream);
        stream->discard();
    }
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file"));
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("kept.bin")});
}

TEST_P(WriteDurability, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("big.bin"));
    const QByteArray old = QByteArray(30000, 'o') + QByteArray("end of the old file");
    ASSERT_TRUE(WriteWholeFile(path, old));
    bool committed = true;
    bool failed = false;
    {
        TFileSizeLimit limit(100000);
        ASSERT_TRUE(limit.ok());
        auto stream = TFileStream::createWrite(path, GetParam().durability);
        // Small writes only, so that the failure may first show when buffered bytes go out.
        const QByteArray piece(1000, 'n');
        for (int i = 0; i < 400; ++i)
            stream->write(piece.constData(), piece.size());
        committed = stream->commit();
        failed = stream->failed();
    }
    EXPECT_FALSE(committed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("big.bin")});
}

TEST_P(WriteDurability, MenuFileFailureThroughOpenMenuFileKeepsTheOldFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("m.mnu"));
    ASSERT_TRUE(WriteWholeFile(path, "previous"));
    AbandonMenuFile();
    FileError = 0;
    {
        const TScopedMenuFileDurability scope(GetParam().durability);
        TFileSizeLimit limit(10000);
        ASSERT_TRUE(limit.ok());
        ASSERT_TRUE(OpenMenuFile(QStringLiteral("m.mnu"), folder.path(), TMenuFileAccess::Write));
        WriteMenuHeader(0, 1);
        WriteMenuImage(1, 0, 0, true, QImage(100, 100, QImage::Format_RGB32), 0);   // 40,016 bytes
        WriteEndByte();
        CloseMenuFile();
    }
    EXPECT_EQ(FileError, 1);
    EXPECT_FALSE(MenuFileStream);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("previous"));
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("m.mnu")});
    FileError = 0;
}

TEST_P(WriteDurability, ExecutableMarkIsKept)
{
    TUmask mask(022);
    TempFolder folder;
    const QString fresh = folder.file(QStringLiteral("fresh.exe"));
    const QString replaced = folder.file(QStringLiteral("replaced.exe"));
    // A file with a second name takes the new content itself: both names show it, executable.
    const QString linked = folder.file(QStringLiteral("linked.exe"));
    const QString secondName = folder.file(QStringLiteral("second name.exe"));
    for (const QString &old : {replaced, linked}) {
        ASSERT_TRUE(WriteWholeFile(old, "old program"));
        ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(secondName).constData()), 0);
    for (const QString &path : {fresh, replaced, linked}) {
        auto stream = TFileStream::createWrite(path, GetParam().durability);
        ASSERT_TRUE(stream->write("program", 7));
        EXPECT_TRUE(stream->makeExecutable());
        ASSERT_TRUE(stream->commit());
        const mode_t mode = ModeOf(path);
        EXPECT_EQ(mode & S_IXUSR, mode_t(S_IXUSR)) << path.toStdString() << " mode " << std::oct << mode;
        EXPECT_EQ(ReadWholeFile(path), QByteArray("program"));
    }
    EXPECT_EQ(ModeOf(fresh) & 0777, mode_t(0755));
    EXPECT_EQ(ReadWholeFile(secondName), QByteArray("program"));
    EXPECT_EQ(ModeOf(secondName) & 0777, mode_t(0711));
}

TEST_P(WriteDurability, NewFileGetsTheUsualPermissionsAndAReplacedFileKeepsItsOwn)
{
    struct TMaskCase {
        mode_t umask;
        mode_t expected;
    };
    const TMaskCase masks[] = {{022, 0644}, {027, 0640}, {077, 0600}};
    for (const TMaskCase &m : masks) {
        TUmask mask(m.umask);
        TempFolder folder;
        const QString fresh = folder.file(QStringLiteral("new.bin"));
        auto stream = TFileStream::createWrite(fresh, GetParam().durability);
        ASSERT_TRUE(stream->write("x", 1));
        ASSERT_TRUE(stream->commit());
        EXPECT_EQ(ModeOf(fresh), m.expected) << "umask " << std::oct << m.umask;
    }
    TUmask mask(022);
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("own.bin"));
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    auto stream = TFileStream::createWrite(path, GetParam().durability);
    ASSERT_TRUE(stream->write("new", 3));
    ASSERT_TRUE(stream->commit());
    EXPECT_EQ(ModeOf(path), mode_t(0604));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
}

TEST_P(WriteDurability, ALinkedTargetIsReplacedWhereTheLinkPoints)
{
    TempFolder folder;
    const QString real = folder.file(QStringLiteral("real.bin"));
    const QString link = folder.file(QStringLiteral("link.bin"));
    ASSERT_TRUE(WriteWholeFile(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    auto stream = TFileStream::createWrite(link, GetParam().durability);
    ASSERT_TRUE(stream->write("new", 3));
    ASSERT_TRUE(stream->commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(real), QByteArray("new"));
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{QStringLiteral("link.bin"), QStringLiteral("real.bin")}));
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteDurability, ::testing::ValuesIn(DurabilityCases),
                         [](const ::testing::TestParamInfo<TDurabilityCase> &info) { return info.param.name; });

// Every writer of the core takes the longest name the folder holds: the temporary name it tries
// first is refused as too long (as a file system that reports a longer limit than it keeps, FAT
// in bytes, refuses it), and a shorter one fits; none is left behind.
TEST(LongFileNames, EveryWriterWritesTheLongestNameAndLeavesNoTemporaryFile)
{
    struct TWriter {
        const char *what;
        // Writes bytes to folder + name; true when it says it succeeded.
        std::function<bool(const QString &folder, const QString &name, const QByteArray &bytes)> write;
    };
    auto stream = [](TWriteDurability durability) {
        return [durability](const QString &folder, const QString &name, const QByteArray &bytes) {
            auto writer = TFileStream::createWrite(folder + name, durability);
            return writer->write(bytes.constData(), bytes.size()) && writer->commit();
        };
    };
    auto menuFile = [](TWriteDurability durability) {
        return [durability](const QString &folder, const QString &name, const QByteArray &bytes) {
            const TScopedMenuFileDurability scope(durability);
            FileError = 0;
            if (!OpenMenuFile(name, folder, TMenuFileAccess::Write))
                return false;
            MenuFileStream->write(bytes.constData(), bytes.size());
            CloseMenuFile();
            return FileError == 0;
        };
    };
    const TWriter writers[] = {
        {"flushed stream", stream(TWriteDurability::Flushed)},
        {"unflushed stream", stream(TWriteDurability::Unflushed)},
        {"menu file", menuFile(TWriteDurability::Flushed)},
        {"undo snapshot", menuFile(TWriteDurability::Unflushed)},
        {"whole file", [](const QString &folder, const QString &name, const QByteArray &bytes) {
             return SaveWholeFile(folder + name, bytes).kind == TWriteOutcome::TKind::Written;
         }},
        {"whole file, named temporary file", [](const QString &folder, const QString &name, const QByteArray &bytes) {
             TWriterSeams seams;
             seams.noUnnamedFiles = true;
             const TScopedWriterSeams scope(seams);
             return SaveWholeFile(folder + name, bytes).kind == TWriteOutcome::TKind::Written;
         }},
    };
    // 255 bytes each: the longest name of a folder entry; the second of two-byte characters,
    // which a shortened temporary name must not cut in half; the third with a backslash, which
    // on Linux is part of the name.
    const QString names[] = {
        QString(251, QLatin1Char('n')) + QStringLiteral(".mnu"),
        QString(123, QChar(0x00E9)) + QStringLiteral("menus.mnu"),
        QStringLiteral("a\\") + QString(249, QLatin1Char('n')) + QStringLiteral(".mnu"),
    };
    for (const TWriter &writer : writers) {
        for (const QString &name : names) {
            SCOPED_TRACE(std::string(writer.what) + ", " + std::to_string(QFile::encodeName(name).size()) + " bytes");
            ASSERT_EQ(QFile::encodeName(name).size(), 255);
            TempFolder folder;
            try {
                // A new file, then the same name replaced.
                EXPECT_TRUE(writer.write(folder.path(), name, "first"));
                EXPECT_EQ(ReadWholeFile(folder.file(name)), QByteArray("first"));
                EXPECT_TRUE(writer.write(folder.path(), name, "second"));
                EXPECT_EQ(ReadWholeFile(folder.file(name)), QByteArray("second"));
            } catch (const EFileStreamError &e) {
                ADD_FAILURE() << e.what();
            }
            EXPECT_EQ(FolderEntries(folder.path()), QStringList{name});
        }
    }
    FileError = 0;
}

} // namespace
