// Every multi-line text box of the editor (and a one-line box beside them), by real key events at
// the box: Ctrl+V pastes text and nothing else, whatever the clipboard holds (nothing at all, a
// picture only, text), and the Tab keys leave a multi-line box without storing a tab. On a real X
// server where no program owns the clipboard, real Ctrl+V keys paste nothing into each box.
#include "btnprops_test_support.h"

#include "frmbtnwiz.h"
#include "frmformprops.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

#include <functional>
#include <memory>
#include <string>

using namespace btnprops_test;

namespace {

class TextBoxesTest : public ButtonPropertiesTest {
protected:
    void SetUp() override
    {
        ButtonPropertiesTest::SetUp();
        TipFlags.fill(1);   // no first-use tip in the way
    }
    void TearDown() override
    {
        Close();
        QGuiApplication::clipboard()->clear();
        ButtonPropertiesTest::TearDown();
    }
    void Close()
    {
        wizard.reset();
        props.reset();
        dialog.reset();
        window_.reset();
    }

    // A box as the author meets it, in its window, active, with the keyboard in the box.
    struct TBox {
        const char *what;
        std::function<QWidget *(TextBoxesTest &)> open;
        bool multiLine = true;
    };
    static std::vector<TBox> Boxes()
    {
        return {
            {"Menu Properties, Default Text",
             [](TextBoxesTest &t) {
                 TMDIForm1Cls *w = t.Editor();
                 t.props = std::make_unique<TfrmFormPropsCls>(*w);
                 t.props->show();
                 return t.InWindow(t.props.get(), t.props->Memo1);
             }},
            {"Button Properties, Accessory Text",
             [](TextBoxesTest &t) {
                 TMDIForm1Cls *w = t.Editor();
                 TfrmPropertiesCls *d = t.Open(w, t.AddButton(w, btText));
                 Click(d->TabControl1, d->TabControl1->tabRect(2).center());
                 return t.InWindow(d, d->Memo1);
             }},
            {"Button Command Wizard, message",
             [](TextBoxesTest &t) {
                 TMDIForm1Cls *w = t.Editor();
                 TfrmPropertiesCls *d = t.Open(w, t.AddButton(w, btWindows));
                 t.wizard = std::make_unique<TfrmBtnWizCls>(*d, d);
                 TfrmBtnWizCls *z = t.wizard.get();
                 z->show();
                 Click(z->Option1[waMessage], QPoint(6, z->Option1[waMessage]->height() / 2));
                 Click(z->Command2001);   // the menu's action
                 Click(z->Command2001);   // the message
                 EXPECT_TRUE(z->Frame5->isVisible());
                 return t.InWindow(z, z->Text3);
             }},
            {"main window, the accessory text's in-place editor",
             [](TextBoxesTest &t) {
                 TMDIForm1Cls *w = t.Editor();
                 // A right press on the accessory text opens its editor.
                 Press(w->CurrentPage().AccessoryLabel, Qt::RightButton);
                 EXPECT_TRUE(w->mmoAccEdit->isVisible());
                 return t.InWindow(w, w->mmoAccEdit);
             }},
            {"Menu Properties, Menu Caption (one line)",
             [](TextBoxesTest &t) {
                 TMDIForm1Cls *w = t.Editor();
                 t.props = std::make_unique<TfrmFormPropsCls>(*w);
                 t.props->show();
                 return t.InWindow(t.props.get(), t.props->Text1);
             },
             false},
        };
    }

    QWidget *InWindow(QWidget *window, QWidget *box)
    {
        window->activateWindow();
        EXPECT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
        box->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), box);
        return box;
    }

    std::unique_ptr<TfrmFormPropsCls> props;
    std::unique_ptr<TfrmBtnWizCls> wizard;
};

// What the clipboard holds before a paste: nothing at all (as when no program owns it), a
// picture without text, text.
struct TClipboardCase {
    const char *what;
    std::function<QMimeData *()> make;
    QString pasted;   // what a paste adds to the box
};

std::vector<TClipboardCase> ClipboardCases()
{
    return {
        {"nothing", [] { return new QMimeData; }, QString()},
        {"a picture only",
         [] {
             auto *data = new QMimeData;
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(Qt::red);
             data->setImageData(picture);
             return data;
         },
         QString()},
        {"text",
         [] {
             auto *data = new QMimeData;
             data->setText(QStringLiteral("pasted"));
             return data;
         },
         QStringLiteral("pasted")},
    };
}

// The text a box holds.
QString TextOf(const QWidget *box)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return QStringLiteral("(no text box)");
}

// How long a check waits for the program's answer to real input: long enough for a loaded machine
// and the sanitizer build.
constexpr int ScreenWait = 15000;

// Asks the window manager to put window in front with the keyboard, and waits until it has.
bool InFrontOnScreen(QWidget *window)
{
    window->raise();
    window->activateWindow();
    return WaitFor([window] { return window->isActiveWindow(); }, ScreenWait);
}

// Real keys typed on the X server, one after the other (xdotool key names, separated by blanks).
bool TypeOnScreen(const QString &keys)
{
    return XDo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys.split(QLatin1Char(' ')));
}

} // namespace

TEST_F(TextBoxesTest, CtrlVPastesTextAndNothingElseWhateverTheClipboardHolds)
{
    for (const TBox &box : Boxes()) {
        for (const TClipboardCase &clip : ClipboardCases()) {
            SCOPED_TRACE(std::string(box.what) + ", the clipboard holds " + clip.what);
            QWidget *edit = box.open(*this);
            QTest::keyClicks(edit, QStringLiteral("typed"));
            ASSERT_EQ(TextOf(edit), QStringLiteral("typed"));
            QGuiApplication::clipboard()->setMimeData(clip.make());
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(TextOf(edit), QStringLiteral("typed") + clip.pasted);
            // The paste of a box's context menu is offered only when there is text to paste.
            if (auto *memo = qobject_cast<QPlainTextEdit *>(edit)) {
                EXPECT_EQ(memo->canPaste(), !clip.pasted.isEmpty());
            }
            Close();
        }
    }
}

TEST_F(TextBoxesTest, TabKeysLeaveTheBoxAndStoreNoTab)
{
    const struct {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const TBox &box : Boxes()) {
        if (!box.multiLine)
            continue;
        for (const auto &key : keys) {
            SCOPED_TRACE(std::string(box.what) + ", " + key.what);
            QWidget *edit = box.open(*this);
            QTest::keyClicks(edit, QStringLiteral("typed"));
            QTest::keyClick(edit, Qt::Key(key.key), key.modifiers);
            EXPECT_NE(QApplication::focusWidget(), edit) << "the key left the keyboard in the box";
            EXPECT_FALSE(TextOf(edit).contains(QLatin1Char('\t')));
            EXPECT_EQ(TextOf(edit), QStringLiteral("typed"));
            Close();
        }
    }
}

// On a real X server on which no program has copied anything (the script
// xvfb_editor_empty_clipboard.sh runs it on an Xvfb of its own; elsewhere it is skipped): the
// real Ctrl+V keys reach each box through the X server and paste nothing.
class EmptyClipboardOnScreen : public TextBoxesTest {};

TEST_F(EmptyClipboardOnScreen, RealCtrlVPastesNothingIntoEveryMultiLineBox)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Nothing owns the clipboard: it offers no format at all.
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    ASSERT_TRUE(offered->formats().isEmpty()) << offered->formats().join(QLatin1Char(' ')).toStdString();
    for (const TBox &box : Boxes()) {
        SCOPED_TRACE(box.what);
        QWidget *edit = box.open(*this);
        ASSERT_TRUE(InFrontOnScreen(edit->window()));
        ASSERT_TRUE(TypeOnScreen(QStringLiteral("t y p e d")));
        ASSERT_TRUE(WaitFor([edit] { return TextOf(edit) == QStringLiteral("typed"); }, ScreenWait));
        ASSERT_TRUE(TypeOnScreen(QStringLiteral("ctrl+v x")));
        // The x typed after the paste has come: the paste is over.
        EXPECT_TRUE(WaitFor([edit] { return TextOf(edit).endsWith(QLatin1Char('x')); }, ScreenWait));
        EXPECT_EQ(TextOf(edit), QStringLiteral("typedx"));
        Close();
    }
}
