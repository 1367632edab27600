// The colour chooser and the colour picker as the author uses them: swatches, the two views, the
// colour field, the red, green and blue edits, Add, Reset All, OK, Cancel, closing on focus
// loss, the picker, and the delivery of the colour to the receiver of its target.
#include "editor_test_support.h"

#include "Beep.h"
#include "MsgBoxProvider.h"
#include "colourfield.h"
#include "frmclrpick.h"
#include "frmcolors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using namespace editor_test;
using colour_field::ColourOf;

namespace {

// Builds a mouse event and sends it straight to the widget, so no window-system cursor is needed.
// A move carries no button but reports Left as held, which makes it a drag. A release reports
// nothing held.
void MouseAt(QWidget *widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Sends a focus-in, then one key press per character, with key code 0 and the character as the
// event text. No key releases are sent. Because the focus-in selects the text, the first character
// replaces whatever the edit held.
void Type(QLineEdit *edit, const QString &keys)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &in);   // entering the edit selects its text
    for (const QChar ch : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// Collects what the chooser hands over for targets in a range.
struct TReceiver {
    // The registration is tied to this object, so destroying a TReceiver also ends its
    // registration. The dropped-colour test relies on this.
    QObject owner;
    // Each hand-over is stored as a (target, colour) pair, in the order it arrived.
    std::vector<std::pair<int, TColor>> got;
    TReceiver(int low, int high)
    {
        // Both ends of the range are included. A receiver registered for -150 to -150 still gets
        // target -150.
        RegisterColourReceiver(&owner, low, high, [this](int target, TColor colour) { got.emplace_back(target, colour); });
    }
};

} // namespace

class ColourChooserTest : public EditorTest {
protected:
    // Every test starts with saturation 100 and all seven custom colours white. The anchor window
    // at 100,100 holds the button that the chooser opens under.
    void SetUp() override
    {
        EditorTest::SetUp();
        SaturationPosition = 100;
        for (int k = 0; k < 7; ++k)
            CustomColours[k] = ColourOf(255, 255, 255);
        anchor_ = std::make_unique<QWidget>();
        anchor_->setGeometry(100, 100, 200, 120);
        button_ = new QPushButton(QStringLiteral("Colour"), anchor_.get());
        button_->setGeometry(20, 30, 60, 22);
        anchor_->show();
    }
    // The anchor is destroyed first, taking with it any chooser or picker parented to it. Events
    // are then pumped so that deferred deletions finish before the base teardown runs.
    void TearDown() override
    {
        anchor_.reset();
        Pump(10);
        EditorTest::TearDown();
    }
    // One round of event processing after opening lets the chooser show and lay itself out before
    // the test reads its geometry.
    TfrmColorsCls *Open(int target, TColor current)
    {
        TfrmColorsCls *chooser = OpenColourChooser(target, current, button_);
        QCoreApplication::processEvents();
        return chooser;
    }
    // Reads the preview panel's window-role palette colour and turns it into a TColor for
    // comparison.
    static TColor PanelColour(TfrmColorsCls *c)
    {
        const QColor q = c->Panel1->palette().color(QPalette::Window);
        return ColourOf(q.red(), q.green(), q.blue());
    }

    std::unique_ptr<QWidget> anchor_;
    QPushButton *button_ = nullptr;
    TScopedMsgBoxRecorder boxes_;
};

TEST_F(ColourChooserTest, OpensBelowItsControlWithTheCurrentColourFramed)
{
    TfrmColorsCls *c = Open(-150, colour_field::PaletteColour(14));
    EXPECT_EQ(ColourTarget, -150);
    EXPECT_EQ(c->parentWidget(), anchor_.get());
    // The chooser's top-left corner is 23 pixels below the button's top-left corner, in global
    // coordinates, which is one pixel under the 22-pixel-high button.
    EXPECT_EQ(c->pos(), button_->mapToGlobal(QPoint(0, 23)));
    EXPECT_EQ(c->size(), QSize(158, 154));
    EXPECT_EQ(c->ChooserExpanded, 0);

    auto *swatch14 = c->findChild<QFrame *>(QStringLiteral("Color014"));
    ASSERT_NE(swatch14, nullptr);
    // Swatches sit on a 22×19 pitch from 3,3 and are 19×16 each. Swatch 14 is at column 2, row 3,
    // which gives 47,60.
    EXPECT_EQ(swatch14->geometry(), QRect(2 * 22 + 3, 3 * 19 + 3, 19, 16));
    EXPECT_EQ(swatch14->toolTip(), QStringLiteral("14"));
    EXPECT_EQ(c->SwatchColour(14), ColourOf(255, 255, 64));
    // Swatches 36 and 42 open and close the custom row at y 103, in columns 0 and 6.
    EXPECT_EQ(c->findChild<QFrame *>(QStringLiteral("Color036"))->geometry(), QRect(3, 103, 19, 16));
    EXPECT_EQ(c->findChild<QFrame *>(QStringLiteral("Color042"))->geometry(), QRect(6 * 22 + 3, 103, 19, 16));
    EXPECT_EQ(c->Command1->geometry(), QRect(2, 129, 154, 23));
    // The frame sits 2 pixels around swatch 14; nothing is selected yet.
    EXPECT_EQ(c->Shape1->geometry(), QRect(45, 58, 23, 20));
    EXPECT_EQ(c->SelectedSwatch, -1);
    // Text1002, Text1001 and Text1000 hold red, green and blue respectively.
    EXPECT_EQ(c->Text1002->text(), QStringLiteral("255"));
    EXPECT_EQ(c->Text1001->text(), QStringLiteral("255"));
    EXPECT_EQ(c->Text1000->text(), QStringLiteral("64"));
    EXPECT_EQ(PanelColour(c), ColourOf(255, 255, 64));
    c->close();
}

TEST_F(ColourChooserTest, AColourFoundOnlyAmongTheCustomColoursFramesItsSwatch)
{
    // Custom colour 6 is shown as swatch 36+6 = 42, so the frame goes 2 pixels up and left of that
    // swatch.
    CustomColours[6] = ColourOf(1, 2, 3);
    TfrmColorsCls *c = Open(-150, ColourOf(1, 2, 3));
    EXPECT_EQ(c->SwatchColour(42), ColourOf(1, 2, 3));
    EXPECT_EQ(c->Shape1->pos(), QPoint(6 * 22 + 3 - 2, 103 - 2));
    c->close();

    // A colour of neither keeps the frame out of sight.
    c = Open(-150, ColourOf(9, 9, 9));
    // A colour found nowhere places the frame wholly left of x 0, out of view.
    EXPECT_LT(c->Shape1->x() + c->Shape1->width(), 0);
    c->close();
}

TEST_F(ColourChooserTest, ASwatchClickDeliversAtOnceInTheCompactViewAndOnlySelectsInTheExtendedOne)
{
    TReceiver receiver(-160, -140);
    SaturationPosition = 40;
    // The QPointer becomes null once the chooser is deleted, which is how the test sees it
    // released.
    QPointer<TfrmColorsCls> c = Open(-150, 0);
    Click(c->findChild<QFrame *>(QStringLiteral("Color003")));
    Pump(20);
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0], std::make_pair(-150, ColourOf(255, 0, 0)));
    EXPECT_EQ(PickedColour, ColourOf(255, 0, 0));
    // A completed hand-over resets ColourTarget to -1 and leaves the saturation setting untouched.
    EXPECT_EQ(ColourTarget, -1);
    EXPECT_EQ(SaturationPosition, 40);
    EXPECT_TRUE(c.isNull());   // released

    c = Open(-150, 0);
    // Command1 switches to the extended view, 410×229. In that view a swatch click only selects
    // the swatch and loads the edits; the colour is delivered only by Command3000.
    Click(c->Command1);
    EXPECT_EQ(c->ChooserExpanded, 1);
    EXPECT_EQ(c->size(), QSize(410, 229));
    Click(c->findChild<QFrame *>(QStringLiteral("Color023")));
    Pump(20);
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(c->SelectedSwatch, 23);
    EXPECT_EQ(c->EditsColour(), ColourOf(0, 255, 255));
    Click(c->Command3000);
    Pump(20);
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[1].second, ColourOf(0, 255, 255));
    EXPECT_TRUE(c.isNull());
}

TEST_F(ColourChooserTest, TheFieldPicksItsPixelsAndHoldsDragsInside)
{
    TfrmColorsCls *c = Open(-150, 0);
    Click(c->Command1);
    // A press on the field picks the pixel under it and updates the edits, CurrentColour and
    // ChooserRed together.
    MouseAt(c->Picture1, QEvent::MouseButtonPress, QPoint(40, 70));
    EXPECT_EQ(c->EditsColour(), ColourOf(248, 255, 0));
    EXPECT_EQ(c->CurrentColour, ColourOf(248, 255, 0));
    EXPECT_EQ(ChooserRed, 248);
    // Leaving the field downwards picks from the last row, to the right from the last column.
    MouseAt(c->Picture1, QEvent::MouseMove, QPoint(0, 400));
    EXPECT_EQ(c->EditsColour(), ColourOf(7, 0, 0));
    MouseAt(c->Picture1, QEvent::MouseMove, QPoint(900, 70));
    EXPECT_EQ(c->EditsColour(), ColourOf(255, 0, 0));
    // The release picks once more, at its own position, and ends tracking.
    MouseAt(c->Picture1, QEvent::MouseButtonRelease, QPoint(39, 70));
    EXPECT_EQ(c->EditsColour(), ColourOf(255, 255, 0));
    EXPECT_EQ(c->FieldTracking, 0);
    // Without the button held, moving picks nothing.
    MouseAt(c->Picture1, QEvent::MouseMove, QPoint(0, 70));
    EXPECT_EQ(c->EditsColour(), ColourOf(255, 255, 0));

    // Saturation 0: the shown field is the grey plane.
    c->HScroll1->setValue(0);
    const QImage shown = c->Picture1->pixmap().toImage();
    EXPECT_EQ(QColor(shown.pixel(0, 70)), QColor(125, 125, 125));
    EXPECT_EQ(QColor(shown.pixel(200, 70)), QColor(125, 125, 125));
    MouseAt(c->Picture1, QEvent::MouseButtonPress, QPoint(0, 70));
    EXPECT_EQ(c->EditsColour(), ColourOf(125, 125, 125));
    c->close();
}

TEST_F(ColourChooserTest, TypedValuesAreCorrectedWithABeep)
{
    TScopedBeepRecorder beeps;
    TfrmColorsCls *c = Open(-150, ColourOf(10, 20, 30));
    Click(c->Command1);
    EXPECT_EQ(PanelColour(c), ColourOf(10, 20, 30));
    // After the focus-in selects the text, "300" replaces it. Because 300 is above 255, the value
    // is cut to 255 with one beep, and both the scroll bar and the panel follow.
    Type(c->Text1002, QStringLiteral("300"));
    EXPECT_EQ(c->Text1002->text(), QStringLiteral("255"));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(c->VScroll1002->value(), 255);
    EXPECT_EQ(PanelColour(c), ColourOf(255, 20, 30));

    Type(c->Text1000, QStringLiteral("4"));
    // "4" first replaces "30". The next focus-in selects "4", so "x" replaces it with a
    // non-number; the edit goes back to "4" and beeps a second time.
    Type(c->Text1000, QStringLiteral("x"));   // replaces the selection: not a number
    EXPECT_EQ(c->Text1000->text(), QStringLiteral("4"));
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(PanelColour(c), ColourOf(255, 20, 4));

    // The step buttons write their position into their edit.
    c->VScroll1001->triggerAction(QAbstractSlider::SliderSingleStepSub);   // the upper arrow lowers
    // Moving the scroll bar writes its value into the edit without a beep, taking green from 20 to
    // 19.
    EXPECT_EQ(c->Text1001->text(), QStringLiteral("19"));
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(c->EditsColour(), ColourOf(255, 19, 4));
    c->close();
}

TEST_F(ColourChooserTest, AddFillsTheCustomRowAndOnlyOkKeepsIt)
{
    TReceiver receiver(-160, -140);
    TfrmColorsCls *c = Open(-150, 0);
    Click(c->Command1);
    // Nine Adds with red set to 10, 20 and so on up to 90.
    for (int k = 1; k <= 9; ++k) {
        c->Text1002->setText(QString::number(k * 10));
        Click(c->Command2);
    }
    // Nine Adds: slots 1..7, then 1 and 2 again.
    const int expectedRed[7] = {80, 90, 30, 40, 50, 60, 70};
    // The Adds fill slots 1 to 7 in turn, then wrap round, so slots 1 and 2 end up holding 80 and
    // 90. The last slot filled, swatch 37, stays selected and framed in column 1.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(c->SwatchColour(36 + k), ColourOf(expectedRed[k], 0, 0));
    EXPECT_EQ(c->SelectedSwatch, 37);
    EXPECT_EQ(c->Shape1->pos(), QPoint(22 + 3 - 2, 103 - 2));
    EXPECT_EQ(CustomColours[0], ColourOf(255, 255, 255));   // not yet

    // A press on a custom swatch: the next Add fills that one.
    Click(c->findChild<QFrame *>(QStringLiteral("Color040")));
    c->Text1002->setText(QStringLiteral("11"));
    Click(c->Command2);
    EXPECT_EQ(c->SwatchColour(40), ColourOf(11, 0, 0));

    // OK copies the custom row into CustomColours and delivers the colour in the edits.
    Click(c->Command3000);
    Pump(20);
    EXPECT_EQ(CustomColours[0], ColourOf(80, 0, 0));
    EXPECT_EQ(CustomColours[4], ColourOf(11, 0, 0));
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0].second, ColourOf(11, 0, 0));

    // Cancel forgets the Adds.
    c = Open(-150, 0);
    Click(c->Command1);
    c->Text1002->setText(QStringLiteral("99"));
    Click(c->Command2);
    // Command3001 cancels: CustomColours keeps 80 and nothing is delivered.
    Click(c->Command3001);
    Pump(20);
    EXPECT_EQ(CustomColours[0], ColourOf(80, 0, 0));
    EXPECT_EQ(receiver.got.size(), 1u);
}

TEST_F(ColourChooserTest, ResetAllStandsEvenWhenCancelled)
{
    CustomColours[2] = ColourOf(1, 2, 3);
    TfrmColorsCls *c = Open(-150, 0);
    Click(c->Command1);
    // Button1 refills the row with seven greys from 255 down to 0, so swatch 38, the third, is
    // 170. The Cancel that follows does not undo this.
    Click(c->Button1);
    EXPECT_EQ(c->SwatchColour(38), ColourOf(170, 170, 170));
    Click(c->Command3001);
    Pump(20);
    const int greys[7] = {255, 212, 170, 127, 85, 42, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(CustomColours[k], ColourOf(greys[k], greys[k], greys[k]));
}

TEST_F(ColourChooserTest, LosingTheFocusClosesWithoutDelivering)
{
    TReceiver receiver(-160, -140);
    QPointer<TfrmColorsCls> c = Open(-150, 0);
    // The chooser must be active first; otherwise activating the other window would not be a loss
    // of focus.
    ASSERT_TRUE(WaitFor([&c] { return c && c->isActiveWindow(); }));
    QWidget other;
    other.setGeometry(600, 400, 100, 100);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(WaitFor([&c] { return c.isNull(); }));
    EXPECT_TRUE(receiver.got.empty());
    EXPECT_EQ(ColourTarget, -150);   // only a hand-over resets it
}

TEST_F(ColourChooserTest, PickWithoutAPageSaysSoAndTheChooserStaysUsable)
{
    QPointer<TfrmColorsCls> c = Open(-150, 0);
    ASSERT_TRUE(WaitFor([&c] { return c && c->isActiveWindow(); }));
    Click(c->Command1);
    // Command4 opens the picker, but with no editor page it shows a message box and opens no
    // picker, leaving PickerOpen at -1.
    Click(c->Command4);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("There is currently no background image to pick from."));
    EXPECT_EQ(boxes_.shown[0].kind, 2);
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c->PickerOpen, -1);
    // Clicking outside afterwards closes it.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(WaitFor([&c] { return c.isNull(); }));
}

TEST_F(ColourChooserTest, ThePickerTakesAPixelOfThePageBackground)
{
    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);
    // The picker reads the up picture of Buttons[0] as the page background. Here that is a 60×40
    // dark image with a single distinct pixel at 7,5.
    ASSERT_TRUE(w->CreateMenuPage(false));
    QImage background(60, 40, QImage::Format_RGB32);
    background.fill(qRgb(10, 10, 10));
    background.setPixel(7, 5, qRgb(201, 102, 53));
    w->CurrentPage().Buttons[0].Pictures.set(psUp, 0, background);

    TReceiver receiver(-160, -140);
    QPointer<TfrmColorsCls> c = Open(-150, 0);
    Click(c->Command1);
    bool outsideIgnored = false;
    // The watcher runs the callback while the picker is shown modally, so Click(Command4) returns
    // only after the picker has closed.
    TModalWatcher watcher;
    watcher.on<TfrmClrPickCls>([&](TfrmClrPickCls *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Color Picker"));
        // Owned by the window the chooser belongs to: the chooser goes when it closes.
        EXPECT_EQ(picker->parentWidget(), anchor_.get());
        EXPECT_EQ(c->PickerOpen, 1);
        EXPECT_EQ(picker->Picture1->size(), QSize(60, 40));
        // Moving over a pixel previews its colour in the picker's panel without taking it.
        MouseAt(picker->Picture1, QEvent::MouseMove, QPoint(7, 5));
        EXPECT_EQ(picker->Panel1->palette().color(QPalette::Window), QColor(201, 102, 53));
        // Outside the picture nothing is read and the picker stays.
        MouseAt(picker->Picture1, QEvent::MouseButtonPress, QPoint(61, 5));
        outsideIgnored = picker->isVisible();
        // A press inside the picture takes the pixel and closes the picker. The chooser's edits
        // then hold 201, 102 and 53.
        MouseAt(picker->Picture1, QEvent::MouseButtonPress, QPoint(7, 5));
    });
    Click(c->Command4);
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(outsideIgnored);
    EXPECT_EQ(c->PickerOpen, -1);
    EXPECT_EQ(c->Text1002->text(), QStringLiteral("201"));
    EXPECT_EQ(c->Text1001->text(), QStringLiteral("102"));
    EXPECT_EQ(c->Text1000->text(), QStringLiteral("53"));
    Click(c->Command3000);
    Pump(20);
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0].second, ColourOf(201, 102, 53));
}

TEST_F(ColourChooserTest, AColourForAReceiverThatIsGoneIsDropped)
{
    auto receiver = std::make_unique<TReceiver>(-160, -140);
    TfrmColorsCls *c = Open(-150, 0);
    receiver.reset();   // the dialog that asked has closed
    // The swatch click in the compact view still tries to deliver. With no living receiver the
    // colour is lost, but ColourTarget is reset anyway.
    Click(c->findChild<QFrame *>(QStringLiteral("Color005")));
    Pump(20);
    EXPECT_EQ(ColourTarget, -1);
    // DeliverColour returns false when no registered receiver covers the target.
    EXPECT_FALSE(DeliverColour(-150, 0));

    // The newest living receiver of a target gets it; others are left alone.
    TReceiver older(-160, -140), newer(-150, -150);
    EXPECT_TRUE(DeliverColour(-150, 7));
    EXPECT_TRUE(DeliverColour(-151, 8));
    EXPECT_EQ(newer.got, (std::vector<std::pair<int, TColor>>{{-150, 7}}));
    EXPECT_EQ(older.got, (std::vector<std::pair<int, TColor>>{{-151, 8}}));
}
