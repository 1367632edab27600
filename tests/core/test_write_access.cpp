// Who may open a saved file: the core's writer against the real file system with real users
// (run as root, the saves and the checks of each user run in children with that user's ids).
// A save never opens the file to anyone the old file was closed to, whatever the folder hands a
// new file (its group, its default ACL), and keeps the file's owner, group, ACL and user
// attributes (a group the saver cannot give a new file is kept by writing the file in place), and
// gives a new file its ACL before its mode (seen with strace); a target that is not a regular
// file is refused and left as it was; a refusal names its cause; a folder that may be written but
// not read cannot be flushed, and a save says so.
#include "core_fixtures.h"
#include "writer_kinds.h"
#include "tmpfs_fixture.h"
#include "user_fixtures.h"

#include "AtomicWrite.h"
#include "MsgBoxProvider.h"
#include "ZindleUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// Numeric users and groups: the kernel needs no entry of the user database for them.
constexpr uid_t Author = 5001;           // owns the files, its own group is 5001
constexpr gid_t AuthorsGroup = 5001;
constexpr gid_t SharedGroup = 4242;      // the group a setgid folder hands new files
constexpr gid_t FormerGroup = 6000;      // a group the author is no longer in
constexpr uid_t AclReader = 4243;        // named in a folder's default ACL
constexpr uid_t AclWriter = 4244;        // named in a file's own ACL

const TUser AuthorUser{"the author", Author, AuthorsGroup, {}};

// Everyone whose access a save must not widen.
const TUser Observers[] = {
    {"the author", Author, AuthorsGroup, {}},
    {"a member of the author's group", 5104, 5104, {AuthorsGroup}},
    {"a member of the setgid folder's group", 5102, 5102, {SharedGroup}},
    {"a member of the author's former group", 5103, 5103, {FormerGroup}},
    {"a member of root's group", 5105, 5105, {0}},
    {"the user of the folder's default ACL", AclReader, AclReader, {}},
    {"the user of the file's ACL", AclWriter, AclWriter, {}},
    {"anyone else", 5109, 5109, {}},
};

std::map<std::string, QByteArray> AccessMap(const QString &path)
{
    std::map<std::string, QByteArray> map;
    for (const TUser &user : Observers)
        map[user.name] = AccessOf(user, path);
    return map;
}

std::string Show(const std::map<std::string, QByteArray> &map)
{
    std::string text;
    for (const auto &[who, may] : map)
        text += "  " + who + ": " + may.toStdString() + "\n";
    return text;
}

// Saves bytes to path as user through a writer of kind; empty on success, else why not.
// refusedAttribute: an extended attribute the system refuses to set or remove on the new file.
QString SaveAs(const TUser &user, const TWriterKind &kind, const QString &path, const QByteArray &bytes,
               const char *refusedAttribute = nullptr)
{
    const TChildText result = InChild([&] {
        if (!Become(user))
            return QByteArray("cannot become the saver");
        return WriteThrough(kind, path, bytes, refusedAttribute).toUtf8();
    });
    return result.ran ? QString::fromUtf8(result.text) : QStringLiteral("the saving child failed");
}

// A folder "f" made by root with mode in a scratch folder all may enter.
QString FolderIn(const TempFolder &root, mode_t mode)
{
    const QString folder = root.file(QStringLiteral("f/"));
    const QByteArray name = QFile::encodeName(folder);
    EXPECT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    EXPECT_EQ(::mkdir(name.constData(), 0755), 0);
    EXPECT_EQ(::chmod(name.constData(), mode), 0);
    return folder;
}

std::map<QByteArray, QByteArray> UserAttributesOf(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    std::map<QByteArray, QByteArray> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(file.constData(), names, sizeof names);
    for (ssize_t at = 0; size > 0 && at < size; at += ssize_t(std::strlen(names + at)) + 1) {
        const QByteArray name(names + at);
        if (name.startsWith("user."))
            attributes[name] = AttributeOf(path, name.constData()).value_or("(unreadable)");
    }
    return attributes;
}

// ---- Owners, groups, ACLs and user attributes -------------------------------------------------

struct TAccessCase {
    const char *name;
    mode_t folderMode;                 // with its setgid mark
    gid_t folderGroup;
    QByteArray folderDefaultAcl;       // empty: none
    uid_t owner;
    gid_t group;
    mode_t mode;
    QByteArray fileAcl;                // empty: none (it sets the mode's permission bits)
    std::vector<std::pair<QByteArray, QByteArray>> userAttributes;
    TUser saver;
    uid_t expectedOwner;
    gid_t expectedGroup;
    mode_t expectedMode;
    bool narrower;   // the system refuses part of what the old file had: access may only shrink
    bool aclRefused = false;   // the system refuses to set or remove the new file's ACL
};

const QByteArray ReaderDefault = Acl({{UserObj, 7, NoId}, {NamedUser, 6, AclReader}, {GroupObj, 5, NoId}, {Mask, 7, NoId}, {Other, 5, NoId}});
const QByteArray WriterAcl = Acl({{UserObj, 6, NoId}, {NamedUser, 6, AclWriter}, {GroupObj, 0, NoId}, {Mask, 6, NoId}, {Other, 0, NoId}});
const QByteArray GroupReadsAcl = Acl({{UserObj, 6, NoId}, {NamedUser, 6, AclWriter}, {GroupObj, 4, NoId}, {Mask, 6, NoId}, {Other, 0, NoId}});

TEST(WriterAccess, NoSaveOpensTheFileToAnyoneTheOldFileWasClosedTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users, groups and setgid folders need a test run as root";
    const TAccessCase cases[] = {
        {"a private file saved by its owner in a setgid folder", 02777, SharedGroup, {}, Author, AuthorsGroup, 0640,
         {}, {}, AuthorUser, Author, AuthorsGroup, 0640, false},
        {"root's private file saved by root in a setgid folder", 02777, SharedGroup, {}, 0, 0, 0640, {}, {}, Root, 0,
         0, 0640, false},
        {"the author is no longer in the file's group (setgid folder)", 02777, SharedGroup, {}, Author, FormerGroup,
         0640, {}, {}, AuthorUser, Author, FormerGroup, 0640, false},
        {"the author is no longer in the file's group", 0777, 0, {}, Author, FormerGroup, 0664, {}, {}, AuthorUser,
         Author, FormerGroup, 0664, false},
        {"a file without an ACL in a folder with a default ACL", 0777, 0, ReaderDefault, Author, AuthorsGroup, 0640,
         {}, {}, AuthorUser, Author, AuthorsGroup, 0640, false},
        {"a file with its own ACL", 0777, 0, {}, Author, AuthorsGroup, 0, WriterAcl, {}, AuthorUser, Author,
         AuthorsGroup, 0660, false},
        {"a file with its own ACL in a folder with a default ACL", 0777, 0, ReaderDefault, Author, AuthorsGroup, 0,
         WriterAcl, {}, AuthorUser, Author, AuthorsGroup, 0660, false},
        {"a file with an ACL whose group the author cannot give a new file (setgid folder)", 02777, SharedGroup, {},
         Author, FormerGroup, 0, GroupReadsAcl, {}, AuthorUser, Author, FormerGroup, 0660, false},
        {"a file with user attributes", 0777, 0, {}, Author, AuthorsGroup, 0644, {},
         {{"user.origin", "disc one"}, {"user.empty", ""}}, AuthorUser, Author, AuthorsGroup, 0644, false},
        {"the system refuses the file's own ACL", 0777, 0, {}, Author, AuthorsGroup, 0, WriterAcl, {}, AuthorUser,
         Author, AuthorsGroup, 0600, true, true},
        {"the system refuses to remove the folder's default ACL from the new file", 0777, 0, ReaderDefault, Author,
         AuthorsGroup, 0640, {}, {}, AuthorUser, Author, AuthorsGroup, 0600, true, true},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TAccessCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder root;
            ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
            const QString folder = root.file(QStringLiteral("shared"));
            const QByteArray folderName = QFile::encodeName(folder);
            ASSERT_EQ(::mkdir(folderName.constData(), 0755), 0);
            ASSERT_EQ(::chown(folderName.constData(), 0, c.folderGroup), 0);
            ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);
            const QString path = folder + QStringLiteral("/private.mnu");
            const QByteArray file = QFile::encodeName(path);
            ASSERT_TRUE(WriteWholeFile(path, "old"));
            ASSERT_EQ(::chown(file.constData(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
            for (const auto &[name, value] : c.userAttributes) {
                if (const int error = SetAttribute(path, name.constData(), value); error == ENOTSUP)
                    GTEST_SKIP() << "this file system keeps no user attributes";
                else
                    ASSERT_EQ(error, 0) << std::strerror(error);
            }
            if (!c.fileAcl.isEmpty()) {
                if (const int error = SetAttribute(path, AccessAcl, c.fileAcl); error == ENOTSUP)
                    GTEST_SKIP() << "this file system keeps no ACLs";
                else
                    ASSERT_EQ(error, 0) << std::strerror(error);
            }
            // The folder's default ACL comes after the file was made: the old file has none of it.
            if (!c.folderDefaultAcl.isEmpty()) {
                if (const int error = SetAttribute(folder, DefaultAcl, c.folderDefaultAcl); error == ENOTSUP)
                    GTEST_SKIP() << "this file system keeps no ACLs";
                else
                    ASSERT_EQ(error, 0) << std::strerror(error);
            }
            const std::map<std::string, QByteArray> before = AccessMap(path);
            const std::optional<QByteArray> aclBefore = AttributeOf(path, AccessAcl);
            const std::map<QByteArray, QByteArray> attributesBefore = UserAttributesOf(path);
            ASSERT_EQ(attributesBefore.size(), c.userAttributes.size());

            EXPECT_EQ(SaveAs(c.saver, kind, path, "new", c.aclRefused ? AccessAcl : nullptr), QString());

            EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
            struct stat saved {};
            ASSERT_EQ(::stat(file.constData(), &saved), 0);
            EXPECT_EQ(saved.st_uid, c.expectedOwner);
            EXPECT_EQ(saved.st_gid, c.expectedGroup);
            EXPECT_EQ(saved.st_mode & 07777, c.expectedMode) << std::oct << (saved.st_mode & 07777);
            const std::map<std::string, QByteArray> after = AccessMap(path);
            if (c.narrower) {
                for (const auto &[who, may] : after) {
                    const QByteArray was = before.at(who);
                    EXPECT_FALSE((may[0] == 'r' && was[0] != 'r') || (may[1] == 'w' && was[1] != 'w'))
                        << who << " may now do " << may.toStdString() << " instead of " << was.toStdString();
                }
            } else {
                EXPECT_EQ(Show(after), Show(before));
                EXPECT_EQ(AttributeOf(path, AccessAcl), aclBefore);
            }
            EXPECT_EQ(UserAttributesOf(path), attributesBefore);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("private.mnu")});
        }
    }
}

// ---- Targets that are not regular files -------------------------------------------------------

// A node that is not a regular file (through a link too) is refused with what it is, and stays
// the node it was: same inode, same kind, same device numbers, nothing beside it.
TEST(WriterTargets, ANodeThatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    struct TNodeCase {
        const char *name;
        std::function<int(const QByteArray &path)> make;   // 0, or the error
        const char *savedThrough;                          // "node", or a link to it
        const char *what;                                  // how the refusal names it
    };
    const auto fifo = [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0 ? 0 : errno; };
    const auto device = [](const QByteArray &path) {
        return ::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? 0 : errno;
    };
    const auto socketNode = [](const QByteArray &path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return ENAMETOOLONG;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int error = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    };
    const TNodeCase cases[] = {
        {"a named pipe", fifo, "node", "a named pipe (FIFO)"},
        {"a link to a named pipe", fifo, "link", "a named pipe (FIFO)"},
        {"a character device (c 1 3)", device, "node", "a character device"},
        {"a socket", socketNode, "node", "a socket"},
    };
    for (const TWriterKind &kind : WriterKinds) {
        for (const TNodeCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TempFolder folder;
            const QString node = folder.file(QStringLiteral("node"));
            const QByteArray nodeName = QFile::encodeName(node);
            if (const int error = c.make(nodeName); error == EPERM && std::string(c.name).find("device") != std::string::npos) {
                GTEST_SKIP() << "the system refuses to make a device node here: " << std::strerror(error);
            } else {
                ASSERT_EQ(error, 0) << std::strerror(error);
            }
            ASSERT_TRUE(QFile::link(node, folder.file(QStringLiteral("link"))));
            struct stat before {};
            ASSERT_EQ(::lstat(nodeName.constData(), &before), 0);
            const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

            const QString failure = SaveAs(Root, kind, folder.file(QString::fromLatin1(c.savedThrough)), "new");

            EXPECT_TRUE(failure.contains(QString::fromLatin1(c.what))) << failure.toStdString();
            struct stat after {};
            ASSERT_EQ(::lstat(nodeName.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      entries);
        }
    }
}

// A menu file saved over a named pipe, also after the author was to be asked about replacing an
// existing file: nothing is asked about what is not a file, the save is refused with what it is.
TEST(WriterTargets, AMenuSaveOverANamedPipeAsksNothingAndSaysWhatItIs)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.mnu"))).constData(), 0600), 0);
    AbandonMenuFile();
    for (const TOverwrite overwrite : {TOverwrite::Replace, TOverwrite::Ask}) {
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrYes);
        QString refusal;
        try {
            OpenMenuFile(QStringLiteral("pipe.mnu"), folder.path(), TMenuFileAccess::Write, overwrite);
        } catch (const EFileStreamError &e) {
            refusal = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("a named pipe (FIFO)"))) << refusal.toStdString();
        EXPECT_FALSE(MenuFileStream);
    }
    struct stat node {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder.file(QStringLiteral("pipe.mnu"))).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    FileError = 0;
}

// ---- Why a save is refused -------------------------------------------------------------------

struct TReasonCase {
    const char *name;
    std::function<void(const QString &folder)> prepare;   // the target is folder + "m.mnu"
    TUser saver;
    const char *reason;   // the refusal says this
    bool flushedOnly;     // only the author's files are refused when this user may not write them
};

void CheckReasons(const QString &folder, const TReasonCase &c)
{
    const QString path = folder + QStringLiteral("m.mnu");
    const QByteArray before = ReadWholeFile(path);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const TWriterKind &kind : WriterKinds) {
        if (c.flushedOnly && kind.durability != TWriteDurability::Flushed)
            continue;
        SCOPED_TRACE(kind.name);
        const QString failure = SaveAs(c.saver, kind, path, QByteArray(64 * 1024, 'n'));
        EXPECT_TRUE(failure.contains(QString::fromLatin1(c.reason))) << failure.toStdString();
        EXPECT_EQ(ReadWholeFile(path), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }
}

// A folder this user may not write is named as the cause (not the file in it); a file this user
// may not write in a folder they may is named as such; each with the system's own reason.
TEST(WriterReasons, TheFolderOrTheFileIsNamedWithTheSystemsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving as another user needs a test run as root";
    const auto folderOfAuthor = [](mode_t mode) {
        return [mode](const QString &folder) {
            const QByteArray name = QFile::encodeName(folder);
            ASSERT_EQ(::chown(name.constData(), Author, AuthorsGroup), 0);
            ASSERT_EQ(::chmod(name.constData(), mode), 0);
        };
    };
    const auto fileOf = [](uid_t owner, mode_t mode) {
        return [owner, mode](const QString &folder) {
            const QByteArray name = QFile::encodeName(folder + QStringLiteral("m.mnu"));
            ASSERT_TRUE(WriteWholeFile(folder + QStringLiteral("m.mnu"), "old"));
            ASSERT_EQ(::chown(name.constData(), owner, owner), 0);
            ASSERT_EQ(::chmod(name.constData(), mode), 0);
        };
    };
    const TReasonCase cases[] = {
        {"the author's own file in a folder they may not write",
         [&](const QString &f) { fileOf(Author, 0644)(f); folderOfAuthor(0555)(f); }, AuthorUser,
         "the folder is not writable (Permission denied)", false},
        {"a new file in a folder the author may not write", folderOfAuthor(0555), AuthorUser,
         "the folder is not writable (Permission denied)", false},
        {"root's file in a folder the author may write",
         [&](const QString &f) { fileOf(0, 0644)(f); folderOfAuthor(0755)(f); }, AuthorUser,
         "the existing file is not writable (Permission denied)", true},
    };
    for (const TReasonCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        const QString folder = root.file(QStringLiteral("f/"));
        ASSERT_TRUE(QDir().mkpath(folder));
        c.prepare(folder);
        CheckReasons(folder, c);
    }
}

// A full disk and a file system mounted read-only (a disc, a locked share) say so, with the
// system's reason; the old file stays and nothing is left beside it.
TEST(WriterReasons, AFullDiskAndAReadOnlyFileSystemSaySo)
{
    const TReasonCase cases[] = {
        {"a full disk", [](const QString &) {}, Root, "No space left on device", false},
        {"a file system mounted read-only", [](const QString &) {}, Root,
         "the folder is not writable (Read-only file system)", false},
    };
    for (const TReasonCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        TScopedTmpfs disk(root.file(QStringLiteral("disk")), 256 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << disk.why().toStdString();
        ASSERT_TRUE(WriteWholeFile(disk.path() + QStringLiteral("m.mnu"), "old"));
        if (std::string(c.name) == "a full disk")
            ASSERT_TRUE(disk.fill());
        else
            ASSERT_TRUE(disk.makeReadOnly());
        CheckReasons(disk.path(), c);
    }
}

// ---- The order in which a new file gets its access --------------------------------------------

// The helper the order test runs under strace: saves "new" to VIRELDO_TRACED_SAVE through the
// writer named by VIRELDO_TRACED_KIND (an index into WriterKinds).
TEST(DISABLED_TracedSave, SaveTheNamedFile)
{
    const QString path = qEnvironmentVariable("VIRELDO_TRACED_SAVE");
    const int kind = qEnvironmentVariableIntValue("VIRELDO_TRACED_KIND");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(WriteThrough(WriterKinds[kind], path, "new"), QString());
}

// What the traced save did to the file that became the new content, in order: "created", "mode",
// "acl", "acl removed", "content" (one for a run of writes). trace is strace's output of the
// saving thread, one line per call; name is the target's.
QStringList AccessSteps(const QString &trace, const QString &name)
{
    const QRegularExpression call(QStringLiteral(R"(^(\w+)\((.*)\)\s+= (-?\d+))"));
    const QString acl = QStringLiteral("\"system.posix_acl_access\"");
    QStringList steps;
    QString fd;   // the new content's file, once made
    for (const QString &line : trace.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = call.match(line);
        if (!m.hasMatch())
            continue;
        const QString function = m.captured(1), arguments = m.captured(2), result = m.captured(3);
        if (fd.isEmpty()) {
            // Unnamed, or made anew under a temporary name beside the target.
            const bool made = arguments.contains(QLatin1String("O_TMPFILE"))
                || (arguments.contains(QLatin1String("O_EXCL")) && arguments.contains(QLatin1Char('"') + name + QLatin1Char('.')));
            if (function == QLatin1String("openat") && made && result.toInt() >= 0) {
                fd = result;
                steps << QStringLiteral("created");
            }
        } else if (arguments == fd || arguments.startsWith(fd + QLatin1Char(','))) {
            if (function == QLatin1String("close"))
                break;
            if (function == QLatin1String("fchmod"))
                steps << QStringLiteral("mode");
            else if (function == QLatin1String("fsetxattr") && arguments.contains(acl))
                steps << QStringLiteral("acl");
            else if (function == QLatin1String("fremovexattr") && arguments.contains(acl))
                steps << QStringLiteral("acl removed");
            else if (function.contains(QLatin1String("write")) && steps.last() != QLatin1String("content"))
                steps << QStringLiteral("content");
        }
    }
    return steps;
}

// A replaced file's ACL is on the new file before its mode is set, and no content is written
// before both: a mode set first widens the mask over the entries that the folder's default ACL
// handed the new file, while (without unnamed files) it has a name anyone named there may open.
TEST(WriterAccessOrder, TheNewFileHasItsAclBeforeItsModeAndItsContentAfterBoth)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving as another user needs a test run as root";
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_FALSE(strace.isEmpty()) << "strace is not installed (scripts/install-deps.sh)";
    ASSERT_FALSE(setpriv.isEmpty()) << "setpriv is not installed (scripts/install-deps.sh)";
    for (int kind = 0; kind < int(std::size(WriterKinds)); ++kind) {
        SCOPED_TRACE(WriterKinds[kind].name);
        TempFolder root;
        const QString folder = FolderIn(root, 0777);
        const QString path = folder + QStringLiteral("private.mnu");
        ASSERT_TRUE(WriteWholeFile(path, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Author, AuthorsGroup), 0);
        if (const int error = SetAttribute(path, AccessAcl, WriterAcl); error == ENOTSUP)
            GTEST_SKIP() << "this file system keeps no ACLs";
        else
            ASSERT_EQ(error, 0) << std::strerror(error);
        ASSERT_EQ(SetAttribute(folder, DefaultAcl, ReaderDefault), 0);

        QProcess traced;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VIRELDO_TRACED_SAVE"), path);
        environment.insert(QStringLiteral("VIRELDO_TRACED_KIND"), QString::number(kind));
        traced.setProcessEnvironment(environment);
        const QString out = root.file(QStringLiteral("trace.txt"));
        // The main thread only (no -f): the save runs there.
        const QStringList arguments = {
            QStringLiteral("-qq"), QStringLiteral("-o"), out, QStringLiteral("-e"),
            QStringLiteral("trace=openat,fchmod,fsetxattr,fremovexattr,write,pwrite64,close"),
            setpriv, QStringLiteral("--reuid=%1").arg(Author), QStringLiteral("--regid=%1").arg(AuthorsGroup),
            QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=DISABLED_TracedSave.SaveTheNamedFile")};
        traced.start(strace, arguments);
        ASSERT_TRUE(traced.waitForFinished(120000));
        ASSERT_EQ(traced.exitCode(), 0) << traced.readAll().toStdString();
        ASSERT_EQ(ReadWholeFile(path), QByteArray("new"));

        const QStringList steps = AccessSteps(QString::fromUtf8(ReadWholeFile(out)), QStringLiteral("private.mnu"));
        const qsizetype acl = steps.indexOf(QStringLiteral("acl"));
        const qsizetype mode = steps.indexOf(QStringLiteral("mode"));
        const qsizetype content = steps.indexOf(QStringLiteral("content"));
        const std::string seen = steps.join(QStringLiteral(", ")).toStdString();
        ASSERT_TRUE(steps.startsWith(QStringLiteral("created"))) << seen;
        ASSERT_GE(acl, 0) << seen;
        ASSERT_GE(content, 0) << seen;
        EXPECT_TRUE(mode < 0 || mode > acl) << seen;
        EXPECT_GT(content, acl) << seen;
        EXPECT_TRUE(mode < 0 || content > mode) << seen;
    }
}

// ---- A folder that may be written but not read ------------------------------------------------

// Such a folder cannot be opened to be flushed: a flushed save into it is written but not flushed
// (with the system's reason), never a plain success; a save that asks for no flush is written.
TEST(WriterFlush, AFolderThatMayBeWrittenButNotReadIsReportedNotFlushed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder its user may not read needs another user (a test run as root)";
    for (const TWriterKind &kind : WriterKinds) {
        for (const bool replaces : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (replaces ? ", replaced" : ", new"));
            TempFolder root;
            const QString folder = FolderIn(root, 0755);
            const QByteArray folderName = QFile::encodeName(folder);
            const QString path = folder + QStringLiteral("m.mnu");
            if (replaces) {
                ASSERT_TRUE(WriteWholeFile(path, "old"));
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Author, AuthorsGroup), 0);
            }
            ASSERT_EQ(::chown(folderName.constData(), Author, AuthorsGroup), 0);
            ASSERT_EQ(::chmod(folderName.constData(), 0333), 0);

            const QString outcome = OutcomeOfSave(AuthorUser, kind, path, "new");

            EXPECT_EQ(outcome.toStdString(), kind.durability == TWriteDurability::Flushed
                                                 ? "written, not flushed: Permission denied"
                                                 : "written");
            EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("m.mnu")});
        }
    }
}

} // namespace
