// The keyboard in the editor's windows on a real X server under a window manager (the script
// xvfb_editor_keyboard.sh runs these there; elsewhere they are skipped). The keys are real X
// input (xdotool) to the window the window manager has put in front, and what the tests look at
// is what the screen shows: every Tab stop of a window (the main window, Menu Properties, Button
// Properties, the wizards, the colour chooser, the image browser) shows the focus, from the
// moment the window opens or its page changes; the bars of the Background Wizard and the width
// bars of Button Properties move by the keys and the value shown follows; Menu Properties'
// background tools run on Space and Enter; Enter in Button Properties' font size box and in the
// Background Wizard's title font and size boxes takes the value and leaves the dialog open.
#include "btnprops_test_support.h"
#include "keys_test_support.h"

#include "FileDialog.h"
#include "dialog_test_support.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmbtnwiz.h"
#include "frmcolors.h"
#include "frmexewiz.h"
#include "frmformprops.h"
#include "frmmenuwiz.h"
#include "frmsampback.h"
#include "test_exewiz_fixtures.h"
#include "tests/core/core_fixtures.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace btnprops_test;

namespace {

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
bool TypeOnScreen(const std::string &keys)
{
    return XDo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")}
               + QString::fromStdString(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// What the screen shows where the control lies.
QImage OnScreen(const QWidget *control)
{
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// What the screen shows where the control lies once the program has drawn what it had to: the
// same three times in a row while the program handles its events in between.
QImage SettledLook(const QWidget *control)
{
    QImage last = OnScreen(control);
    int same = 0;
    QElapsedTimer clock;
    clock.start();
    while (same < 3 && clock.elapsed() < ScreenWait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage now = OnScreen(control);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

// Whether two looks of one place differ so that the eye sees it: at least 16 pixels whose colour
// differs by 40 or more in one of its channels (a one-pixel shade is no visible focus).
bool VisiblyDifferent(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return true;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int seen = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) >= 40 || std::abs(qGreen(p) - qGreen(q)) >= 40
                || std::abs(qBlue(p) - qBlue(q)) >= 40)
                ++seen;
        }
    return seen >= 16;
}

// The control a focused widget stands for on the screen: an editable list for its text box.
QWidget *Shown(QWidget *focused)
{
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
        return focused->parentWidget();
    return focused;
}

// The visible control of window known by name.
QWidget *ControlNamed(QWidget *window, const std::string &name)
{
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && NameOf(w) == name)
            return Shown(w);
    return nullptr;
}

// Real Tab keys until the control known by name has the focus (at most presses of them); true
// when it has.
bool TabOnScreenTo(const std::string &name, int presses = 40)
{
    for (int k = 0; k < presses && NameOf(QApplication::focusWidget()) != name; ++k) {
        const QWidget *was = QApplication::focusWidget();
        if (!TypeOnScreen("Tab") || !WaitFor([was] { return QApplication::focusWidget() != was; }, ScreenWait))
            return false;
    }
    return NameOf(QApplication::focusWidget()) == name;
}

// A key typed on the screen at a bar, and the value the bar has then.
struct TBarStep {
    const char *key;
    int value;
};

// The keys of a slider on a bar from low to high with the large step page, each from where the
// one before left it (Next is Page Down, Prior Page Up): Right and Up towards the larger value.
std::vector<TBarStep> SliderSteps(int low, int high, int page)
{
    return {{"End", high},         {"Left", high - 1}, {"Next", high - 1 - page}, {"Prior", high - 1},
            {"Home", low},         {"Right", low + 1}, {"Up", low + 2},           {"Down", low + 1}};
}

// Types the steps' keys at the bar that has the focus: each time the bar takes the value, the
// value shown beside it (as text makes it) changes on the screen, and the bar keeps the keyboard.
void KeysMoveTheBar(const QScrollBar *bar, const QLabel *shown, const std::vector<TBarStep> &steps,
                    const std::function<QString(int)> &text)
{
    for (const TBarStep &step : steps) {
        SCOPED_TRACE(step.key);
        const QImage before = SettledLook(shown);
        ASSERT_TRUE(TypeOnScreen(step.key));
        EXPECT_TRUE(WaitFor([&] { return bar->value() == step.value; }, ScreenWait)) << bar->value();
        EXPECT_EQ(shown->text().toStdString(), text(step.value).toStdString());
        EXPECT_TRUE(VisiblyDifferent(SettledLook(shown), before)) << "the value shown did not change";
        EXPECT_EQ(NameOf(QApplication::focusWidget()), NameOf(bar));
    }
}

class KeyboardOnScreen : public ButtonPropertiesTest {
protected:
    void SetUp() override
    {
        ButtonPropertiesTest::SetUp();
        TipFlags.fill(1);   // no first-use tip in the way
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);   // a text box's caret stays on while it has the focus
    }
    void TearDown() override
    {
        CloseOtherDialogs();
        wizard.reset();
        props.reset();
        QGuiApplication::clipboard()->clear();
        QApplication::setCursorFlashTime(flashTime_);
        ButtonPropertiesTest::TearDown();
    }

public:
    // The main window with one page and its tools on, in front.
    TMDIForm1Cls *MainWindow()
    {
        TMDIForm1Cls *w = Editor();
        w->EnableEditingTools(true);
        EXPECT_TRUE(InFrontOnScreen(w));
        return w;
    }
    TfrmFormPropsCls *MenuProperties(bool background)
    {
        TMDIForm1Cls *w = Editor();
        props = std::make_unique<TfrmFormPropsCls>(*w);
        if (background) {
            props->SetBackgroundPicture(fixtures::SolidImage(64, 48, qRgb(200, 100, 0)));
            props->ShowBackgroundPreview();
        }
        props->show();
        EXPECT_TRUE(InFrontOnScreen(props.get()));
        return props.get();
    }
    // The wizard in front, beside the place of its preview (the screen's top left corner), after
    // Enter has pressed Next stages times.
    TfrmBackWizCls *Wizard(int stages)
    {
        wizard = std::make_unique<TfrmBackWizCls>(nullptr, [](const QImage &) {});
        TfrmBackWizCls *z = wizard.get();
        z->move(540, 200);
        z->show();
        EXPECT_TRUE(InFrontOnScreen(z));
        for (int stage = 1; stage <= stages; ++stage) {
            EXPECT_TRUE(TypeOnScreen("Return"));
            EXPECT_TRUE(WaitFor([z, stage] { return z->WizardStage == stage; }, ScreenWait));
        }
        if (stages > 0) {
            // The first render has shown the preview and put the wizard in front again.
            EXPECT_TRUE(WaitFor([z] { return z->Renders >= 1 && !z->PreviewDirty; }, ScreenWait));
            EXPECT_TRUE(WaitFor([z] { return z->isActiveWindow(); }, ScreenWait));
        }
        return z;
    }

    // Button Properties on a new button of the type, in front.
    TfrmPropertiesCls *ButtonProperties(int type)
    {
        TMDIForm1Cls *w = Editor();
        TfrmPropertiesCls *d = Open(w, AddButton(w, type));
        EXPECT_TRUE(InFrontOnScreen(d));
        return d;
    }
    // The Button Command Wizard over Button Properties, in front, after Enter has pressed Next
    // steps times (the first action chosen: a document to open).
    TfrmBtnWizCls *ButtonWizard(int steps)
    {
        TMDIForm1Cls *w = Editor();
        TfrmPropertiesCls *d = Open(w, AddButton(w, btWindows));
        btnWizard = std::make_unique<TfrmBtnWizCls>(*d, d);
        TfrmBtnWizCls *z = btnWizard.get();
        z->show();
        EXPECT_TRUE(InFrontOnScreen(z));
        for (int step = 1; step <= steps; ++step) {
            EXPECT_TRUE(TypeOnScreen("Return"));
            EXPECT_TRUE(WaitFor([z, step] { return z->WizardStep == step; }, ScreenWait));
        }
        return z;
    }
    TfrmMenuWizCls *MenuWizard()
    {
        menuWizard = std::make_unique<TfrmMenuWizCls>(*Editor());
        menuWizard->show();
        EXPECT_TRUE(InFrontOnScreen(menuWizard.get()));
        return menuWizard.get();
    }
    // The colour chooser below the main window's page tabs, in front, its extended view opened by
    // Space on "Define Custom Colors".
    TfrmColorsCls *ColourChooserExtended()
    {
        TMDIForm1Cls *w = MainWindow();
        TfrmColorsCls *c = OpenColourChooser(-1, 0x00336699, w->PageControl1->tabBar());
        chooser = c;
        EXPECT_TRUE(WaitFor([c] { return c->isActiveWindow(); }, ScreenWait));
        EXPECT_TRUE(TypeOnScreen("space"));
        EXPECT_TRUE(WaitFor([c] { return c->ChooserExpanded == 1; }, ScreenWait));
        return c;
    }
    // The autorun application wizard on a saved menu with a second one beside it, in front, after
    // Enter has gone forward steps times.
    TfrmEXEWizCls *AutorunWizard(int steps)
    {
        TMDIForm1Cls *w = Editor();
        const QString menus = menus_.path() + QLatin1Char('/');
        AppDir = app_.path() + QLatin1Char('/');
        EXPECT_TRUE(exewiz::InstallEditorProgram(AppDir));
        exewiz::WriteMenu(menus, QStringLiteral("Main.mnu"), "Main", qRgb(1, 2, 3));
        exewiz::WriteMenu(menus, QStringLiteral("Other.mnu"), "Other", qRgb(4, 5, 6));
        w->LoadMenuPage(QStringLiteral("Main.mnu"), menus, TLoadTarget::NewPage);
        exeWizard = std::make_unique<TfrmEXEWizCls>(w);
        TfrmEXEWizCls *z = exeWizard.get();
        z->show();
        EXPECT_TRUE(InFrontOnScreen(z));
        for (int step = 2; step <= steps + 1; ++step) {
            EXPECT_TRUE(TypeOnScreen("Return"));
            EXPECT_TRUE(WaitFor([z, step] { return z->Step == step; }, ScreenWait));
        }
        return z;
    }
    // The image browser on a folder of six pictures, in front.
    TfrmBtnBrowseCls *ImageBrowser()
    {
        for (int k = 1; k <= 6; ++k) {
            QImage picture(40, 40, QImage::Format_RGB32);
            picture.fill(qRgb(40 * k, 200 - 30 * k, 90));
            EXPECT_TRUE(picture.save(pictures_.path() + QStringLiteral("/pic%1.bmp").arg(k), "BMP"));
        }
        BrowserLeft = 20;
        BrowserTop = 30;
        BrowserWidth = 420;
        BrowserHeight = 300;
        LastPictureFolder = pictures_.path() + QLatin1Char('/');
        browser = OpenLoadedBrowser();
        EXPECT_TRUE(InFrontOnScreen(browser.get()));
        return browser.get();
    }
    void CloseOtherDialogs()
    {
        btnWizard.reset();
        menuWizard.reset();
        exeWizard.reset();
        browser.reset();
        if (chooser)
            chooser->close();
        Pump(5);
    }

    std::unique_ptr<TfrmFormPropsCls> props;
    std::unique_ptr<TfrmBackWizCls> wizard;
    std::unique_ptr<TfrmBtnWizCls> btnWizard;
    std::unique_ptr<TfrmMenuWizCls> menuWizard;
    std::unique_ptr<TfrmEXEWizCls> exeWizard;
    std::unique_ptr<TfrmBtnBrowseCls> browser;
    QPointer<TfrmColorsCls> chooser;
    QTemporaryDir menus_, app_, pictures_;
    int flashTime_ = 0;
};

} // namespace

TEST_F(KeyboardOnScreen, EveryTabStopShowsTheFocusFromTheMomentTheWindowOpens)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const std::string wizardButtons = " Command1001 Command1000 Command1002";
    const struct {
        const char *what;
        std::function<QWidget *(KeyboardOnScreen &)> open;
        std::string stops;   // from the one that has the focus at first, round to it
    } windows[] = {
        {"main window", [](KeyboardOnScreen &t) -> QWidget * { return t.MainWindow(); },
         "ToolButton22 cmbTB000 cmbTB001 qt_tabwidget_tabbar PageScrollBox001"},
        {"Menu Properties", [](KeyboardOnScreen &t) -> QWidget * { return t.MenuProperties(false); },
         "Text1 Check1 ToolButton1 ToolButton3 ToolButton5 ToolButton6 ToolButton8 BitBtn9 Memo1 Option1000 Text7 "
         "Command6 Command1000 Command1001"},
        {"Background Wizard, opened", [](KeyboardOnScreen &t) -> QWidget * { return t.Wizard(0); },
         "Option1001 Command2 Command1000 Command1002"},
        {"Background Wizard, after Next", [](KeyboardOnScreen &t) -> QWidget * { return t.Wizard(1); },
         "HScroll1000 HScroll1001 BitBtn000 Option2002 BitBtn001 BitBtn002 Combo1000 Button1 Option3002 ScrollBar1" +
             wizardButtons},
        {"Background Wizard, after Next twice", [](KeyboardOnScreen &t) -> QWidget * { return t.Wizard(2); },
         "Text1 BitBtn003 cmbTB000 Combo2 ToolButton1 ToolButton2 ToolButton3 ToolButton4 Option4000 ScrollBar2 "
         "BitBtn005 Option5002 BitBtn004 BitBtn006 Combo1001 CheckBox1 Option6000 BitBtn007 Check1 HScroll2" +
             wizardButtons},
        {"Button Properties, opened", [](KeyboardOnScreen &t) -> QWidget * { return t.ButtonProperties(btText); },
         "TabControl1 BtnType02 Edit1 ScrollBar1 ScrollBar2 Panel7 Command6 Command1000 Command1001 cmbTB000 cmbTB001 "
         "ToolButton27 ToolButton29 ToolButton30 ToolButton31 ToolButton33 ToolButton20 ToolButton41"},
        {"Button Command Wizard, opened", [](KeyboardOnScreen &t) -> QWidget * { return t.ButtonWizard(0); },
         "Option1000 Command2001 Command1"},
        {"Button Command Wizard, after Next", [](KeyboardOnScreen &t) -> QWidget * { return t.ButtonWizard(1); },
         "Command2001 Command1 Option2000 Check1 Command2000"},
        {"Button Command Wizard, after Next twice", [](KeyboardOnScreen &t) -> QWidget * { return t.ButtonWizard(2); },
         "Command2001 Command1 Text1 Button1 Command2000"},
        {"Menu Creation Wizard", [](KeyboardOnScreen &t) -> QWidget * { return t.MenuWizard(); },
         "Option1000 Command1000 Command1001"},
        {"colour chooser, extended", [](KeyboardOnScreen &t) -> QWidget * { return t.ColourChooserExtended(); },
         "Command1 Text1002 Text1001 Text1000 Command2 Button1 Command4 Command3000 Command3001"},
        {"autorun wizard, opened", [](KeyboardOnScreen &t) -> QWidget * { return t.AutorunWizard(0); },
         "Text11 Command11 Command3001 Command1"},
        {"autorun wizard, after Create", [](KeyboardOnScreen &t) -> QWidget * { return t.AutorunWizard(1); },
         "Command3001 Command1 ChkOptn1 ChkOptn2 Button1 ScrollBox1 Command3000"},
        {"autorun wizard, after Next", [](KeyboardOnScreen &t) -> QWidget * { return t.AutorunWizard(2); },
         "Command3001 Command1 RadOptn1 ScrollBox2 Command3000"},
        {"autorun wizard, built", [](KeyboardOnScreen &t) -> QWidget * { return t.AutorunWizard(3); },
         "Command1 Command3000"},
        {"image browser", [](KeyboardOnScreen &t) -> QWidget * { return t.ImageBrowser(); },
         "Command1000 Command1001 ScrollBox1 Check1 Command1002"},
    };
    // Round the stops of one window, the window shown: each looks different once Tab has reached
    // it, and the first looked as it does with the focus when the window opened. Each also looks
    // different with the focus than while the focus is elsewhere: outside it, and for a push
    // button on a control that is no push button (a dialog then draws its default button as if it
    // had the focus).
    const auto roundTheStops = [](QWidget *window, const std::vector<std::string> &stops) {
        ASSERT_TRUE(WaitFor([&] { return NameOf(QApplication::focusWidget()) == stops[0]; }, ScreenWait))
            << "the focus is on " << NameOf(QApplication::focusWidget());
        QWidget *first = Shown(QApplication::focusWidget());
        const QImage firstAsOpened = SettledLook(first);
        std::map<std::string, QImage> focused, unfocused;
        const auto lookAtTheOthers = [&] {
            QWidget *now = QApplication::focusWidget();
            for (const std::string &name : stops) {
                QWidget *stop = ControlNamed(window, name);
                if (!stop || unfocused.count(name) || stop == now || stop->isAncestorOf(now)
                    || (qobject_cast<QPushButton *>(stop) && qobject_cast<QPushButton *>(now)))
                    continue;
                unfocused[name] = SettledLook(stop);
            }
        };
        lookAtTheOthers();
        for (size_t k = 1; k <= stops.size(); ++k) {
            const std::string &name = stops[k % stops.size()];
            SCOPED_TRACE(name);
            QWidget *next = ControlNamed(window, name);
            ASSERT_NE(next, nullptr);
            const QImage before = SettledLook(next);
            ASSERT_TRUE(TypeOnScreen("Tab"));
            ASSERT_TRUE(WaitFor([&] { return NameOf(QApplication::focusWidget()) == name; }, ScreenWait))
                << "the focus is on " << NameOf(QApplication::focusWidget());
            focused[name] = SettledLook(next);
            EXPECT_TRUE(VisiblyDifferent(focused[name], before)) << "it shows no focus";
            if (k == stops.size()) {
                EXPECT_TRUE(VisiblyDifferent(before, firstAsOpened)) << "the first stop showed no focus when the window opened";
            }
            lookAtTheOthers();
        }
        for (const auto &[name, look] : unfocused) {
            EXPECT_TRUE(VisiblyDifferent(focused[name], look)) << name << " looks the same with and without the focus";
        }
    };
    for (const auto &row : windows) {
        SCOPED_TRACE(row.what);
        QWidget *window = row.open(*this);
        roundTheStops(window, Names(row.stops));
        if (auto *memo = window->findChild<QPlainTextEdit *>()) {
            EXPECT_FALSE(memo->toPlainText().contains(QLatin1Char('\t')));
        }
        CloseOtherDialogs();
        wizard.reset();
        props.reset();
        dialog.reset();
        window_.reset();
    }
}

TEST_F(KeyboardOnScreen, TheWizardsBarsMoveByTheKeysAndTheValueShownFollows)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The bars as designed (range, large step), on the stage they are on.
    const struct {
        const char *bar;
        const char *label;
        int stage, low, high, page;
    } bars[] = {
        {"HScroll1000", "Label3000", 1, 60, 800, 40},
        {"HScroll1001", "Label3001", 1, 40, 600, 40},
        {"ScrollBar1", "Label4", 1, 1, 30, 4},
        {"ScrollBar2", "Label7", 2, 1, 8, 2},
        {"HScroll2", "Label5", 2, 1, 8, 2},
    };
    TfrmBackWizCls *z = Wizard(1);
    for (const auto &b : bars) {
        SCOPED_TRACE(b.bar);
        if (z->WizardStage < b.stage) {
            ASSERT_TRUE(TypeOnScreen("Return"));
            ASSERT_TRUE(WaitFor([z, &b] { return z->WizardStage == b.stage; }, ScreenWait));
        }
        auto *bar = z->findChild<QScrollBar *>(QLatin1String(b.bar));
        auto *label = z->findChild<QLabel *>(QLatin1String(b.label));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(TabOnScreenTo(b.bar)) << "the focus is on " << NameOf(QApplication::focusWidget());
        KeysMoveTheBar(bar, label, SliderSteps(b.low, b.high, b.page), [](int value) { return QString::number(value); });
    }
    EXPECT_TRUE(z->isVisible());
}

TEST_F(KeyboardOnScreen, MenuPropertiesBackgroundToolsRunOnSpaceAndEnter)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QImage other = fixtures::SolidImage(30, 20, qRgb(0, 90, 40));
    int browsers = 0, wizards = 0;
    TModalWatcher watcher;
    watcher.on<TfrmBtnBrowseCls>([&browsers](TfrmBtnBrowseCls *b) {
        ++browsers;
        b->reject();
    });
    watcher.on<TfrmBackWizCls>([&wizards](TfrmBackWizCls *z) {
        ++wizards;
        z->reject();
    });
    TScopedFileDialogRecorder files;   // answers Cancel
    const struct {
        const char *tool;
        const char *key;
        std::function<void()> before;
        std::function<bool(TfrmFormPropsCls *)> done;
    } cases[] = {
        {"ToolButton1", "space", [] {}, [&browsers](TfrmFormPropsCls *) { return browsers == 1; }},
        {"ToolButton3", "Return", [] {}, [&files](TfrmFormPropsCls *) { return files.shown.size() == 1; }},
        {"ToolButton5", "KP_Enter", [] { QGuiApplication::clipboard()->clear(); },
         [](TfrmFormPropsCls *d) {
             return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32)
                    == d->BackPicture.convertToFormat(QImage::Format_RGB32);
         }},
        {"ToolButton6", "space", [other] { QGuiApplication::clipboard()->setImage(other); },
         [other](TfrmFormPropsCls *d) { return d->BackPicture.convertToFormat(QImage::Format_RGB32) == other; }},
        {"ToolButton8", "Return", [] {}, [&wizards](TfrmFormPropsCls *) { return wizards == 1; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.key);
        browsers = wizards = 0;
        files.shown.clear();
        TfrmFormPropsCls *d = MenuProperties(true);
        for (int k = 0; k < 20 && NameOf(QApplication::focusWidget()) != c.tool; ++k) {
            const QWidget *was = QApplication::focusWidget();
            ASSERT_TRUE(TypeOnScreen("Tab"));
            ASSERT_TRUE(WaitFor([was] { return QApplication::focusWidget() != was; }, ScreenWait));
        }
        ASSERT_EQ(NameOf(QApplication::focusWidget()), c.tool);
        c.before();
        ASSERT_FALSE(c.done(d));
        const QImage preview = SettledLook(d->picBack);
        ASSERT_TRUE(TypeOnScreen(c.key));
        EXPECT_TRUE(WaitFor([&] { return c.done(d); }, ScreenWait));
        if (std::string(c.tool) == "ToolButton6") {
            EXPECT_TRUE(VisiblyDifferent(SettledLook(d->picBack), preview)) << "the preview did not change";
        }
        // The key ran the tool and did not close the dialog as OK would.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        props.reset();
        window_.reset();
    }
}

TEST_F(KeyboardOnScreen, EnterInButtonPropertiesFontSizeBoxTakesTheSizeAndTheDialogStaysOpen)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const char *enter : {"Return", "KP_Enter"}) {
        SCOPED_TRACE(enter);
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btText);
        w->CurrentPage().Buttons[n].FontSize = 11;
        TfrmPropertiesCls *d = Open(w, n);
        ASSERT_TRUE(InFrontOnScreen(d));
        d->cmbTB001->setFocus(Qt::TabFocusReason);
        const QImage sample = SettledLook(d->Panel7);
        ASSERT_TRUE(TypeOnScreen(std::string("ctrl+a 2 0 ") + enter));
        EXPECT_TRUE(WaitFor([d] { return d->SampleFontSize() == 20; }, ScreenWait));
        EXPECT_TRUE(VisiblyDifferent(SettledLook(d->Panel7), sample)) << "the sample did not change";
        // Enter once more, with nothing new in the box, and then another size: the box still has
        // the keys.
        ASSERT_TRUE(TypeOnScreen(std::string(enter) + " ctrl+a 1 8 " + enter));
        EXPECT_TRUE(WaitFor([d] { return d->SampleFontSize() == 18; }, ScreenWait)) << d->SampleFontSize();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        EXPECT_TRUE(d->cmbTB001->hasFocus());
        // OK stores the size taken last.
        Click(d->Command1000);
        EXPECT_EQ(w->CurrentPage().Buttons[n].FontSize, 18);
        dialog.reset();
        window_.reset();
    }
}

TEST_F(KeyboardOnScreen, ButtonPropertiesWidthBarsMoveByTheKeysAndTheSizeShownFollows)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The width bars of the Windows and the text panel (10..480, large step 5) move as the
    // wizard's bars do, and the size shown beside them follows.
    const struct {
        const char *bar;
        const char *size;
        int type;
    } bars[] = {{"HScroll1", "lblBtnDimen", btWindows}, {"ScrollBar1", "lblBtnDimen2", btText}};
    for (const auto &b : bars) {
        SCOPED_TRACE(b.bar);
        TfrmPropertiesCls *d = ButtonProperties(b.type);
        auto *bar = d->findChild<QScrollBar *>(QLatin1String(b.bar));
        auto *size = d->findChild<QLabel *>(QLatin1String(b.size));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(size, nullptr);
        ASSERT_TRUE(TabOnScreenTo(b.bar)) << "the focus is on " << NameOf(QApplication::focusWidget());
        const int height = d->VScroll1->value();
        KeysMoveTheBar(bar, size, SliderSteps(10, 480, 5),
                       [height](int width) { return QStringLiteral("%1 x %2").arg(width).arg(height); });
        EXPECT_TRUE(d->isVisible());
        dialog.reset();
        window_.reset();
    }
}

TEST_F(KeyboardOnScreen, EnterInTheWizardsTitleFontOrSizeBoxTakesTheValueAndTheWizardStaysOnItsStage)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    enum Box { Font, Size };
    const struct {
        Box box;
        const char *enter;
    } ways[] = {{Size, "Return"}, {Size, "KP_Enter"}, {Font, "Return"}, {Font, "KP_Enter"}};
    for (const auto &way : ways) {
        SCOPED_TRACE(std::string(way.box == Size ? "size, " : "font, ") + way.enter);
        // On the Banner stage, where Next reads Finish, with a title to draw.
        TfrmBackWizCls *z = Wizard(2);
        ASSERT_TRUE(TypeOnScreen("t i t l e"));
        ASSERT_TRUE(WaitFor([z] { return z->Text1->text() == QStringLiteral("title"); }, ScreenWait));
        QComboBox *box = way.box == Size ? z->Combo2 : z->cmbTB000;
        ASSERT_TRUE(TabOnScreenTo(NameOf(box))) << "the focus is on " << NameOf(QApplication::focusWidget());
        // Another size, or another font of the list whose name is made of letters and blanks,
        // typed in small letters.
        QString name;
        for (int row = 0; row < z->cmbTB000->count() && name.isEmpty(); ++row) {
            const QString text = z->cmbTB000->itemText(row);
            static const QRegularExpression lettersAndBlanks(QStringLiteral("^[A-Za-z ]+$"));
            if (row != z->cmbTB000->currentIndex() && lettersAndBlanks.match(text).hasMatch())
                name = text;
        }
        ASSERT_FALSE(name.isEmpty()) << "no font of letters and blanks";
        const QString typed = way.box == Size ? QStringLiteral("36") : name.toLower();
        std::string keys = "ctrl+a";
        for (const QChar c : typed)
            keys += c == QLatin1Char(' ') ? std::string(" space") : " " + QString(c).toStdString();
        ASSERT_TRUE(WaitFor([z] { return z->Renders >= 1 && !z->PreviewDirty; }, ScreenWait));
        ASSERT_TRUE(z->frmSampBackCls);
        const QImage preview = SettledLook(z->frmSampBackCls.data());
        const int beforeTyping = z->Renders;
        ASSERT_TRUE(TypeOnScreen(keys));
        ASSERT_TRUE(WaitFor([&] { return box->currentText().compare(typed, Qt::CaseInsensitive) == 0; }, ScreenWait))
            << box->currentText().toStdString();
        ASSERT_TRUE(WaitFor([&] { return z->Renders > beforeTyping && !z->PreviewDirty; }, ScreenWait));
        // Enter: the next render draws the title with what the box holds (or, wrongly, the
        // wizard finishes).
        const int renders = z->Renders;
        ASSERT_TRUE(TypeOnScreen(way.enter));
        EXPECT_TRUE(WaitFor([&] { return (z->Renders > renders && !z->PreviewDirty) || !z->isVisible(); }, ScreenWait));
        EXPECT_TRUE(z->isVisible());
        EXPECT_EQ(z->result(), 0);
        EXPECT_EQ(z->WizardStage, 2);
        EXPECT_EQ(NameOf(QApplication::focusWidget()), NameOf(box));
        if (way.box == Size) {
            EXPECT_EQ(box->currentText(), QStringLiteral("36"));
            ASSERT_TRUE(z->frmSampBackCls);
            EXPECT_TRUE(VisiblyDifferent(SettledLook(z->frmSampBackCls.data()), preview)) << "the preview did not change";
        } else {
            EXPECT_EQ(box->currentText(), name);
        }
        wizard.reset();
    }
}
