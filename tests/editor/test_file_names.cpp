// File and folder names as the author's system has them: names outside Windows-1252 are saved
// and opened under their own names, a name typed into the real Save As dialog is the file saved
// whatever characters it holds, a relative command-line argument gets its absolute folder,
// pipes and dot-files are neither listed nor opened, "&" shows as it is, and a read-only menu
// whose save fails is read-only again.
#include "files_test_support.h"

#include "frmexewiz.h"
#include "frmstart.h"
#include "QtFileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace files_test;

namespace {

// A named pipe for the length of a test. Should the code under test open it for reading anyway,
// a writer opens and closes it after a few seconds, so the reader gets its end of file and the
// test fails instead of hanging.
class TPipe {
public:
    explicit TPipe(const QString &path) : path_(QFile::encodeName(path))
    {
        ok_ = mkfifo(path_.constData(), 0644) == 0;
        watchdog_ = std::thread([this] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!stop_ && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~TPipe()
    {
        stop_ = true;
        watchdog_.join();
        ::unlink(path_.constData());
    }
    TPipe(const TPipe &) = delete;
    TPipe &operator=(const TPipe &) = delete;
    bool ok() const { return ok_; }
    // True when something opened the pipe for reading and had to be released.
    bool readerWasStuck() const { return opened_; }

private:
    QByteArray path_;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watchdog_;
};

// What a control that reads "&" as a mnemonic shows, and whether it has a mnemonic at all.
QString Shown(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

bool HasMnemonic(const QString &caption)
{
    return !QKeySequence::mnemonic(caption).isEmpty();
}

class FileNamesTest : public FilesTest {};

TEST_F(FileNamesTest, NamesOutsideWindows1252AreSavedAndOpenedUnderTheirOwnNames)
{
    struct TCase {
        const char *what;
        QString folder;   // below folder_
        QString name;     // without ".mnu"
    };
    const TCase cases[] = {
        {"Cyrillic", QStringLiteral("Папка"), QStringLiteral("Главное меню")},
        {"CJK", QStringLiteral("菜单 文件夹"), QStringLiteral("主菜单")},
        {"accents in decomposed form", QStringLiteral("Cafe\u0301s"), QStringLiteral("Re\u0301sume\u0301")},
    };
    TScopedMsgBoxRecorder boxes;
    TSampleMenu().write(dir_, QStringLiteral("start.mnu"));
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("start.mnu"), folder_, TLoadTarget::NewPage));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = folder_ + c.folder + QLatin1Char('/');
        const QString file = c.name + QStringLiteral(".mnu");
        ASSERT_TRUE(QDir().mkpath(folder));
        w->CurrentPage().MenuCaption = "Before";
        {
            TFileDialogAnswer answer(folder + c.name);
            ASSERT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
        }
        // Exactly that file, nothing under a name with question marks.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{file});
        EXPECT_EQ(w->CurrentPage().MenuName, file);
        EXPECT_EQ(w->CurrentPage().MenuFolder, folder);
        EXPECT_EQ(Shown(w->PageControl1->tabText(w->PageControl1->currentIndex())),
                  file + QStringLiteral(" (Before)"));

        // Save writes the same file again.
        const QByteArray first = FileBytes(folder + file);
        w->CurrentPage().MenuCaption = "After";
        w->CurrentPage().Modified = 1;
        w->SaveMenuClick();
        EXPECT_EQ(w->CurrentPage().Modified, 0);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{file});
        EXPECT_NE(FileBytes(folder + file), first);

        // The File menu lists it; once its page is closed, its entry opens it in a new page.
        ASSERT_EQ(MenuListFolder, folder);
        EXPECT_EQ(w->MenuNameItems[0]->text(), file);
        EXPECT_EQ(MenuListFiles[0], folder + file);
        w->CloseMenuPage();
        const int pages = OpenPages(w);
        w->MenuNameItems[0]->trigger();
        ASSERT_EQ(OpenPages(w), pages + 1);
        EXPECT_EQ(w->CurrentPage().MenuName, file);
        EXPECT_EQ(w->CurrentPage().MenuFolder, folder);
        EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("After"));
    }
    for (const TMsgBoxRequest &box : boxes.shown)
        EXPECT_FALSE(box.text.contains(QStringLiteral("problem"))) << box.text.toStdString();
}

TEST_F(FileNamesTest, ARelativeArgumentOpensTheMenuWithItsAbsoluteFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder_ + QStringLiteral("disc/menus")));
    const QString menus = folder_ + QStringLiteral("disc/menus/");
    ASSERT_TRUE(WriteBytes(menus + QStringLiteral("Main.mnu"), TSampleMenu().write(dir_, QStringLiteral("Main.mnu"))));
    const QString before = QDir::currentPath();

    struct TCase {
        const char *what;
        QString workingFolder;
        QString argument;
    };
    const TCase cases[] = {
        {"below the working folder", folder_ + QStringLiteral("disc"), QStringLiteral("menus/Main.mnu")},
        {"in the working folder", menus, QStringLiteral("Main.mnu")},
        {"with dots", menus, QStringLiteral("./../menus/Main.mnu")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir::setCurrent(c.workingFolder));
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = NewEditor(c.argument);
        const bool started = WaitForStartup(w);
        ASSERT_TRUE(QDir::setCurrent(before));
        ASSERT_TRUE(started);
        ASSERT_EQ(w->PageControl1->count(), 1);
        EXPECT_EQ(w->CurrentPage().MenuFolder, menus);
        EXPECT_EQ(w->CurrentPage().MenuName, QStringLiteral("Main.mnu"));
        EXPECT_EQ(MenuListFolder, menus);
        // The wizard works beside the menu, wherever the editor runs now.
        EXPECT_EQ(TfrmEXEWizCls::CurrentMenuFolder(), menus);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(FileNamesTest, PipesAndDotFilesAreNeitherListedNorOpened)
{
    TScopedMsgBoxRecorder boxes;
    const TSampleMenu sample;
    sample.write(dir_, QStringLiteral("a.mnu"));
    sample.write(dir_, QStringLiteral(".hidden.mnu"));
    sample.write(dir_, QStringLiteral("c.mnu"));
    TPipe pipe(folder_ + QStringLiteral("b.mnu"));
    ASSERT_TRUE(pipe.ok());
    const QStringList offered{QStringLiteral("a.mnu"), QStringLiteral("c.mnu")};

    TMDIForm1Cls *w = Editor();
    // The File menu list.
    MenuListFolder = folder_;
    w->RefreshMenuFileList();
    EXPECT_EQ(w->MenuNameItems[0]->text(), offered[0]);
    EXPECT_EQ(w->MenuNameItems[1]->text(), offered[1]);
    EXPECT_FALSE(w->MenuNameItems[2]->isVisible());

    // The start dialog's list of the working folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_));
    QStringList startList;
    {
        TfrmStartCls start;
        for (int k = 0; k < start.File1->count(); ++k)
            startList << start.File1->item(k)->text();
    }
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(startList, offered);

    // The wizard's menus of the folder.
    {
        TfrmEXEWizCls wizard(w);
        wizard.RefreshFile3(folder_);
        QStringList listed;
        for (int k = 0; k < wizard.File3->count(); ++k)
            listed << wizard.File3->item(k)->text();
        EXPECT_EQ(listed, offered);
    }

    // Named anyway (a typed name, a stale list entry): not opened, no page.
    w->LoadMenuPage(QStringLiteral("b.mnu"), folder_, TLoadTarget::NewPage);
    EXPECT_EQ(OpenPages(w), 0);
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("b.mnu"));
        w->OpenMenuClick();
    }
    EXPECT_EQ(OpenPages(w), 0);
    // A listed file that has become a pipe since.
    ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("c.mnu")));
    TPipe replaced(folder_ + QStringLiteral("c.mnu"));
    ASSERT_TRUE(replaced.ok());
    w->MenuNameItems[1]->trigger();
    EXPECT_EQ(OpenPages(w), 0);
    EXPECT_FALSE(pipe.readerWasStuck());
    EXPECT_FALSE(replaced.readerWasStuck());
    EXPECT_EQ(Texts(boxes), (QStringList{QStringLiteral("Menu not found."),
                                         QStringLiteral("The menu \"b.mnu\" could no be found."),
                                         QStringLiteral("The following menu could no be found:\n\n") + folder_
                                             + QStringLiteral("c.mnu")}));
}

// The programs' own file dialog for the length of a test.
struct TRealFileDialog {
    TRealFileDialog() { SetFileDialog(&dialog); }
    ~TRealFileDialog() { SetFileDialog(nullptr); }
    TQtFileDialog dialog;
};

// Save As through the real dialog, the name typed key by key: the file saved and the page's name
// are that name, double quotes, spaces and shell characters included, and no other file is made.
TEST_F(FileNamesTest, ANameTypedIntoSaveAsIsTheFileSaved)
{
    TScopedMsgBoxRecorder boxes;
    TSampleMenu().write(dir_, QStringLiteral("start.mnu"));
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("start.mnu"), folder_, TLoadTarget::NewPage));
    const QString typed = QStringLiteral("Men\u00fc 'a' \"b\" & $HOME #1;x.mnu");
    TRealFileDialog real;
    bool typedIn = false;
    QTimer::singleShot(0, [&] {
        QFileDialog *dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); }));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        dialog->setDirectory(folder_);
        edit->setFocus();
        edit->selectAll();
        for (const QChar ch : typed) {
            if (ch.unicode() < 128)
                QTest::keyClick(edit, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
        typedIn = edit->text() == typed;
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
    EXPECT_TRUE(typedIn);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files), (QStringList{typed, QStringLiteral("start.mnu")}));
    EXPECT_EQ(w->CurrentPage().MenuName, typed);
    EXPECT_EQ(w->CurrentPage().MenuFolder, folder_);
    EXPECT_EQ(Shown(w->PageControl1->tabText(w->PageControl1->currentIndex())), typed + QStringLiteral(" (Summer Sale)"));
    for (const TMsgBoxRequest &box : boxes.shown)
        EXPECT_FALSE(box.text.contains(QStringLiteral("problem"))) << box.text.toStdString();
}

TEST_F(FileNamesTest, AmpersandsInNamesShowAsTheyAre)
{
    TSampleMenu sample;
    sample.menu.MenuCaption = "Q&A";
    sample.write(dir_, QStringLiteral("R&D.mnu"));
    TSampleMenu().write(dir_, QStringLiteral("Sales & Marketing.mnu"));
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("R&D.mnu"), folder_, TLoadTarget::NewPage));

    const QString tab = w->PageControl1->tabText(w->PageControl1->currentIndex());
    EXPECT_EQ(Shown(tab), QStringLiteral("R&D.mnu (Q&A)"));
    EXPECT_FALSE(HasMnemonic(tab));

    MenuListFolder = folder_;
    w->RefreshMenuFileList();
    EXPECT_EQ(Shown(w->MenuNameItems[0]->text()), QStringLiteral("R&D.mnu"));
    EXPECT_FALSE(HasMnemonic(w->MenuNameItems[0]->text()));

    // The wizard's check boxes and radio buttons, and the menus they pack.
    TfrmEXEWizCls wizard(w);
    wizard.show();
    Click(wizard.Command3001);
    ASSERT_EQ(wizard.Step, 2);
    ASSERT_EQ(wizard.CheckBoxes.size(), 2u);
    QStringList boxesShown;
    for (QCheckBox *box : wizard.CheckBoxes) {
        boxesShown << Shown(box->text());
        EXPECT_FALSE(HasMnemonic(box->text()));
    }
    EXPECT_EQ(boxesShown, (QStringList{QStringLiteral("R&D"), QStringLiteral("Sales & Marketing")}));
    Click(wizard.Button1);
    Click(wizard.Command3001);
    ASSERT_EQ(wizard.Step, 3);
    ASSERT_EQ(wizard.RadioButtons.size(), 2u);
    EXPECT_EQ(Shown(wizard.RadioButtons[1]->text()), QStringLiteral("Sales & Marketing"));
    EXPECT_FALSE(HasMnemonic(wizard.RadioButtons[1]->text()));
    EXPECT_EQ(wizard.IncludedMenus[1], QStringLiteral("R&D"));
    EXPECT_EQ(wizard.IncludedMenus[2], QStringLiteral("Sales & Marketing"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileNamesTest, AReadOnlyMenuIsReadOnlyAgainWhenTheSaveFails)
{
    TScopedMsgBoxRecorder boxes;
    const QByteArray original = TSampleMenu().write(dir_, QStringLiteral("locked.mnu"));
    const QString path = folder_ + QStringLiteral("locked.mnu");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("locked.mnu"), folder_, TLoadTarget::NewPage));
    w->CurrentPage().MenuCaption = "Changed";
    w->CurrentPage().Modified = 1;

    boxes.answer(mrYes);   // save to it anyway
    {
        TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        w->SaveMenuClick();
    }
    EXPECT_EQ(boxes.shown.front().text,
              QStringLiteral("The menu file is marked as Read Only, would you like to save to it anyway?"));
    // The file size limit refuses the write (EFBIG): the system's reason follows the text.
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("A problem occured when saving the menu.\n\nThe file \"%1\" could not be written: %2")
                  .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(FileBytes(path), original);
    // The mode bits, not what this process may do (root may write anything).
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              readOnly);
    EXPECT_EQ(w->CurrentPage().Modified, 1);

    // Answered Yes and saved: the file is the author's to write from now on.
    boxes.shown.clear();
    boxes.answer(mrYes);
    w->SaveMenuClick();
    EXPECT_EQ(w->CurrentPage().Modified, 0);
    EXPECT_NE(FileBytes(path), original);
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

} // namespace
