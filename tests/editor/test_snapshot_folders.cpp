// The editors' snapshot folders side by side: each editor process holds its own while it runs; an
// editor's start removes those of its user's editors that no longer run and nothing else (a
// running editor's folder, another user's, an entry of that name that is no folder, a link).
// Editors are child processes here, each with a folder of its own in a scratch folder. (The real
// editor ended by signals and started again: tests/scripts/xvfb_editor_end_signals.sh.)
#include "snapshotfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An editor in a child process: it makes its snapshot folder in parent with one snapshot in it,
// tells its name, and then runs until let go (or ends at once, leaving the folder as a killed
// editor does).
class TChildEditor {
public:
    TChildEditor(const QString &parent, bool keepsRunning)
    {
        int told[2], hold[2];
        if (::pipe(told) != 0 || ::pipe(hold) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(told[0]);
            ::close(hold[1]);
            TSnapshotFolder folder;
            const bool made = folder.make(parent) && WriteFile(folder.path() + QStringLiteral("UD001001.und"), "menu");
            const QByteArray name = made ? QFile::encodeName(folder.path()) : QByteArray("none");
            if (::write(told[1], name.constData(), size_t(name.size())) != name.size())
                ::_exit(2);
            ::close(told[1]);
            if (keepsRunning) {
                char byte;
                while (::read(hold[0], &byte, 1) > 0) {
                }
            }
            ::_exit(made ? 0 : 1);   // without removing the folder
        }
        ::close(told[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char buffer[4096];
        for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
            folder_ += QFile::decodeName(QByteArray(buffer, int(got)));
        ::close(told[0]);
        if (!keepsRunning)
            end();
    }
    ~TChildEditor() { end(); }
    QString folder() const { return folder_; }
    void end()
    {
        if (hold_ >= 0)
            ::close(std::exchange(hold_, -1));
        if (pid_ > 0)
            ::waitpid(std::exchange(pid_, -1), nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
    QString folder_;
};

TEST(SnapshotFolders, AnEditorsStartRemovesOnlyTheFoldersOfItsUsersEditorsThatNoLongerRun)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString parent = scratch.path() + QLatin1Char('/');

    TChildEditor running(parent, true);
    TChildEditor ended(parent, false);
    ASSERT_TRUE(running.folder().startsWith(parent + QStringLiteral("vireldo-undo-"))) << running.folder().toStdString();
    ASSERT_TRUE(ended.folder().startsWith(parent + QStringLiteral("vireldo-undo-"))) << ended.folder().toStdString();
    TSnapshotFolder own;
    ASSERT_TRUE(own.make(parent));
    ASSERT_TRUE(WriteFile(own.path() + QStringLiteral("UD001001.und"), "menu"));
    // Entries of the same name that are no editor's folder of this user.
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("vireldo-undo-of-another-user")));
    ASSERT_TRUE(WriteFile(parent + QStringLiteral("vireldo-undo-of-another-user/UD001001.und"), "theirs"));
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(parent + QStringLiteral("vireldo-undo-of-another-user")).constData(), 4321, 4321), 0);
    }
    ASSERT_TRUE(WriteFile(parent + QStringLiteral("vireldo-undo-file"), "a file"));
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("kept")));
    ASSERT_TRUE(WriteFile(parent + QStringLiteral("kept/UD001001.und"), "kept"));
    ASSERT_TRUE(QFile::link(parent + QStringLiteral("kept"), parent + QStringLiteral("vireldo-undo-link")));
    const QStringList before = Entries(parent);

    EXPECT_EQ(RemoveAbandonedSnapshotFolders(parent), asRoot ? 1 : 2);

    QStringList expected = before;
    expected.removeOne(QDir(ended.folder()).dirName());
    if (!asRoot)
        expected.removeOne(QStringLiteral("vireldo-undo-of-another-user"));
    EXPECT_EQ(Entries(parent), expected);
    for (const QString &held : {running.folder(), own.path()})
        EXPECT_TRUE(QFile::exists(held + QStringLiteral("UD001001.und"))) << held.toStdString();
    EXPECT_TRUE(QFile::exists(parent + QStringLiteral("kept/UD001001.und")));
    if (asRoot) {
        EXPECT_TRUE(QFile::exists(parent + QStringLiteral("vireldo-undo-of-another-user/UD001001.und")));
    }

    // Once the running editor has ended without removing its folder, the next start removes it;
    // the folder of this process stays until it goes with it.
    running.end();
    ASSERT_TRUE(QFile::exists(running.folder()));
    EXPECT_EQ(RemoveAbandonedSnapshotFolders(parent), 1);
    EXPECT_FALSE(QFile::exists(running.folder()));
    EXPECT_TRUE(QFile::exists(own.path() + QStringLiteral("UD001001.und")));
    const QString ownFolder = own.path();
    own.remove();
    EXPECT_FALSE(QFile::exists(ownFolder));
}

} // namespace
