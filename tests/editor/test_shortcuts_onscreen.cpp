// The editor's shortcut keys after the formatting tool bar's boxes had the focus, on a real X
// server with a window manager: the mouse clicks and the keys come from the X server (xdotool),
// so the focused box sees them as the author's keys. Skipped off an X server; the scripted check
// tests/scripts/xvfb_editor_shortcuts.sh runs it under Xvfb with openbox.
#include "files_test_support.h"

#include "propertydialogs.h"
#include "QtValues.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>

using namespace files_test;

namespace {

// A real click of the left button at a point of widget.
bool RealClick(QWidget *widget, QPoint at)
{
    const QPoint screen = widget->mapToGlobal(at);
    if (!XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
              QString::number(screen.y())}))
        return false;
    Pump(50);
    return XDo({QStringLiteral("click"), QStringLiteral("1")});
}

QByteArray AccessoryFontName(TMDIForm1Cls *w)
{
    return MenuFontName(w->CurrentPage().AccessoryLabel->font());
}

// Opens box's list by a click on its arrow.
bool OpenList(QComboBox *box)
{
    if (!RealClick(box, QPoint(box->width() - 6, box->height() / 2)))
        return false;
    if (!WaitFor([box] { return box->view()->isVisible(); }))
        return false;
    // A release that comes right after the list opened would be taken for the opening click's.
    Pump(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    return true;
}

// How the box comes to have the focus before the key.
enum class TBoxFocus {
    FontChosenFromList,   // "Georgia" chosen in the font box's list by clicks
    SizeListClosed,       // then the size box's list opened and closed with Escape, nothing chosen
};

struct TShortcutCase {
    const char *name;
    TBoxFocus focus;
    bool buttonSelected;
    std::function<void(TMDIForm1Cls *)> before;   // after the font choice, before the focus step
    const char *keys;
    std::function<bool(TMDIForm1Cls *, const TScopedPropertyDialogs &)> done;
};

class ShortcutsOnScreen : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        ASSERT_FALSE(sample_.write(dir_, QStringLiteral("summer.mnu")).isEmpty());
    }

    // The editor with summer.mnu open, in front and focused.
    TMDIForm1Cls *OpenEditor()
    {
        TMDIForm1Cls *w = Editor();
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        w->resize(900, 600);
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(WaitFor([w] { return w->isActiveWindow(); }));
        Pump(200);
        return w;
    }

    bool ChooseFont(TMDIForm1Cls *w, const QString &name)
    {
        QComboBox *box = w->cmbTB000;
        const int index = box->findText(name);
        if (index < 0 || !OpenList(box))
            return false;
        QAbstractItemView *list = box->view();
        list->scrollTo(list->model()->index(index, 0));
        Pump(100);
        const QRect row = list->visualRect(list->model()->index(index, 0));
        return RealClick(list->viewport(), row.center())
            && WaitFor([w, name] { return AccessoryFontName(w) == name.toLatin1(); })
            && WaitFor([box] { return !box->view()->isVisible(); });
    }

    TSampleMenu sample_;
};

TEST_F(ShortcutsOnScreen, ShortcutKeysWorkAfterAToolBarBoxHadTheFocus)
{
    const QByteArray original = AccessoryFontName(OpenEditor());
    ASSERT_NE(original, "Georgia");
    const QString file = folder_ + QStringLiteral("summer.mnu");
    const TShortcutCase cases[] = {
        {"Ctrl+Z after choosing a font", TBoxFocus::FontChosenFromList, false, {}, "ctrl+z",
         [&](TMDIForm1Cls *w, auto &) { return AccessoryFontName(w) == original; }},
        {"Ctrl+Z from the size box", TBoxFocus::SizeListClosed, false, {}, "ctrl+z",
         [&](TMDIForm1Cls *w, auto &) { return AccessoryFontName(w) == original; }},
        {"Ctrl+Y from the size box", TBoxFocus::SizeListClosed, false, [](TMDIForm1Cls *w) { w->mnuUndo->trigger(); },
         "ctrl+y", [](TMDIForm1Cls *w, auto &) { return AccessoryFontName(w) == "Georgia"; }},
        {"Ctrl+S after choosing a font", TBoxFocus::FontChosenFromList, false, {}, "ctrl+s",
         [&](TMDIForm1Cls *w, auto &) {
             TAVMenu menu;
             TMenuLook look;
             return w->CurrentPage().Modified == 0 && ReadMenuBytes(FileBytes(file), menu, look).error == 0
                 && look.AccessoryFont.Name == "Georgia";
         }},
        {"F2 from the size box", TBoxFocus::SizeListClosed, false, {}, "F2",
         [](TMDIForm1Cls *, auto &dialogs) { return dialogs.menuOpens == 1; }},
        {"F3 after choosing a font", TBoxFocus::FontChosenFromList, true, {}, "F3",
         [](TMDIForm1Cls *, auto &dialogs) { return dialogs.buttonOpens == 1 && dialogs.lastButton == 1; }},
        {"Delete after choosing a font", TBoxFocus::FontChosenFromList, true, {}, "Delete",
         [](TMDIForm1Cls *w, auto &) { return w->CurrentPage().ButtonCount == 2; }},
        {"Delete from the size box", TBoxFocus::SizeListClosed, true, {}, "Delete",
         [](TMDIForm1Cls *w, auto &) { return w->CurrentPage().ButtonCount == 2; }},
    };
    for (const TShortcutCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(sample_.write(dir_, QStringLiteral("summer.mnu")).isEmpty());
        TScopedMsgBoxRecorder boxes;
        TScopedPropertyDialogs dialogs;
        TMDIForm1Cls *w = OpenEditor();
        ASSERT_EQ(w->CurrentPage().ButtonCount, 3);
        if (c.buttonSelected)
            w->SelectPressedButton(1, w->ButtonBounds(1));
        ASSERT_TRUE(ChooseFont(w, QStringLiteral("Georgia")));
        if (c.before)
            c.before(w);
        if (c.focus == TBoxFocus::SizeListClosed) {
            ASSERT_TRUE(OpenList(w->cmbTB001));
            ASSERT_TRUE(RealKeys(QStringLiteral("Escape")));
            ASSERT_TRUE(WaitFor([w] { return !w->cmbTB001->view()->isVisible(); }));
            ASSERT_TRUE(WaitFor([w] { return w->cmbTB001->hasFocus(); }));
        }
        ASSERT_TRUE(RealKeys(QLatin1String(c.keys)));
        EXPECT_TRUE(WaitFor([&] { return c.done(w, dialogs); }, 3000))
            << "font " << AccessoryFontName(w).toStdString() << ", focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(ShortcutsOnScreen, TypingInTheFontBoxKeepsItsOwnUndo)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenEditor();
    const QByteArray original = AccessoryFontName(w);
    const int depth = w->CurrentPage().UndoDepth;
    QLineEdit *text = w->cmbTB000->lineEdit();
    ASSERT_TRUE(RealClick(text, QPoint(8, text->height() / 2)));
    ASSERT_TRUE(WaitFor([w] { return w->cmbTB000->hasFocus(); }));
    ASSERT_TRUE(RealKeys(QStringLiteral("ctrl+a")));
    // A text no font name begins with: nothing completes it, which would start its history anew.
    ASSERT_TRUE(XDo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("zqx")}));
    ASSERT_TRUE(WaitFor([text] { return text->text() == QStringLiteral("zqx"); }));
    const QString typed = text->text();

    // Ctrl+Z undoes the typing in the box; the page is left alone.
    ASSERT_TRUE(RealKeys(QStringLiteral("ctrl+z")));
    EXPECT_TRUE(WaitFor([text, typed] { return text->text() != typed; }, 3000)) << text->text().toStdString();
    Pump(200);
    EXPECT_EQ(AccessoryFontName(w), original);
    EXPECT_EQ(w->CurrentPage().UndoDepth, depth);
    EXPECT_EQ(w->CurrentPage().ButtonCount, 3);
    DeleteUndoFilesOfOpenPages(w);
}

} // namespace
