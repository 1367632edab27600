// The path resolver: stored Windows paths onto the medium, case-insensitively, and the drive
// view of the program folder that resolves back to the same place.
#include "PathResolver.h"

#include "scratch_medium.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// Readable failures for texts (internal to this file).
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

class PathResolver : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;
    void SetUp() override
    {
        root = QFileInfo(dir.path()).canonicalFilePath();
        QDir(root).mkpath("Docs/Old");
        QDir(root).mkpath("Data/Sub");
        QDir(root).mkpath("Menu Folder");
        for (const char *file : {"Docs/Manual.PDF", "Setup.EXE", "Data/Sub/x.txt", "amb.txt", "AMB.txt",
                                 "Menu Folder/Intro.txt"}) {
            QFile f(root + "/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SetMediumRoot(root);
    }
    void TearDown() override { SetMediumRoot(QString()); }
};

TEST_F(PathResolver, MapsStoredPathsOntoTheMediumWithoutRegardToCase)
{
    struct {
        const char *stored;
        const char *base;   // relative to root; nullptr: no base
        QString expected;   // relative to root
    } cases[] = {
        {"D:\\docs\\manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"E:\\DOCS\\MANUAL.PDF", nullptr, "/Docs/Manual.PDF"},
        {"c:/Docs/Manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"\\docs\\manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"/docs/manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"D:docs\\manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"D:\\\\docs\\\\\\manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"docs\\manual.pdf", "", "/Docs/Manual.PDF"},
        {"..\\setup.exe", "/Docs", "/Setup.EXE"},
        {"sub\\X.TXT", "/Data", "/Data/Sub/x.txt"},
        {"D:\\docs\\old\\..\\.\\manual.pdf", nullptr, "/Docs/Manual.PDF"},
        {"D:\\..\\..\\setup.exe", nullptr, "/Setup.EXE"},
        {"..\\..\\..\\etc\\passwd", "/Docs", "/etc/passwd"},         // relative: stops at the root too
        {"..\\..\\setup.exe", "/Data/Sub", "/Setup.EXE"},
        {"sub\\..\\..\\..\\..\\Setup.exe", "/Data", "/Setup.EXE"},
        {"../../../etc/passwd", "", "/etc/passwd"},
        {"D:\\docs\\missing\\A.pdf", nullptr, "/Docs/missing/A.pdf"},
        {"D:\\nothing\\docs\\manual.pdf", nullptr, "/nothing/docs/manual.pdf"},
        {"D:\\docs\\", nullptr, "/Docs/"},
        {"\\DOCS\\OLD\\", nullptr, "/Docs/Old/"},
        {"D:\\", nullptr, "/"},
        {"D:", nullptr, ""},
        {"D:\\menu folder\\intro.TXT", nullptr, "/Menu Folder/Intro.txt"},
        {"D:\\amb.txt", nullptr, "/amb.txt"},       // the exact name first
        {"D:\\AMB.txt", nullptr, "/AMB.txt"},
        {"D:\\Amb.TXT", nullptr, "/AMB.txt"},       // of several, the first in sorted order
    };
    for (const auto &c : cases) {
        const QString base = c.base ? root + QString::fromLatin1(c.base) : QString();
        EXPECT_EQ(ResolveStoredPath(QString::fromLatin1(c.stored), base), root + c.expected) << c.stored;
    }
}

TEST_F(PathResolver, ARelativePathOffTheMediumNeverClimbsAboveItsBase)
{
    EXPECT_EQ(ResolveStoredPath("..\\..\\etc\\passwd", "/usr/share"), "/usr/share/etc/passwd");
}

TEST_F(PathResolver, TheDriveViewOfAFolderResolvesBackToIt)
{
    EXPECT_EQ(WindowsViewOfFolder(root), "D:\\");
    EXPECT_EQ(WindowsViewOfFolder(root + "/"), "D:\\");
    EXPECT_EQ(WindowsViewOfFolder(root + "/Data/Sub"), "D:\\Data\\Sub\\");
    EXPECT_EQ(WindowsViewOfFolder(root + "/Menu Folder/"), "D:\\Menu Folder\\");
    EXPECT_EQ(WindowsViewOfFolder(QDir::rootPath() + "proc"), QString());   // not on the medium

    // What the launcher does with the view: "%CD%" and "\..." in front of command texts.
    const QString appDir = WindowsViewOfFolder(root + "/Menu Folder");
    const QString cd = appDir.left(1);
    EXPECT_EQ(ResolveStoredPath(cd + ":\\setup.exe"), root + "/Setup.EXE");
    EXPECT_EQ(ResolveStoredPath(appDir.left(2) + "\\docs\\manual.pdf"), root + "/Docs/Manual.PDF");
    EXPECT_EQ(ResolveStoredPath(appDir + "INTRO.txt"), root + "/Menu Folder/Intro.txt");

    // A medium root reached through a symbolic link is the same medium.
    const QString link = QDir::tempPath() + "/vireldo-link-" + QString::number(::getpid());
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(root, link));
    SetMediumRoot(link);
    EXPECT_EQ(WindowsViewOfFolder(root + "/Data"), "D:\\Data\\");
    EXPECT_EQ(WindowsViewOfFolder(link + "/Data"), "D:\\Data\\");
    QFile::remove(link);
}

// Symbolic links on the medium are followed as if the medium root were the system's root: a
// link to "..", to "/" or to a folder beside the medium stays on the medium, and a loop of links
// ends. Nothing resolves to a file outside, though one is there to be found.
TEST(PathResolverLinks, NoLinkLeadsOffTheMedium)
{
    QTemporaryDir dir;
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString root = top + "/medium";
    for (const char *folder : {"medium/Docs/Old", "medium/sub/deeper", "outside"})
        ASSERT_TRUE(QDir(top).mkpath(folder));
    for (const char *file : {"outside/secret.txt", "medium/Docs/Manual.PDF", "medium/secret.txt.not"}) {
        QFile f(top + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *link;
        const char *target;
    } links[] = {
        {"up", ".."}, {"out", "../outside"}, {"abs", "/"}, {"absout", nullptr}, {"loop", "loop"},
        {"a", "b"}, {"b", "a"}, {"etc", "/etc"}, {"back", "."}, {"sub/upper", "../.."}, {"papers", "Docs"},
        {"sub/manual", "../Docs/Manual.PDF"},
    };
    for (const auto &l : links) {
        const QString target = l.target ? QString::fromLatin1(l.target) : top + "/outside";
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(root + "/" + l.link).constData()), 0)
            << l.link;
    }
    SetMediumRoot(root);

    const struct {
        const char *stored;
        const char *base;       // below the medium root; nullptr: no base
        QString expected;       // below the medium root
    } cases[] = {
        {"\\up\\outside\\secret.txt", nullptr, "/outside/secret.txt"},
        {"D:\\out\\secret.txt", nullptr, "/outside/secret.txt"},
        {"D:\\abs\\outside\\secret.txt", nullptr, "/outside/secret.txt"},
        {"D:\\absout\\secret.txt", nullptr, top + "/outside/secret.txt"},
        {"upper\\outside\\secret.txt", "/sub", "/outside/secret.txt"},
        {"deeper\\..\\upper\\sub\\upper\\out\\secret.txt", "/sub", "/outside/secret.txt"},
        {"\\back\\back\\back\\up\\out\\secret.txt", nullptr, "/outside/secret.txt"},
        {"\\up\\up\\medium\\secret.txt.not", nullptr, "/medium/secret.txt.not"},
        {"\\loop\\secret.txt", nullptr, QString()},   // loops name nothing
        {"\\a\\secret.txt", nullptr, QString()},
        {"\\etc\\passwd", nullptr, QString()},   // "/etc" on the medium is the link itself
        {"\\papers\\old\\..\\manual.pdf", nullptr, "/Docs/Manual.PDF"},   // links on the medium still lead
        {"\\sub\\manual", nullptr, "/Docs/Manual.PDF"},
    };
    for (const auto &c : cases) {
        const QString base = c.base ? root + QString::fromLatin1(c.base) : QString();
        const QString resolved = ResolveStoredPath(QString::fromLatin1(c.stored), base);
        const QString expected = c.expected.isNull() ? QString() : root + c.expected;
        EXPECT_EQ(resolved.toStdString(), expected.toStdString()) << c.stored;
        const QString real = QFileInfo(resolved).canonicalFilePath();
        EXPECT_TRUE(real.isEmpty() || real.startsWith(root + "/")) << c.stored << " reaches " << real.toStdString();
    }
    SetMediumRoot(QString());
}

TEST_F(PathResolver, FindsEntriesIgnoringCase)
{
    EXPECT_EQ(FindEntryIgnoringCase(root + "/Docs", "manual.pdf"), "Manual.PDF");
    EXPECT_EQ(FindEntryIgnoringCase(root, "docs"), "Docs");
    EXPECT_EQ(FindEntryIgnoringCase(root, "none"), QString());
    EXPECT_EQ(FindEntryIgnoringCase(root, QString()), QString());
}

// The automatic root: the program's own folder on the system's disk, the mount point of a medium
// of its own; a chosen root wins over both.
TEST(MediumRoot, IsTheProgramFolderOnTheSystemsDiskAndTheMountPointOfAMediumOfItsOwn)
{
    SetMediumRoot(QString());
    EXPECT_EQ(MountPointOf("/proc/self/status"), "/proc");
    EXPECT_EQ(MountPointOf("/"), "/");
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    {
        TScopedMediumAnswer answer;
        answer.ownMedium = false;
        EXPECT_EQ(MediumRoot(), program);
        EXPECT_EQ(WindowsViewOfFolder(program), "D:\\");
        EXPECT_EQ(ResolveStoredPath("\\docs\\a.pdf"), program + "/docs/a.pdf");
        EXPECT_EQ(ResolveStoredPath("C:\\..\\..\\a.pdf"), program + "/a.pdf");   // nothing above it
        answer.ownMedium = true;
        EXPECT_EQ(MediumRoot(), MountPointOf(program));
        SetMediumRoot("/proc");
        EXPECT_EQ(MediumRoot(), "/proc");
        SetMediumRoot(QString());
    }
    // The built-in answer, asked of the real file systems.
    TSystemDiskFolder disk;
    ASSERT_TRUE(disk.isValid());
    QDir(disk.path()).mkpath("Disc/Menu");
    TDeviceMediumProbe probe;
    EXPECT_FALSE(probe.isOwnMedium("/"));
    EXPECT_FALSE(probe.isOwnMedium(QDir::homePath()));
    EXPECT_FALSE(probe.isOwnMedium(disk.path() + "/Disc/Menu"));
    EXPECT_EQ(MediumRootOf(disk.path() + "/Disc/Menu"), disk.path() + "/Disc/Menu");
    EXPECT_EQ(MediumRootOf(disk.path() + "/Disc/Menu/"), disk.path() + "/Disc/Menu");
}

TEST(MediumRoot, AMountedMediumOfItsOwnHasItsMountPointAsTheRoot)
{
    TScratchMedium medium;
    if (!medium.isMounted())
        GTEST_SKIP() << medium.whyNot();
    QDir(medium.path()).mkpath("Menu/Sub");
    EXPECT_TRUE(TDeviceMediumProbe().isOwnMedium(medium.path() + "/Menu/Sub"));
    EXPECT_TRUE(TDeviceMediumProbe().isOwnMedium(medium.path()));
    EXPECT_EQ(MediumRootOf(medium.path() + "/Menu/Sub"), medium.path());
    SetMediumRoot(MediumRootOf(medium.path() + "/Menu"));
    EXPECT_EQ(WindowsViewOfFolder(medium.path() + "/Menu"), "D:\\Menu\\");
    EXPECT_EQ(ResolveStoredPath("\\docs\\a.pdf"), medium.path() + "/docs/a.pdf");
    SetMediumRoot(QString());
}

} // namespace
