// Opening menu files into pages: round trips through the editor, version-6 files, damaged
// files, the File menu list.
#include "files_test_support.h"
#include "tests/core/layout_expect.h"

#include <QAction>

using namespace files_test;

namespace {

// Opens the sample through the Open dialog, checks what the page and its controls show, then saves
// it with Save As and compares the bytes with the written sample. It reads those bytes back into a
// separate menu and reopens the copy as a second page, which must save to the same bytes again.
TEST_F(FilesTest, OpenSaveAndReopenKeepEveryValueAndPixel)
{
    TScopedMsgBoxRecorder boxes;
    const TSampleMenu sample;
    // write returns the bytes it put on disk, so an empty result means the sample file was not
    // written and nothing after it could be trusted.
    const QByteArray original = sample.write(dir_, QStringLiteral("summer.mnu"));
    ASSERT_FALSE(original.isEmpty());

    TMDIForm1Cls *w = Editor();
    {
        // The answer object lives only for this block, which holds the one call that shows the
        // file dialog.
        TFileDialogAnswer answer(folder_ + QStringLiteral("summer.mnu"));
        w->OpenMenuClick();
    }
    ASSERT_EQ(OpenPages(w), 1);
    TAVMenu &page = w->CurrentPage();
    EXPECT_EQ(page.HasFile, 1);
    EXPECT_EQ(page.Modified, 0);
    EXPECT_EQ(page.MenuName, "summer.mnu");
    // The tab joins the file name with the menu caption in parentheses.
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("summer.mnu (Summer Sale)"));
    ASSERT_TRUE(frmSaveCls);
    EXPECT_EQ(frmSaveCls->Label1->text(), QStringLiteral("Settings Loaded."));
    // Opening a file moves the File menu's list to that file's folder.
    EXPECT_EQ(MenuListFolder, folder_);
    // The controls show the file: positions, the shown control of each type, the labels.
    EXPECT_EQ(page.Buttons[1].ImgBtn->pos(), QPoint(10, 20));
    EXPECT_FALSE(page.Buttons[1].ImgBtn->isHidden());
    EXPECT_FALSE(page.Buttons[2].LblBtn->isHidden());
    EXPECT_FALSE(page.Buttons[3].WinBtn->isHidden());
    EXPECT_TRUE(page.DateLabel->isHidden());
    EXPECT_EQ(page.AccessoryLabel->geometry(), QRect(21, 22, 100, 40));

    // Saving writes the same file byte for byte, and reading it back gives the same menu.
    {
        // The typed name has no ending, and the save adds it: the file checked next is copy.mnu.
        TFileDialogAnswer answer(folder_ + QStringLiteral("copy"));
        EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
    }
    const QByteArray saved = FileBytes(folder_ + QStringLiteral("copy.mnu"));
    EXPECT_EQ(saved, original);
    // ReadMenuBytes fills a fresh menu and look, so the comparison does not depend on the page
    // that did the saving.
    TAVMenu back;
    TMenuLook backLook;
    const TReadOutcome read = ReadMenuBytes(saved, back, backLook);
    ASSERT_TRUE(read.headerAccepted);
    EXPECT_EQ(read.error, 0);
    ExpectSameMenu(sample.menu, sample.look, back, backLook);
    // After Save As the page carries the new file name and counts as unchanged.
    EXPECT_EQ(page.MenuName, "copy.mnu");
    EXPECT_EQ(page.Modified, 0);
    EXPECT_EQ(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
    // The sample has an exit button: no reminder.
    for (const QString &text : Texts(boxes))
        EXPECT_FALSE(text.startsWith(QStringLiteral("An exit button was not found")));

    // Reopening the saved copy gives a second, independent page with the same file again.
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("copy.mnu"), folder_, TLoadTarget::NewPage));
    // NewPage adds a page beside the first one instead of replacing it.
    EXPECT_EQ(OpenPages(w), 2);
    // SaveMenuPage with a name and folder writes without a dialog, taking the current page, which
    // is the one just opened.
    ASSERT_EQ(w->SaveMenuPage(QStringLiteral("again.mnu"), folder_, TMenuWriteKind::MenuFile), TSaveOutcome::Saved);
    EXPECT_EQ(FileBytes(folder_ + QStringLiteral("again.mnu")), original);
}

// A file with major version 6 has none of the later button fields, so each of them must come back
// with its default. Saving the page then writes a file of the current major version.
TEST_F(FilesTest, VersionSixFileLoadsWithDefaultsAndSavesAsMajorSeven)
{
    TScopedMsgBoxRecorder boxes;
    TMenuBytes file;
    const QImage background = MakePicture(80, 60, 3);
    file.header(6, 2, 1).values(SampleMenuValues(true));
    for (int n = 1; n <= 2; ++n)
        file.values(SampleButtonValues(n, true));
    // The only picture is the background (button 0, up state), and the single 0 byte after it ends
    // the file.
    file.picture(0, psUp, 0, background, true).u8(0);
    ASSERT_TRUE(WriteBytes(folder_ + QStringLiteral("old.mnu"), file.bytes));

    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("old.mnu"), folder_, TLoadTarget::NewPage));
    TAVMenu &page = w->CurrentPage();
    ASSERT_EQ(page.ButtonCount, 2);
    for (int b = 1; b <= 2; ++b) {
        const TAVButton &button = page.Buttons[b];
        EXPECT_EQ(button.FontName, "Arial");
        EXPECT_EQ(button.FontSize, 10);
        EXPECT_EQ(button.FontColour, 0);
        EXPECT_EQ(button.Alignment, taLeftJustify);
        EXPECT_EQ(button.FontStyle, 0);
        EXPECT_EQ(button.RequireViewer, 0);
        EXPECT_TRUE(button.RequiredViewer.isEmpty());
        EXPECT_EQ(button.VersionOrLater, 0);
        // SampleButtonValues puts the button number into the command, so button 1 runs setup1.exe
        // and button 2 runs setup2.exe.
        EXPECT_EQ(button.Command, "setup" + QByteArray::number(b) + ".exe");
    }
    EXPECT_TRUE(SamePixels(page.background(), background));
    // Passes when no box was shown at all, or when none of those shown reports the binary data
    // error.
    EXPECT_TRUE(boxes.shown.empty() || !Texts(boxes).contains(QStringLiteral("Error loading binary menu data.")));

    ASSERT_EQ(w->SaveMenuPage(QStringLiteral("old.mnu"), folder_, TMenuWriteKind::MenuFile), TSaveOutcome::Saved);
    const QByteArray saved = FileBytes(folder_ + QStringLiteral("old.mnu"));
    ASSERT_GE(saved.size(), 11);
    // Byte 5 of the saved header holds the major version, which is rewritten as ProgramMajor even
    // though the file was read as version 6.
    EXPECT_EQ(int(std::uint8_t(saved[5])), ProgramMajor);
    TAVMenu back;
    TMenuLook look;
    const TReadOutcome read = ReadMenuBytes(saved, back, look);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.left, 1);   // only the end byte, which the body reader leaves
    ASSERT_EQ(back.ButtonCount, 2);
    EXPECT_EQ(back.Buttons[2].FontName, "Arial");
    EXPECT_TRUE(SamePixels(back.background(), background));
}

// Files the editor cannot show whole: what the author is told and what is left.
struct TBadFile {
    const char *name;
    // Each case builds its bytes only when it is run.
    std::function<QByteArray()> bytes;
    std::vector<QString> messages;   // in this order
    int pages;                       // pages afterwards
};

// Each damaged or refused file must bring exactly the listed messages, in order, and leave either
// one whole page or none.
TEST_F(FilesTest, DamagedAndRefusedFilesReportAndLeaveNoBrokenPage)
{
    // Five distinguishable pictures: the first (50 x 40) is used as the background, the other four
    // (20 x 10) as button pictures.
    const QImage pictures[5] = {MakePicture(50, 40, 1), MakePicture(20, 10, 2), MakePicture(20, 10, 3),
                                MakePicture(20, 10, 4), MakePicture(20, 10, 5)};
    // damagedRecord names the record (1 to 5) that is replaced by a string tag byte, and 0 damages
    // none. With withBackground false, record 1 goes to button 1, so the file has no background.
    auto menuWithPictures = [&](int damagedRecord, bool withBackground) {
        TMenuBytes file;
        file.header(7, 1, 5).values(SampleMenuValues(false)).values(SampleButtonValues(1, false));
        for (int n = 1; n <= 5; ++n) {
            if (n == damagedRecord) {
                file.u8(TagString);   // not an image record
                continue;
            }
            const int button = (n == 1 && withBackground) ? 0 : 1;
            // Record 1 uses state 0 and record n uses state n - 2, so records 2 to 5 get states 0
            // to 3. Record 3, the one damaged in the first case, would have been state 1.
            file.picture(button, n == 1 ? 0 : n - 2, 0, pictures[n - 1], false);
        }
        return file.u8(0).bytes;
    };
    const std::vector<TBadFile> cases = {
        {"third picture damaged", [&] { return menuWithPictures(3, true); },
         {QStringLiteral("Only 2 of 5 images loaded."), QStringLiteral("Error loading binary menu data.")}, 1},
        {"no background", [&] { return menuWithPictures(0, false); },
         {QStringLiteral("No background image could be found, menu could not be loaded.")}, 0},
        {"wrong format byte", [] { TMenuBytes f; f.header(7, 0, 0, 2); return f.bytes; },
         {QString::fromLatin1(OldFormatRefusal), QStringLiteral("Menu file could not be read.")}, 0},
        {"version five", [] { TMenuBytes f; f.header(5, 0, 0); return f.bytes; },
         {QString::fromLatin1(OldFormatRefusal), QStringLiteral("Menu file could not be read.")}, 0},
    };
    for (const TBadFile &c : cases) {
        SCOPED_TRACE(c.name);
        TScopedMsgBoxRecorder boxes;
        ASSERT_TRUE(WriteBytes(folder_ + QStringLiteral("bad.mnu"), c.bytes()));
        TMDIForm1Cls *w = Editor();
        {
            TFileDialogAnswer answer(folder_ + QStringLiteral("bad.mnu"));
            w->OpenMenuClick();
        }
        QStringList shown = Texts(boxes);
        // Boxes without text are dropped so that only messages the author actually reads are
        // compared.
        shown.removeAll(QString());
        std::vector<QString> got(shown.begin(), shown.end());
        EXPECT_EQ(got, c.messages);
        EXPECT_EQ(OpenPages(w), c.pages);
        ASSERT_TRUE(frmSaveCls);
        // Success is reported only for a file that became a page.
        EXPECT_EQ(frmSaveCls->Label1->text() == QStringLiteral("Settings Loaded."), c.pages == 1);
        // LoadingMenu must be back at 0 after every attempt, whether or not a page was made.
        EXPECT_EQ(LoadingMenu, 0);
        // In the third-picture case, reading stops after records 1 and 2: the background and the
        // up picture load, and nothing after the damaged record does.
        if (c.pages == 1) {
            const TAVMenu &page = w->CurrentPage();
            EXPECT_TRUE(SamePixels(page.background(), pictures[0]));
            EXPECT_TRUE(SamePixels(page.Buttons[1].Pictures.at(psUp, 0), pictures[1]));
            EXPECT_FALSE(page.Buttons[1].Pictures.present(psActive, 0));
        }
    }
}

// A chosen file that does not exist produces exactly one box naming it, and no page.
TEST_F(FilesTest, OpenOfAMissingFileNamesItAndMakesNoPage)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Editor();
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("gone.mnu"));
        w->OpenMenuClick();
    }
    EXPECT_EQ(OpenPages(w), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The menu \"gone.mnu\" could no be found."));
}

// Writes 25 menus, so only the first 20 fit in the list. A text file and a folder whose name ends
// in .mnu are added to show that neither is listed: the check at each index expects the menus
// alone.
TEST_F(FilesTest, FileMenuListsTheFirstTwentyMenusInAnyCaseAndOpensThem)
{
    TScopedMsgBoxRecorder boxes;
    const TSampleMenu sample;
    QStringList names;
    for (int k = 0; k < 25; ++k) {
        // Zero-padded numbers with every third ending in upper case: m00.MNU, m01.mnu, m02.mnu,
        // m03.MNU and so on.
        const QString name = QStringLiteral("m%1.%2").arg(k, 2, 10, QLatin1Char('0'))
                                 .arg(k % 3 == 0 ? QStringLiteral("MNU") : QStringLiteral("mnu"));
        names << name;
        ASSERT_FALSE(sample.write(dir_, name).isEmpty());
    }
    ASSERT_TRUE(WriteBytes(folder_ + QStringLiteral("a-notes.txt"), "x"));
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("b-folder.mnu")));

    TMDIForm1Cls *w = Editor();
    // RefreshMenuFileList reads MenuListFolder, so the folder is set before the list is rebuilt.
    MenuListFolder = folder_;
    w->RefreshMenuFileList();
    for (int k = 0; k < 20; ++k) {
        EXPECT_TRUE(w->MenuNameItems[k]->isVisible()) << k;
        EXPECT_EQ(w->MenuNameItems[k]->text(), names[k]);
        EXPECT_EQ(MenuListFiles[k], folder_ + names[k]);
    }

    // A click on an entry opens its file; a file that went away is named.
    w->MenuNameItems[3]->trigger();
    ASSERT_EQ(OpenPages(w), 1);
    EXPECT_EQ(w->CurrentPage().MenuName, names[3]);
    // m04.mnu is removed after the list was built, so its entry is still there when it is clicked.
    ASSERT_TRUE(QFile::remove(folder_ + names[4]));
    w->MenuNameItems[4]->trigger();
    EXPECT_EQ(OpenPages(w), 1);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("The following menu could no be found:\n\n") + folder_ + names[4]);

    // An empty folder: one disabled entry.
    QTemporaryDir empty;
    // The folder is given with a trailing slash, matching how folder_ is written throughout.
    MenuListFolder = empty.path() + QLatin1Char('/');
    w->RefreshMenuFileList();
    EXPECT_EQ(w->MenuNameItems[0]->text(), QStringLiteral("No menus found"));
    EXPECT_FALSE(w->MenuNameItems[0]->isEnabled());
    for (int k = 1; k < 20; ++k)
        EXPECT_FALSE(w->MenuNameItems[k]->isVisible());
}

} // namespace
