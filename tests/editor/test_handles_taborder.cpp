// The accessory text box's size handles and in-place editor, and tab order by badge clicks, on
// the design surface by real mouse and key events.
#include "surface_test_support.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

using namespace surface_test;

namespace {

class HandlesTest : public SurfaceTest {
protected:
    // Snapping off unless a test switches it on.
    TMDIForm1Cls *OpenBox()
    {
        TSurfaceMenu m({400, 300}, {{btGraphical, {250, 20}, {40, 20}}});
        m.menu.ShadowOffset = 2;
        m.menu.DefaultText = "Old words";
        TMDIForm1Cls *w = Open(m);
        SnapEnabled = 0;
        return w;
    }
    QFrame *HandleWidget(int k) { return window_->Handles[std::size_t(k)]; }
};

TEST_F(HandlesTest, APressMarksTheBoxWithEightHandlesTheOutlineAndTheShadow)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    ASSERT_EQ(Page().AccessoryLabel->geometry(), QRect(40, 120, 120, 45));
    ClickAt(Page().AccessoryLabel, {10, 10});
    const QPoint corners[8] = {{38, 118}, {98, 118}, {158, 118}, {158, 140},
                               {158, 163}, {98, 163}, {38, 163}, {38, 140}};
    const Qt::CursorShape cursors[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(HandleWidget(k)->geometry(), QRect(corners[k], QSize(7, 7))) << k;
        EXPECT_EQ(HandleWidget(k)->parentWidget(), Page().MenuPanel) << k;
        EXPECT_TRUE(HandleWidget(k)->isVisible()) << k;
        EXPECT_EQ(HandleWidget(k)->cursor().shape(), cursors[k % 4]) << k;
    }
    for (int k = 8; k < 16; ++k)
        EXPECT_FALSE(HandleWidget(k)->isVisible()) << k;
    EXPECT_EQ(w->shpSelection->geometry(), QRect(40, 120, 122, 47));
    EXPECT_TRUE(w->shpSelection->isVisible());
    EXPECT_EQ(Page().ShadowLabel->geometry(), QRect(42, 122, 120, 45));
    EXPECT_EQ(Page().Selection, selNone);   // the box stays marked after its (empty) drag

    // Selecting something else takes the marks away.
    ClickAt(Button(1).ImgBtn, {2, 2});
    EXPECT_FALSE(HandleWidget(0)->isVisible());
    EXPECT_FALSE(w->shpSelection->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HandlesTest, DraggingAHandleMovesItsEdgesButNeverBelowThreePixels)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    ClickAt(Page().AccessoryLabel, {10, 10});
    const int depth = Page().UndoDepth;

    // Handle 3 (the right edge) to the left, pixel by pixel near the end.
    QFrame *right = HandleWidget(3);
    const QPoint grab = At(right, {0, 0});   // the handle's top left pixel stands for its point (160, 142)
    QTest::mousePress(Handle(), Qt::LeftButton, {}, grab);
    for (int x : {100, 60, 45, 44, 43, 42, 41, 0, -30})
        QTest::mouseMove(Handle(), grab + QPoint(x - 160, 0));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, grab + QPoint(-190, 0));
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(40, 120, 3, 45));
    EXPECT_EQ(Page().ShadowLabel->geometry(), QRect(42, 122, 3, 45));
    EXPECT_EQ(w->shpSelection->geometry(), QRect(40, 120, 5, 47));
    EXPECT_EQ(HandleWidget(3)->pos(), QPoint(41, 140));
    EXPECT_EQ(Page().UndoDepth, depth + 1);
    EXPECT_EQ(SurfaceDrag.ActiveHandle, -1);

    // Handle 0 past the right edge: only the top edge follows.
    QFrame *corner = HandleWidget(0);
    const QPoint start = At(corner, {0, 0});
    QTest::mousePress(Handle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(Handle(), start + QPoint(100, -20));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, start + QPoint(100, -20));
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(40, 100, 3, 65));

    w->UndoClick();
    w->UndoClick();
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(40, 120, 120, 45));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HandlesTest, ACornerHandleSnapsItsPointToTheGrid)
{
    TScopedMsgBoxRecorder boxes;
    OpenBox();
    SnapEnabled = 1;
    ClickAt(Page().AccessoryLabel, {10, 10});
    QFrame *corner = HandleWidget(0);
    // The mouse at canvas point (98, 48): the point (100, 50) snaps to (96, 48).
    const QPoint start = At(corner, {0, 0});
    const QPoint target = Page().MenuPanel->mapTo(window_.get(), QPoint(98, 48));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(Handle(), target);
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, target);
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(96, 48, 64, 117));
    EXPECT_EQ(HandleWidget(0)->pos(), QPoint(94, 46));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HandlesTest, TheBoxDraggedWholeStaysRightOfAndBelowTheCanvasCorner)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    Drag(Page().AccessoryLabel, {10, 10}, {-60, 30});
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(0, 150, 120, 45));
    EXPECT_EQ(Page().ShadowLabel->geometry(), QRect(2, 152, 120, 45));
    EXPECT_EQ(HandleWidget(4)->pos(), QPoint(118, 193));
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(Page().UndoDepth, 1);
    // Past the right and bottom it may go.
    Drag(Page().AccessoryLabel, {10, 10}, {330, 200});
    EXPECT_EQ(Page().AccessoryLabel->pos(), QPoint(330, 350));
    w->UndoClick();
    w->UndoClick();
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(40, 120, 120, 45));
}

TEST_F(HandlesTest, APressOnTheBoxOutlineActsAsAPressOnTheText)
{
    TScopedMsgBoxRecorder boxes;
    // Without a shadow the outline's right and bottom strip lies bare beside the text.
    TSurfaceMenu m({400, 300}, {{btGraphical, {250, 20}, {40, 20}}});
    m.menu.DefaultText = "Old words";
    struct Row {
        const char *what;
        QPoint onOutline;   // in the outline (40, 120) sized 122 x 47, beside the text (40, 120) 120 x 45
        Qt::MouseButton button;
        int shadow = 0;     // a text shadow this many pixels right and down lies over the strip
    };
    const Row rows[] = {
        {"right strip, left button", {121, 10}, Qt::LeftButton},
        {"bottom strip, left button", {30, 46}, Qt::LeftButton},
        {"right strip, right button", {120, 30}, Qt::RightButton},
        {"right strip under the text's shadow, left button", {121, 10}, Qt::LeftButton, 2},
        {"bottom strip under the text's shadow, right button", {30, 46}, Qt::RightButton, 2},
    };
    for (const Row &r : rows) {
        m.menu.ShadowOffset = r.shadow;
        TMDIForm1Cls *w = Open(m);
        SnapEnabled = 0;
        ClickAt(Page().AccessoryLabel, {10, 10});
        ASSERT_EQ(w->shpSelection->geometry(), QRect(40, 120, 122, 47)) << r.what;
        ASSERT_EQ(Page().MenuPanel->childAt(w->shpSelection->geometry().topLeft() + r.onOutline), w->shpSelection)
            << r.what;
        const int depth = Page().UndoDepth;
        if (r.button == Qt::LeftButton) {
            // Dragged by its outline, the box moves whole, as by its text.
            const QPoint start = At(w->shpSelection, r.onOutline);
            QTest::mousePress(Handle(), Qt::LeftButton, {}, start);
            EXPECT_EQ(Page().Selection, selAccessory) << r.what;
            QTest::mouseMove(Handle(), start + QPoint(10, 5));
            QTest::mouseMove(Handle(), start + QPoint(20, 10));
            QTest::mouseRelease(Handle(), Qt::LeftButton, {}, start + QPoint(20, 10));
            EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(60, 130, 120, 45)) << r.what;
            EXPECT_EQ(w->shpSelection->geometry(), QRect(60, 130, 122, 47)) << r.what;
            EXPECT_EQ(HandleWidget(4)->pos(), QPoint(178, 173)) << r.what;
            EXPECT_EQ(Page().UndoDepth, depth + 1) << r.what;
            EXPECT_EQ(Page().Selection, selNone) << r.what;
        } else {
            // A right press opens the in-place editor on the default text.
            Press(w->shpSelection, r.onOutline, Qt::RightButton);
            EXPECT_TRUE(w->mmoAccEdit->isVisible()) << r.what;
            EXPECT_EQ(w->mmoAccEdit->geometry(), QRect(41, 121, 120, 45)) << r.what;
            EXPECT_EQ(w->mmoAccEdit->toPlainText(), QStringLiteral("Old words")) << r.what;
            EXPECT_FALSE(Page().AccessoryLabel->isVisible()) << r.what;
            Release(w->shpSelection, r.onOutline, Qt::RightButton);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Real X input (xdotool) on a real X server: the outline keeps the mouse through the drag that
// starts on it, and lets it go at the release. Skipped off an X server (run by the script
// xvfb_editor_outline.sh under a window manager).
TEST_F(HandlesTest, OnScreenADragByTheOutlineEndsWithTheMouseFree)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TScopedMsgBoxRecorder boxes;
    TSurfaceMenu m({400, 300}, {{btGraphical, {250, 20}, {40, 20}}});
    TMDIForm1Cls *w = Open(m);
    SnapEnabled = 0;
    // The window's client area on the screen, as the X server has it.
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(w->winId())});
    ASSERT_TRUE(info.waitForFinished(5000));
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(text);
    const QRegularExpressionMatch y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(text);
    ASSERT_TRUE(x.hasMatch() && y.hasMatch()) << text.toStdString();
    const QPoint client(x.captured(1).toInt(), y.captured(1).toInt());
    auto screen = [&](QWidget *control, QPoint local) { return client + control->mapTo(w, local); };
    auto xdotool = [](const QStringList &args) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), args);
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    };
    auto moveTo = [&](QPoint at) {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                        QString::number(at.y())});
    };
    auto button = [&](const char *action) { return xdotool({QLatin1String(action), QStringLiteral("1")}); };

    // A click on the text marks the box.
    ASSERT_TRUE(moveTo(screen(Page().AccessoryLabel, {10, 10})));
    ASSERT_TRUE(button("click"));
    ASSERT_TRUE(WaitFor([w] { return w->shpSelection->isVisible(); }));
    ASSERT_EQ(w->shpSelection->geometry(), QRect(40, 120, 122, 47));

    // Pressed on the outline's right strip and dragged: the box follows the mouse.
    const QPoint start = screen(w->shpSelection, {121, 10});
    ASSERT_TRUE(moveTo(start));
    ASSERT_TRUE(button("mousedown"));
    ASSERT_TRUE(WaitFor([this] { return Page().Selection == selAccessory; }));
    for (const QPoint by : {QPoint(8, 4), QPoint(16, 8), QPoint(20, 10)}) {
        ASSERT_TRUE(moveTo(start + by));
        EXPECT_TRUE(WaitFor([this, by] { return Page().AccessoryLabel->pos() == QPoint(40, 120) + by; }))
            << by.x() << "," << by.y();
    }
    ASSERT_TRUE(button("mouseup"));
    EXPECT_TRUE(WaitFor([this] { return Page().Selection == selNone; }));
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(60, 130, 120, 45));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // The mouse is free again: a click on the button selects it.
    ASSERT_TRUE(moveTo(screen(Button(1).ImgBtn, {5, 5})));
    ASSERT_TRUE(button("click"));
    EXPECT_TRUE(WaitFor([this] { return Page().Selection == 1; }));
    EXPECT_EQ(Page().AccessoryLabel->geometry(), QRect(60, 130, 120, 45));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HandlesTest, TheInPlaceEditorStoresTheDefaultTextOnceAndUndoGivesTheOldTextBack)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    QLabel *label = Page().AccessoryLabel;
    ASSERT_EQ(label->text(), QStringLiteral("Old words"));
    ClickAt(label, {10, 10}, Qt::RightButton);
    QPlainTextEdit *editor = w->mmoAccEdit;
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), Page().MenuPanel);
    EXPECT_EQ(editor->geometry(), QRect(41, 121, 120, 45));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Old words"));
    EXPECT_EQ(editor->font(), label->font());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(Page().UndoDepth, 0);   // opening takes no snapshot

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("R&&D &words"));
    ClickAt(Page().BackgroundImage, {300, 250});
    EXPECT_EQ(Page().DefaultText, QByteArray("R&&D &words"));
    // The labels show it as the runtime does; the editor opens on what is stored.
    EXPECT_EQ(label->text(), QStringLiteral("R&D words"));
    EXPECT_EQ(Page().ShadowLabel->text(), QStringLiteral("R&D words"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), w->pnlDrawer);
    EXPECT_EQ(Page().UndoDepth, 1);   // one commit, although the hidden editor lost the focus again
    EXPECT_EQ(Page().Modified, 1);
    ClickAt(label, {10, 10}, Qt::RightButton);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("R&&D &words"));
    ClickAt(Page().BackgroundImage, {300, 250});
    EXPECT_EQ(Page().DefaultText, QByteArray("R&&D &words"));
    EXPECT_EQ(Page().UndoDepth, 1);   // unchanged text is no edit

    w->UndoClick();
    EXPECT_EQ(Page().DefaultText, QByteArray("Old words"));
    EXPECT_EQ(Page().AccessoryLabel->text(), QStringLiteral("Old words"));
    EXPECT_TRUE(boxes.shown.empty());
}

// A click beside the menu or on a button's image (which selects the button as well) ends the
// edit: with the editor holding the focus, and also when another window had the focus and the
// click is the author's way back (the focus then is not the editor's to lose).
TEST_F(HandlesTest, TheEditorCommitsOnAClickBesideTheMenuOrOnAButtonImage)
{
    struct TRow {
        const char *name;
        bool elsewhere;   // another window is active when the click comes
        std::function<void()> click;
        int selection;    // the page's selection afterwards
    };
    const auto besideTheMenu = [this] {
        QWidget *surface = Page().PageScrollBox->widget();
        ASSERT_FALSE(Page().FramePanel->geometry().contains(QPoint(600, 200)));
        ASSERT_TRUE(surface->rect().contains(QPoint(600, 200)));
        ClickAt(surface, {600, 200});
    };
    const auto onAnImage = [this] { ClickAt(Button(1).ImgBtn, {2, 2}); };
    const TRow rows[] = {
        {"the empty place of the scroll box", false, besideTheMenu, selNone},
        {"a button's image", false, onAnImage, 1},
        {"the empty place, back from another window", true, besideTheMenu, selNone},
        {"a button's image, back from another window", true, onAnImage, 1},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.name);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = OpenBox();
        ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
        ASSERT_TRUE(w->mmoAccEdit->isVisible());
        w->mmoAccEdit->selectAll();
        QTest::keyClicks(w->mmoAccEdit, QStringLiteral("New words"));
        ASSERT_EQ(QApplication::focusWidget(), w->mmoAccEdit);
        QWidget other;
        if (row.elsewhere) {
            other.resize(200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            ASSERT_TRUE(w->mmoAccEdit->isVisible());   // leaving the window is no end of the edit
            ASSERT_EQ(Page().DefaultText, QByteArray("Old words"));
        }

        row.click();
        EXPECT_EQ(Page().DefaultText, QByteArray("New words"));
        EXPECT_EQ(Page().AccessoryLabel->text(), QStringLiteral("New words"));
        EXPECT_EQ(Page().ShadowLabel->text(), QStringLiteral("New words"));
        EXPECT_TRUE(Page().AccessoryLabel->isVisible());
        EXPECT_FALSE(w->mmoAccEdit->isVisible());
        EXPECT_EQ(w->mmoAccEdit->parentWidget(), w->pnlDrawer);
        EXPECT_EQ(Page().Selection, row.selection);
        EXPECT_EQ(Page().Modified, 1);
        EXPECT_EQ(Page().UndoDepth, 1);   // the text once, and the click moved nothing

        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->UndoClick();
        EXPECT_EQ(Page().DefaultText, QByteArray("Old words"));
        EXPECT_EQ(Page().AccessoryLabel->text(), QStringLiteral("Old words"));
        EXPECT_EQ(Page().UndoDepth, 0);
        EXPECT_TRUE(boxes.shown.empty());
        DeleteUndoFilesOfOpenPages(w);
    }
}

// The canvas goes with its page; the editor lives on in the drawer and serves the next page.
TEST_F(HandlesTest, TheEditorIsParkedWhenItsPageClosesAndServesTheNextPage)
{
    struct TRow {
        const char *name;
        std::function<void(TMDIForm1Cls *w, TMsgBoxRecorder &boxes)> close;
    };
    const TRow rows[] = {
        {"Close Menu, not saved",
         [](TMDIForm1Cls *w, TMsgBoxRecorder &boxes) {
             boxes.answer(mrNo);
             w->mnuClose->trigger();
         }},
        // (as when Menu Properties of a new menu is cancelled: no command ended the edit first)
        {"the page closed from within", [](TMDIForm1Cls *w, TMsgBoxRecorder &) { w->CloseMenuPage(); }},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.name);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = OpenBox();
        ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
        QPointer<QPlainTextEdit> editor = w->mmoAccEdit;
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(editor->parentWidget(), Page().MenuPanel);
        QTest::keyClicks(editor, QStringLiteral(" typed"));

        row.close(w, boxes);
        ASSERT_EQ(w->PageControl1->count(), 0);
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(editor.data(), w->mmoAccEdit);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->parentWidget(), w->pnlDrawer);

        TSurfaceMenu next({300, 200}, {});
        next.menu.DefaultText = "Next page";
        WriteMenuBytes(dir_, next.menu, next.look, TMenuWriteKind::MenuFile, QStringLiteral("next.mnu"));
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("next.mnu"), folder_, TLoadTarget::NewPage));
        const int pageNumber = w->CurrentMenu;
        Pump(10);
        ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->parentWidget(), Page().MenuPanel);
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("Next page"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Changed"));
        ClickAt(Page().BackgroundImage, {250, 150});
        EXPECT_EQ(w->MenuRecords[pageNumber].DefaultText, QByteArray("Changed"));
        EXPECT_EQ(w->MenuRecords[pageNumber].UndoDepth, 1);
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(HandlesTest, SavingWhileTheEditorIsOpenSavesTheTypedText)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
    ASSERT_TRUE(w->mmoAccEdit->isVisible());
    w->mmoAccEdit->selectAll();
    QTest::keyClicks(w->mmoAccEdit, QStringLiteral("Typed"));
    ClickTool(w->ToolBar1, w->ToolButton4);   // Save: the editor keeps the focus
    EXPECT_FALSE(w->mmoAccEdit->isVisible());
    EXPECT_EQ(Page().DefaultText, QByteArray("Typed"));
    EXPECT_EQ(Page().Modified, 0);

    auto saved = std::make_unique<TAVMenu>();
    TMenuLook look;
    ASSERT_TRUE(ReadMenuBytes(FileBytes(folder_ + QStringLiteral("surface.mnu")), *saved, look).headerAccepted);
    EXPECT_EQ(saved->DefaultText, QByteArray("Typed"));
}

// The author types on the canvas and, with the editor still open, leaves by a command that asks
// about changes (or steps through the history): the typed text is a change of the page like any
// other, asked about and kept or undone, never dropped silently.
TEST_F(HandlesTest, TextTypedInPlaceCountsBeforeTheCommandsThatAskAboutChanges)
{
    struct TRow {
        const char *name;
        std::function<void(TMDIForm1Cls *w, TMsgBoxRecorder &boxes)> leave;
        const char *question;   // the question asked first (empty: none)
        const char *textAfter;  // the page's default text afterwards
    };
    const TRow rows[] = {
        {"Close Menu, answered No",
         [](TMDIForm1Cls *w, TMsgBoxRecorder &boxes) {
             boxes.answer(mrNo);
             w->mnuClose->trigger();
             EXPECT_EQ(w->PageControl1->count(), 0);
         },
         "Do you want to save the changes you made to surface.mnu", nullptr},
        {"closing the editor, answered Cancel",
         [](TMDIForm1Cls *w, TMsgBoxRecorder &boxes) {
             boxes.answer(mrCancel);
             EXPECT_FALSE(w->close());
             EXPECT_TRUE(w->isVisible());
         },
         "Do you want to save the changes you made to surface.mnu", "Typed"},
        {"Create Autorun EXE, answered Cancel",
         [](TMDIForm1Cls *w, TMsgBoxRecorder &boxes) {
             boxes.answer(mrCancel);
             TModalWatcher watcher;
             watcher.on<QDialog>([](QDialog *wizard) { wizard->reject(); });
             w->mnuCreateEXE->trigger();
         },
         "Your autorun application will be created using the last saved\rcopy of your menu/s, do you want to "
         "save your changes to\rsurface.mnu now?",
         "Typed"},
        {"Undo", [](TMDIForm1Cls *w, TMsgBoxRecorder &) { w->mnuUndo->trigger(); }, nullptr, "Old words"},
        {"Undo, then Redo",
         [](TMDIForm1Cls *w, TMsgBoxRecorder &) {
             w->mnuUndo->trigger();
             w->mnuRedo->trigger();
         },
         nullptr, "Typed"},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.name);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = OpenBox();
        ASSERT_EQ(Page().Modified, 0);
        ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
        ASSERT_TRUE(w->mmoAccEdit->isVisible());
        w->mmoAccEdit->selectAll();
        QTest::keyClicks(w->mmoAccEdit, QStringLiteral("Typed"));

        row.leave(w, boxes);   // the commands of the menus leave the focus in the editor
        EXPECT_FALSE(w->mmoAccEdit->isVisible());
        if (row.question) {
            EXPECT_FALSE(boxes.shown.empty()) << "no question";
            if (!boxes.shown.empty()) {
                EXPECT_EQ(boxes.shown[0].text, MessageText(QString::fromLatin1(row.question)));
            }
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        if (row.textAfter) {
            ASSERT_GE(w->CurrentMenu, 1);
            EXPECT_EQ(Page().DefaultText, QByteArray(row.textAfter));
            EXPECT_EQ(Page().AccessoryLabel->text(), QString::fromLatin1(row.textAfter));
        }
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(HandlesTest, TheEditorCommitsToThePageThatOpenedIt)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenBox();
    TSurfaceMenu other({300, 200}, {});
    WriteMenuBytes(dir_, other.menu, other.look, TMenuWriteKind::MenuFile, QStringLiteral("other.mnu"));
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("other.mnu"), folder_, TLoadTarget::NewPage));
    w->PageControl1->setCurrentIndex(0);
    ASSERT_EQ(w->CurrentMenu, 1);

    ClickAt(Page().AccessoryLabel, {10, 10}, Qt::RightButton);
    ASSERT_TRUE(w->mmoAccEdit->isVisible());
    w->mmoAccEdit->selectAll();
    QTest::keyClicks(w->mmoAccEdit, QStringLiteral("Page one"));
    // Another page comes to the front: the editor loses the focus with its page.
    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->CurrentMenu, 2);
    EXPECT_EQ(w->MenuRecords[1].DefaultText, QByteArray("Page one"));
    EXPECT_EQ(w->MenuRecords[1].UndoDepth, 1);
    EXPECT_EQ(w->MenuRecords[2].DefaultText, QByteArray("Choose one"));
    EXPECT_EQ(w->MenuRecords[2].UndoDepth, 0);
}

// ---- Tab order --------------------------------------------------------------------------------

class TabOrderTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        tipsSeen_ = {7};   // the first-use tip of the tab order
    }
    // A, B and C in a row, each with a picture of its own and a command of its own.
    TMDIForm1Cls *OpenThree()
    {
        return Open(TSurfaceMenu({400, 300}, {{btGraphical, {20, 60}, {40, 20}, "a.exe", "A", 10},
                                              {btWindows, {120, 60}, {70, 24}, "b.exe", "B"},
                                              {btText, {220, 60}, {60, 20}, "c.exe", "C"}}));
    }
    QLabel *Badge(int k) { return qobject_cast<QLabel *>(TabOrderBadges[std::size_t(k)]); }
    void ClickBadge(int k) { ClickAt(Badge(k), {5, 5}); }
    std::vector<QByteArray> Commands()
    {
        std::vector<QByteArray> c;
        for (int b = 1; b <= Page().ButtonCount; ++b)
            c.push_back(Button(b).Command);
        return c;
    }
};

TEST_F(TabOrderTest, ClickingTheBadgesRenumbersTheButtonsWhereTheyStand)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    const QImage pictureA = Button(1).Pictures.at(psUp, 0);
    ClickTool(w->ToolBar1, w->ToolButton56);
    ASSERT_EQ(TabOrderPage, 1);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(Badge(k)->isVisible()) << k;
        EXPECT_EQ(Badge(k)->text(), QStringLiteral("0%1").arg(k));
    }
    EXPECT_FALSE(Badge(4)->isVisible());
    // Beside each button, level with its top.
    EXPECT_EQ(Badge(1)->geometry(), QRect(60, 60, 20, 21));
    EXPECT_EQ(Badge(2)->geometry(), QRect(190, 60, 20, 21));
    EXPECT_EQ(Badge(3)->geometry(), QRect(280, 60, 20, 21));

    // C, then B, then A: each reads 03 when it is clicked.
    for (int click = 0; click < 3; ++click) {
        ClickBadge(3);
        EXPECT_TRUE(Page().Buttons[MaxButtons + 1].Pictures.empty()) << click;
        EXPECT_EQ(Page().Buttons[MaxButtons + 1].Command, QByteArray()) << click;
    }
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"c.exe", "b.exe", "a.exe"}));
    // The third click found A already third: nothing moved, so it is no step.
    EXPECT_EQ(Page().UndoDepth, 2);
    // Every button where it was, with its own look; only the numbers changed.
    EXPECT_EQ(PushPos(1), QPoint(220, 60));
    EXPECT_TRUE(Button(1).LblBtn->isVisible());
    EXPECT_EQ(Button(1).LblBtn->text(), QStringLiteral("C"));
    EXPECT_EQ(PushPos(2), QPoint(120, 60));
    EXPECT_TRUE(Button(2).WinBtn->isVisible());
    EXPECT_EQ(Button(2).WinBtn->text(), QStringLiteral("B"));
    EXPECT_EQ(ImagePos(3), QPoint(20, 60));
    EXPECT_TRUE(Button(3).ImgBtn->isVisible());
    EXPECT_EQ(Button(3).Pictures.at(psUp, 0), pictureA);
    EXPECT_EQ(Button(3).ImgBtn->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              pictureA.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Badge(1)->geometry().topLeft(), QPoint(280, 60));   // 01 beside C
    EXPECT_EQ(Badge(2)->geometry().topLeft(), QPoint(190, 60));   // 02 beside B
    EXPECT_EQ(Badge(3)->geometry().topLeft(), QPoint(60, 60));    // 03 beside A

    // Undo gives the order back, pictures with their buttons.
    for (int k = 0; k < 2; ++k)
        w->UndoClick();
    EXPECT_EQ(Page().UndoDepth, 0);
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"a.exe", "b.exe", "c.exe"}));
    EXPECT_EQ(Button(1).Pictures.at(psUp, 0), pictureA);
    EXPECT_EQ(ImagePos(1), QPoint(20, 60));
    EXPECT_EQ(Badge(1)->geometry().topLeft(), QPoint(60, 60));   // placed again after each undo
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TabOrderTest, ABadgeAlreadyCountedStartsANewPass)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    w->abOrder1->trigger();   // the menu item switches the mode as the tool does
    ASSERT_TRUE(w->ToolButton56->isChecked());
    ClickBadge(3);   // C is 1
    ClickBadge(1);   // C again: a new pass, C stays 1
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"c.exe", "a.exe", "b.exe"}));
    ClickBadge(3);   // B becomes 2
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"c.exe", "b.exe", "a.exe"}));
    // Switched off, the badges go; switched on, a new pass starts.
    w->abOrder1->trigger();
    EXPECT_FALSE(Badge(1)->isVisible());
    EXPECT_EQ(TabOrderPage, -1);
    ClickTool(w->ToolBar1, w->ToolButton56);
    ClickBadge(2);
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"b.exe", "c.exe", "a.exe"}));
}

TEST_F(TabOrderTest, BadgesFollowDeleteAndDragsAndAStaleBadgeDoesNothing)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    ClickTool(w->ToolBar1, w->ToolButton56);
    ClickAt(Button(1).ImgBtn, {2, 2});
    Key(Qt::Key_Delete);
    ASSERT_EQ(Page().ButtonCount, 2);
    EXPECT_FALSE(Badge(3)->isVisible());
    EXPECT_EQ(Badge(1)->geometry().topLeft(), QPoint(190, 60));   // B is 01 now
    const int depth = Page().UndoDepth;
    w->TabBadgeClick(Badge(3));   // a badge of a button that is gone
    EXPECT_EQ(Page().UndoDepth, depth);
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"b.exe", "c.exe"}));

    // A drag takes the badge along; a nudge does not.
    SnapEnabled = 0;
    Drag(Button(1).WinBtn, {5, 5}, {10, 100});
    EXPECT_EQ(Badge(1)->geometry().topLeft(), QPoint(200, 160));
    ClickTool(w->ToolBar3, w->tbMoveRight);
    EXPECT_EQ(PushPos(1), QPoint(131, 160));
    EXPECT_EQ(Badge(1)->geometry().topLeft(), QPoint(200, 160));
}

TEST_F(TabOrderTest, BadgesArePlacedAgainAfterCutAndRedo)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    ClickTool(w->ToolBar1, w->ToolButton56);
    // The badges shown, in number order, each beside the button of its number.
    auto expectBadges = [this](const std::vector<QPoint> &places) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            if (k > int(places.size())) {
                EXPECT_FALSE(Badge(k)->isVisible());
                continue;
            }
            EXPECT_TRUE(Badge(k)->isVisible());
            EXPECT_EQ(Badge(k)->parentWidget(), Page().MenuPanel);
            EXPECT_EQ(Badge(k)->pos(), places[std::size_t(k - 1)]);
        }
    };
    const std::vector<QPoint> all = {{60, 60}, {190, 60}, {280, 60}};
    const std::vector<QPoint> withoutA = {{190, 60}, {280, 60}};
    expectBadges(all);

    ClickAt(Button(1).ImgBtn, {2, 2});
    Key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Page().ButtonCount, 2);
    {
        SCOPED_TRACE("after Cut");
        expectBadges(withoutA);
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Page().ButtonCount, 3);
    {
        SCOPED_TRACE("after Undo");
        expectBadges(all);
    }
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(Page().ButtonCount, 2);
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"b.exe", "c.exe"}));
    {
        SCOPED_TRACE("after Redo");
        expectBadges(withoutA);
    }
    // The badges shown are the buttons': a click renumbers what is there now.
    ClickBadge(2);
    EXPECT_EQ(Commands(), (std::vector<QByteArray>{"c.exe", "b.exe"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TabOrderTest, ItsFirstUseTipShowsWhenTheToolGoesDownUntilTickedOff)
{
    TScopedMsgBoxRecorder boxes;
    tipsSeen_.clear();
    TMDIForm1Cls *w = OpenThree();
    ASSERT_EQ(TipFlags[7], 0);
    TTipAnswers tips;
    ClickTool(w->ToolBar1, w->ToolButton56);   // down: the tip, OK without the tick
    EXPECT_EQ(tips.shown, std::vector<int>{7});
    EXPECT_TRUE(Badge(1)->isVisible());
    ClickTool(w->ToolBar1, w->ToolButton56);   // up: no tip
    EXPECT_EQ(tips.shown.size(), 1u);
    EXPECT_FALSE(Badge(1)->isVisible());
    tips.tick = true;
    w->abOrder1->trigger();                    // down by the menu: the tip again, ticked off
    EXPECT_EQ(tips.shown, (std::vector<int>{7, 7}));
    EXPECT_EQ(TipFlags[7], 1);
    w->abOrder1->trigger();
    ClickTool(w->ToolBar1, w->ToolButton56);   // down: not again
    EXPECT_EQ(tips.shown.size(), 2u);
    EXPECT_TRUE(Badge(1)->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TabOrderTest, BadgesArePlacedByTheRoomAroundTheButton)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({400, 300}, {{btWindows, {100, 100}, {50, 30}},
                                                     {btWindows, {330, 100}, {50, 30}},
                                                     {btWindows, {100, 20}, {50, 30}},
                                                     {btWindows, {340, 10}, {50, 30}}}));
    ClickTool(w->ToolBar1, w->ToolButton56);
    EXPECT_EQ(Badge(1)->pos(), QPoint(150, 100));   // right of the button, level with its top
    EXPECT_EQ(Badge(2)->pos(), QPoint(310, 100));   // no room on the right: on its left
    EXPECT_EQ(Badge(3)->pos(), QPoint(130, 50));    // near the top: under its right edge
    EXPECT_EQ(Badge(4)->pos(), QPoint(340, 40));    // both: under its left edge, on the canvas
}

TEST_F(TabOrderTest, BadgesStayOnTheirPageAndGoWhenItCloses)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    ClickTool(w->ToolBar1, w->ToolButton56);
    QWidget *canvas = Page().MenuPanel;
    TSurfaceMenu other({300, 200}, {{btWindows, {10, 10}, {50, 20}}});
    WriteMenuBytes(dir_, other.menu, other.look, TMenuWriteKind::MenuFile, QStringLiteral("other.mnu"));
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("other.mnu"), folder_, TLoadTarget::NewPage));
    ASSERT_EQ(w->CurrentMenu, 2);
    EXPECT_EQ(Badge(1)->parentWidget(), canvas);
    EXPECT_FALSE(Badge(1)->isVisible());   // its page is behind
    w->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(Badge(1)->isVisible());
    Page().Modified = 0;
    w->mnuClose->trigger();
    EXPECT_EQ(Badge(1)->parentWidget(), w->pnlDrawer);
    EXPECT_EQ(TabOrderPage, -1);
    EXPECT_EQ(w->shpHighlight200->parentWidget(), w->pnlDrawer);
    EXPECT_EQ(w->Handles[0]->parentWidget(), w->pnlDrawer);
}

} // namespace
