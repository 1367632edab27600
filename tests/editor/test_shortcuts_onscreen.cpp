// The editor's shortcut keys and the formatting tool bar's boxes, on a real X server with a window
// manager: the mouse clicks, the wheel and the keys come from the X server (xdotool), so the
// focused box sees them as the author's. A box that has the keyboard, however it came to have it,
// keeps its editing keys; after a choice in it, or Escape, the window's commands have them again,
// and its other shortcut keys run from the box. Skipped off an X server; the scripted check
// tests/scripts/xvfb_editor_shortcuts.sh runs it under Xvfb with openbox.
#include "files_test_support.h"

#include "propertydialogs.h"
#include "QtValues.h"

#include <QAbstractItemView>
#include <QClipboard>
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
    SizeListEscaped,      // then Escape once more, in the size box itself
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

    // Opens box's list by its arrow and closes it with Escape, nothing chosen: the box keeps the
    // keyboard.
    static bool OpenAndCloseList(QComboBox *box)
    {
        return OpenList(box) && RealKeys(QStringLiteral("Escape"))
            && WaitFor([box] { return !box->view()->isVisible(); }) && WaitFor([box] { return box->hasFocus(); });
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
        {"Ctrl+Z after Escape in the size box", TBoxFocus::SizeListEscaped, false, {}, "ctrl+z",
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
        {"Delete after Escape in the size box", TBoxFocus::SizeListEscaped, true, {}, "Delete",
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
        if (c.focus != TBoxFocus::FontChosenFromList) {
            ASSERT_TRUE(OpenAndCloseList(w->cmbTB001));
        }
        if (c.focus == TBoxFocus::SizeListEscaped) {
            ASSERT_TRUE(RealKeys(QStringLiteral("Escape")));
            ASSERT_TRUE(WaitFor([w] { return !w->cmbTB001->hasFocus(); }));
        }
        ASSERT_TRUE(RealKeys(QLatin1String(c.keys)));
        EXPECT_TRUE(WaitFor([&] { return c.done(w, dialogs); }, 3000))
            << "font " << AccessoryFontName(w).toStdString() << ", focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        DeleteUndoFilesOfOpenPages(w);
    }
}

// However the size box came to have the keyboard, its editing keys edit its text and nothing else:
// the selected button stays, the menu file on disk is not saved again, the page's undo is left
// alone and the button clipboard is neither filled nor pasted from.
TEST_F(ShortcutsOnScreen, EditingKeysEditTheBoxThatHasTheKeyboard)
{
    enum class TRoute {
        EdgeClick,    // a click on the box's edge, beside its text field
        Wheel,        // the wheel turned over it (which also chooses the next size)
        ListClosed,   // its list opened by the arrow and closed with Escape
    };
    struct TBefore {
        QString text;        // the box's text before the keys
        QByteArray file;     // the menu file on disk
        int undoDepth;
    };
    struct TCase {
        const char *name;
        TRoute route;
        const char *keys;
        std::function<bool(QLineEdit *, const TBefore &)> edited;   // the box's text as the keys left it
    };
    const TCase cases[] = {
        {"Home and Delete after a click on the edge", TRoute::EdgeClick, "Home Delete",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text.mid(1); }},
        {"Home and Delete after the list closed", TRoute::ListClosed, "Home Delete",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text.mid(1); }},
        {"Ctrl+A after the list closed", TRoute::ListClosed, "ctrl+a",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text && e->selectedText() == b.text; }},
        {"Ctrl+A after the wheel", TRoute::Wheel, "ctrl+a",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text && e->selectedText() == b.text; }},
        {"Ctrl+Z after a click on the edge", TRoute::EdgeClick, "ctrl+z",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text; }},
        {"Ctrl+X after the wheel", TRoute::Wheel, "End shift+Home ctrl+x",
         [](QLineEdit *e, const TBefore &b) {
             return e->text().isEmpty() && QGuiApplication::clipboard()->text() == b.text;
         }},
        {"Ctrl+C after a click on the edge", TRoute::EdgeClick, "End shift+Home ctrl+c",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text && QGuiApplication::clipboard()->text() == b.text; }},
        {"Ctrl+V after the list closed", TRoute::ListClosed, "End ctrl+v",
         [](QLineEdit *e, const TBefore &b) { return e->text() == b.text + QStringLiteral("7"); }},
    };
    const QString file = folder_ + QStringLiteral("summer.mnu");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(sample_.write(dir_, QStringLiteral("summer.mnu")).isEmpty());
        TScopedMsgBoxRecorder boxes;
        TScopedPropertyDialogs dialogs;
        TMDIForm1Cls *w = OpenEditor();
        ASSERT_EQ(w->CurrentPage().ButtonCount, 3);
        // Graphical button 1 selected, the button clipboard filled, a font chosen: the page is
        // modified, with a step to undo, and the page has the keyboard.
        w->SelectPressedButton(1, w->ButtonBounds(1));
        w->mnuCopy->trigger();
        ASSERT_GT(ButtonClipboard.Height, 0);
        ButtonClipboard.Caption = "in the clipboard";
        ASSERT_TRUE(ChooseFont(w, QStringLiteral("Georgia")));
        ASSERT_EQ(w->CurrentPage().Modified, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));

        QComboBox *box = w->cmbTB001;
        QLineEdit *text = box->lineEdit();
        ASSERT_FALSE(box->hasFocus());
        switch (c.route) {
        case TRoute::EdgeClick:
            ASSERT_GE(text->geometry().left(), 2);   // there is an edge left of the text field
            ASSERT_TRUE(RealClick(box, QPoint(1, box->height() / 2)));
            break;
        case TRoute::Wheel: {
            const QString shown = text->text();
            const QPoint over = box->mapToGlobal(QPoint(text->geometry().center()));
            ASSERT_TRUE(XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(over.x()),
                             QString::number(over.y())}));
            Pump(50);
            ASSERT_TRUE(XDo({QStringLiteral("click"), QStringLiteral("5")}));
            ASSERT_TRUE(WaitFor([text, shown] { return text->text() != shown; }));
            break;
        }
        case TRoute::ListClosed:
            ASSERT_TRUE(OpenAndCloseList(box));
            break;
        }
        ASSERT_TRUE(WaitFor([box] { return box->hasFocus(); }));
        Pump(100);
        const TBefore before{text->text(), FileBytes(file), w->CurrentPage().UndoDepth};
        ASSERT_FALSE(before.text.isEmpty());

        QStringList keys{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
        keys += QString::fromLatin1(c.keys).split(QLatin1Char(' '));
        ASSERT_TRUE(XDo(keys));
        EXPECT_TRUE(WaitFor([&] { return c.edited(text, before); }, 3000))
            << "the box shows \"" << text->text().toStdString() << "\", \"" << text->selectedText().toStdString()
            << "\" selected, the clipboard \"" << QGuiApplication::clipboard()->text().toStdString() << "\"";
        Pump(300);   // a command the key ran would have run by now
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(w->CurrentPage().ButtonCount, 3);
        EXPECT_EQ(w->CurrentPage().Selection, 1);
        EXPECT_EQ(w->CurrentPage().Modified, 1);
        EXPECT_TRUE(FileBytes(file) == before.file);
        EXPECT_EQ(w->CurrentPage().UndoDepth, before.undoDepth);
        EXPECT_EQ(AccessoryFontName(w), QByteArray("Georgia"));
        EXPECT_EQ(ButtonClipboard.Caption, QByteArray("in the clipboard"));
        EXPECT_TRUE(boxes.shown.empty());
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
