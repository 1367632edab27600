// The core's writer against the real file system as a user's machine meets it: links (chains,
// dangling links, links reached through linked folders), private files watched while saved, a
// save killed before it completes, the folder's flush, owners and groups, and names at the edges.
#include "core_fixtures.h"
#include "writer_kinds.h"

#include "AtomicWrite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// Writes bytes through a writer of kind to path; empty on success, else why not.
QString Save(const TWriterKind &kind, const QString &path, const QByteArray &bytes)
{
    return WriteThrough(kind, path, bytes);
}

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every entry under root, by its path from root: "-> target" for a link, "/" for a folder, the
// content of a file.
std::map<QString, QByteArray> Tree(const QString &root)
{
    std::map<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString key = QDir(root).relativeFilePath(path);
        const QFileInfo info(path);
        if (info.isSymLink()) {
            char target[PATH_MAX];
            const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            tree[key] = "-> " + QByteArray(target, int(std::max<ssize_t>(n, 0)));
        } else if (info.isDir()) {
            tree[key] = "/";
        } else {
            tree[key] = ReadWholeFile(path);
        }
    }
    return tree;
}

std::string Show(const std::map<QString, QByteArray> &tree)
{
    std::string text;
    for (const auto &[path, what] : tree)
        text += "  " + path.toStdString() + ": " + what.toStdString() + "\n";
    return text;
}

// Makes the entries of tree under root: "/" a folder, "-> target" a link, anything else a file.
void MakeTree(const QString &root, const std::map<QString, QByteArray> &tree)
{
    for (const auto &[path, what] : tree) {
        const QByteArray full = QFile::encodeName(root + path);
        if (what == "/")
            ASSERT_EQ(::mkdir(full.constData(), 0755), 0) << full.constData();
        else if (what.startsWith("-> "))
            ASSERT_EQ(::symlink(what.mid(3).constData(), full.constData()), 0) << full.constData();
        else
            ASSERT_TRUE(WriteWholeFile(root + path, what)) << full.constData();
    }
}

// Runs body in a child process and returns its wait status; the child ends with body's result.
int InChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The file a save replaces is the one the kernel reaches through the path (as cat reads it):
// each link is followed from its own folder, the links on the way stay links, and a link to a
// missing file gets that file made.
TEST(WriterLinks, TheFileReplacedIsTheOneTheKernelReachesAndTheLinksStay)
{
    struct TLinkCase {
        const char *name;
        std::map<QString, QByteArray> before;
        const char *savedThrough;
        std::map<QString, QByteArray> after;
    };
    const TLinkCase cases[] = {
        {"a chain of links",
         {{"a", "/"}, {"b", "/"}, {"c", "/"}, {"a/link1.mnu", "-> ../b/link2.mnu"},
          {"b/link2.mnu", "-> ../c/real.mnu"}, {"c/real.mnu", "old"}},
         "a/link1.mnu",
         {{"a", "/"}, {"b", "/"}, {"c", "/"}, {"a/link1.mnu", "-> ../b/link2.mnu"},
          {"b/link2.mnu", "-> ../c/real.mnu"}, {"c/real.mnu", "new"}}},
        {"a dangling link",
         {{"a", "/"}, {"b", "/"}, {"a/link.mnu", "-> ../b/notyet.mnu"}},
         "a/link.mnu",
         {{"a", "/"}, {"b", "/"}, {"a/link.mnu", "-> ../b/notyet.mnu"}, {"b/notyet.mnu", "new"}}},
        {"a chain ending in a dangling link",
         {{"a", "/"}, {"b", "/"}, {"a/first.mnu", "-> second.mnu"}, {"a/second.mnu", "-> ../b/notyet.mnu"}},
         "a/first.mnu",
         {{"a", "/"}, {"b", "/"}, {"a/first.mnu", "-> second.mnu"}, {"a/second.mnu", "-> ../b/notyet.mnu"},
          {"b/notyet.mnu", "new"}}},
        {"a relative link reached through a linked folder",
         {{"l", "/"}, {"l/real", "/"}, {"l/real/sub", "/"}, {"l/real/sub/link.mnu", "-> ../file.mnu"},
          {"l/dirlink", "-> real/sub"}, {"l/real/file.mnu", "old"}, {"l/file.mnu", "unrelated"}},
         "l/dirlink/link.mnu",
         {{"l", "/"}, {"l/real", "/"}, {"l/real/sub", "/"}, {"l/real/sub/link.mnu", "-> ../file.mnu"},
          {"l/dirlink", "-> real/sub"}, {"l/real/file.mnu", "new"}, {"l/file.mnu", "unrelated"}}},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TLinkCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder folder;
            MakeTree(folder.path(), c.before);
            EXPECT_EQ(Save(kind, folder.file(QString::fromLatin1(c.savedThrough)), "new"), QString());
            const std::map<QString, QByteArray> after = Tree(folder.path());
            EXPECT_TRUE(after == c.after) << "found:\n" << Show(after) << "expected:\n" << Show(c.after);
        }
    }
}

// The new content of a private file is never under a name anyone may open with more rights
// than the final file gives: every entry of the folder is looked at whenever the new content
// has a name of its own and when it is complete.
TEST(WriterPermissions, APrivateFilesNewContentIsNeverOpenToOthers)
{
    const TUmask mask(022);
    for (const TWriterKind &kind : WriterKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("private.mnu"));
        ASSERT_TRUE(WriteWholeFile(path, "old secret"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        QStringList seen;
        QStringList exposed;
        TWriterSeams seams;
        seams.noUnnamedFiles = kind.namedTemporary;
        seams.step = [&](TWriterStep) {
            for (const QString &entry : FolderEntries(folder.path())) {
                const mode_t mode = ModeOf(folder.file(entry));
                seen << entry;
                if ((mode & ~mode_t(0600)) != 0)
                    exposed << QStringLiteral("%1 (mode %2)").arg(entry).arg(mode, 0, 8);
            }
        };
        const TScopedWriterSeams scope(seams);
        auto stream = TFileStream::createWrite(path, kind.durability);
        ASSERT_TRUE(stream->write("new secret", 10));
        ASSERT_TRUE(stream->commit());
        EXPECT_TRUE(exposed.isEmpty()) << exposed.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(seen.isEmpty()) << "the folder was never looked at while the file was saved";
        EXPECT_EQ(ModeOf(path), mode_t(0600));
        EXPECT_EQ(ReadWholeFile(path), QByteArray("new secret"));
    }
}

// A save killed on its way leaves the folder as it was: the old file whole and nothing beside it
// (where the file system has unnamed files; on FAT a named temporary file is left).
TEST(WriterInterrupted, ASaveKilledBeforeItCompletesLeavesOnlyTheOldFile)
{
    struct TKillCase {
        const char *name;
        bool replaces;        // an old file is there
        bool whileWriting;    // killed between two writes, else just before the rename
    };
    const TKillCase cases[] = {
        {"replacing, killed while writing", true, true},
        {"replacing, killed before the rename", true, false},
        {"a new file, killed while writing", false, true},
        {"a new file, killed before its name", false, false},
    };
    for (const TKillCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("m.mnu"));
        if (c.replaces) {
            ASSERT_TRUE(WriteWholeFile(path, "the old menu"));
        }
        const int status = InChild([&] {
            TWriterSeams seams;
            seams.step = [](TWriterStep step) {
                if (step == TWriterStep::Complete)
                    ::raise(SIGKILL);
            };
            const TScopedWriterSeams scope(seams);
            auto stream = TFileStream::createWrite(path, TWriteDurability::Flushed);
            const QByteArray piece(600 * 1024, 'n');
            stream->write(piece.constData(), piece.size());
            if (c.whileWriting)
                ::raise(SIGKILL);
            stream->write(piece.constData(), piece.size());
            stream->commit();
            return 3;   // not killed
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        EXPECT_EQ(FolderEntries(folder.path()), c.replaces ? QStringList{QStringLiteral("m.mnu")} : QStringList());
        if (c.replaces) {
            EXPECT_EQ(ReadWholeFile(path), QByteArray("the old menu"));
        }
    }
}

// A flushed writer flushes the folder that holds the target after the rename, so the new name
// lasts a power cut; an unflushed one does not.
TEST(WriterFlush, AFlushedSaveFlushesTheTargetsFolderAfterTheRename)
{
    struct TFlushCase {
        const char *name;
        const char *savedThrough;
        const char *target;
        bool replaces;
    };
    const TFlushCase cases[] = {
        {"a new file", "f/m.mnu", "f/m.mnu", false},
        {"a replaced file", "f/m.mnu", "f/m.mnu", true},
        {"a file reached through a link in another folder", "l/link.mnu", "f/m.mnu", true},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TFlushCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder root;
            MakeTree(root.path(), {{"f", "/"}, {"l", "/"}, {"l/link.mnu", "-> ../f/m.mnu"}});
            const QString target = root.file(QString::fromLatin1(c.target));
            if (c.replaces) {
                ASSERT_TRUE(WriteWholeFile(target, "old"));
            }
            struct stat folderStat {};
            ASSERT_EQ(::stat(QFile::encodeName(root.file(QStringLiteral("f"))).constData(), &folderStat), 0);
            QStringList flushes;
            TWriterSeams seams;
            seams.noUnnamedFiles = kind.namedTemporary;
            seams.syncFolder = [&](int fd) {
                struct stat s {};
                const bool thatFolder = ::fstat(fd, &s) == 0 && s.st_ino == folderStat.st_ino && s.st_dev == folderStat.st_dev;
                flushes << QStringLiteral("%1 folder, target holding \"%2\"")
                               .arg(thatFolder ? QStringLiteral("the target's") : QStringLiteral("another"),
                                    QString::fromLatin1(ReadWholeFile(target)));
                return ::fsync(fd) == 0 ? 0 : errno;
            };
            const TScopedWriterSeams scope(seams);
            auto stream = TFileStream::createWrite(root.file(QString::fromLatin1(c.savedThrough)), kind.durability);
            ASSERT_TRUE(stream->write("new", 3));
            ASSERT_TRUE(stream->commit());
            const QStringList expected = kind.durability == TWriteDurability::Flushed
                ? QStringList{QStringLiteral("the target's folder, target holding \"new\"")}
                : QStringList();
            EXPECT_EQ(flushes, expected);
        }
    }
}

// A folder whose flush fails after the rename (EIO) leaves the new content in place: every
// flushed writer says so, written but not flushed, with the system's reason, and never that the
// save failed; nothing is left beside the file.
TEST(WriterFlush, AFolderFlushThatFailsAfterTheRenameIsNoFailedSave)
{
    struct TWay {
        const char *name;
        std::function<TWriteOutcome(const QString &folder, const QString &name)> save;
    };
    const TWay ways[] = {
        {"a stream",
         [](const QString &folder, const QString &name) {
             auto stream = TFileStream::createWrite(folder + name, TWriteDurability::Flushed);
             EXPECT_TRUE(stream->write("new", 3));
             EXPECT_TRUE(stream->commit());   // the target holds the new content
             return stream->outcome();
         }},
        {"a whole file", [](const QString &folder, const QString &name) { return SaveWholeFile(folder + name, "new"); }},
        {"a menu file",
         [](const QString &folder, const QString &name) {
             FileError = 0;
             EXPECT_TRUE(OpenMenuFile(name, folder, TMenuFileAccess::Write));
             MenuFileStream->write("new", 3);
             const TWriteOutcome outcome = CloseMenuFile();
             EXPECT_EQ(FileError, 0);
             FileError = 0;
             return outcome;
         }},
    };
    const TWriterKind flushedKinds[] = {WriterKinds[0], WriterKinds[2]};
    for (const TWriterKind &kind : flushedKinds) {
        for (const TWay &way : ways) {
            for (const bool replaces : {false, true}) {
                SCOPED_TRACE(std::string(way.name) + (replaces ? ", replaced" : ", new") + ", " + kind.name);
                TempFolder folder;
                const QString name = QStringLiteral("m.mnu");
                if (replaces) {
                    ASSERT_TRUE(WriteWholeFile(folder.file(name), "old"));
                }
                TWriterSeams seams;
                seams.noUnnamedFiles = kind.namedTemporary;
                seams.syncFolder = [](int) { return EIO; };
                const TScopedWriterSeams scope(seams);
                const TWriteOutcome outcome = way.save(folder.path(), name);
                EXPECT_EQ(outcome.kind, TWriteOutcome::TKind::WrittenNotFlushed) << outcome.reason.toStdString();
                EXPECT_EQ(outcome.reason, QString::fromLocal8Bit(std::strerror(EIO)));
                EXPECT_EQ(ReadWholeFile(folder.file(name)), QByteArray("new"));
                EXPECT_EQ(FolderEntries(folder.path()), QStringList{name});
            }
        }
    }
}

// Owner and group of a saved file are kept: a replacement gets them where the system lets the
// saver set them (both for root); where it does not (another user's file saved by a member of its
// group, or by anyone all may write it), the file itself takes the new content and keeps them.
TEST(WriterOwners, OwnerAndGroupAreKeptWhereTheSystemLetsTheSaverSetThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "owners and groups of other users need a test run as root";
    // Numeric users and groups: the kernel needs no entry of the user database for them.
    constexpr uid_t Owner = 42001, Saver = 42003;
    constexpr gid_t SharedGroup = 42002, SaversGroup = 42004;
    struct TOwnerCase {
        const char *name;
        bool asSaver;          // saved by Saver, else by root
        bool saverInGroup;     // Saver is a member of SharedGroup
        mode_t mode;
        uid_t expectedOwner;
        gid_t expectedGroup;
    };
    const TOwnerCase cases[] = {
        {"root saves another user's file", false, false, 0660, Owner, SharedGroup},
        {"a member of the file's group saves it", true, true, 0660, Owner, SharedGroup},
        {"someone outside the group saves a file all may write", true, false, 0666, Owner, SharedGroup},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TOwnerCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder folder;
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
            const QString path = folder.file(QStringLiteral("shared.mnu"));
            const QByteArray encoded = QFile::encodeName(path);
            ASSERT_TRUE(WriteWholeFile(path, "old"));
            ASSERT_EQ(::chown(encoded.constData(), Owner, SharedGroup), 0);
            ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
            const int status = InChild([&] {
                if (c.asSaver) {
                    const gid_t groups[] = {SharedGroup};
                    if (::setgroups(c.saverInGroup ? 1 : 0, groups) != 0 || ::setgid(SaversGroup) != 0
                        || ::setuid(Saver) != 0)
                        return 2;
                }
                const QString failure = Save(kind, path, "new");
                if (!failure.isEmpty())
                    std::fprintf(stderr, "%s\n", qPrintable(failure));
                return failure.isEmpty() ? 0 : 1;
            });
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            struct stat saved {};
            ASSERT_EQ(::stat(encoded.constData(), &saved), 0);
            EXPECT_EQ(saved.st_uid, c.expectedOwner);
            EXPECT_EQ(saved.st_gid, c.expectedGroup);
            EXPECT_EQ(saved.st_mode & 07777, c.mode);
            EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
            EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("shared.mnu")});
        }
    }
}

// A path just short of PATH_MAX is written and replaced: the temporary file's longer path never
// has to be spelled out.
TEST(WriterNames, APathNearPathMaxIsWrittenAndReplaced)
{
    TempFolder root;
    QString folder = root.path();
    folder.chop(1);
    const QString name = QStringLiteral("a.mnu");
    // Nested folders up to a path of PATH_MAX - 1 bytes with "/a.mnu".
    const qsizetype length = PATH_MAX - 1 - 1 - name.size();
    while (folder.size() < length) {
        const qsizetype part = std::min<qsizetype>(200, length - folder.size() - 1);
        ASSERT_GT(part, 0);
        folder += QLatin1Char('/') + QString(part, QLatin1Char('d'));
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
    }
    const QString path = folder + QLatin1Char('/') + name;
    ASSERT_EQ(QFile::encodeName(path).size(), PATH_MAX - 1);
    for (const TWriterKind &kind : WriterKinds) {
        SCOPED_TRACE(kind.name);
        ::unlink(QFile::encodeName(path).constData());
        EXPECT_EQ(Save(kind, path, "first"), QString());
        EXPECT_EQ(ReadWholeFile(path), QByteArray("first"));
        EXPECT_EQ(Save(kind, path, "second"), QString());
        EXPECT_EQ(ReadWholeFile(path), QByteArray("second"));
        EXPECT_EQ(FolderEntries(folder), QStringList{name});
    }
}

} // namespace
