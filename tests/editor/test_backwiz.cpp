// The Background Wizard driven by real events: stages, the render timer, the aspect lock, fading,
// the photo, the title, the hand-over on Finish and the preview window.
#include "dialog_test_support.h"
#include "btnprops_test_support.h"

#include "FileDialog.h"
#include "MsgBoxProvider.h"
#include "picture_fixtures.h"
#include "Shell.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmcolors.h"
#include "frmformprops.h"
#include "frmsampback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QMouseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <array>
#include <memory>

#include <sys/stat.h>

using namespace editor_test;

namespace {

using TRgb = std::array<int, 3>;

TRgb At(const QImage &picture, int x, int y)
{
    const QRgb p = picture.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

void Key(QWidget *widget, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// A click that waits in the event queue and arrives when events are next processed, as a click
// made while the program is busy does.
void PostClick(QWidget *widget)
{
    const QPointF at(widget->rect().center());
    const QPointF global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// One tick of the wizard's render timer, delivered now or queued behind the events waiting.
void Tick(TfrmBackWizCls *w)
{
    w->Timer2->OnTimer();
}
void PostTick(TfrmBackWizCls *w)
{
    QMetaObject::invokeMethod(w, [w] { Tick(w); }, Qt::QueuedConnection);
}

// The default gradient's bottom row at (200, 319) without a border; the default Rounded border
// makes it black.
const TRgb BorderlessBottom{242, 239, 221};

class BackWizTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(photos.isValid());
    }
    void TearDown() override
    {
        wizard.reset();
        Pump(20);
        EditorTest::TearDown();
    }

    // A shown wizard; what it hands over lands in received.
    TfrmBackWizCls *Open()
    {
        wizard = std::make_unique<TfrmBackWizCls>(nullptr, [this](const QImage &picture) {
            received = picture;
            ++handOvers;
        });
        wizard->show();
        return wizard.get();
    }
    // Waits for the render timer to settle and render.
    bool WaitForRender(int renders)
    {
        return WaitFor([&] { return wizard->Renders >= renders && !wizard->PreviewDirty; }, 3000);
    }
    // A shown wizard on its Banner stage with its first render done (null when it did not come).
    TfrmBackWizCls *OpenRenderedOnTheBannerStage()
    {
        TfrmBackWizCls *w = Open();
        Click(w->Command1000);
        Click(w->Command1000);
        return WaitForRender(1) ? w : nullptr;
    }
    QString Photo(const QString &name, int w, int h)
    {
        QImage photo(w, h, QImage::Format_RGB32);
        photo.fill(qRgb(40, 90, 160));
        const QString path = photos.filePath(name);
        EXPECT_TRUE(photo.save(path, "BMP"));
        return path;
    }

    QTemporaryDir photos;
    std::unique_ptr<TfrmBackWizCls> wizard;
    QImage received;
    int handOvers = 0;
    TScopedMsgBoxRecorder boxes;
};

TEST_F(BackWizTest, OpensOnTheStartStageWithTheDesignedDefaults)
{
    TfrmBackWizCls *w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Background Wizard"));
    EXPECT_EQ(w->size(), QSize(449, 417));
    EXPECT_EQ(w->WizardStage, 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" Start "));
    EXPECT_TRUE(w->Option1001->isChecked());
    EXPECT_FALSE(w->Command1001->isEnabled());
    EXPECT_EQ(BackgroundWizardClosed, 0);
    EXPECT_EQ(w->HScroll1000->value(), 440);
    EXPECT_EQ(w->HScroll1001->value(), 320);
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_FALSE(w->CheckBox2->isEnabled());
    EXPECT_TRUE(w->Option2002->isChecked());
    EXPECT_EQ(w->Combo1000->currentText(), QStringLiteral("Vertical"));
    EXPECT_TRUE(w->Option3002->isChecked());
    EXPECT_EQ(w->ScrollBar1->value(), 6);
    EXPECT_EQ(w->cmbTB000->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("18"));
    EXPECT_EQ(w->Combo1001->currentText(), QStringLiteral("Horizontal"));
    EXPECT_TRUE(w->Option5002->isChecked());
    EXPECT_TRUE(w->Option6000->isChecked());
    EXPECT_EQ(w->PanelColours, (std::array<TColor, 8>{0x00FEFCFC, 0x00FEFCFC, 0x00DDEFF2, 0x00FFFFFF,
                                                      0x00FF9900, 0x00CC6600, 0x00FFE2B4, 0x00663333}));
    // The showcase strip opens on its second picture, the next one 2400 ms later.
    EXPECT_EQ(w->ShowcaseIndex, 1);
    EXPECT_EQ(w->Timer1->interval(), 2400);
    w->NextShowcasePicture();
    w->NextShowcasePicture();
    EXPECT_EQ(w->ShowcaseIndex, 0);
    EXPECT_EQ(w->Timer1->interval(), 3600);
    // Nothing is rendered on the Start stage, and the preview stays hidden.
    Pump(600);
    EXPECT_EQ(w->Renders, 0);
    ASSERT_TRUE(w->frmSampBackCls);
    EXPECT_FALSE(w->frmSampBackCls->isVisible());
}

TEST_F(BackWizTest, NextNextFinishHandsOverTheDefaultPicture)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    EXPECT_EQ(w->WizardStage, 1);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" Background "));
    EXPECT_TRUE(w->Stages[1]->isVisible());
    EXPECT_FALSE(w->Stages[0]->isVisible());
    EXPECT_TRUE(w->Command1001->isEnabled());
    Click(w->Command1000);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" Banner "));
    EXPECT_EQ(w->Command1000->text(), QStringLiteral("&Finish"));
    // Finish at once: the picture is rendered before it is handed over.
    Click(w->Command1000);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(BackgroundWizardClosed, 1);
    ASSERT_EQ(received.size(), QSize(440, 320));
    EXPECT_EQ(SharedPicture, received);
    // Vertical gradient, rounded rings, the banner from (9, 9) with its horizontal gradient.
    EXPECT_EQ(At(received, 200, 0), (TRgb{255, 255, 255}));
    EXPECT_EQ(At(received, 200, 319), (TRgb{0, 0, 0}));
    EXPECT_EQ(At(received, 200, 160), (TRgb{247, 245, 237}));
    EXPECT_EQ(At(received, 9, 9), (TRgb{0, 0x99, 0xFF}));
    EXPECT_EQ(At(received, 430, 12), (TRgb{0xB4, 0xE2, 0xFF}));
    EXPECT_EQ(At(received, 8, 12), (TRgb{251, 251, 252}));
    // The preview goes with the wizard, not up to 200 ms later.
    EXPECT_FALSE(w->frmSampBackCls && w->frmSampBackCls->isVisible());
    EXPECT_TRUE(WaitFor([w] { return !w->frmSampBackCls; }, 1000));
}

TEST_F(BackWizTest, RendersOnceTheSizeBarsStoodStillForOneTick)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    ASSERT_TRUE(w->frmSampBackCls);
    TfrmSampBackCls *preview = w->frmSampBackCls;
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->geometry(), QRect(10, 10, 440, 320));
    EXPECT_EQ(preview->picture(), w->WorkPicture());
    // A tool window without a frame.
    EXPECT_EQ(preview->windowType(), Qt::Tool);
    EXPECT_TRUE(preview->windowFlags().testFlag(Qt::FramelessWindowHint));

    const int before = w->Renders;
    ClickBar(w->HScroll1000, QStyle::SC_ScrollBarAddLine);
    ClickBar(w->HScroll1000, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(w->Label3000->text(), QStringLiteral("442"));
    Pump(800);
    EXPECT_EQ(w->Renders, before + 1);
    EXPECT_EQ(w->WorkPicture().width(), 442);
    EXPECT_EQ(preview->geometry(), QRect(10, 10, 442, 320));
}

TEST_F(BackWizTest, ATickOrAChangeArrivingWhileARenderRunsStartsNoRenderInsideIt)
{
    TfrmBackWizCls *w = OpenRenderedOnTheBannerStage();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(At(w->WorkPicture(), 200, 319), (TRgb{0, 0, 0}));
    const int before = w->Renders;
    Click(w->Option3001);   // Bevelled: the next tick renders
    // Waiting while that render lets events run: the border set to None, and another tick.
    PostClick(w->Option3000);
    PostTick(w);
    Tick(w);
    EXPECT_TRUE(w->Option3000->isChecked());
    EXPECT_EQ(w->Renders, before + 1);
    // The one render read the settings after the events it let run.
    EXPECT_EQ(At(w->WorkPicture(), 200, 319), BorderlessBottom);
    EXPECT_EQ(w->frmSampBackCls->picture(), w->WorkPicture());
}

TEST_F(BackWizTest, FinishBeforeTheNextTickHandsOverThePictureWithTheLastChange)
{
    TfrmBackWizCls *w = OpenRenderedOnTheBannerStage();
    ASSERT_NE(w, nullptr);
    const int before = w->Renders;
    Click(w->Option3000);   // border None, not rendered yet
    ASSERT_EQ(w->PreviewDirty, 1);
    Click(w->Command1000);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Renders, before + 1);
    ASSERT_EQ(received.size(), QSize(440, 320));
    EXPECT_EQ(At(received, 200, 319), BorderlessBottom);
    EXPECT_EQ(received, w->WorkPicture());
}

TEST_F(BackWizTest, FinishArrivingWhileARenderRunsHandsOverOnceThePictureWithTheLastChange)
{
    const struct {
        const char *what;
        bool byTick;   // the running render is a tick's; otherwise Finish's own (a double click)
    } cases[] = {{"during a tick's render", true}, {"a second Finish during the first one's render", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        handOvers = 0;
        received = QImage();
        TfrmBackWizCls *w = OpenRenderedOnTheBannerStage();
        ASSERT_NE(w, nullptr);
        Click(w->Option3000);   // border None, not rendered yet
        PostClick(w->Command1000);
        if (c.byTick)
            Tick(w);
        else
            Click(w->Command1000);
        EXPECT_EQ(handOvers, 1);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(w->WizardStage, 3);
        ASSERT_EQ(received.size(), QSize(440, 320));
        EXPECT_EQ(At(received, 200, 319), BorderlessBottom);
        EXPECT_EQ(received, w->WorkPicture());
        EXPECT_EQ(SharedPicture, received);
        Pump(20);
        EXPECT_EQ(handOvers, 1);
        wizard.reset();
    }
}

TEST_F(BackWizTest, AspectLockMovesTheOtherBarOncePerChange)
{
    struct TCase {
        const char *what;
        int photoWidth, photoHeight;
        int pageSteps;                 // width bar steps of 40 to the left from the photo's width
        int width, height;             // then
    } cases[] = {
        {"640 x 480 to width 400", 640, 480, 6, 400, 300},
        // 300 / 700 x 620 = 265.7: the height bar takes 266, and the width stays 620 (it does
        // not follow the height back to 700 / 300 x 266 = 620.7, 621).
        {"700 x 300 to width 620", 700, 300, 2, 620, 266},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedFileDialogRecorder files;
        files.answer(Photo(QStringLiteral("photo.bmp"), c.photoWidth, c.photoHeight));
        TfrmBackWizCls *w = Open();
        Click(w->Command1000);
        Click(w->Option2000);   // no photo yet: Browse runs at once
        ASSERT_EQ(files.shown.size(), 1u);
        EXPECT_EQ(files.shown[0].title, QStringLiteral("Open Photo..."));
        EXPECT_TRUE(w->Option2000->isChecked());
        EXPECT_TRUE(w->CheckBox2->isEnabled());
        ASSERT_TRUE(WaitForRender(1));
        EXPECT_EQ(w->HScroll1000->value(), c.photoWidth);
        EXPECT_EQ(w->HScroll1001->value(), c.photoHeight);
        EXPECT_EQ(w->WorkPicture().size(), QSize(c.photoWidth, c.photoHeight));

        for (int k = 0; k < c.pageSteps; ++k)
            ClickBar(w->HScroll1000, QStyle::SC_ScrollBarSubPage);
        EXPECT_EQ(w->HScroll1000->value(), c.width);
        EXPECT_EQ(w->HScroll1001->value(), c.height);
        EXPECT_EQ(w->Label3001->text(), QString::number(c.height));

        // Unlocked, the other bar stays.
        Click(w->CheckBox2);
        EXPECT_EQ(w->LockAspect, 0);
        ClickBar(w->HScroll1000, QStyle::SC_ScrollBarSubPage);
        EXPECT_EQ(w->HScroll1001->value(), c.height);
        wizard.reset();
    }
}

TEST_F(BackWizTest, AspectLockWaitsForAPhotosSize)
{
    TScopedFileDialogRecorder files;
    files.answerCancel();
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->Option2000);   // Browse cancelled: photo selected, no photo
    EXPECT_TRUE(w->Option2000->isChecked());
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    ClickBar(w->HScroll1000, QStyle::SC_ScrollBarSubPage);
    EXPECT_EQ(w->HScroll1000->value(), 400);
    EXPECT_EQ(w->HScroll1001->value(), 320);
    // Rendered with the missing-photo colour.
    ASSERT_TRUE(WaitForRender(1));
    EXPECT_EQ(At(w->WorkPicture(), 200, 200), (TRgb{236, 233, 216}));
}

// A photo the picture reader refuses, whatever kind of file it is, is reported with the reader's
// reason; the photo fill stays chosen and the preview keeps its picture.
TEST_F(BackWizTest, UnreadablePhotoIsReportedAndThePreviewKeepsItsPicture)
{
    const QString damaged = photos.filePath(QStringLiteral("damaged.jpg"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    const QString pipe = photos.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {damaged, QStringLiteral("The file is not a picture.")},
        {pipe, QStringLiteral("The file is not a regular file.")},
    };
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    const QImage before = w->WorkPicture().copy();
    int renders = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TScopedFileDialogRecorder files;
        files.answer(c.path);
        boxes.shown.clear();
        Click(w->Button1);
        EXPECT_EQ(w->Edit1->text(), c.path);
        ASSERT_TRUE(WaitForRender(++renders));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The picture \"") + QFileInfo(c.path).fileName()
                                           + QStringLiteral("\" could not be read: ") + c.reason);
        EXPECT_TRUE(w->Option2000->isChecked());
        EXPECT_EQ(w->WorkPicture(), before);
        EXPECT_EQ(w->frmSampBackCls->picture(), before);
    }
}

TEST_F(BackWizTest, PhotosCutShortAreRefusedWithTheReason)
{
    using namespace picture_fixtures;
    const QByteArray jpeg = Encoded(Pattern(120, 90), "JPG");
    std::vector<std::pair<QString, QByteArray>> cases{{QStringLiteral("photo.jpg"), jpeg.left(jpeg.size() * 2 / 3)}};
    for (const TCutBitmap &cut : CutBitmaps())
        cases.emplace_back(QStringLiteral("photo%1.bmp").arg(cases.size()), cut.data);
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    const QImage before = w->WorkPicture().copy();
    int renders = 1;
    for (const auto &[name, data] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString path = WriteFile(photos.filePath(name), data);
        TScopedFileDialogRecorder files;
        files.answer(path);
        boxes.shown.clear();
        Click(w->Button1);
        ASSERT_TRUE(WaitForRender(++renders));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("The picture \"") + name + QStringLiteral("\" could not be read: ") + DataEndsEarly);
        EXPECT_EQ(w->WorkPicture(), before);
        EXPECT_EQ(w->HScroll1000->value(), 440);   // the size did not follow the photo
    }
}

TEST_F(BackWizTest, FadeGreysTheSecondBannerColourAndUntickingRestoresIt)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->Command1000);
    Click(w->CheckBox1);
    EXPECT_FALSE(w->pnlColor[6]->isEnabled());
    EXPECT_FALSE(w->BitBtn[6]->isEnabled());
    EXPECT_EQ(w->PanelColours[6], TColor(0x8000000F));
    EXPECT_EQ(w->pnlColor[6]->palette().color(QPalette::Window), QColor(240, 240, 240));
    Click(w->CheckBox1);
    EXPECT_TRUE(w->pnlColor[6]->isEnabled());
    EXPECT_TRUE(w->BitBtn[6]->isEnabled());
    EXPECT_EQ(w->PanelColours[6], TColor(0x00FFE2B4));
    EXPECT_EQ(w->pnlColor[6]->palette().color(QPalette::Window), QColor(0xB4, 0xE2, 0xFF));
}

TEST_F(BackWizTest, TitleTypingRedrawsAtOnceOnlyWithoutTheShadow)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    const int renders = w->Renders;
    const QImage untitled = w->WorkPicture().copy();
    Key(w->Text1, Qt::Key_W, QStringLiteral("W"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("W"));
    EXPECT_NE(w->WorkPicture(), untitled);               // drawn at once, no full render
    EXPECT_EQ(w->frmSampBackCls->picture(), w->WorkPicture());
    EXPECT_EQ(w->Renders, renders);

    Click(w->ToolButton4);
    ASSERT_TRUE(w->ToolButton4->isChecked());
    ASSERT_TRUE(WaitForRender(renders + 1));
    const QImage shadowed = w->WorkPicture().copy();
    Key(w->Text1, Qt::Key_X, QStringLiteral("X"));
    EXPECT_EQ(w->WorkPicture(), shadowed);              // waits for the timer
    EXPECT_EQ(w->PreviewDirty, 1);
    ASSERT_TRUE(WaitForRender(renders + 2));
    EXPECT_NE(w->WorkPicture(), shadowed);
}

TEST_F(BackWizTest, ShadowDepthAndBannerBorderThicknessSelectWhatTheyNeed)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->Command1000);
    ClickBar(w->ScrollBar2, QStyle::SC_ScrollBarAddLine);
    EXPECT_TRUE(w->ToolButton4->isChecked());
    EXPECT_EQ(w->Label7->text(), QStringLiteral("2"));
    ClickBar(w->HScroll2, QStyle::SC_ScrollBarAddLine);
    EXPECT_TRUE(w->Option6001->isChecked());
    EXPECT_EQ(w->Label5->text(), QStringLiteral("2"));
    Click(w->Option6000);
    Click(w->Check1);
    EXPECT_TRUE(w->Option6001->isChecked());
}

TEST_F(BackWizTest, CancelClosesThePreviewAtOnceAndHandsNothingOver)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    ASSERT_TRUE(w->frmSampBackCls && w->frmSampBackCls->isVisible());
    QPointer<TfrmSampBackCls> preview = w->frmSampBackCls.data();
    Click(w->Command1002);
    EXPECT_FALSE(preview && preview->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(BackgroundWizardClosed, 1);
    EXPECT_EQ(handOvers, 0);
    Pump(20);
    EXPECT_FALSE(preview);
}

TEST_F(BackWizTest, EscapeActsAsCancel)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Key(w, Qt::Key_Escape);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(handOvers, 0);
}

TEST_F(BackWizTest, ColourPanelsOpenTheChooserAndTakeItsColour)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    // The title colour selects nothing; the chooser opens below its panel with its colour.
    Click(w->pnlColor[3]);
    TfrmColorsCls *chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ColourTarget, -103);
    EXPECT_EQ(PickedColour, TColor(0x00FFFFFF));
    EXPECT_EQ(chooser->pos(), w->pnlColor[3]->mapToGlobal(QPoint(0, w->pnlColor[3]->height() + 1)));
    EXPECT_TRUE(w->Option5002->isChecked());
    EXPECT_TRUE(w->Option6000->isChecked());
    Click(chooser->findChild<QFrame *>(QStringLiteral("Color003")));   // red
    Pump(20);
    EXPECT_EQ(w->PanelColours[3], TColor(0x000000FF));
    EXPECT_EQ(w->PreviewDirty, 1);
    ASSERT_TRUE(WaitForRender(2));
    EXPECT_EQ(OpenChooser(), nullptr);

    // The banner border colour's arrow selects the banner border "Single" first.
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->BitBtn[7]->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->BitBtn[7], &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->BitBtn[7]->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->BitBtn[7], &release);
    }
    EXPECT_TRUE(w->Option6001->isChecked());
    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ColourTarget, -107);
    EXPECT_EQ(PickedColour, TColor(0x00663333));
    chooser->close();
}

TEST_F(BackWizTest, AColourForAWizardThatIsGoneIsDropped)
{
    TfrmBackWizCls *w = Open();
    Click(w->Command1000);
    Click(w->pnlColor[0]);
    EXPECT_TRUE(w->Option2001->isChecked());
    QPointer<TfrmColorsCls> chooser = OpenChooser();
    ASSERT_TRUE(chooser);
    Click(w->Command1002);
    wizard.reset();
    Pump(20);
    // No receiver is left for the wizard's panels; a chooser still open delivers to nobody.
    EXPECT_FALSE(DeliverColour(-100, 0));
    if (chooser) {
        Click(chooser->findChild<QFrame *>(QStringLiteral("Color003")));
        Pump(20);
    }
    EXPECT_EQ(handOvers, 0);
    EXPECT_FALSE(chooser);
}

TEST_F(BackWizTest, OwnPictureGoesThroughTheImageBrowserAndACancelledOneHandsNothingOver)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage own(120, 90, QImage::Format_RGB32);
    own.fill(qRgb(9, 99, 199));
    ASSERT_TRUE(own.save(pictures.filePath(QStringLiteral("own.bmp")), "BMP"));
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        LastPictureFolder = pictures.path() + QLatin1Char('/');
        handOvers = 0;
        btnprops_test::TBrowserAnswers browser({choose ? QStringLiteral("own.bmp") : QString()});
        TfrmBackWizCls *w = Open();
        Click(w->Option1000);
        Click(w->Command1000);
        ASSERT_TRUE(WaitFor([w] { return !w->isVisible(); }));
        EXPECT_EQ(browser.answered, 1);
        EXPECT_FALSE(w->Stages[1]->isVisible());
        EXPECT_EQ(w->Renders, 0);
        EXPECT_EQ(BackgroundWizardClosed, 1);
        if (choose) {
            EXPECT_EQ(w->result(), QDialog::Accepted);
            EXPECT_EQ(handOvers, 1);
            EXPECT_EQ(received.convertToFormat(QImage::Format_RGB32), own);
        } else {
            EXPECT_EQ(w->result(), QDialog::Rejected);
            EXPECT_EQ(handOvers, 0);
        }
        wizard.reset();
    }
}

TEST_F(BackWizTest, GlimmerexOpensItsPageThroughTheShell)
{
    TScopedShellRecorder shell;
    TfrmBackWizCls *w = Open();
    Click(w->Command2);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.verb, QStringLiteral("open"));
    EXPECT_EQ(shell.launches[0].request.file, QLatin1String(GlimmerexPage));
}

} // namespace

// On a real X server (the script xvfb_background_wizard.sh runs it there; elsewhere it is
// skipped): the preview at the screen's corner never stays on top of the wizard it overlaps.
// The X server lists the windows from the topmost down.
TEST_F(BackWizTest, OnScreenTheWizardStaysInFrontOfItsPreview)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TfrmBackWizCls *w = Open();
    w->move(100, 60);   // the 440 x 320 preview at (10, 10) covers the wizard's left half
    ASSERT_TRUE(WaitFor([w] { return w->isVisible(); }));
    Click(w->Command1000);
    ASSERT_TRUE(WaitForRender(1));
    TfrmSampBackCls *preview = w->frmSampBackCls;
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitFor([preview] { return preview->isVisible(); }));
    Pump(300);
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    ASSERT_TRUE(tree.waitForFinished(5000));
    const QString windows = QString::fromLocal8Bit(tree.readAllStandardOutput());
    const auto place = [&windows](const QWidget *window) {
        return windows.indexOf(QStringLiteral("0x%1 ").arg(window->winId(), 0, 16));
    };
    ASSERT_GE(place(w), 0) << windows.toStdString();
    ASSERT_GE(place(preview), 0) << windows.toStdString();
    EXPECT_LT(place(w), place(preview)) << windows.toStdString();
}

namespace {

// The Background Wizard as a new menu meets it, on a real X server under a window manager
// (tests/scripts/xvfb_editor_wizard_keys.sh; skipped elsewhere): Menu Properties opens it by
// itself, the author goes through it with Enter, and the keys go where the window manager and the
// program both say the keyboard is.
class BackWizOnScreen : public OnePageTest {};

// The id of the window the window manager has made active (0: none).
WId ActiveWindowOfTheManager()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!xdotool.waitForFinished(5000))
        return 0;
    return WId(xdotool.readAllStandardOutput().trimmed().toULongLong());
}

bool APreviewIsShown()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmSampBackCls *>(top) && top->isVisible())
            return true;
    return false;
}

TEST_F(BackWizOnScreen, OnScreenKeysGoToMenuPropertiesAtOnceAfterFinish)
{
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(InFront(w));
    TipFlags.fill(1);
    MenuWizardActive = 1;   // a new menu: Menu Properties opens the wizard itself
    TScopedMsgBoxRecorder boxes;

    struct {
        int wizardStages = 0;          // the stages Enter reached
        bool previewShownAfter = true; // a preview still shown once the wizard had closed
        bool managerAgrees = false;    // the window manager's active window is Menu Properties
        bool programAgrees = false;    // and so is the program's
    } seen;
    TfrmFormPropsCls props(*w);
    // Whatever happens, the dialog ends.
    QTimer::singleShot(30000, &props, [&props] { props.reject(); });
    int propsShown = 0;
    TModalWatcher watcher;
    watcher.on<TfrmBackWizCls>([&](TfrmBackWizCls *z) {
        if (!WaitFor([z] { return z->isActiveWindow(); }))
            return;
        for (int stage : {1, 2}) {
            if (!RealKeys(QStringLiteral("Return")) || !WaitFor([z, stage] { return z->WizardStage == stage; }))
                return;
            seen.wizardStages = stage;
        }
        RealKeys(QStringLiteral("Return"));   // Finish, handled once this returns
    });
    watcher.on<TfrmFormPropsCls>([&](TfrmFormPropsCls *d) {
        // In front again once the wizard has gone.
        if (++propsShown < 2)
            return;
        seen.previewShownAfter = APreviewIsShown();
        seen.managerAgrees = WaitFor([d] { return ActiveWindowOfTheManager() == d->winId(); });
        seen.programAgrees = WaitFor([d] { return d->isActiveWindow(); });
        // Enter presses OK: the background goes into the page.
        RealKeys(QStringLiteral("Return"));
    });
    props.exec();

    EXPECT_EQ(seen.wizardStages, 2);
    EXPECT_EQ(propsShown, 2);
    EXPECT_FALSE(seen.previewShownAfter);
    EXPECT_TRUE(seen.managerAgrees);
    EXPECT_TRUE(seen.programAgrees);
    EXPECT_EQ(props.result(), QDialog::Accepted);
    EXPECT_EQ(MenuPropsCancelled, 0);
    EXPECT_EQ(w->CurrentPage().background().size(), QSize(440, 320));
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
