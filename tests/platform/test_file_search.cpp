// The folder-tree search: files only, breadth first, no symbolic links, no hidden entries, never
// onto another medium, and a visit callback that can cancel.
#include "FileSearch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates an empty file at the path; mkpath makes every missing parent folder first, and opening
// the file for writing creates it.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

class FileSearch : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;
    // The root is the canonical path with a trailing slash. Paths the search reports then compare
    // equal to root plus a relative name, even when the temporary folder's own path runs through a
    // link.
    void SetUp() override { root = QFileInfo(dir.path()).canonicalFilePath() + "/"; }
};

TEST_F(FileSearch, FindsAFileByNameIgnoringCaseNearestFirst)
{
    touch(root + "a/b/c/Target.TXT");
    touch(root + "z/TARGET.txt");
    // Both files match once case is ignored, so their depth decides which is found.
    const TFileSearchResult result = FindFileInTree("target.txt", root);
    EXPECT_EQ(result.found, root + "z/TARGET.txt");   // depth 1 before depth 3
    EXPECT_FALSE(result.cancelled);
    // A root given without a trailing slash still yields a path joined with one slash.
    EXPECT_EQ(FindFileInTree("TARGET.TXT", root + "a").found, root + "a/b/c/Target.TXT");
}

TEST_F(FileSearch, NeverMatchesFoldersLinksOrHiddenEntries)
{
    QDir(root).mkpath("x/target.txt");                 // a folder of the name
    touch(root + ".cache/target.txt");                 // hidden folder
    touch(root + "y/.target.txt");
    QTemporaryDir outside;
    touch(outside.path() + "/target.txt");
    ASSERT_TRUE(QFile::link(outside.path(), root + "linked"));               // folder link
    // QFile::link does not make the parent folder, so when the first try fails, w is made and the
    // link is tried again.
    ASSERT_TRUE(QFile::link(outside.path() + "/target.txt", root + "w/target.txt") ||
                (QDir(root).mkpath("w") && QFile::link(outside.path() + "/target.txt", root + "w/target.txt")));
    TFileSearchResult result = FindFileInTree("target.txt", root);
    EXPECT_EQ(result.found, QString());
    EXPECT_FALSE(result.cancelled);
    // A hidden file is not found even when it is asked for by its exact name.
    EXPECT_FALSE(FindFileInTree(".target.txt", root).found.size());

    // The folder named target.txt is still searched into; only the folder itself is never a match.
    touch(root + "x/target.txt/target.txt");           // a file inside the folder of that name
    EXPECT_EQ(FindFileInTree("target.txt", root).found, root + "x/target.txt/target.txt");
}

TEST_F(FileSearch, AskedToAFolderOfTheNameMatchesButNeverALinkOrAHiddenOne)
{
    QDir(root).mkpath("a/b/Docs");
    QDir(root).mkpath(".hidden/docs");
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), root + "docs"));   // a link of the name, nearer
    // The real folder at depth 2 matches, with its case ignored, though the link of the name lies
    // nearer and .hidden/docs is hidden.
    EXPECT_EQ(FindFileInTree("docs", root, {}, TTreeMatch::FilesAndFolders).found, root + "a/b/Docs");
    EXPECT_EQ(FindFileInTree("docs", root).found, QString());    // files only by default
}

TEST_F(FileSearch, AFolderNameWithTwoDotsIsSearched)
{
    // A name containing ".." is an ordinary folder name, not a step up to the parent.
    touch(root + "a..b/found.pdf");
    EXPECT_EQ(FindFileInTree("found.pdf", root).found, root + "a..b/found.pdf");
}

TEST_F(FileSearch, VisitsEachFolderOnceAndStopsWhenCancelled)
{
    // These make 1 root + 5 folders + 5 below them = 11 folders, each listed once.
    for (int i = 0; i < 5; ++i)
        QDir(root).mkpath(QString("d%1/e").arg(i));
    std::vector<QString> visited;
    // The callback receives each folder with its index counted from 0; returning true lets the
    // search go on.
    TFileSearchResult result = FindFileInTree("none.txt", root, [&](const QString &folder, int index) {
        EXPECT_EQ(index, int(visited.size()));
        visited.push_back(folder);
        return true;
    });
    EXPECT_EQ(result.found, QString());
    EXPECT_EQ(visited.size(), 11u);                    // root, 5 folders, 5 below them
    EXPECT_EQ(visited[0], root);
    EXPECT_EQ(visited[1], root + "d0/");                // breadth first
    EXPECT_EQ(visited[6], root + "d0/e/");
    EXPECT_EQ(result.foldersListed, 11);

    touch(root + "d4/e/none.txt");
    int seen = 0;
    result = FindFileInTree("none.txt", root, [&](const QString &, int index) {
        ++seen;
        // Indexes 0, 1 and 2 return true and index 3 returns false, so four calls are made. The
        // file in d4/e, which would be the folder at index 10, is never reached.
        return index < 3;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.found, QString());
    EXPECT_EQ(seen, 4);
}

TEST_F(FileSearch, DoesNotStepOntoAnotherMedium)
{
    // /dev/shm is a mount of its own inside /dev on Linux systems.
    struct stat dev, shm;
    // The test runs only when /dev/shm has a device number of its own.
    if (::stat("/dev", &dev) != 0 || ::stat("/dev/shm", &shm) != 0 || dev.st_dev == shm.st_dev)
        GTEST_SKIP() << "no separate /dev/shm mount";
    // The process id keeps these names apart from other runs sharing /dev/shm.
    const QString name = QString("vireldo-medium-%1.txt").arg(::getpid());
    const QString folder = QString("/dev/shm/vireldo-search-%1").arg(::getpid());
    QDir().mkpath(folder);
    touch(folder + "/" + name);
    EXPECT_EQ(FindFileInTree(name, "/dev/").found, QString());
    EXPECT_EQ(FindFileInTree(name, "/dev/shm/").found, folder + "/" + name);
    QDir(folder).removeRecursively();
}

TEST_F(FileSearch, ARootReachedThroughALinkIsSearched)
{
    touch(root + "real/sub/wanted.doc");
    ASSERT_TRUE(QFile::link(root + "real", root + "alias"));
    // The found path keeps the link's name rather than the resolved folder.
    EXPECT_EQ(FindFileInTree("wanted.doc", root + "alias").found, root + "alias/sub/wanted.doc");
}

TEST_F(FileSearch, AMissingRootFindsNothing)
{
    EXPECT_EQ(FindFileInTree("x", root + "nothing").found, QString());
    EXPECT_EQ(FindFileInTree("", root).found, QString());
}

} // namespace
