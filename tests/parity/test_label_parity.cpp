// The editor and the runtime show the same menu file alike: every label (accessory text, its
// shadow, clock, date, text buttons) and every push button gets the same bounds, font, colour
// and alignment in the editor's page as in the runtime's window. Colours include system colours
// stored in button records.
#include "../editor/editor_test_support.h"
#include "../runtime/menu_package_fixture.h"

#include "FontSubstitution.h"
#include "QtValues.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace menufixture;

namespace {

// A menu whose labels use fonts this machine lacks, every alignment and a shadow.
void ParityMenu(TAVMenu &menu, TMenuLook &look)
{
    menu.Buttons[0].Pictures.set(psUp, 0, Filled(240, 180, qRgb(30, 60, 90)));
    menu.AnimationRate = 100;
    menu.TransparentColour = -1;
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

    struct TButtonLook { int type; const char *caption; const char *font; int size; std::uint8_t style; TColor colour;
                         std::uint8_t alignment; int width, height; };
    const TButtonLook buttons[] = {
        {btText, "&Start here", "Impact", 12, fsItalic, TColor(0x8000000D), taRightJustify, 90, 30},
        {btText, "Read me", "Arial", 10, 0, TColor(0xFF000012), taCenter, 70, 40},
        {btText, "Left", "Tahoma", 8, fsBold | fsUnderline, 0x00112233, taLeftJustify, 60, 18},
        {btWindows, "&Quit", "Courier New", 10, fsBold, 0, taLeftJustify, 75, 25},
    };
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

struct TShownLabel {
    QRect bounds;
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
    EXPECT_EQ(QFontInfo(e.font).family(), QFontInfo(r.font).family());
    EXPECT_EQ(e.colour, r.colour);
    EXPECT_EQ(int(e.alignment), int(r.alignment));
    EXPECT_EQ(e.wordWrap, r.wordWrap);
    EXPECT_EQ(e.text, r.text);
    EXPECT_EQ(int(e.format), int(r.format));
}

class LabelParity : public editor_test::EditorTest {};

TEST_F(LabelParity, TheEditorAndTheRuntimeLayOutEveryLabelOfAMenuAlike)
{
    QTemporaryDir files;
    const QString folder = files.path() + QLatin1Char('/');
    TAVMenu menu;
    TMenuLook look;
    ParityMenu(menu, look);
    const QByteArray bytes = MenuFileBytes(menu, look, folder);
    ASSERT_FALSE(bytes.isEmpty());

    // The editor opens the file named on its command line.
    QFile file(folder + QStringLiteral("parity.mnu"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TScopedMsgBoxRecorder boxes;
    TScopedSoundRecorder sounds;
    TMDIForm1Cls *editor = NewEditor(folder + QStringLiteral("parity.mnu"));
    ASSERT_TRUE(WaitForStartup(editor));
    ASSERT_GE(editor->CurrentMenu, 1);
    TAVMenu &page = editor->CurrentPage();
    ASSERT_EQ(page.ButtonCount, 4);

    // The runtime shows the same bytes packed behind its program.
    QFile program(folder + QStringLiteral("Autorun.exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(AutorunProgram(QByteArray(64, 'x'), {{"parity.mnu", bytes}}));
    program.close();
    AppDir = folder;
    ProgramFileName = QStringLiteral("Autorun.exe");
    FileError = 0;
    ReadPackageDirectory(ProgramFileName);
    ASSERT_EQ(FileError, 0);
    TfrmMenuCls runtime;
    frmMenuCls = &runtime;
    runtime.CreateMenuControls();
    runtime.LoadMenu("parity.mnu");
    ASSERT_EQ(runtime.Menu.ButtonCount, 4);
    // Both clocks show the same second.
    runtime.ShowClock();
    page.TimeLabel->setText(runtime.Menu.TimeLabel->text());
    page.TimeLabel->adjustSize();
    page.DateLabel->setText(runtime.Menu.DateLabel->text());
    page.DateLabel->adjustSize();

    ExpectSameLabel(page.AccessoryLabel, runtime.Menu.AccessoryLabel, "accessory text");
    ExpectSameLabel(page.ShadowLabel, runtime.Menu.ShadowLabel, "shadow");
    ExpectSameLabel(page.TimeLabel, runtime.Menu.TimeLabel, "clock");
    ExpectSameLabel(page.DateLabel, runtime.Menu.DateLabel, "date");
    for (int n = 1; n <= 4; ++n) {
        const std::string what = "button " + std::to_string(n);
        const TAVButton &e = page.Buttons[n], &r = runtime.Menu.Buttons[n];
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
    EXPECT_EQ(page.Buttons[1].LblBtn->font().pixelSize(), 16);
    EXPECT_EQ(page.Buttons[1].LblBtn->palette().color(QPalette::WindowText), QColor(51, 153, 255));
    EXPECT_EQ(int(page.Buttons[1].LblBtn->alignment()), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(page.Buttons[2].LblBtn->geometry(), QRect(10, 55, 70, 40));
    EXPECT_EQ(QFontInfo(page.AccessoryLabel->font()).family(), SubstituteFontFamily("Comic Sans MS"));
    EXPECT_EQ(page.ShadowLabel->geometry(), QRect(15, 123, 200, 44));
    EXPECT_FALSE(page.ShadowLabel->isHidden());
    EXPECT_EQ(MenuFontName(page.TimeLabel->font()), "Times New Roman");
    // "&" marks the letter after it and is not shown, "&&" is one "&", in both programs.
    EXPECT_EQ(page.Buttons[1].LblBtn->text(), QStringLiteral("Start here "));
    EXPECT_EQ(page.AccessoryLabel->text(), QStringLiteral("Pick one of R&D's buttons"));
    EXPECT_EQ(page.Buttons[2].LblBtn->text(), QStringLiteral("Read me"));
    frmMenuCls = nullptr;
}

} // namespace
