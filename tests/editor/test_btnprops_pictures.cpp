// Button Properties, the picture rows and the picture tool bar, driven by real clicks: the
// previews, the state tools, the frame tools with their beeps and messages, Copy, and the
// first-use tips and help topics of the dialog.
#include "btnprops_test_support.h"
#include "picture_fixtures.h"

#include "frmfutip.h"

#include "Beep.h"
#include "QtValues.h"
#include "Shell.h"
#include "mdlfilebin.h"
#include "module1.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace btnprops_test;

namespace {

QImage Solid(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The identity of frame f of a state: a solid picture of colour f + 1 in the blue byte.
QImage FrameOf(int f)
{
    return Solid(30, 20, qRgb(40, 80, f + 1));
}

int FrameId(const QImage &picture)
{
    return picture.isNull() ? -1 : qBlue(picture.pixel(0, 0)) - 1;
}

// The identities of a state's run of frames in the dialog's working copy.
std::vector<int> WorkingRun(int state)
{
    std::vector<int> ids;
    for (int f = 0; f <= MaxFrame && WorkingButton.Pictures.present(state, f); ++f)
        ids.push_back(FrameId(WorkingButton.Pictures.at(state, f)));
    return ids;
}

} // namespace

TEST_F(ButtonPropertiesTest, PreviewsAreCentredOrScaledKeepingTheirAspect)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btGraphical);
    TAVButton &b = w->CurrentPage().Buttons[n];
    b.Pictures.set(psUp, 0, Solid(100, 30, qRgb(200, 0, 0)));    // smaller: centred at its size
    b.Pictures.set(psActive, 0, Solid(466, 40, qRgb(0, 200, 0)));  // wider: 233 x 20
    b.Pictures.set(psDown, 0, Solid(50, 134, qRgb(0, 0, 200)));    // taller: 25 x 67
    const QImage left = Solid(3, 3, qRgb(9, 9, 9));                  // another window's picture
    SharedPicture = left;
    TfrmPropertiesCls *d = Open(w, n);
    // Showing the previews leaves the picture passed between windows alone.
    EXPECT_EQ(SharedPicture, left);

    const QRgb workspace = QColorFromTColor(TColor(0x8000000C)).rgb();
    const struct {
        int state;
        QRect drawn;
        QRgb colour;
    } cases[] = {
        {psUp, QRect(66, 18, 100, 30), qRgb(200, 0, 0)},
        {psActive, QRect(0, 23, 233, 20), qRgb(0, 200, 0)},
        {psDown, QRect(104, 0, 25, 67), qRgb(0, 0, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_TRUE(d->picBtn[c.state]->isVisible());
        EXPECT_FALSE(d->lblNotSet[c.state]->isVisible());
        const QImage shown = d->picBtn[c.state]->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(233, 67));
        EXPECT_EQ(shown.pixel(c.drawn.topLeft()), c.colour);
        EXPECT_EQ(shown.pixel(c.drawn.bottomRight()), c.colour);
        // The panel's colour around it.
        if (c.drawn.left() > 0) {
            EXPECT_EQ(shown.pixel(c.drawn.left() - 1, c.drawn.center().y()), workspace);
        }
        if (c.drawn.top() > 0) {
            EXPECT_EQ(shown.pixel(c.drawn.center().x(), c.drawn.top() - 1), workspace);
        }
        if (c.drawn.bottom() < 66) {
            EXPECT_EQ(shown.pixel(c.drawn.center().x(), c.drawn.bottom() + 1), workspace);
        }
    }
    // No accessory picture: the label says how to set one.
    EXPECT_FALSE(d->picBtn[psAccessory]->isVisible());
    EXPECT_TRUE(d->lblNotSet[psAccessory]->isVisible());
    EXPECT_EQ(d->lblNotSet[psAccessory]->text(), QStringLiteral("(Right-click to set)"));
}

TEST_F(ButtonPropertiesTest, StateToolsWrapAndAPressMakesAStateCurrent)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btGraphical));
    EXPECT_EQ(d->CurrentState, psUp);
    EXPECT_EQ(d->txtTB000->text(), QStringLiteral("Up"));
    EXPECT_EQ(d->shpSelect->parentWidget(), d->pnlBtnCon[psUp]);
    const char *const names[] = {"Acc.", "Down", "Active", "Up"};
    for (const char *name : names) {
        Click(d->ToolButton1);
        EXPECT_EQ(d->txtTB000->text(), QLatin1String(name));
    }
    Click(d->ToolButton2);
    EXPECT_EQ(d->txtTB000->text(), QStringLiteral("Active"));
    EXPECT_EQ(d->shpSelect->parentWidget(), d->pnlBtnCon[psActive]);
    // A left press on another row's label makes that state current.
    Press(d->lblNotSet[psAccessory], Qt::LeftButton);
    EXPECT_EQ(d->CurrentState, psAccessory);
    EXPECT_EQ(d->shpSelect->parentWidget(), d->pnlBtnCon[psAccessory]);
    EXPECT_EQ(d->txtTB000->text(), QStringLiteral("Acc."));
}

TEST_F(ButtonPropertiesTest, FrameToolsTellTheAuthorWhatTheyCannotDo)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddFramedButton(w, {FrameOf(0), FrameOf(1), FrameOf(2)});
    TAVButton &b = w->CurrentPage().Buttons[n];
    TfrmPropertiesCls *d = Open(w, n);
    TScopedMsgBoxRecorder boxes;
    TScopedBeepRecorder beeps;

    const struct {
        QToolButton *tool;
        QString frameShown;   // txtTB001, from 1
        std::vector<int> frames;
        int beeps;
        QString message;
    } steps[] = {
        {d->ToolButton5, "1", {0, 1, 2}, 1, {}},                                   // previous at the first
        {d->ToolButton14, "1", {0, 1, 2}, 0, "Image at beginning of list."},       // back at the first
        {d->ToolButton7, "2", {0, 1, 2}, 0, {}},                                   // next
        {d->ToolButton8, "3", {0, 1, 2}, 0, {}},                                   // last
        {d->ToolButton7, "3", {0, 1, 2}, 1, {}},                                   // next at the last
        {d->ToolButton15, "3", {0, 1, 2}, 0, "Image at end of list."},             // forward at the last
        {d->ToolButton14, "2", {0, 2, 1}, 0, {}},                                  // back
        {d->ToolButton15, "3", {0, 1, 2}, 0, {}},                                  // forward
        {d->ToolButton6, "1", {0, 1, 2}, 0, {}},                                   // first
        {d->ToolButton17, "1", {1, 2}, 0, {}},                                     // delete the first
        {d->ToolButton8, "2", {1, 2}, 0, {}},
        {d->ToolButton17, "1", {1}, 0, {}},                                        // delete the last
        {d->ToolButton17, "1", {}, 0, {}},                                         // delete the only one
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.tool->toolTip().toStdString());
        beeps.count = 0;
        boxes.shown.clear();
        Click(s.tool);
        EXPECT_EQ(d->txtTB001->text(), s.frameShown);
        EXPECT_EQ(WorkingRun(psUp), s.frames);
        EXPECT_EQ(beeps.count, s.beeps);
        EXPECT_EQ(Texts(boxes), s.message);
    }
    EXPECT_TRUE(d->lblNotSet[psUp]->isVisible());
    // The page's button is untouched until OK.
    EXPECT_EQ(b.Pictures.runLength(psUp), 3);
}

TEST_F(ButtonPropertiesTest, CopyPutsTheCurrentFrameOnTheClipboard)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btGraphical);
    w->CurrentPage().Buttons[n].Pictures.set(psUp, 1, FrameOf(7));
    TfrmPropertiesCls *d = Open(w, n);
    TScopedMsgBoxRecorder boxes;
    Click(d->ToolButton7);
    Click(d->ToolButton4);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), FrameOf(7));
    EXPECT_TRUE(boxes.shown.empty());
    Click(d->ToolButton2);   // the active state has no picture
    Click(d->ToolButton4);
    EXPECT_EQ(Texts(boxes), QStringLiteral("No image selected."));
}

TEST_F(ButtonPropertiesTest, FirstUseTipsOfTheDialog)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btWindows);
    TipFlags.fill(0);
    std::vector<int> tips;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) {
        tips.push_back(TipNumber);
        Click(tip->Command1);
    });
    TfrmPropertiesCls *d = Open(w, n);
    ASSERT_TRUE(WaitFor([&] { return !tips.empty(); }));
    EXPECT_EQ(tips, std::vector<int>{1});
    QTabBar *bar = d->TabControl1;
    Click(bar, bar->tabRect(1).center());
    ASSERT_TRUE(WaitFor([&] { return tips.size() == 2; }));
    EXPECT_EQ(tips.back(), 8);
    Tick(d->Check1[2]);   // restore
    ASSERT_TRUE(WaitFor([&] { return tips.size() == 3; }));
    EXPECT_EQ(tips.back(), 6);
}

TEST_F(ButtonPropertiesTest, HelpTopicsOpenTheirPages)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    TMDIForm1Cls *w = Editor();
    AppDir = app.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(HelpFolder() + QStringLiteral("html")));
    for (const char *page : {"vire7c32", "vire67jh", "vire8q7n", "vire2yqx", "vire5sz0", "vire4mhz"}) {
        QFile topic(HelpTopicPath(QLatin1String(page)));
        ASSERT_TRUE(topic.open(QIODevice::WriteOnly));
    }
    TfrmPropertiesCls *d = Open(w, AddButton(w, btGraphical));
    TScopedShellRecorder shell;
    TScopedMsgBoxRecorder boxes;
    auto opened = [&] { return QFileInfo(shell.launches.back().request.file).baseName(); };

    Click(d->Command6);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(opened(), QStringLiteral("vire7c32"));
    const char *const items[] = {"vire7c32", "vire67jh", "vire8q7n", "vire2yqx", "vire5sz0"};
    for (int k = 0; k < 5; ++k) {
        QAction *item = d->PopupMenu3->findChild<QAction *>(QStringLiteral("MenuItem%1").arg(13 + k));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(opened(), QLatin1String(items[k]));
    }
    // The help drop-down opens the topics under the picture tool bar's help button.
    Click(d->ToolButton21);
    ASSERT_TRUE(WaitFor([&] { return d->PopupMenu3->isVisible(); }));
    // (the screen may push it left so that it fits)
    const QPoint asked = d->ToolButton21->mapToGlobal(QPoint(0, d->ToolButton21->height() + 1));
    EXPECT_EQ(d->PopupMenu3->pos().y(), asked.y());
    EXPECT_LE(d->PopupMenu3->pos().x(), asked.x());
    d->PopupMenu3->close();

    QTabBar *bar = d->TabControl1;
    Click(bar, bar->tabRect(1).center());
    Click(d->ToolButton37);
    EXPECT_EQ(opened(), QStringLiteral("vire4mhz"));
    const size_t before = shell.launches.size();
    boxes.answer(mrNo);
    Click(d->ToolButton23);
    EXPECT_EQ(shell.launches.size(), before);
    boxes.answer(mrYes);
    Click(d->ToolButton23);
    EXPECT_EQ(opened(), QStringLiteral("vire67jh"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("For full information on commands, please see\nhelp under \"Button Command Summary\"\n\n"
                             "Alternatively, click the Command Wizard\nand it will fill out your command for you.\n\n\n"
                             "Would you like to go to Help now?"));
    EXPECT_EQ(boxes.shown[0].buttons, mbYesNo);
    EXPECT_EQ(boxes.shown[0].kind, mtInformation);
}

namespace {

// A folder of pictures for the image browser; LastPictureFolder points at it.
struct TPictureFolder {
    QTemporaryDir dir;
    QString folder;
    TPictureFolder(const std::vector<std::pair<QString, QImage>> &pictures)
    {
        folder = dir.path() + QLatin1Char('/');
        for (const auto &[name, picture] : pictures)
            picture.save(folder + name, name.endsWith(QLatin1String(".jpg")) ? "JPG" : "BMP");
        LastPictureFolder = folder;
    }
};

} // namespace

TEST_F(ButtonPropertiesTest, RightPressesSetPicturesThroughTheImageBrowser)
{
    TPictureFolder pictures({{QStringLiteral("new.bmp"), FrameOf(50)}, {QStringLiteral("other.bmp"), FrameOf(60)}});
    TMDIForm1Cls *w = Editor();
    const int n = AddFramedButton(w, {FrameOf(0), FrameOf(1), FrameOf(2)});
    TAVButton &b = w->CurrentPage().Buttons[n];
    TfrmPropertiesCls *d = Open(w, n);
    TScopedMsgBoxRecorder boxes;

    {
        // A right press on the down row makes it current and sets its picture.
        TBrowserAnswers answers({QStringLiteral("new.bmp")});
        Press(d->lblNotSet[psDown], Qt::RightButton);
        EXPECT_EQ(answers.answered, 1);
        EXPECT_EQ(d->CurrentState, psDown);
        EXPECT_EQ(WorkingRun(psDown), std::vector<int>{50});
        EXPECT_EQ(DialogCancelled, 0);   // a picture was chosen
    }
    Click(d->ToolButton2);   // accessory
    Click(d->ToolButton2);   // up
    Click(d->ToolButton7);   // frame 2 of up
    {
        // Shift + right press on the selection frame inserts after the current frame; a
        // cancelled browser leaves the frames as they were.
        TBrowserAnswers answers({QString()});
        Press(d->shpSelect, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_EQ(answers.answered, 1);
        EXPECT_EQ(WorkingRun(psUp), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(d->txtTB001->text(), QStringLiteral("2"));
    }
    {
        TBrowserAnswers answers({QStringLiteral("other.bmp")});
        Press(d->shpSelect, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_EQ(WorkingRun(psUp), (std::vector<int>{0, 1, 60, 2}));
        EXPECT_EQ(d->txtTB001->text(), QStringLiteral("3"));
    }
    {
        // A double-click on the picture sets the current frame's picture.
        TBrowserAnswers answers({QStringLiteral("new.bmp")});
        const QPointF at(d->picBtn[psUp]->rect().center());
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, d->picBtn[psUp]->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(d->picBtn[psUp], &dbl);
        EXPECT_EQ(answers.answered, 1);
        EXPECT_EQ(WorkingRun(psUp), (std::vector<int>{0, 1, 50, 2}));
    }
    {
        // The left button on the selection frame does nothing.
        TBrowserAnswers answers({QStringLiteral("new.bmp")});
        Press(d->shpSelect, Qt::LeftButton);
        Pump(50);
        EXPECT_EQ(answers.answered, 0);
    }
    EXPECT_TRUE(boxes.shown.empty());
    // Cancel: the page's button never saw any of it.
    Click(d->Command1001);
    EXPECT_EQ(b.Pictures.runLength(psUp), 3);
    EXPECT_FALSE(b.Pictures.present(psDown, 0));
}

namespace {

// A double-click with the left button at a widget's centre, as the window system delivers one:
// press, release, press (which the application reads as the double-click) and release. The
// pause in front keeps it apart from earlier clicks.
void DoubleClick(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       widget->mapTo(window, widget->rect().center()), 1000);
}

} // namespace

TEST_F(ButtonPropertiesTest, DoubleClicksOnARowsLabelAndOnTheSelectionFrameSetThePicture)
{
    TPictureFolder pictures({{QStringLiteral("new.bmp"), FrameOf(50)}, {QStringLiteral("other.bmp"), FrameOf(60)}});
    TMDIForm1Cls *w = Editor();
    const int n = AddFramedButton(w, {FrameOf(0), FrameOf(1)});
    TfrmPropertiesCls *d = Open(w, n);
    TScopedMsgBoxRecorder boxes;
    {
        // The empty down row's "(Right-click to set)": the row becomes current and takes the
        // picture into its first frame.
        TBrowserAnswers answers({QStringLiteral("new.bmp")});
        ASSERT_TRUE(d->lblNotSet[psDown]->isVisible());
        DoubleClick(d->lblNotSet[psDown]);
        EXPECT_EQ(answers.answered, 1);
        EXPECT_EQ(d->CurrentState, psDown);
        EXPECT_EQ(WorkingRun(psDown), std::vector<int>{50});
        EXPECT_FALSE(d->lblNotSet[psDown]->isVisible());
        EXPECT_EQ(d->shpSelect->parentWidget(), d->pnlBtnCon[psDown]);
        EXPECT_EQ(WorkingRun(psUp), (std::vector<int>{0, 1}));
    }
    Click(d->ToolButton2);   // accessory
    Click(d->ToolButton2);   // up
    Click(d->ToolButton7);   // frame 2 of up
    {
        // The selection frame: the current frame of the current row is replaced, nothing is
        // inserted and the frame shown stays.
        TBrowserAnswers answers({QStringLiteral("other.bmp")});
        DoubleClick(d->shpSelect);
        EXPECT_EQ(answers.answered, 1);
        EXPECT_EQ(d->CurrentState, psUp);
        EXPECT_EQ(WorkingRun(psUp), (std::vector<int>{0, 60}));
        EXPECT_EQ(d->txtTB001->text(), QStringLiteral("2"));
        EXPECT_EQ(WorkingRun(psDown), std::vector<int>{50});
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonPropertiesTest, SetNewOnAFullStateTellsTheLimitWithoutOpeningTheBrowser)
{
    TPictureFolder pictures({{QStringLiteral("new.bmp"), FrameOf(50)}});
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btGraphical);
    for (int f = 0; f <= MaxFrame; ++f)
        w->CurrentPage().Buttons[n].Pictures.set(psUp, f, FrameOf(f % 200));
    TfrmPropertiesCls *d = Open(w, n);
    TScopedMsgBoxRecorder boxes;
    TBrowserAnswers answers({QStringLiteral("new.bmp")});
    Click(d->ToolButton8);
    EXPECT_EQ(d->txtTB001->text(), QStringLiteral("101"));
    Click(d->ToolButton11);
    Pump(50);
    EXPECT_EQ(answers.answered, 0);
    EXPECT_EQ(Texts(boxes), QStringLiteral("Only 100 frames allowed for each button type."));
    EXPECT_EQ(WorkingButton.Pictures.runLength(psUp), 101);
    EXPECT_TRUE(WorkingButton.Pictures.at(psUp, 101).isNull());
    EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psUp, 100)), 100);
}

TEST_F(ButtonPropertiesTest, AutoFillFromTheDialogShowsItsSummaryAndTheUpState)
{
    TPictureFolder pictures({{QStringLiteral("btnu.bmp"), FrameOf(10)},
                             {QStringLiteral("btna.jpg"), Solid(30, 20, qRgb(0, 0, 0))},
                             {QStringLiteral("btnd.bmp"), FrameOf(30)},
                             {QStringLiteral("btnu1.bmp"), FrameOf(11)}});
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btGraphical);
    TfrmPropertiesCls *d = Open(w, n);
    Click(d->ToolButton2);   // the active state is current
    TScopedMsgBoxRecorder boxes;
    TBrowserAnswers answers({QStringLiteral("btnu.bmp")});
    Click(d->ToolButton22);
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(LastPictureFolder, pictures.folder);
    EXPECT_EQ(d->CurrentState, psUp);
    EXPECT_EQ(d->txtTB000->text(), QStringLiteral("Up"));
    EXPECT_EQ(d->txtTB001->text(), QStringLiteral("1"));
    EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psUp, 0)), 10);
    EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psUp, 1)), 11);
    EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psDown, 0)), 30);
    EXPECT_FALSE(WorkingButton.Pictures.present(psActive, 0));   // btna.jpg is no sibling of a .bmp
    EXPECT_TRUE(d->picBtn[psDown]->isVisible());
    EXPECT_EQ(Texts(boxes),
              QStringLiteral("Loaded default up image: btnu.bmp\nDefault active image not found: btna.bmp\n"
                             "Loaded default down image: btnd.bmp\n\n--- Looking for image animation frames ---\n"
                             "Loaded up animation frame 1: btnu1.bmp\n"));
}

TEST_F(ButtonPropertiesTest, AutoFillStoppedByAnUnreadableFileNamesItAndShowsNoSummary)
{
    // The damaged frame sorts after the picked picture, so the browser shows btnu.bmp before it
    // stops at the damaged file (and tells so itself).
    struct TCase {
        const char *what;
        QByteArray data;
        QString reason;   // after the line that names the file; empty: whatever the decoder says
    };
    std::vector<TCase> cases{{"not a bitmap", "BM not a bitmap at all", {}}};
    for (const picture_fixtures::TCutBitmap &cut : picture_fixtures::CutBitmaps())
        cases.push_back({cut.what, cut.data, picture_fixtures::DataEndsEarly});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TPictureFolder pictures({{QStringLiteral("btnu.bmp"), FrameOf(10)}, {QStringLiteral("btnd.bmp"), FrameOf(30)},
                                 {QStringLiteral("btnu2.bmp"), FrameOf(12)}});
        picture_fixtures::WriteFile(pictures.folder + QStringLiteral("btnu1.bmp"), c.data);
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btGraphical);
        TfrmPropertiesCls *d = Open(w, n);
        TScopedMsgBoxRecorder boxes;
        TBrowserAnswers answers({QStringLiteral("btnu.bmp")});
        Click(d->ToolButton12);
        EXPECT_EQ(answers.answered, 1);
        ASSERT_FALSE(boxes.shown.empty());
        const TMsgBoxRequest &last = boxes.shown.back();
        const QString stopped = QStringLiteral("AutoFill stopped: the picture file btnu1.bmp could not be read.");
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(last.text, stopped + QStringLiteral("\n\n") + c.reason);
        } else {
            EXPECT_TRUE(last.text.startsWith(stopped)) << last.text.toStdString();
        }
        EXPECT_EQ(last.kind, mtError);
        for (const auto &box : boxes.shown)
            EXPECT_FALSE(box.text.contains(QStringLiteral("Looking for image animation frames")));
        // What was read before the damaged file stays; nothing after it was read.
        EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psUp, 0)), 10);
        EXPECT_EQ(FrameId(WorkingButton.Pictures.at(psDown, 0)), 30);
        EXPECT_FALSE(WorkingButton.Pictures.present(psUp, 1));
        EXPECT_FALSE(WorkingButton.Pictures.present(psUp, 2));
        EXPECT_TRUE(d->picBtn[psDown]->isVisible());
        dialog.reset();
    }
}
