// Button Properties, the dialog and its Appearance tab, driven by real events: loading a button
// into the controls and storing it back on OK, the type panels and tool bars, the size bars,
// font and style, the samples, "Set as Default", and Cancel leaving the page as it was.
#include "btnprops_test_support.h"

#include "frmcolors.h"

#include "QtValues.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using namespace btnprops_test;

TEST_F(ButtonPropertiesTest, LoadsAnUnknownFontAndAnOversizedButtonAndStoresThemOnOk)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btText);
    TAVButton &button = w->CurrentPage().Buttons[n];
    button.FontName = "Vireldo Nowhere Sans";
    button.FontSize = 13;
    button.FontStyle = fsBold | fsItalic;
    button.Alignment = taRightJustify;
    button.Width = 600;
    button.Height = 5;
    button.Caption = "&Go";

    TfrmPropertiesCls *d = Open(w, n);
    EXPECT_FALSE(d->Label1->isVisible());
    EXPECT_EQ(d->cmbTB000->currentIndex(), 0);
    EXPECT_EQ(d->cmbTB000->currentText(), d->cmbTB000->itemText(0));
    // Both samples ask for the stored font, drawn by its substitute on this machine.
    EXPECT_EQ(MenuFontName(d->lblSample->font()), QByteArray("Vireldo Nowhere Sans"));
    EXPECT_EQ(MenuFontName(d->cmdSample->font()), QByteArray("Vireldo Nowhere Sans"));
    // A name outside the table with the word "Sans" in it: the first plain sans face installed.
    EXPECT_EQ(d->lblSample->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(d->lblSample->font().pixelSize(), PixelsFromPoints(13));
    EXPECT_TRUE(d->lblSample->font().bold());
    EXPECT_TRUE(d->lblSample->font().italic());
    EXPECT_EQ(d->cmbTB001->currentText(), QStringLiteral("13"));
    EXPECT_EQ(d->lblBtnDimen->text(), QStringLiteral("480 x 10"));
    EXPECT_EQ(d->lblBtnDimen2->text(), QStringLiteral("480 x 10"));
    EXPECT_EQ(d->lblSample->size(), QSize(480, 10));
    EXPECT_TRUE(d->ToolButton29->isChecked());
    EXPECT_TRUE(d->ToolButton30->isChecked());
    EXPECT_FALSE(d->ToolButton31->isChecked());
    EXPECT_TRUE(d->ToolButton35->isChecked());
    EXPECT_TRUE(d->lblSample->alignment() & Qt::AlignRight);
    // Italic: the label's caption carries one space, the push button's does not.
    EXPECT_EQ(d->lblSample->text(), QStringLiteral("Go "));
    EXPECT_EQ(d->cmdSample->text(), QStringLiteral("&Go"));
    EXPECT_TRUE(d->BtnType[btText]->isChecked());

    Click(d->Command1000);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(DialogCancelled, 0);
    EXPECT_EQ(button.FontName, QByteArray("Vireldo Nowhere Sans"));
    EXPECT_EQ(button.FontSize, 13);
    EXPECT_EQ(button.FontStyle, fsBold | fsItalic);
    EXPECT_EQ(button.Alignment, taRightJustify);
    EXPECT_EQ(button.Width, 480);
    EXPECT_EQ(button.Height, 10);
    EXPECT_EQ(button.Caption, QByteArray("&Go"));
}

TEST_F(ButtonPropertiesTest, EachTypeShowsItsPanelAndToolBar)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btGraphical));
    const struct {
        int type;
        bool pictureBar, formatBar, colourTools;
    } cases[] = {
        {btWindows, false, true, false},
        {btText, false, true, true},
        {btGraphical, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        Click(d->BtnType[c.type]);
        EXPECT_EQ(d->ButtonTypeIndex, c.type);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d->TypePanels[k]->isVisible(), k == c.type);
        EXPECT_EQ(d->ToolBar1->isVisible(), c.pictureBar);
        EXPECT_EQ(d->ToolBar4->isVisible(), c.formatBar);
        EXPECT_FALSE(d->Panel9->isVisible());
        for (QToolButton *tool : {d->ToolButton27, d->ToolButton33, d->ToolButton34, d->ToolButton35})
            EXPECT_EQ(tool->isEnabled(), c.colourTools) << tool->objectName().toStdString();

        // Any other tab hides both tool bars behind the note; Appearance brings the type's back.
        QTabBar *tabs = d->TabControl1;
        Click(tabs, tabs->tabRect(4).center());
        EXPECT_TRUE(d->pnlProp[4]->isVisible());
        EXPECT_FALSE(d->pnlProp[0]->isVisible());
        EXPECT_FALSE(d->ToolBar1->isVisible());
        EXPECT_FALSE(d->ToolBar4->isVisible());
        EXPECT_TRUE(d->Panel9->isVisible());
        Click(tabs, tabs->tabRect(0).center());
        EXPECT_EQ(d->ToolBar1->isVisible(), c.pictureBar);
        EXPECT_EQ(d->ToolBar4->isVisible(), c.formatBar);
        EXPECT_FALSE(d->Panel9->isVisible());
    }
    const QStringList tabs = {d->TabControl1->tabText(0), d->TabControl1->tabText(1), d->TabControl1->tabText(2),
                              d->TabControl1->tabText(3), d->TabControl1->tabText(4)};
    EXPECT_EQ(tabs, QStringList({"Appearance", "Execution", "Desciption", "Viewer", "Position"}));
}

TEST_F(ButtonPropertiesTest, CaptionEditsMirrorEachOtherAndBothSamples)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    // An empty caption was given the number of buttons on the page when the button was made.
    EXPECT_EQ(d->Text4->text(), QStringLiteral("Button &1"));
    TypeText(d->Edit1, QStringLiteral("Sa&le"));
    EXPECT_EQ(d->Text4->text(), QStringLiteral("Sa&le"));
    EXPECT_EQ(d->cmdSample->text(), QStringLiteral("Sa&le"));
    EXPECT_EQ(d->lblSample->text(), QStringLiteral("Sale"));
    Click(d->ToolButton30);   // italic
    EXPECT_EQ(d->lblSample->text(), QStringLiteral("Sale "));
    EXPECT_EQ(d->cmdSample->text(), QStringLiteral("Sa&le"));
}

TEST_F(ButtonPropertiesTest, AnEmptyCaptionOpensAsButtonAndTheButtonCount)
{
    TMDIForm1Cls *w = Editor();
    for (int k = 0; k < 5; ++k)
        AddButton(w, btWindows);
    w->CurrentPage().Buttons[2].Caption.clear();
    TfrmPropertiesCls *d = Open(w, 2);
    EXPECT_EQ(d->Text4->text(), QStringLiteral("Button &5"));
}

TEST_F(ButtonPropertiesTest, SizeBarsOfBothPanelsMoveTogether)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    EXPECT_EQ(d->HScroll1->minimum(), 10);
    EXPECT_EQ(d->HScroll1->maximum(), 480);
    EXPECT_EQ(d->VScroll1->maximum(), 120);
    EXPECT_EQ(d->ScrollBar2->maximum(), 120);
    ASSERT_EQ(d->ScrollBar1->value(), 97);
    // One click on the width bar's right arrow, two on the height bar's down arrow.
    Click(d->ScrollBar1, QPoint(d->ScrollBar1->width() - 4, d->ScrollBar1->height() / 2));
    Click(d->ScrollBar2, QPoint(d->ScrollBar2->width() / 2, d->ScrollBar2->height() - 4));
    Click(d->ScrollBar2, QPoint(d->ScrollBar2->width() / 2, d->ScrollBar2->height() - 4));
    EXPECT_EQ(d->ScrollBar1->value(), 98);
    EXPECT_EQ(d->HScroll1->value(), 98);
    EXPECT_EQ(d->VScroll1->value(), 27);
    EXPECT_EQ(d->lblBtnDimen->text(), QStringLiteral("98 x 27"));
    EXPECT_EQ(d->lblBtnDimen2->text(), QStringLiteral("98 x 27"));
    EXPECT_EQ(d->lblSample->geometry(), QRect(8, 8, 98, 27));
    EXPECT_EQ(d->cmdSample->geometry(), QRect(8, 8, 98, 27));
    EXPECT_EQ(d->shpSampleOutline->geometry(), QRect(8, 8, 98, 27));
    // The Windows panel's bars move the text panel's.
    d->HScroll1->setValue(480);
    EXPECT_EQ(d->ScrollBar1->value(), 480);
    EXPECT_EQ(d->lblBtnDimen2->text(), QStringLiteral("480 x 27"));
}

TEST_F(ButtonPropertiesTest, FontListsAreTheMainWindowsAndRefuseWhatTheyCannotTake)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    ASSERT_EQ(d->cmbTB000->count(), w->cmbTB000->count());
    ASSERT_EQ(d->cmbTB001->count(), w->cmbTB001->count());
    EXPECT_EQ(d->cmbTB001->itemText(9), QStringLiteral("13"));

    // Choosing the separator row selects row 0.
    const int separator = d->cmbTB000->findText(FromAnsi(QByteArray(12, char(0x97))));
    ASSERT_GT(separator, 0);
    d->cmbTB000->setCurrentIndex(separator);
    emit d->cmbTB000->activated(separator);
    EXPECT_EQ(d->cmbTB000->currentIndex(), 0);
    EXPECT_EQ(d->SampleFontName(), ToAnsi(d->cmbTB000->itemText(0)));

    // A typed size must be a whole number: "12.5" and "x" put back the size before.
    TypeText(d->cmbTB001->lineEdit(), QStringLiteral("20"));
    PressKey(d->cmbTB001->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->SampleFontSize(), 20);
    // So must it lie in 1..999.
    for (const char *typed : {"12.5", "x", "0", "-4", "", "1000", "4294967297"}) {
        TypeText(d->cmbTB001->lineEdit(), QLatin1String(typed));
        PressKey(d->cmbTB001->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(d->SampleFontSize(), 20) << typed;
        EXPECT_EQ(d->cmbTB001->currentText(), QStringLiteral("20")) << typed;
        EXPECT_EQ(d->lblSample->font().pixelSize(), PixelsFromPoints(20)) << typed;
    }
    TypeText(d->cmbTB001->lineEdit(), QStringLiteral("999"));
    PressKey(d->cmbTB001->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->SampleFontSize(), 999);
    EXPECT_EQ(d->lblSample->font().pixelSize(), PixelsFromPoints(999));

    // A typed font name is taken only when it names a row.
    TypeText(d->cmbTB000->lineEdit(), QStringLiteral("Georgia"));
    PressKey(d->cmbTB000->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->SampleFontName(), QByteArray("Georgia"));
    EXPECT_EQ(MenuFontName(d->lblSample->font()), QByteArray("Georgia"));
    TypeText(d->cmbTB000->lineEdit(), QStringLiteral("No Such Face"));
    PressKey(d->cmbTB000->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->SampleFontName(), QByteArray("Georgia"));
    EXPECT_EQ(d->cmbTB000->currentText(), QStringLiteral("Georgia"));
}

TEST_F(ButtonPropertiesTest, PopularityBadgeDescribesTheSelectedRow)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    const int georgia = d->cmbTB000->findText(QStringLiteral("Georgia"));
    d->cmbTB000->setCurrentIndex(georgia);
    emit d->cmbTB000->activated(georgia);
    EXPECT_EQ(d->ToolButton19->toolTip(), QStringLiteral("95% popularity"));
    // A screen font of this machine that the popularity list does not name.
    int rare = -1;
    for (int k = d->cmbTB000->count() - 1; k > 13 && rare < 0; --k)
        if (w->ListBox1->findItems(d->cmbTB000->itemText(k) + QLatin1Char('|'), Qt::MatchStartsWith).isEmpty())
            rare = k;
    ASSERT_GT(rare, 13);
    d->cmbTB000->setCurrentIndex(rare);
    emit d->cmbTB000->activated(rare);
    EXPECT_EQ(d->ToolButton19->toolTip(), QStringLiteral("Less than 10% popularity"));
}

TEST_F(ButtonPropertiesTest, TextColourDecidesTheSampleBackgroundUntilOneIsPickedByHand)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    const struct {
        TColor colour;
        TColor background;
    } cases[] = {
        {0x0000FFFF, 0x00000000},   // yellow: light, black behind it
        {0x00FF0000, 0x00FFFFFF},   // blue: dark, white behind it
        {0x00808080, 0x00000000},   // grey 128: luminance 128 / 255, just light
        {0x007F7F7F, 0x00FFFFFF},   // grey 127: just dark
        {0x0000C000, 0x00000000},   // green weighs most: 0.71516 x 192 / 255 = 0.538
        {0x00FFFF00, 0x00000000},   // cyan ($00BBGGRR): 0.787, light
        {0x000000FF, 0x00FFFFFF},   // red: 0.213, dark
    };
    for (const auto &c : cases) {
        PickedColour = c.colour;
        d->UpdateColor();
        EXPECT_EQ(d->SampleFontColour(), c.colour);
        EXPECT_EQ(d->SampleBackground(), c.background) << std::hex << c.colour;
        EXPECT_EQ(d->Panel7->palette().color(QPalette::Window), QColorFromTColor(c.background));
    }
    PickedColour = 0x00336699;
    d->UpdateColorBack();
    EXPECT_EQ(d->PreviewColourSet, 1);
    PickedColour = 0x0000FFFF;
    d->UpdateColor();
    EXPECT_EQ(d->SampleBackground(), 0x00336699);
    EXPECT_EQ(d->SampleFontColour(), 0x0000FFFF);
}

TEST_F(ButtonPropertiesTest, SetAsDefaultTakesEffectAtOnceAndSurvivesCancel)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    const int georgia = d->cmbTB000->findText(QStringLiteral("Georgia"));
    d->cmbTB000->setCurrentIndex(georgia);
    emit d->cmbTB000->activated(georgia);
    Click(d->ToolButton29);
    Click(d->ToolButton34);
    PickedColour = 0x00123456;
    d->UpdateColor();
    d->ScrollBar1->setValue(150);
    d->ScrollBar2->setValue(40);
    Click(d->ToolButton20);
    Click(d->Command1001);
    EXPECT_EQ(DialogCancelled, 1);
    EXPECT_EQ(w->DefaultFontName, QByteArray("Georgia"));
    EXPECT_EQ(w->DefaultFontStyle, fsBold);
    EXPECT_EQ(w->DefaultAlignment, taCenter);
    EXPECT_EQ(w->DefaultFontColour, 0x00123456);
    EXPECT_EQ(w->DefaultButtonWidth, 150);
    EXPECT_EQ(w->DefaultButtonHeight, 40);
    EXPECT_EQ(w->DefaultFontSize, 10);   // the button's own size
    // A new button takes the default format.
    const int n = AddButton(w, btText);
    EXPECT_EQ(w->CurrentPage().Buttons[n].FontName, QByteArray("Georgia"));
    EXPECT_EQ(w->CurrentPage().Buttons[n].Width, 150);
}

TEST_F(ButtonPropertiesTest, CancelEscapeAndTheCloseBoxLeaveThePageByteForByte)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        TMDIForm1Cls *w = Editor();
        AddButton(w, btGraphical);
        const int n = AddButton(w, btGraphical, QPoint(60, 70));
        w->CurrentPage().Buttons[n].Pictures.set(psUp, 1, layout_fixtures::MakePicture(40, 20, 99));
        AddButton(w, btText);
        const QByteArray before = PageBytes(w, QStringLiteral("before.und"));

        TfrmPropertiesCls *d = Open(w, n);
        TypeText(d->Text2000, QStringLiteral("setup.exe"));
        Tick(d->Check1[1]);
        Click(d->ToolButton17);   // delete the up picture
        Click(d->BtnType[btWindows]);
        TypeText(d->Text1[0], QStringLiteral("5"));
        Tick(d->Check2);
        d->Combo3->setCurrentIndex(5);
        if (way == 0)
            Click(d->Command1001);
        else if (way == 1)
            PressKey(d, Qt::Key_Escape);
        else
            d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(DialogCancelled, 1);
        EXPECT_EQ(PageBytes(w, QStringLiteral("after.und")), before);
        EXPECT_EQ(w->CurrentPage().Buttons[n].ImgBtn->pos(), QPoint(60, 70));
        dialog.reset();
    }
}

TEST_F(ButtonPropertiesTest, NothingIsTakenBeforeTheButtonHasLoaded)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btWindows);
    w->CurrentPage().Selection = n;
    const QByteArray before = PageBytes(w, QStringLiteral("before.und"));
    dialog = std::make_unique<TfrmPropertiesCls>(*w, n);
    dialog->show();
    ASSERT_EQ(dialog->PropertiesLoaded, 0);
    EXPECT_TRUE(dialog->Label1->isVisible());
    Click(dialog->Command1000);
    PressKey(dialog.get(), Qt::Key_Return);
    Click(dialog->ToolButton17);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(DialogCancelled, 1);
    ASSERT_TRUE(WaitFor([this] { return dialog->PropertiesLoaded == 1; }));
    EXPECT_FALSE(dialog->Label1->isVisible());
    EXPECT_EQ(PageBytes(w, QStringLiteral("after.und")), before);
}

TEST_F(ButtonPropertiesTest, EnterPressesOkOnceTheButtonHasLoaded)
{
    // Enter (or the keypad's Enter) in a one-line box of any tab, or on the dialog itself (the
    // font boxes of the tool bar keep it: ReturnInAFontBoxAppliesItAndLeavesTheDialogOpen).
    enum Where { Caption, Command, Dialog };
    const struct {
        const char *name;
        Where where;
        int tab;
        int key;
    } ways[] = {{"caption", Caption, 0, Qt::Key_Return}, {"caption, keypad", Caption, 0, Qt::Key_Enter},
                {"command", Command, 1, Qt::Key_Return},
                {"dialog", Dialog, 2, Qt::Key_Return}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btWindows);
        w->CurrentPage().Buttons[n].FontSize = 11;
        TfrmPropertiesCls *d = Open(w, n);
        TypeText(d->Text4, QStringLiteral("&Setup"));
        QTabBar *tabs = d->TabControl1;
        Click(tabs, tabs->tabRect(1).center());
        TypeText(d->Text2000, QStringLiteral("setup.exe"));
        // Enter in the accessory text starts a new line and leaves the dialog open.
        Click(tabs, tabs->tabRect(2).center());
        TypeText(d->Memo1, QStringLiteral("one\ntwo"));
        ASSERT_TRUE(d->isVisible());
        Click(tabs, tabs->tabRect(way.tab).center());
        QWidget *targets[] = {d->Text4, d->Text2000, d};
        PressKey(targets[way.where], way.key);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(DialogCancelled, 0);
        const TAVButton &b = w->CurrentPage().Buttons[n];
        EXPECT_EQ(b.Caption, QByteArray("&Setup"));
        EXPECT_EQ(b.Command, QByteArray("setup.exe"));
        EXPECT_EQ(b.AccessoryText, QByteArray("one\r\ntwo"));
        EXPECT_EQ(b.FontSize, 11);
        dialog.reset();
    }
}

TEST_F(ButtonPropertiesTest, ReturnInAFontBoxAppliesItAndLeavesTheDialogOpen)
{
    // As in the main window's formatting tool bar: Enter takes what the box holds, and the box
    // keeps the keyboard. OK then stores it.
    enum Box { Size, Name };
    const struct {
        const char *what;
        Box box;
        int key;
    } ways[] = {{"font size, Return", Size, Qt::Key_Return},
                {"font size, keypad Enter", Size, Qt::Key_Enter},
                {"font name, Return", Name, Qt::Key_Return}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btText);
        w->CurrentPage().Buttons[n].FontSize = 11;
        TfrmPropertiesCls *d = Open(w, n);
        d->activateWindow();
        ASSERT_TRUE(WaitFor([d] { return d->isActiveWindow(); }));
        QComboBox *box = way.box == Size ? d->cmbTB001 : d->cmbTB000;
        // A font of the list other than the one shown.
        const QString name = d->cmbTB000->itemText(d->cmbTB000->currentIndex() == 1 ? 2 : 1);
        const QString typed = way.box == Size ? QStringLiteral("20") : name;
        TypeText(box->lineEdit(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(way.key));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(DialogCancelled, 1);
        if (way.box == Size)
            EXPECT_EQ(d->SampleFontSize(), 20);
        else
            EXPECT_EQ(d->SampleFontName(), ToAnsi(name));
        EXPECT_EQ(box->currentText(), typed);
        EXPECT_TRUE(box->hasFocus());

        Click(d->Command1000);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        const TAVButton &b = w->CurrentPage().Buttons[n];
        if (way.box == Size)
            EXPECT_EQ(b.FontSize, 20);
        else
            EXPECT_EQ(b.FontName, ToAnsi(name));
        dialog.reset();
    }
}

TEST_F(ButtonPropertiesTest, TextColourAndSampleBackgroundComeFromTheColourChooser)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btText));
    auto chooser = [d] { return d->findChild<TfrmColorsCls *>(); };

    // "Text Color": the chooser opens one pixel right of the button's left edge and one below it.
    Click(d->ToolButton27, QPoint(4, d->ToolButton27->height() / 2));
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->pos(), d->ToolButton27->mapToGlobal(QPoint(1, d->ToolButton27->height() + 1)));
    EXPECT_EQ(ColourTarget, -200);
    QPointer<TfrmColorsCls> open = chooser();
    Click(open->findChild<QFrame *>(QStringLiteral("Color003")));   // red
    ASSERT_TRUE(WaitFor([&] { return open.isNull(); }));
    EXPECT_EQ(d->SampleFontColour(), TColor(0x000000FF));
    EXPECT_EQ(TextColourOf(d->lblSample->palette()), TColor(0x000000FF));
    EXPECT_EQ(d->SampleBackground(), TColor(0x00FFFFFF));   // red is dark
    const QImage icon = d->ToolButton27->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(icon.pixel(8, 14), qRgb(255, 0, 0));

    // A right press on the sample's background opens the chooser at the pressed point.
    Press(d->Panel7, Qt::RightButton);
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(ColourTarget, -201);
    EXPECT_EQ(chooser()->pos(), d->Panel7->mapToGlobal(d->Panel7->rect().center()));
    open = chooser();
    Click(open->findChild<QFrame *>(QStringLiteral("Color014")));   // light yellow (255, 255, 64)
    ASSERT_TRUE(WaitFor([&] { return open.isNull(); }));
    EXPECT_EQ(d->SampleBackground(), TColor(0x0040FFFF));
    EXPECT_EQ(d->PreviewColourSet, 1);
    // Picked by hand, the background stays when the text colour changes.
    Click(d->ToolButton27, QPoint(4, d->ToolButton27->height() / 2));
    open = chooser();
    ASSERT_FALSE(open.isNull());
    Click(open->findChild<QFrame *>(QStringLiteral("Color014")));
    ASSERT_TRUE(WaitFor([&] { return open.isNull(); }));
    EXPECT_EQ(d->SampleFontColour(), TColor(0x0040FFFF));
    EXPECT_EQ(d->SampleBackground(), TColor(0x0040FFFF));
    // A left press does nothing.
    Press(d->Panel7, Qt::LeftButton);
    EXPECT_EQ(chooser(), nullptr);

    // The Windows type takes its colours from the desktop: no text colour.
    Click(d->BtnType[btWindows]);
    EXPECT_FALSE(d->ToolButton27->isEnabled());
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().Buttons[1].FontColour, TColor(0x0040FFFF));
}

// The push button sample shows the text colour as the label sample does: the stored colour on
// loading, and each colour picked in the chooser; it is painted in it.
TEST_F(ButtonPropertiesTest, ThePushButtonSampleTakesTheTextColourOnLoadingAndAtEveryPick)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btText);
    TAVButton &button = w->CurrentPage().Buttons[n];
    button.FontColour = TColor(0x00008000);   // green 128
    button.FontStyle = fsBold;
    button.FontSize = 20;
    button.Caption = "WWW";
    TfrmPropertiesCls *d = Open(w, n);
    // Colours by name ("#008000"), so that a failure says which.
    auto buttonText = [d] { return d->cmdSample->palette().color(QPalette::ButtonText).name().toStdString(); };
    auto labelText = [d] { return d->lblSample->palette().color(QPalette::WindowText).name().toStdString(); };
    EXPECT_EQ(buttonText(), "#008000");
    EXPECT_EQ(labelText(), "#008000");

    for (const char *swatch : {"Color003", "Color028"}) {   // red, then blue
        SCOPED_TRACE(swatch);
        Click(d->ToolButton27, QPoint(4, d->ToolButton27->height() / 2));
        QPointer<TfrmColorsCls> chooser = d->findChild<TfrmColorsCls *>();
        ASSERT_FALSE(chooser.isNull());
        Click(chooser->findChild<QFrame *>(QLatin1String(swatch)));
        ASSERT_TRUE(WaitFor([&] { return chooser.isNull(); }));
        EXPECT_EQ(buttonText(), QColorFromTColor(d->SampleFontColour()).name().toStdString());
        EXPECT_EQ(buttonText(), labelText());
    }
    EXPECT_EQ(buttonText(), "#0000ff");

    // Painted: the caption's strokes on the push button are blue.
    Click(d->BtnType[btWindows]);
    const QImage shown = d->cmdSample->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            blue += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
        }
    EXPECT_GT(blue, 10);
}

TEST_F(ButtonPropertiesTest, AColourPickedAfterTheDialogClosedGoesNowhere)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btText);
    TfrmPropertiesCls *d = Open(w, n);
    Click(d->ToolButton27, QPoint(4, d->ToolButton27->height() / 2));
    Click(d->Command1001);
    dialog.reset();
    EXPECT_FALSE(DeliverColour(-200, 0x00112233));
    EXPECT_FALSE(DeliverColour(-201, 0x00112233));
    EXPECT_EQ(w->CurrentPage().Buttons[n].FontColour, 0);
}
