// Opening a menu that a page already holds, and the folder the Open and Save As dialogs show
// first.
#include "files_test_support.h"

#include "frmstart.h"

#include <QAction>

using namespace files_test;

namespace {

class OpenPagesTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        ASSERT_TRUE(other_.isValid());
        for (const char *name : {"summer.mnu", "winter.mnu", "autumn.mnu"})
            ASSERT_FALSE(sample_.write(dir_, QLatin1String(name)).isEmpty());
        // The same folder under another name: a link to it.
        linked_ = other_.path() + QStringLiteral("/linked/");
        ASSERT_TRUE(QFile::link(dir_.path(), other_.path() + QStringLiteral("/linked")));
    }

    TSampleMenu sample_;
    QTemporaryDir other_;
    QString linked_;
};

// The four ways a menu file is opened, each asked for folder + name.
struct TOpenWay {
    const char *name;
    std::function<void(TMDIForm1Cls *, const QString &folder, const QString &name)> open;
};

const TOpenWay OpenWays[] = {
    {"the File menu list",
     [](TMDIForm1Cls *w, const QString &folder, const QString &name) {
         MenuListFolder = folder;
         w->RefreshMenuFileList();
         for (QAction *entry : w->MenuNameItems)
             if (entry->isVisible() && entry->text() == name)
                 return entry->trigger();
         ADD_FAILURE() << "no File menu entry " << name.toStdString();
     }},
    {"Open",
     [](TMDIForm1Cls *w, const QString &folder, const QString &name) {
         TFileDialogAnswer answer(folder + name);
         w->mnuOpen->trigger();
     }},
    {"the start dialog's Browse",
     [](TMDIForm1Cls *w, const QString &folder, const QString &name) {
         TFileDialogAnswer answer(folder + name);
         TModalWatcher watcher;
         watcher.on<TfrmStartCls>([](TfrmStartCls *start) { Click(start->Button1); });
         w->ShowStartDialog();
     }},
    {"the command line",
     [](TMDIForm1Cls *w, const QString &folder, const QString &name) {
         EXPECT_TRUE(w->OpenMenuArgument(folder + name));
     }},
};

TEST_F(OpenPagesTest, MenuAlreadyOpenInAPageShowsThatPageInsteadOfASecondOne)
{
    TScopedMsgBoxRecorder boxes;
    for (const TOpenWay &way : OpenWays) {
        SCOPED_TRACE(way.name);
        TMDIForm1Cls *w = Editor();
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        // An edit not yet saved: a second page, or a fresh read, would not have it.
        w->MenuRecords[1].MenuCaption = "Edited";
        w->MenuRecords[1].Modified = 1;
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("winter.mnu"), folder_, TLoadTarget::NewPage));
        ASSERT_EQ(w->CurrentMenu, 2);

        // The same file through the linked folder.
        way.open(w, linked_, QStringLiteral("summer.mnu"));
        EXPECT_EQ(w->PageControl1->count(), 2);
        EXPECT_EQ(MenuPageCount, 2);
        EXPECT_EQ(w->CurrentMenu, 1);
        EXPECT_EQ(w->PageControl1->currentWidget(), w->MenuRecords[1].PageTab);
        EXPECT_EQ(w->MenuRecords[1].MenuCaption, "Edited");
        EXPECT_EQ(w->MenuRecords[1].Modified, 1);
        EXPECT_EQ(w->ToolsEnabled, 1);

        // A file no page holds still opens in a new page the same way.
        way.open(w, linked_, QStringLiteral("autumn.mnu"));
        EXPECT_EQ(w->PageControl1->count(), 3);
        EXPECT_EQ(w->CurrentMenu, 3);
        EXPECT_EQ(w->CurrentPage().MenuName, QStringLiteral("autumn.mnu"));
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(OpenPagesTest, PageClosedOrSavedUnderAnotherNameNoLongerHoldsItsFile)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("copy.mnu"));
        ASSERT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
    }
    EXPECT_EQ(w->PageHoldingFile(folder_ + QStringLiteral("summer.mnu")), 0);
    EXPECT_EQ(w->PageHoldingFile(linked_ + QStringLiteral("copy.mnu")), 1);
    ASSERT_TRUE(w->OpenMenuInPage(QStringLiteral("summer.mnu"), folder_));
    EXPECT_EQ(w->PageControl1->count(), 2);

    w->CloseMenuPage();
    EXPECT_EQ(w->PageHoldingFile(folder_ + QStringLiteral("summer.mnu")), 0);
    ASSERT_TRUE(w->OpenMenuInPage(QStringLiteral("summer.mnu"), folder_));
    EXPECT_EQ(w->PageControl1->count(), 2);
    EXPECT_EQ(w->CurrentMenu, 3);
    DeleteUndoFilesOfOpenPages(w);
}

// Save As onto the file another page holds is refused with a word: the file and the other page
// stay as they were, and the page saved keeps its own name.
TEST_F(OpenPagesTest, SaveAsOntoTheFileOfAnotherPageIsRefusedAndChangesNothing)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
    w->MenuRecords[1].MenuCaption = "Edited";
    w->MenuRecords[1].Modified = 1;
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("winter.mnu"), folder_, TLoadTarget::NewPage));
    QFile summer(folder_ + QStringLiteral("summer.mnu"));
    ASSERT_TRUE(summer.open(QIODevice::ReadOnly));
    const QByteArray before = summer.readAll();
    summer.close();

    for (const QString &typed : {linked_ + QStringLiteral("summer.mnu"), folder_ + QStringLiteral("summer")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.shown.clear();
        TFileDialogAnswer answer(typed);
        EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Cancelled);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("summer.mnu is open in another page")))
            << boxes.shown[0].text.toStdString();
        ASSERT_TRUE(summer.open(QIODevice::ReadOnly));
        EXPECT_EQ(summer.readAll(), before);
        summer.close();
        EXPECT_EQ(w->CurrentPage().MenuName, QStringLiteral("winter.mnu"));
        EXPECT_EQ(w->PageHoldingFile(folder_ + QStringLiteral("summer.mnu")), 1);
        EXPECT_EQ(w->MenuRecords[1].MenuCaption, "Edited");
    }

    // Its own file is no other page's: Save As over it is a plain save.
    TFileDialogAnswer own(folder_ + QStringLiteral("winter.mnu"));
    EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
    DeleteUndoFilesOfOpenPages(w);
}

// Each step runs a command; the folder the file dialog it opened showed first is checked.
struct TDialogFolderStep {
    const char *what;
    std::function<void()> run;
    QString expected;   // the folder the dialog showed first
};

TEST_F(OpenPagesTest, OpenAndSaveAsStartInThePagesFolderElseWhereAMenuWasLastOpenedOrSaved)
{
    TScopedMsgBoxRecorder boxes;
    QTemporaryDir listed, saved;
    ASSERT_TRUE(listed.isValid() && saved.isValid());
    const QString listedFolder = listed.path() + QLatin1Char('/');
    const QString savedFolder = saved.path() + QLatin1Char('/');

    TFileDialogAnswer::TRecorder dialog;
    TMDIForm1Cls *w = Editor();
    MenuListFolder = listedFolder;   // as the settings file left it
    // The dialog answers path, or is cancelled when path is empty.
    auto run = [&](QAction *command, const QString &path) {
        if (path.isEmpty())
            dialog.answerCancel();
        else
            dialog.answer(path);
        command->trigger();
    };
    auto open = [&](const QString &path) { run(w->mnuOpen, path); };
    auto saveAs = [&](const QString &path) { run(w->mnuSaveAs, path); };
    auto showPage = [&](int n) { w->PageControl1->setCurrentWidget(w->MenuRecords[n].PageTab); };

    const std::vector<TDialogFolderStep> steps = {
        {"Open with no page, nothing opened yet", [&] { open({}); }, listedFolder},
        {"Open a menu", [&] { open(folder_ + QStringLiteral("summer.mnu")); }, listedFolder},
        {"Open beside an opened menu", [&] { open({}); }, folder_},
        {"Save As of an opened menu", [&] { saveAs(savedFolder + QStringLiteral("copy.mnu")); }, folder_},
        {"Open beside a menu saved elsewhere", [&] { open({}); }, savedFolder},
        {"Save As of a new menu", [&] { w->CreateMenuPage(false); saveAs({}); }, savedFolder},
        {"Open from a new menu", [&] { open({}); }, savedFolder},
        {"Open a second menu from a new menu", [&] { showPage(2); open(folder_ + QStringLiteral("winter.mnu")); },
         savedFolder},
        {"Open beside the first page's menu", [&] { showPage(1); open({}); }, savedFolder},
        {"Open from the new menu after the second was opened", [&] { showPage(2); open({}); }, folder_},
        {"Open with every page closed", [&] { while (w->PageControl1->count() > 0) w->CloseMenuPage(); open({}); },
         folder_},
        {"the start dialog's Browse", [&] {
             dialog.answerCancel();
             TModalWatcher watcher;
             watcher.on<TfrmStartCls>([](TfrmStartCls *start) {
                 Click(start->Button1);
                 Click(start->Command1001);
             });
             w->ShowStartDialog();
         }, folder_},
    };
    for (const TDialogFolderStep &step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = dialog.shown.size();
        step.run();
        ASSERT_EQ(dialog.shown.size(), before + 1);
        EXPECT_EQ(dialog.shown.back().initialFolder, step.expected);
    }
}

} // namespace
