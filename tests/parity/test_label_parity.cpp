// The editor and the runtime show the same menu file alike: every label (accessory text, its
// shadow, clock, date, text buttons) and every push button gets the same bounds, font, colour
// and alignment in the editor's page as in the runtime's window, and a text button's caption is
// drawn alike, its accelerator's letter underlined. Colours include system colours stored in
// button records.
#include "../editor/editor_test_support.h"
#include "../runtime/menu_package_fixture.h"

#include "FontSubstitution.h"
#include "QtValues.h"
#include "focusmark.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace menufixture;

namespace {

// A menu whose labels use fonts this machine lacks, every alignment and a shadow.
void ParityMenu(TAVMenu &menu, TMenuLook &look)
{
    // The picture set on entry 0 of Buttons is not a button; the buttons proper are numbered from
    // 1, which is why the comparisons below run n from 1 to 4.
    menu.Buttons[0].Pictures.set(psUp, 0, Filled(240, 180, qRgb(30, 60, 90)));
    menu.AnimationRate = 100;
    menu.TransparentColour = -1;
    // "&&" must come out as one "&" and "&b" as a plain "b", giving the "Pick one of R&D's
    // buttons" checked at the end of the test.
    menu.DefaultText = "Pick one of R&&D's &buttons";
    menu.ShadowOffset = 3;
    look.AccessoryFont = {"Comic Sans MS", 14, true, false, false};
    look.AccessoryColour = 0x0000FFFF;
    look.AccessoryLeft = 12;
    look.AccessoryTop = 120;
    look.AccessoryWidth = 200;
    look.AccessoryHeight = 44;
    look.AccessoryAlignment = taCenter;
    look.ShadowColour = 0x00404040;
    look.TimeVisible = true;
    look.DateVisible = true;
    look.ClockColour = 0x0000FF00;
    look.TimeLeft = 4;
    look.TimeTop = 160;
    look.DateLeft = 120;
    look.DateTop = 162;
    look.TimeFont = {"Times New Roman", 9, false, true, false};
    look.DateFont = {"Courier New", 11, false, false, true};

    // One row per button, so each of the four exercises a different font, style, colour and
    // alignment.
    struct TButtonLook { int type; const char *caption; const char *font; int size; std::uint8_t style; TColor colour;
                         std::uint8_t alignment; int width, height; };
    const TButtonLook buttons[] = {
        {btText, "&Start here", "Impact", 12, fsItalic, TColor(0x8000000D), taRightJustify, 90, 30},
        {btText, "Read me", "Arial", 10, 0, TColor(0xFF000012), taCenter, 70, 40},
        {btText, "Left", "Tahoma", 8, fsBold | fsUnderline, 0x00112233, taLeftJustify, 60, 18},
        {btWindows, "&Quit", "Courier New", 10, fsBold, 0, taLeftJustify, 75, 25},
    };
    // Each button sits 45 pixels below the last, at y 10, 55, 100 and 145; the second one's bounds
    // are checked below as (10, 55, 70, 40).
    int y = 10;
    for (const TButtonLook &b : buttons) {
        const int n = AddPushButton(menu, look, 10, y, b.type, b.caption);
        TAVButton &button = menu.Buttons[n];
        button.FontName = b.font;
        button.FontSize = b.size;
        button.FontStyle = b.style;
        button.FontColour = b.colour;
        button.Alignment = b.alignment;
        button.Width = b.width;
        button.Height = b.height;
        y += 45;
    }
}

// What a label shows, gathered so that the editor's and the runtime's copy can be compared field
// by field.
struct TShownLabel {
    QRect bounds;
    // Defaults to true so that a missing label reads as hidden rather than shown.
    bool hidden = true;
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
    bool wordWrap = false;
    QString text;
    Qt::TextFormat format = Qt::PlainText;
};

TShownLabel Shown(const QLabel *label)
{
    TShownLabel shown;
    // A null label gives the defaults; ExpectSameLabel asserts both labels are present before it
    // gets here.
    if (!label)
        return shown;
    shown.bounds = label->geometry();
    shown.hidden = label->isHidden();
    shown.font = label->font();
    shown.colour = label->palette().color(QPalette::WindowText);
    shown.alignment = label->alignment();
    shown.wordWrap = label->wordWrap();
    shown.text = label->text();
    shown.format = label->textFormat();
    return shown;
}

void ExpectSameLabel(const QLabel *editor, const QLabel *runtime, const char *what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(runtime, nullptr);
    const TShownLabel e = Shown(editor), r = Shown(runtime);
    EXPECT_EQ(e.bounds, r.bounds);
    EXPECT_EQ(e.hidden, r.hidden);
    EXPECT_EQ(e.font, r.font) << e.font.toString().toStdString() << " / " << r.font.toString().toStdString();
    // Comparing QFont alone is not enough when the named family is missing: QFontInfo gives the
    // family each one actually resolved to.
    EXPECT_EQ(QFontInfo(e.font).family(), QFontInfo(r.font).family());
    EXPECT_EQ(e.colour, r.colour);
    // Alignment and text format are compared as plain int values.
    EXPECT_EQ(int(e.alignment), int(r.alignment));
    EXPECT_EQ(e.wordWrap, r.wordWrap);
    EXPECT_EQ(e.text, r.text);
    EXPECT_EQ(int(e.format), int(r.format));
}

class LabelParity : public editor_test::EditorTest {
protected:
    // The menu written as the editor saves it, opened by the editor from its command line (its
    // page comes back) and shown by the runtime from a program that carries it (runtime).
    TAVMenu *OpenInBoth(const TAVMenu &menu, const TMenuLook &look)
    {
        // Writes the menu as the editor saves it, then hands the file path to a fresh editor on
        // its command line.
        const QString folder = files_.path() + QLatin1Char('/');
        const QByteArray bytes = MenuFileBytes(menu, look, folder);
        EXPECT_FALSE(bytes.isEmpty());
        QFile file(folder + QStringLiteral("parity.mnu"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        editor = NewEditor(folder + QStringLiteral("parity.mnu"));
        // Returns null when startup fails or no page opened, so callers assert on the result
        // before using it.
        if (!WaitForStartup(editor) || editor->CurrentMenu < 1)
            return nullptr;

        QFile program(folder + QStringLiteral("Autorun.exe"));
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        // The program carries a 64-byte stub and the menu as its one packed file, under the same
        // name the runtime loads below.
        program.write(AutorunProgram(QByteArray(64, 'x'), {{"parity.mnu", bytes}}));
        program.close();
        // These globals must be set before ReadPackageDirectory reads the package; FileError is
        // cleared first so a nonzero value can only come from this read.
        AppDir = folder;
        ProgramFileName = QStringLiteral("Autorun.exe");
        FileError = 0;
        ReadPackageDirectory(ProgramFileName);
        EXPECT_EQ(FileError, 0);
        runtime = std::make_unique<TfrmMenuCls>();
        // The global form pointer is set before the controls are made and the menu is loaded.
        frmMenuCls = runtime.get();
        runtime->CreateMenuControls();
        runtime->LoadMenu("parity.mnu");
        return &editor->CurrentPage();
    }
    void TearDown() override
    {
        // The global is cleared before the form is destroyed, so it never points at a deleted
        // window.
        frmMenuCls = nullptr;
        runtime.reset();
        editor_test::EditorTest::TearDown();
    }

    QTemporaryDir files_;
    TScopedMsgBoxRecorder boxes;
    TScopedSoundRecorder sounds;
    TMDIForm1Cls *editor = nullptr;
    std::unique_ptr<TfrmMenuCls> runtime;
};

TEST_F(LabelParity, TheEditorAndTheRuntimeLayOutEveryLabelOfAMenuAlike)
{
    TAVMenu menu;
    TMenuLook look;
    ParityMenu(menu, look);
    TAVMenu *opened = OpenInBoth(menu, look);
    ASSERT_NE(opened, nullptr);
    TAVMenu &page = *opened;
    ASSERT_EQ(page.ButtonCount, 4);
    ASSERT_EQ(runtime->Menu.ButtonCount, 4);
    // Both clocks show the same second.
    runtime->ShowClock();
    // Copying the runtime's clock and date text into the editor's labels, and resizing them to
    // fit, keeps a second ticking over between the two from changing text or bounds.
    page.TimeLabel->setText(runtime->Menu.TimeLabel->text());
    page.TimeLabel->adjustSize();
    page.DateLabel->setText(runtime->Menu.DateLabel->text());
    page.DateLabel->adjustSize();

    ExpectSameLabel(page.AccessoryLabel, runtime->Menu.AccessoryLabel, "accessory text");
    ExpectSameLabel(page.ShadowLabel, runtime->Menu.ShadowLabel, "shadow");
    ExpectSameLabel(page.TimeLabel, runtime->Menu.TimeLabel, "clock");
    ExpectSameLabel(page.DateLabel, runtime->Menu.DateLabel, "date");
    for (int n = 1; n <= 4; ++n) {
        const std::string what = "button " + std::to_string(n);
        const TAVButton &e = page.Buttons[n], &r = runtime->Menu.Buttons[n];
        ExpectSameLabel(e.LblBtn, r.LblBtn, what.c_str());
        ASSERT_NE(e.WinBtn, nullptr);
        ASSERT_NE(r.WinBtn, nullptr);
        EXPECT_EQ(e.WinBtn->geometry(), r.WinBtn->geometry()) << what;
        EXPECT_EQ(e.WinBtn->isHidden(), r.WinBtn->isHidden()) << what;
        EXPECT_EQ(e.WinBtn->font(), r.WinBtn->font()) << what;
        EXPECT_EQ(e.WinBtn->text(), r.WinBtn->text()) << what;
    }

    // What the menu asked for, so that "alike" is not alike by accident.
    EXPECT_EQ(QFontInfo(page.Buttons[1].LblBtn->font()).family(), SubstituteFontFamily("Impact"));
    // The 12 given for Impact comes back as a pixel size of 16.
    EXPECT_EQ(page.Buttons[1].LblBtn->font().pixelSize(), 16);
    EXPECT_EQ(page.Buttons[1].LblBtn->palette().color(QPalette::WindowText), QColor(51, 153, 255));
    EXPECT_EQ(int(page.Buttons[1].LblBtn->alignment()), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(page.Buttons[2].LblBtn->geometry(), QRect(10, 55, 70, 40));
    EXPECT_EQ(QFontInfo(page.AccessoryLabel->font()).family(), SubstituteFontFamily("Comic Sans MS"));
    // The shadow is the accessory box moved by ShadowOffset: (12, 120) plus 3 on each axis gives
    // (15, 123), with the same 200 by 44 size.
    EXPECT_EQ(page.ShadowLabel->geometry(), QRect(15, 123, 200, 44));
    EXPECT_FALSE(page.ShadowLabel->isHidden());
    EXPECT_EQ(MenuFontName(page.TimeLabel->font()), "Times New Roman");
    // "&" marks the letter after it and is not shown, "&&" is one "&", in both programs.
    EXPECT_EQ(page.Buttons[1].LblBtn->text(), QStringLiteral("Start here "));
    EXPECT_EQ(page.AccessoryLabel->text(), QStringLiteral("Pick one of R&D's buttons"));
    EXPECT_EQ(page.Buttons[2].LblBtn->text(), QStringLiteral("Read me"));
}

// A text button's label draws its caption on the editor's design surface pixel for pixel as the
// disc shows it: the accelerator's letter underlined, "&&" as "&", in every font, style and
// alignment; and after Button Properties gives it another caption.
TEST_F(LabelParity, TheEditorDrawsATextButtonsCaptionAsTheDiscShowsIt)
{
    TAVMenu menu;
    TMenuLook look;
    menu.Buttons[0].Pictures.set(psUp, 0, Filled(320, 300, qRgb(240, 240, 240)));
    menu.AnimationRate = 0;
    menu.TransparentColour = -1;
    const struct {
        const char *caption;
        const char *font;
        std::uint8_t style;
        std::uint8_t alignment;
    } buttons[] = {
        {"&Back", "Arial", 0, taLeftJustify},
        {"Save && &Load", "Times New Roman", fsItalic, taCenter},
        {"Tom && Jerry", "Verdana", fsBold, taRightJustify},
        {"E&xit", "Courier New", fsBold | fsUnderline, taCenter},
    };
    for (const auto &b : buttons) {
        // ButtonCount is read before each add, so the four buttons land at y 10, 60, 110 and 160.
        const int n = AddPushButton(menu, look, 10, 10 + 50 * menu.ButtonCount, btText, b.caption);
        TAVButton &button = menu.Buttons[n];
        button.FontName = b.font;
        button.FontSize = 14;
        button.FontStyle = b.style;
        button.FontColour = 0x00102030;
        button.Alignment = b.alignment;
        button.Width = 200;
        button.Height = 40;
    }
    TAVMenu *opened = OpenInBoth(menu, look);
    ASSERT_NE(opened, nullptr);
    TAVMenu &page = *opened;
    ASSERT_EQ(page.ButtonCount, 4);
    ASSERT_EQ(runtime->Menu.ButtonCount, 4);
    // Grabbing each label into ARGB32 keeps the alpha channel and lets the two images be compared
    // exactly, pixel by pixel.
    const auto drawn = [](QLabel *label) { return label->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    // True as soon as any pixel is not fully transparent, so two blank images cannot pass as
    // equal.
    const auto inked = [](const QImage &picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(buttons[n - 1].caption);
        QLabel *editorLabel = page.Buttons[n].LblBtn, *discLabel = runtime->Menu.Buttons[n].LblBtn;
        ASSERT_TRUE(editorLabel && discLabel);
        // Without a focus mark on the disc's label, the grabbed image holds only the caption.
        ASSERT_FALSE(ShowsFocusMark(discLabel));
        const QImage disc = drawn(discLabel);
        ASSERT_TRUE(inked(disc));
        EXPECT_EQ(drawn(editorLabel), disc);
    }

    // Another caption, given as Button Properties gives it.
    editor_test::Pump(0);
    // The editor redraws through RefreshButtons and the runtime through ShowTextButtonCaption;
    // each gets the same caption.
    page.Buttons[3].Caption = "&Tom && Jerry";
    editor->RefreshButtons();
    runtime->Menu.Buttons[3].Caption = "&Tom && Jerry";
    ShowTextButtonCaption(runtime->Menu.Buttons[3].LblBtn, runtime->Menu.Buttons[3].Caption);
    // "&Tom" loses its marker and "&&" becomes one "&".
    EXPECT_EQ(page.Buttons[3].LblBtn->text(), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(drawn(page.Buttons[3].LblBtn), drawn(runtime->Menu.Buttons[3].LblBtn));
}

} // namespace
