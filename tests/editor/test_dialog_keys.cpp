// The keyboard in the editor's dialogs, by real key events at the control that has the focus:
// Tab and Shift+Tab reach every control of Button Properties in reading order on each page and
// button type, each control shows that it has the focus, Ctrl+Tab and Ctrl+Shift+Tab switch the
// pages, Space and Enter on a tool or a picture row do what a click does, the keys move a width
// bar as a slider's; Tab in the colour chooser reaches only what is in sight; the image browser's
// thumbnails are reached by Tab and chosen with the arrows, Space and Enter.
#include "btnprops_test_support.h"
#include "dialog_test_support.h"

#include "FolderBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <string>
#include <vector>

using namespace btnprops_test;

namespace {

// The name a test knows a focused control by: an editable list's text box is its list.
std::string NameOf(const QWidget *w)
{
    if (!w)
        return "(none)";
    if (w->objectName().isEmpty() && qobject_cast<const QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    return w->objectName().toStdString();
}

QWidget *Focused()
{
    return QApplication::focusWidget();
}

// One key as the author types it: at the control that has the focus.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *to = Focused();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

std::vector<std::string> Split(const char *names)
{
    std::vector<std::string> out;
    std::string name;
    for (const char *c = names;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!name.empty())
                out.push_back(name);
            name.clear();
            if (*c == '\0')
                return out;
        } else {
            name += *c;
        }
    }
}

// The controls the key reaches, one press at a time.
std::vector<std::string> Walk(size_t presses, int key = Qt::Key_Tab, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    std::vector<std::string> reached;
    for (size_t k = 0; k < presses; ++k) {
        Key(key, modifiers);
        reached.push_back(NameOf(Focused()));
    }
    return reached;
}

// What the window shows where the control lies.
QImage Look(QWidget *window, const QWidget *control)
{
    return window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).toImage();
}

} // namespace

class DialogKeysTest : public ButtonPropertiesTest {
protected:
    void SetUp() override
    {
        ButtonPropertiesTest::SetUp();
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);   // a text box's caret stays on while it has the focus
    }
    void TearDown() override
    {
        QApplication::setCursorFlashTime(flashTime_);
        ButtonPropertiesTest::TearDown();
    }

    // Button Properties on a new button of the type, on page tab, active, with the focus on the
    // tab bar.
    TfrmPropertiesCls *OpenOnPage(int type, int tab)
    {
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, type);
        TfrmPropertiesCls *d = Open(w, n);
        d->activateWindow();
        EXPECT_TRUE(WaitFor([d] { return d->isActiveWindow(); }));
        EXPECT_EQ(NameOf(Focused()), "TabControl1") << "the dialog opens with the focus on its tab bar";
        Click(d->TabControl1, d->TabControl1->tabRect(tab).center());
        EXPECT_EQ(d->TabControl1->currentIndex(), tab);
        d->TabControl1->setFocus(Qt::TabFocusReason);
        return d;
    }

    int flashTime_ = 0;
};

// ---- Button Properties: Tab order ------------------------------------------------------------

namespace {

struct TTabCase {
    const char *what;
    int type;
    int tab;
    std::function<void(TfrmPropertiesCls *)> prepare;
    std::string order;   // from the tab bar on, back to it
};

std::vector<TTabCase> TabCases()
{
    const std::string buttons = " Command6 Command1000 Command1001 ";
    const std::string pictureTools = "ToolButton1 ToolButton2 ToolButton4 ToolButton6 ToolButton5 ToolButton7 "
                                     "ToolButton8 ToolButton10 ToolButton11 ToolButton12 ToolButton14 ToolButton15 "
                                     "ToolButton17 ToolButton21";
    const auto none = [](TfrmPropertiesCls *) {};
    return {
        // The type buttons and the alignment tools are groups of which one is down: Tab reaches
        // that one, the arrows the others.
        {"graphical, Appearance", btGraphical, 0, none,
         "BtnType00 pnlBtnCon000 pnlBtnCon001 pnlBtnCon002 pnlBtnCon003 ToolButton22 Combo2 Combo3" +
             buttons + pictureTools + " TabControl1"},
        // The Windows type has no text colour or alignment: those tools are off.
        {"Windows, Appearance", btWindows, 0, none,
         "BtnType01 Text4 HScroll1 VScroll1" + buttons +
             "cmbTB000 cmbTB001 ToolButton29 ToolButton30 ToolButton31 ToolButton20 ToolButton41 TabControl1"},
        {"text, Appearance", btText, 0, none,
         "BtnType02 Edit1 ScrollBar1 ScrollBar2 Panel7" + buttons +
             "cmbTB000 cmbTB001 ToolButton27 ToolButton29 ToolButton30 ToolButton31 ToolButton33 ToolButton20 "
             "ToolButton41 TabControl1"},
        {"Execution", btGraphical, 1, none,
         "Text2000 ToolButton23 ToolButton24 Text2001 ToolButton37 Check1000 Check1002 Check1001 Check1003" + buttons +
             "TabControl1"},
        {"Desciption", btText, 2, none, "Memo1" + buttons + "TabControl1"},
        {"Viewer, no viewer asked for", btText, 3, none, "CheckBox5" + buttons + "TabControl1"},
        {"Viewer, a viewer asked for", btText, 3, [](TfrmPropertiesCls *d) { d->CheckBox5->setChecked(true); },
         "CheckBox5 Edit9 Button4 Edit11 CheckBox6" + buttons + "TabControl1"},
        {"Position", btWindows, 4, none, "Text1000 Text1001 Check2" + buttons + "TabControl1"},
    };
}

} // namespace

TEST_F(DialogKeysTest, TabAndShiftTabReachEveryControlOfButtonPropertiesInReadingOrder)
{
    for (const TTabCase &c : TabCases()) {
        SCOPED_TRACE(c.what);
        TfrmPropertiesCls *d = OpenOnPage(c.type, c.tab);
        c.prepare(d);
        d->TabControl1->setFocus(Qt::TabFocusReason);
        const std::vector<std::string> order = Split(c.order.c_str());
        EXPECT_EQ(Walk(order.size()), order);

        // Shift+Tab goes the same way back.
        std::vector<std::string> back(order.rbegin() + 1, order.rend());
        back.push_back("TabControl1");
        EXPECT_EQ(Walk(back.size(), Qt::Key_Backtab, Qt::ShiftModifier), back);
        dialog.reset();
        window_.reset();
    }
}

TEST_F(DialogKeysTest, EveryControlReachedByTabShowsThatItHasTheFocus)
{
    // Each control looks different once Tab has reached it than a moment before, while the focus
    // was still on the control before it.
    for (const TTabCase &c : TabCases()) {
        SCOPED_TRACE(c.what);
        TfrmPropertiesCls *d = OpenOnPage(c.type, c.tab);
        c.prepare(d);
        d->TabControl1->setFocus(Qt::TabFocusReason);
        QImage before = d->grab().toImage();
        for (const std::string &name : Split(c.order.c_str())) {
            Key(Qt::Key_Tab);
            QWidget *control = Focused();
            ASSERT_EQ(NameOf(control), name);
            if (control->parentWidget() && qobject_cast<QComboBox *>(control->parentWidget()))
                control = control->parentWidget();
            const QImage now = d->grab().toImage();
            const QRect r(control->mapTo(d, QPoint(0, 0)), control->size());
            EXPECT_TRUE(now.copy(r) != before.copy(r)) << name << " looks the same with and without the focus";
            before = now;
        }
        dialog.reset();
        window_.reset();
    }
}

// ---- Button Properties: Ctrl+Tab -------------------------------------------------------------

TEST_F(DialogKeysTest, CtrlTabAndCtrlShiftTabSwitchThePagesFromAnyControl)
{
    TfrmPropertiesCls *d = OpenOnPage(btGraphical, 0);
    d->Combo2->setFocus(Qt::TabFocusReason);
    // Forward round the pages; the focus goes with the page it was on, to the new page's first
    // control, and the tool bars follow the Appearance page.
    const struct {
        int tab;
        const char *focus;
    } forward[] = {{1, "Text2000"}, {2, "Memo1"}, {3, "CheckBox5"}, {4, "Text1000"}, {0, "BtnType00"}, {1, "Text2000"}};
    for (const auto &step : forward) {
        SCOPED_TRACE(step.tab);
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d->TabControl1->currentIndex(), step.tab);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(d->pnlProp[k]->isVisible(), k == step.tab) << k;
        EXPECT_EQ(d->ToolBar1->isVisible(), step.tab == 0);
        EXPECT_EQ(d->Panel9->isVisible(), step.tab != 0);
        EXPECT_EQ(NameOf(Focused()), step.focus);
    }
    // Back, from a text box, from the tab bar and from OK: the focus stays where it is when it
    // was not on the page that goes.
    const struct {
        QWidget *from;
        int tab;
        const char *focus;
    } backward[] = {{d->Text2001, 0, "BtnType00"}, {d->TabControl1, 4, "TabControl1"}, {d->Command1000, 3, "Command1000"},
                    {d->Command1000, 2, "Command1000"}};
    for (const auto &step : backward) {
        SCOPED_TRACE(step.tab);
        step.from->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d->TabControl1->currentIndex(), step.tab);
        EXPECT_EQ(NameOf(Focused()), step.focus);
    }
    // Inside the accessory text too, which takes plain Tab out of the box.
    d->Memo1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d->TabControl1->currentIndex(), 3);
    EXPECT_TRUE(d->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(d->isVisible());
}

// ---- Button Properties: Space and Enter -------------------------------------------------------

TEST_F(DialogKeysTest, SpaceAndEnterOnAFocusedToolOrPictureRowDoWhatAClickDoes)
{
    bool browserOpened = false;   // Set New Image opens the image browser, cancelled here
    TModalWatcher browsers;
    browsers.on<TfrmBtnBrowseCls>([&browserOpened](TfrmBtnBrowseCls *b) {
        browserOpened = true;
        b->reject();
    });
    struct TCase {
        const char *control;
        int key;
        int type;
        std::function<bool(TfrmPropertiesCls *)> done;
    } cases[] = {
        // In the groups of which one is down the arrows choose, as clicks do.
        {"BtnType00", Qt::Key_Right, btGraphical,
         [](TfrmPropertiesCls *d) { return d->ButtonTypeIndex == btWindows && d->TypePanels[1]->isVisible(); }},
        {"BtnType02", Qt::Key_Left, btText,
         [](TfrmPropertiesCls *d) { return d->ButtonTypeIndex == btWindows && d->TypePanels[1]->isVisible(); }},
        {"ToolButton33", Qt::Key_Right, btText, [](TfrmPropertiesCls *d) { return d->SampleAlignment() == taCenter; }},
        {"ToolButton2", Qt::Key_Space, btGraphical, [](TfrmPropertiesCls *d) { return d->CurrentState == psActive; }},
        {"ToolButton1", Qt::Key_Return, btGraphical, [](TfrmPropertiesCls *d) { return d->CurrentState == psAccessory; }},
        {"pnlBtnCon002", Qt::Key_Space, btGraphical,
         [](TfrmPropertiesCls *d) { return d->CurrentState == psDown && d->shpSelect->parentWidget() == d->pnlBtnCon[2]; }},
        {"pnlBtnCon003", Qt::Key_Return, btGraphical, [](TfrmPropertiesCls *d) { return d->CurrentState == psAccessory; }},
        {"ToolButton29", Qt::Key_Return, btText, [](TfrmPropertiesCls *d) { return (d->SampleFontStyle() & fsBold) != 0; }},
        {"ToolButton31", Qt::Key_Space, btText,
         [](TfrmPropertiesCls *d) { return (d->SampleFontStyle() & fsUnderline) != 0; }},
        {"ToolButton11", Qt::Key_Return, btGraphical, [&browserOpened](TfrmPropertiesCls *) { return browserOpened; }},
        // The sample's background is set by a right click: the keys open the colour chooser for it.
        {"Panel7", Qt::Key_Space, btText, [](TfrmPropertiesCls *) { return OpenChooser() && ColourTarget == -201; }},
        {"Panel7", Qt::Key_Return, btText, [](TfrmPropertiesCls *) { return OpenChooser() && ColourTarget == -201; }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + QKeySequence(c.key).toString().toStdString());
        TfrmPropertiesCls *d = OpenOnPage(c.type, 0);
        QWidget *control = Find(c.control);
        ASSERT_NE(control, nullptr);
        // Reached by Tab, as the author reaches it.
        for (int k = 0; k < 60 && Focused() != control; ++k)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), control);
        EXPECT_FALSE(c.done(d));
        Key(c.key);
        EXPECT_TRUE(c.done(d));
        // Enter did not close the dialog as OK would.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        if (TfrmColorsCls *chooser = OpenChooser())
            chooser->close();
        Pump(5);
        ColourTarget = -1;
        dialog.reset();
        window_.reset();
    }
}

TEST_F(DialogKeysTest, EnterOnAFocusedPushButtonPressesThatButton)
{
    TfrmPropertiesCls *d = OpenOnPage(btWindows, 0);
    d->Command1001->setFocus(Qt::TabFocusReason);
    DialogCancelled = 0;
    Key(Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
    EXPECT_EQ(DialogCancelled, 1);
}

// ---- Button Properties: the size bars ---------------------------------------------------------

TEST_F(DialogKeysTest, TheKeysMoveAWidthBarAsASliderAndTheSizeShownFollows)
{
    // The width bars of the Windows and the text panel: Right, Up and Page Up towards the wider
    // button, Left, Down and Page Down towards the narrower, Home and End to the ends; the size
    // shown beside the bar follows, and the other panel's bar keeps the same width.
    const struct {
        const char *bar;
        const char *size;
        int type;
    } bars[] = {{"HScroll1", "lblBtnDimen", btWindows}, {"ScrollBar1", "lblBtnDimen2", btText}};
    for (const auto &b : bars) {
        SCOPED_TRACE(b.bar);
        TfrmPropertiesCls *d = OpenOnPage(b.type, 0);
        auto *bar = Find<QScrollBar>(b.bar);
        auto *size = Find<QLabel>(b.size);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(size, nullptr);
        for (int k = 0; k < 30 && Focused() != bar; ++k)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), bar);
        const int height = d->VScroll1->value();
        // Each key from where the one before left the bar (10..480, large step 5).
        const struct {
            int key;
            int width;
        } steps[] = {
            {Qt::Key_End, 480}, {Qt::Key_Left, 479}, {Qt::Key_PageDown, 474}, {Qt::Key_PageUp, 479},
            {Qt::Key_Home, 10}, {Qt::Key_Right, 11}, {Qt::Key_Up, 12},        {Qt::Key_Down, 11},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
            Key(step.key);
            EXPECT_EQ(bar->value(), step.width);
            EXPECT_EQ(size->text().toStdString(), QStringLiteral("%1 x %2").arg(step.width).arg(height).toStdString());
            EXPECT_EQ(d->HScroll1->value(), step.width);
            EXPECT_EQ(d->ScrollBar1->value(), step.width);
            EXPECT_EQ(Focused(), bar);
        }
        EXPECT_TRUE(d->isVisible());
        dialog.reset();
        window_.reset();
    }
}

// ---- Colour chooser ----------------------------------------------------------------------------

TEST_F(DialogKeysTest, TabInTheColourChooserReachesOnlyTheControlsInSight)
{
    // The compact view shows the swatches and "Define Custom Colors": the controls of the
    // extended view, cut off by the window, are no Tab stops until that view opens.
    TMDIForm1Cls *w = Editor();
    w->activateWindow();
    ASSERT_TRUE(WaitFor([w] { return w->isActiveWindow(); }));
    TfrmColorsCls *c = OpenColourChooser(-1, 0x00336699, w->PageControl1->tabBar());
    ASSERT_TRUE(WaitFor([c] { return c->isActiveWindow(); }));
    ASSERT_EQ(NameOf(Focused()), "Command1");
    const struct {
        int key;   // pressed on "Define Custom Colors" first (0: none)
        int expanded;
        const char *order;   // Tab from "Define Custom Colors" round to it
    } views[] = {
        {0, 0, "Command1"},
        {Qt::Key_Space, 1, "Text1002 Text1001 Text1000 Command2 Button1 Command4 Command3000 Command3001 Command1"},
        {Qt::Key_Space, 0, "Command1"},
    };
    for (const auto &view : views) {
        SCOPED_TRACE(view.order);
        if (view.key)
            Key(view.key);
        ASSERT_EQ(c->ChooserExpanded, view.expanded);
        const std::vector<std::string> order = Split(view.order);
        EXPECT_EQ(Walk(order.size()), order);
        std::vector<std::string> back(order.rbegin() + 1, order.rend());
        back.push_back("Command1");
        EXPECT_EQ(Walk(back.size(), Qt::Key_Backtab, Qt::ShiftModifier), back);
    }
    EXPECT_EQ(OpenChooser(), c);
    c->close();
    Pump(5);
}

// ---- Image browser ---------------------------------------------------------------------------

class BrowserKeysTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // Six pictures 40 x 40 without names in a window 200 high: two to a column.
        for (int k = 1; k <= 6; ++k) {
            QImage picture(40, 40, QImage::Format_RGB32);
            picture.fill(qRgb(40 * k, 200 - 30 * k, 90));
            ASSERT_TRUE(picture.save(folder_.path() + QStringLiteral("/pic%1.bmp").arg(k), "BMP"));
        }
        BrowserLeft = 20;
        BrowserTop = 30;
        BrowserWidth = 420;
        BrowserHeight = 200;
        BrowserShowNames = 0;
        LastPictureFolder = folder_.path() + QLatin1Char('/');
        DialogCancelled = 1;
    }
    TfrmBtnBrowseCls *OpenActive()
    {
        browser_ = OpenLoadedBrowser();
        TfrmBtnBrowseCls *b = browser_.get();
        b->activateWindow();
        EXPECT_TRUE(WaitFor([b] { return b->isActiveWindow(); }));
        EXPECT_EQ(b->ThumbnailCount, 6);
        return b;
    }
    // The column (left edge) and place in it of each thumbnail.
    static QPoint At(TfrmBtnBrowseCls *b, int i) { return b->Thumbnails[i]->pos(); }

    QTemporaryDir folder_;
    std::unique_ptr<TfrmBtnBrowseCls> browser_;
};

TEST_F(BrowserKeysTest, TabReachesTheThumbnailsWhichShowTheFocus)
{
    TfrmBtnBrowseCls *b = OpenActive();
    ASSERT_EQ(At(b, 1).x(), At(b, 2).x());
    ASSERT_LT(At(b, 2).x(), At(b, 3).x());   // the layout the keys below rely on
    b->Command1001->setFocus(Qt::TabFocusReason);
    const QImage unfocused = Look(b, b->ScrollBox1->viewport());
    std::vector<std::string> reached;
    for (int k = 0; k < 5; ++k) {
        Key(Qt::Key_Tab);
        reached.push_back(NameOf(Focused()));
        if (reached.back() == "ScrollBox1") {
            // Nothing is chosen by the focus alone, but the first thumbnail is marked.
            EXPECT_EQ(b->SelectedThumbnail, 0);
            EXPECT_TRUE(Look(b, b->ScrollBox1->viewport()) != unfocused) << "the thumbnails show no focus";
        }
    }
    EXPECT_EQ(reached, Split("ScrollBox1 Check1 Command1002 Command1000 Command1001"));
}

TEST_F(BrowserKeysTest, TheArrowsSpaceAndEnterChooseAThumbnail)
{
    TfrmBtnBrowseCls *b = OpenActive();
    b->Command1001->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(NameOf(Focused()), "ScrollBox1");
    const struct {
        int key;
        int selected;
    } steps[] = {
        {Qt::Key_Space, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 5}, {Qt::Key_Up, 4},
        {Qt::Key_Left, 2},  {Qt::Key_End, 6},  {Qt::Key_Home, 1}, {Qt::Key_Left, 1},  {Qt::Key_Up, 1},
        {Qt::Key_Right, 3}, {Qt::Key_Down, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.selected);
        Key(step.key);
        EXPECT_EQ(b->SelectedThumbnail, step.selected);
        // The selection frame is around it.
        EXPECT_TRUE(b->shpSelect->geometry().contains(b->Thumbnails[step.selected]->geometry()));
        EXPECT_EQ(NameOf(Focused()), "ScrollBox1");
    }
    Key(Qt::Key_Return);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(DialogCancelled, 0);
    EXPECT_EQ(PickedPictureName, QStringLiteral("pic4.bmp"));
}

TEST_F(BrowserKeysTest, AnArrowFirstChoosesTheFirstThumbnailAndAClickStaysAsItWas)
{
    TfrmBtnBrowseCls *b = OpenActive();
    b->Command1001->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);
    EXPECT_EQ(b->SelectedThumbnail, 1);

    // A click on a thumbnail selects it as before, and the frame shows no keyboard mark.
    auto other = OpenLoadedBrowser();
    other->activateWindow();
    ASSERT_TRUE(WaitFor([&other] { return other->isActiveWindow(); }));
    Click(other->Thumbnails[5]);
    EXPECT_EQ(other->SelectedThumbnail, 5);
    const QImage clicked = Look(other.get(), other->ScrollBox1->viewport());
    other->Command1000->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(Look(other.get(), other->ScrollBox1->viewport()) == clicked) << "a click showed a keyboard mark";
}

// ---- On a real X server ----------------------------------------------------------------------
// The script xvfb_editor_popups.sh runs these under Xvfb with a window manager; elsewhere they are
// skipped. The keys are real: xdotool sends them to the X server, which gives them to the window
// that has the keyboard.

namespace {

bool RealKeys(const QStringList &keys)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

class OnScreenDialogKeysTest : public DialogKeysTest {};

TEST_F(OnScreenDialogKeysTest, RealKeysWalkButtonPropertiesAndSwitchItsPages)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TfrmPropertiesCls *d = OpenOnPage(btGraphical, 0);
    const struct {
        const char *keys;
        const char *focus;   // where the focus is afterwards (null: the dialog has closed)
        int tab;
        std::function<bool()> also;
    } steps[] = {
        {"Tab Tab", "pnlBtnCon000", 0, [] { return true; }},
        {"Tab space", "pnlBtnCon001", 0, [d] { return d->CurrentState == psActive; }},
        {"shift+Tab shift+Tab Right Right", "BtnType02", 0, [d] { return d->ButtonTypeIndex == btText; }},
        {"ctrl+Tab", "Text2000", 1, [] { return true; }},
        {"ctrl+Tab", "Memo1", 2, [] { return true; }},
        {"ctrl+Tab", "CheckBox5", 3, [d] { return d->Memo1->toPlainText().isEmpty(); }},
        {"ctrl+shift+Tab", "Memo1", 2, [] { return true; }},
        {"shift+Tab", "TabControl1", 2, [] { return true; }},
        {"ctrl+shift+Tab ctrl+shift+Tab", "TabControl1", 0, [] { return true; }},
        {"Tab Tab", "Edit1", 0, [d] { return d->isVisible() && d->result() == 0; }},
        // To Cancel, which Enter presses.
        {"Tab Tab Tab Tab Tab Tab Return", nullptr, 0, [d] { return !d->isVisible() && DialogCancelled == 1; }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.keys);
        ASSERT_TRUE(RealKeys(QString::fromLatin1(step.keys).split(QLatin1Char(' '))));
        EXPECT_TRUE(WaitFor([&] {
            return (!step.focus || NameOf(Focused()) == step.focus) && d->TabControl1->currentIndex() == step.tab
                   && step.also();
        })) << "the focus is on " << NameOf(Focused()) << ", the page is " << d->TabControl1->currentIndex();
    }
}

TEST_F(BrowserKeysTest, WithoutThumbnailsTabPassesTheViewingArea)
{
    TScopedFolderBrowserRecorder folders;   // the empty folder opens the folder browser: Cancel
    QTemporaryDir empty;
    LastPictureFolder = empty.path() + QLatin1Char('/');
    browser_ = OpenLoadedBrowser();
    TfrmBtnBrowseCls *b = browser_.get();
    b->activateWindow();
    ASSERT_TRUE(WaitFor([b] { return b->isActiveWindow(); }));
    ASSERT_EQ(b->ImageFileCount, 0);
    b->Command1001->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(4), Split("Check1 Command1002 Command1000 Command1001"));
}

TEST_F(BrowserKeysTest, TheChosenThumbnailIsScrolledIntoSight)
{
    // Thirty pictures, two to a column: wider than the window.
    for (int k = 7; k <= 30; ++k) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(qRgb(k, 100, 200));
        ASSERT_TRUE(picture.save(folder_.path() + QStringLiteral("/pic%1.bmp").arg(k), "BMP"));
    }
    browser_ = OpenLoadedBrowser();
    TfrmBtnBrowseCls *b = browser_.get();
    b->activateWindow();
    ASSERT_TRUE(WaitFor([b] { return b->isActiveWindow(); }));
    b->Command1001->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(NameOf(Focused()), "ScrollBox1");
    const auto inSight = [b](int i) {
        const QRect shown(QPoint(0, 0), b->ScrollBox1->viewport()->size());
        return shown.contains(QRect(b->Thumbnails[i]->mapTo(b->ScrollBox1->viewport(), QPoint(0, 0)),
                                    b->Thumbnails[i]->size()));
    };
    const int last = b->ThumbnailCount;
    ASSERT_GT(last, 20);
    ASSERT_FALSE(inSight(last));
    Key(Qt::Key_End);
    EXPECT_EQ(b->SelectedThumbnail, last);
    EXPECT_TRUE(inSight(last));
    Key(Qt::Key_Home);
    EXPECT_TRUE(inSight(1));
}
