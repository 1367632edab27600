// The path resolver: stored Windows paths onto the medium, case-insensitively, and the drive
// view of the program folder that resolves back to the same place.
#include "PathResolver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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

TEST_F(PathResolver, FindsEntriesIgnoringCase)
{
    EXPECT_EQ(FindEntryIgnoringCase(root + "/Docs", "manual.pdf"), "Manual.PDF");
    EXPECT_EQ(FindEntryIgnoringCase(root, "docs"), "Docs");
    EXPECT_EQ(FindEntryIgnoringCase(root, "none"), QString());
    EXPECT_EQ(FindEntryIgnoringCase(root, QString()), QString());
}

TEST(MediumRoot, IsTheMountPointOfTheProgramUnlessChosen)
{
    SetMediumRoot(QString());
    EXPECT_EQ(MountPointOf("/proc/self/status"), "/proc");
    EXPECT_EQ(MountPointOf("/"), "/");
    // The automatic root holds the program folder and is on its device.
    const QString root = MediumRoot();
    const QString program = QCoreApplication::applicationDirPath();
    const QString real = QFileInfo(program).canonicalFilePath();
    EXPECT_TRUE(root == "/" || real == root || real.startsWith(root + "/")) << root.toStdString();
    struct stat a, b;
    ASSERT_EQ(::stat(QFile::encodeName(root).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &b), 0);
    EXPECT_EQ(a.st_dev, b.st_dev);
    EXPECT_FALSE(WindowsViewOfFolder(program).isEmpty());
    EXPECT_TRUE(WindowsViewOfFolder(program).startsWith("D:\\"));
}

} // namespace
