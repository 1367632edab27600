// Saves of files that others share, by other users (run as root; each save runs in a child with
// the saver's made-up ids): a file whose owner or group the saver cannot give back, or that has
// more than one name, takes the new content itself after its old content was copied beside it, so
// it stays what it was to everyone else; a failure leaves or puts back the old content.
#include "core_fixtures.h"
#include "tmpfs_fixture.h"
#include "user_fixtures.h"
#include "writer_kinds.h"

#include "AtomicWrite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace fixtures;

namespace {

constexpr uid_t Owner = 4001;        // owns the shared file; its own group is 4001
constexpr gid_t OwnersGroup = 4001;
constexpr gid_t TeamGroup = 4002;    // a group that may write the file
constexpr uid_t Colleague = 4010;    // may write the file (named in its ACL, or in its group)
constexpr gid_t FormerGroup = 4003;  // a group the owner is no longer in

const TUser OwnerUser{"the owner", Owner, OwnersGroup, {}};
const TUser ColleagueUser{"a colleague named in the file's ACL", Colleague, Colleague, {}};
const TUser TeamMember{"a member of the file's group", 4011, 4011, {TeamGroup}};

// Everyone whose access to the file a save must leave as it was.
const TUser Observers[] = {
    OwnerUser,
    ColleagueUser,
    TeamMember,
    {"a member of the owner's group", 4012, 4012, {OwnersGroup}},
    {"a member of the owner's former group", 4013, 4013, {FormerGroup}},
    {"anyone else", 4019, 4019, {}},
};

// The owner reads and writes, the colleague of the ACL too, the owning group nothing.
const QByteArray ColleagueAcl =
    Acl({{UserObj, 6, NoId}, {NamedUser, 6, Colleague}, {GroupObj, 0, NoId}, {Mask, 6, NoId}, {Other, 0, NoId}});

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Who may do what with path, one line each.
std::string AccessMap(const QString &path)
{
    std::string text;
    for (const TUser &user : Observers)
        text += std::string("  ") + user.name + ": " + AccessOf(user, path).toStdString() + "\n";
    return text;
}

struct TFileState {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
};

TFileState StateOf(const QString &path)
{
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    return {s.st_ino, s.st_uid, s.st_gid, mode_t(s.st_mode & 07777), s.st_nlink};
}

// A folder made by root with mode (its sticky mark too), in a folder all may enter.
QString SharedFolder(const TempFolder &root, mode_t mode)
{
    const QString folder = root.file(QStringLiteral("shared/"));
    const QByteArray name = QFile::encodeName(folder);
    EXPECT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    EXPECT_EQ(::mkdir(name.constData(), 0755), 0);
    EXPECT_EQ(::chmod(name.constData(), mode), 0);
    return folder;
}

// A file that others share stays theirs: where replacing it would change what it is to others (an
// owner or group the saver cannot give back, a second name), the file itself takes the new content
// and keeps its inode, owner, group, mode and ACL, and everyone keeps the access they had; every
// name shows the new content, and nothing is left beside it. Everything else is replaced.
TEST(WriterSharedFiles, AFileOthersShareIsWrittenInPlaceAndStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users and their files need a test run as root";
    struct TSharedCase {
        const char *name;
        mode_t folderMode;
        uid_t owner;
        gid_t group;
        mode_t mode;          // with no ACL
        QByteArray acl;       // empty: none (else it sets the mode's permission bits)
        bool secondName;      // the file has a hard link beside it
        TUser saver;
        bool inPlace;         // the file keeps its inode, else it is replaced
    };
    const TSharedCase cases[] = {
        {"a colleague of the file's ACL saves it in a folder all may write", 0777, Owner, OwnersGroup, 0, ColleagueAcl,
         false, ColleagueUser, true},
        {"a colleague of the file's ACL saves it in a sticky folder", 01777, Owner, OwnersGroup, 0, ColleagueAcl, false,
         ColleagueUser, true},
        {"a member of the file's group saves it", 0777, Owner, TeamGroup, 0660, {}, false, TeamMember, true},
        {"the owner saves a file whose group they are no longer in", 0777, Owner, FormerGroup, 0640, {}, false,
         OwnerUser, true},
        {"the owner saves a file with a second name", 0777, Owner, OwnersGroup, 0644, {}, true, OwnerUser, true},
        {"root saves another user's file with a second name", 0755, Owner, OwnersGroup, 0640, {}, true, Root, true},
        {"the owner saves their own file", 0777, Owner, OwnersGroup, 0640, {}, false, OwnerUser, false},
        {"root saves another user's file", 0755, Owner, TeamGroup, 0640, ColleagueAcl, false, Root, false},
    };
    const QByteArray old = QByteArray(50000, 'o') + "the end of the old content";
    const QByteArray fresh = "the new content, shorter";
    for (const TWriterKind &kind : WriterKinds) {
        for (const TSharedCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder root;
            const QString folder = SharedFolder(root, c.folderMode);
            const QString path = folder + QStringLiteral("shared.mnu");
            const QString other = folder + QStringLiteral("other name.mnu");
            const QByteArray file = QFile::encodeName(path);
            ASSERT_TRUE(WriteWholeFile(path, old));
            ASSERT_EQ(::chown(file.constData(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
            if (!c.acl.isEmpty()) {
                if (const int error = SetAttribute(path, AccessAcl, c.acl); error == ENOTSUP)
                    GTEST_SKIP() << "this file system keeps no ACLs";
                else
                    ASSERT_EQ(error, 0) << std::strerror(error);
            }
            if (c.secondName) {
                ASSERT_EQ(::link(file.constData(), QFile::encodeName(other).constData()), 0);
            }
            const TFileState before = StateOf(path);
            const std::string accessBefore = AccessMap(path);
            const std::optional<QByteArray> aclBefore = AttributeOf(path, AccessAcl);
            const QStringList entries = FolderEntries(folder);

            EXPECT_EQ(OutcomeOfSave(c.saver, kind, path, fresh).toStdString(), "written");

            EXPECT_EQ(ReadWholeFile(path), fresh);
            if (c.secondName) {
                EXPECT_EQ(ReadWholeFile(other), fresh);
            }
            const TFileState after = StateOf(path);
            EXPECT_EQ(after.inode == before.inode, c.inPlace);
            EXPECT_EQ(after.links, before.links);
            EXPECT_EQ(after.owner, before.owner);
            EXPECT_EQ(after.group, before.group);
            EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode;
            EXPECT_EQ(AttributeOf(path, AccessAcl), aclBefore);
            EXPECT_EQ(AccessMap(path), accessBefore);
            EXPECT_EQ(FolderEntries(folder), entries);
        }
    }
}

// A file written in place takes the new content only at the commit, once all of it is written:
// a save that fails before (the disk has no room for the copy of the old content, the writer is
// dropped) leaves it untouched, one that fails while the file takes the new content (the disk
// fills) puts the old content back into it, and one killed there leaves the old content whole in
// the copy beside it. The file stays the same file throughout, and nothing else is left beside it.
TEST(WriterSharedFiles, AFailedSaveInPlaceLeavesTheOldContent)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users and their files need a test run as root";
    enum class TEnd { Committed, Dropped, Killed };
    struct TFailureCase {
        const char *name;
        qsizetype oldSize, newSize;   // on a disk of 1 MiB of its own
        TEnd end;
        const char *reason;           // how the save ended
    };
    const TFailureCase cases[] = {
        {"no room for the copy of the old content", 300000, 480000, TEnd::Committed,
         "its old content could not be copied beside it (No space left on device)"},
        {"the disk fills while the file takes the new content", 200000, 450000, TEnd::Committed,
         "No space left on device"},
        {"the writer is dropped before its commit", 200000, 450000, TEnd::Dropped, "dropped"},
        {"killed just after the file was cut short for the new content", 200000, 450000, TEnd::Killed, ""},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TFailureCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder root;
            ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
            TScopedTmpfs disk(root.file(QStringLiteral("disk")), 1024 * 1024);
            if (!disk.mounted())
                GTEST_SKIP() << disk.why().toStdString();
            const QString folder = disk.path();
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
            const QString path = folder + QStringLiteral("shared.mnu");
            const QByteArray file = QFile::encodeName(path);
            const QByteArray old = QByteArray(c.oldSize - 7, 'o') + "old end";
            ASSERT_TRUE(WriteWholeFile(path, old));
            ASSERT_EQ(::chown(file.constData(), Owner, TeamGroup), 0);
            ASSERT_EQ(::chmod(file.constData(), 0664), 0);
            const TFileState before = StateOf(path);

            const TChildText saved = InChild([&] {
                if (!Become(TeamMember))
                    return QByteArray("cannot become the saver");
                TWriterSeams seams;
                seams.noUnnamedFiles = kind.namedTemporary;
                if (c.end == TEnd::Killed)
                    seams.step = [](TWriterStep step) {
                        if (step == TWriterStep::TargetCut)
                            ::raise(SIGKILL);
                    };
                const TScopedWriterSeams scope(seams);
                auto stream = TFileStream::createWrite(path, kind.durability);
                const QByteArray piece(1000, 'n');
                for (qsizetype written = 0; written < c.newSize; written += piece.size())
                    stream->write(piece.constData(), piece.size());
                if (c.end == TEnd::Dropped)
                    return QByteArray("dropped");
                return stream->commit() ? QByteArray("committed") : stream->errorString().toUtf8();
            });

            const TFileState after = StateOf(path);
            EXPECT_EQ(after.inode, before.inode);
            EXPECT_EQ(after.owner, Owner);
            EXPECT_EQ(after.group, TeamGroup);
            EXPECT_EQ(after.mode, mode_t(0664));
            if (c.end == TEnd::Killed) {
                EXPECT_FALSE(saved.ran);
                // Beside it: the copy, and (without unnamed files) the new content under its
                // temporary name, as any save killed there leaves it.
                QStringList beside = FolderEntries(folder);
                beside.removeOne(QStringLiteral("shared.mnu"));
                EXPECT_EQ(beside.size(), kind.namedTemporary ? 2 : 1) << beside.join(QStringLiteral(", ")).toStdString();
                EXPECT_EQ(std::count_if(beside.begin(), beside.end(),
                                        [&](const QString &name) { return ReadWholeFile(folder + name) == old; }),
                          1);
                EXPECT_EQ(ReadWholeFile(path), QByteArray());
                continue;
            }
            EXPECT_TRUE(saved.ran);
            EXPECT_EQ(saved.text.toStdString(), c.reason);
            EXPECT_EQ(ReadWholeFile(path), old);
            EXPECT_EQ(FolderEntries(folder), QStringList{QStringLiteral("shared.mnu")});
        }
    }
}

} // namespace
