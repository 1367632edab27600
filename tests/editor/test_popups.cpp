// The transparency and shadow pop-ups: what they show on opening, what a choice hands to the
// window that asked, and that losing the focus closes them without a change.
#include "editor_test_support.h"

#include "frmShadowSet.h"
#include "frmclrtrans.h"
#include "frmcolors.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

using namespace editor_test;

namespace {

void Press(QWidget *w)
{
    const QPointF at(w->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, QPointF(w->mapToGlobal(at.toPoint())), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

void Release(QWidget *w)
{
    const QPointF at(w->rect().center());
    QMouseEvent release(QEvent::MouseButtonRelease, at, QPointF(w->mapToGlobal(at.toPoint())), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

} // namespace

class PopupTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        anchor_ = std::make_unique<QWidget>();
        anchor_->setGeometry(100, 100, 200, 100);
        button_ = new QWidget(anchor_.get());
        button_->setGeometry(10, 10, 23, 22);
        anchor_->show();
    }
    void TearDown() override
    {
        anchor_.reset();
        Pump(10);
        EditorTest::TearDown();
    }
    static bool Highlighted(TfrmClrTransCls *p, int row)
    {
        const QColor text = p->NameLabels[row]->palette().color(QPalette::WindowText);
        return text == p->palette().color(QPalette::Active, QPalette::HighlightedText);
    }

    std::unique_ptr<QWidget> anchor_;
    QWidget *button_ = nullptr;
};

TEST_F(PopupTest, TransparencyHighlightsOnlyTheRowsItOffers)
{
    struct TCase {
        int index;
        int row;   // -1: nothing highlighted
    } cases[] = {{12, 4}, {-1, 0}, {9, 1}, {14, 6}, {7, -1}, {15, -1}, {0, -1}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.index);
        QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(2, c.index, -1, button_);
        EXPECT_EQ(p->SelectedRow, c.row);
        EXPECT_EQ(p->size(), QSize(177, 149));
        EXPECT_EQ(p->pos(), button_->mapToGlobal(QPoint(0, 23)));
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(Highlighted(p, row), row == c.row) << row;
        if (c.row >= 0)
            EXPECT_EQ(p->Label4->geometry(), QRect(3, p->Panels[c.row]->y() - 2, 170, 20));
        else
            EXPECT_LT(p->Label4->x() + p->Label4->width(), 0);
        p->close();
        Pump(5);
    }
}

TEST_F(PopupTest, TheTransparencyPopUpBelongsToTheWindowOfItsControl)
{
    for (int caller : {1, 2}) {
        SCOPED_TRACE(caller);
        QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(caller, 12, caller == 1 ? 31 : -1, button_);
        ASSERT_FALSE(p.isNull());
        // A window of its own, owned by the window the control sits in (not by the control).
        EXPECT_TRUE(p->isWindow());
        EXPECT_EQ(p->parentWidget(), anchor_.get());
        ASSERT_NE(p->windowHandle(), nullptr);
        EXPECT_EQ(p->windowHandle()->transientParent(), anchor_->windowHandle());
        p->close();
        Pump(5);
    }
    // It goes with its window.
    QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(2, 12, -1, button_);
    anchor_.reset();
    EXPECT_TRUE(p.isNull());
}

TEST_F(PopupTest, ChoicesGoToTheWindowThatAsked)
{
    QObject menuProperties;
    std::vector<int> indexes;
    RegisterTransparencyReceiver(&menuProperties, [&indexes](int index) { indexes.push_back(index); });
    QObject mainWindow;
    std::vector<std::pair<int, TColor>> colours;
    RegisterColourReceiver(&mainWindow, 0, 1000, [&colours](int target, TColor c) { colours.emplace_back(target, c); });

    struct TCase {
        const char *what;
        int caller;
        int target;
        const char *row;
        int index;
        TColor picked;
    } cases[] = {
        {"Cyan for Menu Properties", 2, -1, "Label2003", 11, QBColor(11)},
        {"none for Menu Properties", 2, -1, "Panel1000", -1, AppWorkspaceColour},
        {"Magenta for the main window", 1, 31, "Label3005", 13, QBColor(13)},
        {"none for the main window", 1, 31, "Label2000", -1, AppWorkspaceColour},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        indexes.clear();
        colours.clear();
        QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(c.caller, 12, c.target, button_);
        auto *control = p->findChild<QWidget *>(QLatin1String(c.row));
        ASSERT_NE(control, nullptr);
        Press(control);
        // The press chooses; only the release hands the choice over.
        EXPECT_EQ(TransparentIndex, c.index);
        EXPECT_EQ(PickedColour, c.picked);
        EXPECT_TRUE(indexes.empty() && colours.empty());
        Release(control);
        Pump(10);
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(ColourTarget, -1);
        if (c.caller == 2) {
            EXPECT_EQ(indexes, std::vector<int>{c.index});
            EXPECT_TRUE(colours.empty());
        } else {
            EXPECT_TRUE(indexes.empty());
            EXPECT_EQ(colours, (std::vector<std::pair<int, TColor>>{{31, c.picked}}));
        }
    }
}

TEST_F(PopupTest, NoTransparencyShowsTheWorkspaceColourNotBlack)
{
    QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(2, -1, -1, button_);
    const QColor shown = p->Panels[0]->palette().color(QPalette::Window);
    EXPECT_NE(shown, QColor(Qt::black));
    EXPECT_EQ(shown, QColorFromTColor(TColor(0x8000000C)));   // the same system colour in its older form
    EXPECT_EQ(p->Panels[4]->palette().color(QPalette::Window), QColor(255, 0, 0));
    p->close();
}

TEST_F(PopupTest, TransparencyClosedByFocusLossOrForAWindowThatIsGoneDeliversNothing)
{
    std::vector<int> indexes;
    auto menuProperties = std::make_unique<QObject>();
    RegisterTransparencyReceiver(menuProperties.get(), [&indexes](int index) { indexes.push_back(index); });

    QPointer<TfrmClrTransCls> p = OpenTransparencyPopup(2, 9, -1, button_);
    ASSERT_TRUE(WaitFor([&p] { return p && p->isActiveWindow(); }));
    Press(p->Panels[2]);   // pressed, then the author clicks elsewhere
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(WaitFor([&p] { return p.isNull(); }));
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(TransparentIndex, 10);   // the press had chosen already

    p = OpenTransparencyPopup(2, 9, -1, button_);
    menuProperties.reset();   // Menu Properties closed meanwhile
    Press(p->Panels[3]);
    Release(p->Panels[3]);
    Pump(10);
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(indexes.empty());
}

// ---- Shadow pop-up --------------------------------------------------------------------------

class ShadowPopupTest : public EditorTest {
protected:
    TMDIForm1Cls *EditorWithPage()
    {
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        EXPECT_TRUE(w->CreateMenuPage(false));
        TAVMenu &page = w->CurrentPage();
        QImage background(320, 240, QImage::Format_RGB32);
        background.fill(qRgb(20, 60, 90));
        page.Buttons[0].Pictures.set(psUp, 0, background);   // a page that undo can reload
        w->ApplyMenuToPage();
        page.Modified = 0;
        page.AccessoryLabel->setGeometry(40, 120, 120, 45);
        return w;
    }
    void TearDown() override
    {
        DeleteUndoFilesOfOpenPages(window_.get());
        EditorTest::TearDown();
    }
};

TEST_F(ShadowPopupTest, OpensOnTheCurrentDepthAndAChoiceMovesTheShadow)
{
    TMDIForm1Cls *w = EditorWithPage();
    TAVMenu &page = w->CurrentPage();
    page.ShadowOffset = 3;
    QPointer<TfrmShadowSets> p = OpenShadowPopup(*w, nullptr);
    EXPECT_EQ(p->size(), QSize(148, 69));
    const QRect three = p->Labels[3]->geometry();
    EXPECT_EQ(p->Shape1->geometry(), QRect(three.x() - 2, three.y() - 2, three.width() + 5, three.height() + 9));
    EXPECT_EQ(p->Bevel2->geometry(), QRect(three.x() - 3, three.y() - 3, three.width() + 7, three.height() + 11));
    // The sample's dark box lies n right of and n - 1 below its number.
    EXPECT_EQ(p->Boxes[3]->pos(), three.topLeft() + QPoint(3, 2));

    Press(p->Labels[5]);
    const QRect five = p->Labels[5]->geometry();
    EXPECT_EQ(p->Shape1->pos(), five.topLeft() - QPoint(2, 2));
    Release(p->Labels[5]);
    Pump(10);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(page.ShadowOffset, 5);
    EXPECT_EQ(page.ShadowLabel->geometry(), QRect(45, 125, 120, 45));
    EXPECT_TRUE(page.ShadowLabel->isVisibleTo(page.MenuPanel));
    // An edit like any other: the page is modified and one undo step brings the old depth back.
    EXPECT_EQ(page.Modified, 1);
    EXPECT_EQ(page.UndoDepth, 1);
    w->UndoStep();
    EXPECT_EQ(w->CurrentPage().ShadowOffset, 3);

    p = OpenShadowPopup(*w, nullptr);
    Press(p->Labels[6]);
    const QRect none = p->Labels[6]->geometry();
    EXPECT_EQ(p->Shape1->geometry(), QRect(none.x() - 2, none.y() - 2, none.width() + 5, none.height() + 5));
    Release(p->Labels[6]);
    Pump(10);
    EXPECT_EQ(w->CurrentPage().ShadowOffset, 0);
    EXPECT_FALSE(w->CurrentPage().ShadowLabel->isVisibleTo(w->CurrentPage().MenuPanel));
}

TEST_F(ShadowPopupTest, ThePopUpBelongsToTheMainWindow)
{
    TMDIForm1Cls *w = EditorWithPage();
    w->EnableEditingTools(true);   // as a page in hand has them
    struct TCase {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"Shadow Depth tool", [w] { Click(w->ToolBar2->widgetForAction(w->ToolButton54)); }},
        {"no control", [w] { OpenShadowPopup(*w, nullptr); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        Pump(5);
        QPointer<TfrmShadowSets> p;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *shadow = qobject_cast<TfrmShadowSets *>(top); shadow && shadow->isVisible())
                p = shadow;
        ASSERT_FALSE(p.isNull());
        EXPECT_TRUE(p->isWindow());
        EXPECT_EQ(p->parentWidget(), w);
        ASSERT_NE(p->windowHandle(), nullptr);
        EXPECT_EQ(p->windowHandle()->transientParent(), w->windowHandle());
        p->close();
        Pump(10);
        ASSERT_TRUE(p.isNull());   // a closed pop-up goes
    }
}

TEST_F(ShadowPopupTest, ClosedByFocusLossOrForAnotherPageItChangesNothing)
{
    TMDIForm1Cls *w = EditorWithPage();
    w->CurrentPage().ShadowOffset = 2;
    QPointer<TfrmShadowSets> p = OpenShadowPopup(*w, nullptr);
    ASSERT_TRUE(WaitFor([&p] { return p && p->isActiveWindow(); }));
    Press(p->Labels[4]);
    w->activateWindow();
    EXPECT_TRUE(WaitFor([&p] { return p.isNull(); }));
    EXPECT_EQ(w->CurrentPage().ShadowOffset, 2);
    EXPECT_EQ(w->CurrentPage().UndoDepth, 0);

    // Opened on page 1; page 2 is current when the choice comes.
    p = OpenShadowPopup(*w, nullptr);
    ASSERT_TRUE(w->CreateMenuPage(false));
    w->CurrentPage().ShadowOffset = 1;
    Press(p->Labels[4]);
    Release(p->Labels[4]);
    Pump(10);
    EXPECT_EQ(w->MenuRecords[1].ShadowOffset, 2);
    EXPECT_EQ(w->MenuRecords[2].ShadowOffset, 1);
}

// ---- On a real X server ----------------------------------------------------------------------
// The script xvfb_editor_popups.sh runs these under Xvfb with a window manager; elsewhere they are
// skipped. The input is real: xdotool sends it to the X server.

namespace {

// Runs xdotool with the commands given, one after the other without delay. The editor handles
// none of it before xdotool has ended, so a press and its release both wait for it together, as
// they do after a quick click on a busy machine.
bool XdoTool(const QStringList &commands)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), commands);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList MoveTo(const QWidget *w)
{
    const QPoint at = w->mapToGlobal(w->rect().center());
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())};
}

} // namespace

class OnScreenPopupTest : public ShadowPopupTest {};

// Every quick click (the press and the release together, no time between them) on a row of the
// transparency pop-up picks that row: the page takes the colour and the pop-up closes. Rows are
// clicked on their names, on their RGB captions and on their colour squares; a click held a while
// picks as well.
TEST_F(OnScreenPopupTest, AQuickClickOnAnyRowOfTheTransparencyPopUpPicksIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TipFlags.fill(1);
    TMDIForm1Cls *w = EditorWithPage();
    w->EnableEditingTools(true);
    w->setGeometry(20, 40, 980, 680);
    w->activateWindow();
    QWidget *tool = w->ToolBar2->widgetForAction(w->ToolButton42);
    ASSERT_TRUE(WaitFor([&] { return w->isActiveWindow() && tool->isVisible(); }, 10000));
    const struct {
        const char *control;
        int index;
        bool held = false;   // the button held down a while, handled before its release
    } cases[] = {
        {"Label2001", 9},    // "Blue"
        {"Label2000", -1},   // "No Transparency"
        {"Label2003", 11},   // "Cyan"
        {"Label3004", 12},   // "RGB(255, 0, 0)"
        {"Label2006", 14},   // "Yellow"
        {"Label2000", -1},
        {"Panel6005", 13},   // Magenta's colour square
        {"Label2002", 10},   // "Green"
        {"Label2004", 12, true},
    };
    int picked = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_TRUE(XdoTool(MoveTo(tool) << QStringLiteral("click") << QStringLiteral("1")));
        QPointer<TfrmClrTransCls> popup;
        ASSERT_TRUE(WaitFor([&] {
            popup = w->findChild<TfrmClrTransCls *>();
            return popup && popup->isActiveWindow();
        }, 10000)) << "the Transparent Color tool opened no pop-up";
        QWidget *row = popup->findChild<QWidget *>(QLatin1String(c.control));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(XdoTool(MoveTo(row)));
        Pump(30);
        if (c.held) {
            ASSERT_TRUE(XdoTool({QStringLiteral("mousedown"), QStringLiteral("1")}));
            Pump(150);
            ASSERT_TRUE(XdoTool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        } else {
            ASSERT_TRUE(XdoTool({QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mouseup"), QStringLiteral("1")}));
        }
        const bool closed = WaitFor([&] { return popup.isNull(); });
        EXPECT_TRUE(closed) << "the pop-up stayed open";
        EXPECT_EQ(w->CurrentPage().TransparentColour, c.index);
        picked += closed && w->CurrentPage().TransparentColour == c.index;
        if (popup) {
            popup->close();
            ASSERT_TRUE(WaitFor([&] { return popup.isNull(); }));
        }
        ASSERT_TRUE(WaitFor([w] { return w->isActiveWindow(); }, 10000));
    }
    EXPECT_EQ(picked, int(std::size(cases)));
}

// ---- The keyboard in the pop-ups, on a real X server -------------------------------------------

namespace {

// Real keys (xdotool key names) to the window that has the keyboard.
bool Keys(const QStringList &keys)
{
    return XdoTool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
}

// The colour the X server shows at a point of a widget: what reached the screen, not what the
// widget would paint.
QColor OnScreen(const QWidget *w, QPoint at)
{
    const QPoint global = w->mapToGlobal(at);
    QScreen *screen = QGuiApplication::screenAt(global);
    if (!screen)
        return {};
    const QPoint onScreen = global - screen->geometry().topLeft();
    return screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
}

} // namespace

class OnScreenPopupKeysTest : public OnScreenPopupTest {
protected:
    // The editor with a page, its tools on, active; the tool's control.
    QWidget *Ready(TMDIForm1Cls *w, QAction *action)
    {
        w->EnableEditingTools(true);
        w->setGeometry(20, 40, 980, 680);
        w->activateWindow();
        QWidget *tool = w->ToolBar2->widgetForAction(action);
        EXPECT_TRUE(WaitFor([&] { return w->isActiveWindow() && tool->isVisible(); }, 10000));
        return tool;
    }
    // Opens the pop-up T by a real click on the tool and waits until it has the keyboard.
    template <class T>
    QPointer<T> OpenByClick(TMDIForm1Cls *w, QWidget *tool)
    {
        QPointer<T> popup;
        // The pointer goes to the tool until the editor has it under the pointer: the window
        // manager may still be placing the window, and the click must land on the tool.
        for (int attempt = 0; attempt < 5 && !tool->underMouse(); ++attempt) {
            const QPoint at = tool->mapToGlobal(tool->rect().center());
            for (const QPoint &to : {at + QPoint(2, 2), at})
                EXPECT_TRUE(XdoTool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
            WaitFor([tool] { return tool->underMouse(); }, 2000);
        }
        EXPECT_TRUE(tool->underMouse()) << "the pointer never reached the tool";
        EXPECT_TRUE(XdoTool({QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(WaitFor([&] {
            popup = w->findChild<T *>();
            return popup && popup->isActiveWindow();
        }, 10000)) << "the tool opened no pop-up";
        return popup;
    }
};

// Escape closes the transparency pop-up without a change; the arrows move the highlight from row
// to row, as the screen shows, and Enter takes the highlighted row.
TEST_F(OnScreenPopupKeysTest, TheKeysChooseATransparentColourAndEscapeLeavesItAsItWas)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TipFlags.fill(1);
    TMDIForm1Cls *w = EditorWithPage();
    QWidget *tool = Ready(w, w->ToolButton42);
    w->CurrentPage().TransparentColour = 12;   // "Red", row 4
    const struct {
        const char *keys;   // the last one ends the choice
        int row;            // highlighted before the last key
        int index;          // the page's transparent colour afterwards
    } cases[] = {
        {"Escape", 4, 12},
        {"Down Down Return", 6, 14},
        {"Up Return", 5, 13},
        {"Up Up Up Up Up Up Return", 0, -1},
        {"Right Return", 1, 9},
        {"Down Down Escape", 3, 9},
        {"Left space", 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        const int undoDepth = w->CurrentPage().UndoDepth;
        QPointer<TfrmClrTransCls> popup = OpenByClick<TfrmClrTransCls>(w, tool);
        ASSERT_FALSE(popup.isNull());
        const int indexBefore = TransparentIndex;   // as the opening set them
        const TColor pickedBefore = PickedColour;
        QStringList keys = QString::fromLatin1(c.keys).split(QLatin1Char(' '));
        const QString last = keys.takeLast();
        if (!keys.isEmpty()) {
            ASSERT_TRUE(Keys(keys));
        }
        // The bar lies behind the highlighted row only, on the screen.
        const QColor bar = popup->Label4->palette().color(QPalette::Window);
        const auto shown = [&] {
            if (!popup || popup->SelectedRow != c.row)
                return false;
            for (int row = 0; row < 7; ++row) {
                const QColor at = OnScreen(popup, QPoint(172, popup->Panels[row]->y() + 8));
                if (Near(at, bar) != (row == c.row))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(WaitFor(shown)) << "the screen does not show row " << c.row << " highlighted";
        // The arrows only move the highlight.
        EXPECT_EQ(TransparentIndex, indexBefore);
        EXPECT_EQ(PickedColour, pickedBefore);
        ASSERT_TRUE(Keys({last}));
        EXPECT_TRUE(WaitFor([&] { return popup.isNull(); })) << "the pop-up stayed open";
        EXPECT_EQ(w->CurrentPage().TransparentColour, c.index);
        if (last == QLatin1String("Escape")) {
            EXPECT_EQ(w->CurrentPage().UndoDepth, undoDepth);
            EXPECT_EQ(TransparentIndex, indexBefore);
            EXPECT_EQ(PickedColour, pickedBefore);
        }
        if (popup) {
            popup->close();
            ASSERT_TRUE(WaitFor([&] { return popup.isNull(); }));
        }
        ASSERT_TRUE(WaitFor([w] { return w->isActiveWindow(); }, 10000));
    }
}

// The same for the shadow pop-up: Left and Right move along the numbers, Up goes to "None" and
// Down from it to the numbers.
TEST_F(OnScreenPopupKeysTest, TheKeysChooseAShadowDepthAndEscapeLeavesItAsItWas)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TipFlags.fill(1);
    TMDIForm1Cls *w = EditorWithPage();
    QWidget *tool = Ready(w, w->ToolButton54);
    TAVMenu &page = w->CurrentPage();
    page.ShadowOffset = 3;
    const QRect accessory = page.AccessoryLabel->geometry();
    const struct {
        const char *keys;
        int selected;   // 1..5, 6 "None": boxed before the last key
        int offset;     // the page's depth afterwards
    } cases[] = {
        {"Escape", 3, 3},
        {"Right Right Right Return", 5, 5},
        {"Up Return", 6, 0},
        {"Down Return", 1, 1},
        {"Left Right Right Return", 3, 3},
        {"Right Escape", 4, 3},
        {"Up Left Down Right space", 2, 2},
        {"Right Right Down KP_Enter", 4, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        const int undoDepth = page.UndoDepth;
        const int offsetBefore = page.ShadowOffset;
        const QRect shadowBefore = page.ShadowLabel->geometry();
        const bool shownBefore = page.ShadowLabel->isVisibleTo(page.MenuPanel);
        QPointer<TfrmShadowSets> popup = OpenByClick<TfrmShadowSets>(w, tool);
        ASSERT_FALSE(popup.isNull());
        const QColor box = popup->Shape1->palette().color(QPalette::Window);
        ASSERT_FALSE(Near(box, popup->palette().color(QPalette::Window))) << "the box would not show";
        QStringList keys = QString::fromLatin1(c.keys).split(QLatin1Char(' '));
        const QString last = keys.takeLast();
        if (!keys.isEmpty()) {
            ASSERT_TRUE(Keys(keys));
        }
        // Just inside the box, above the number (or "None"): the box's colour on the screen.
        const auto inBox = [&popup](int n) {
            const QLabel *label = popup->Labels[n];
            return Near(OnScreen(popup, label->pos() + QPoint(1, -1)), popup->Shape1->palette().color(QPalette::Window));
        };
        const auto shown = [&] {
            if (!popup || !popup->Shape1->geometry().contains(popup->Labels[c.selected]->geometry()))
                return false;
            for (int n = 1; n <= 6; ++n)
                if (inBox(n) != (n == c.selected))
                    return false;
            return true;
        };
        EXPECT_TRUE(WaitFor(shown)) << "the screen does not show " << c.selected << " boxed";
        // The arrows only move the box.
        EXPECT_EQ(page.ShadowOffset, offsetBefore);
        EXPECT_EQ(page.UndoDepth, undoDepth);
        ASSERT_TRUE(Keys({last}));
        EXPECT_TRUE(WaitFor([&] { return popup.isNull(); })) << "the pop-up stayed open";
        EXPECT_EQ(w->CurrentPage().ShadowOffset, c.offset);
        const bool chosen = last != QLatin1String("Escape");
        EXPECT_EQ(w->CurrentPage().UndoDepth, undoDepth + (chosen ? 1 : 0));
        if (!chosen) {
            EXPECT_EQ(w->CurrentPage().ShadowLabel->geometry(), shadowBefore);
            EXPECT_EQ(w->CurrentPage().ShadowLabel->isVisibleTo(w->CurrentPage().MenuPanel), shownBefore);
        } else if (c.offset > 0) {
            EXPECT_EQ(w->CurrentPage().ShadowLabel->geometry(), accessory.translated(c.offset, c.offset));
            EXPECT_TRUE(w->CurrentPage().ShadowLabel->isVisibleTo(w->CurrentPage().MenuPanel));
        } else {
            EXPECT_FALSE(w->CurrentPage().ShadowLabel->isVisibleTo(w->CurrentPage().MenuPanel));
        }
        if (popup) {
            popup->close();
            ASSERT_TRUE(WaitFor([&] { return popup.isNull(); }));
        }
        ASSERT_TRUE(WaitFor([w] { return w->isActiveWindow(); }, 10000));
    }
}
