// When the menu window looks its fonts' families up: only once the menu draws text. A menu
// without any text shows without starting the desktop's font system (fontconfig); a menu with
// text draws it in the same substituted faces and sizes as before.
#include "menu_package_fixture.h"

#include "FontSubstitution.h"
#include "QtValues.h"
#include "unattended_program.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>

using namespace menufixture;

namespace {

void hover(QWidget *control)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// A menu whose labels name fonts that are not installed here, so that a font given its family
// has two ({substitute, name}) and one still waiting for it has the name alone.
TMenuLook FontLook()
{
    TMenuLook look = NewLook();
    look.AccessoryFont = {"Verdana", 14, true, false, false};
    look.TimeFont = {"Georgia", 9, false, false, true};
    look.DateFont = {"Courier New", 12, true, false, false};
    look.ShadowColour = 0x00808080;
    return look;
}

class MenuFonts : public TMenuWindowTest {};

TEST_F(MenuFonts, AMenuWithoutTextLooksNoFamilyUpUntilItsAccessoryTextAppears)
{
    auto menu = NewMenu(Filled(240, 180, qRgb(0, 0, 90)));
    menu->ShadowOffset = 2;
    TMenuLook look = FontLook();
    const int first = AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0}, "Start the setup");
    AddPictureButton(*menu, look, 10, 40, {1, 1, 1, 0});
    showMenu(*menu, look);
    ASSERT_TRUE(boxes.shown.empty());
    const TAVMenu &shown = window->Menu;
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(shown.AccessoryLabel->text().isEmpty());

    // Shown, and every font still as the menu asked for it.
    const struct {
        const QWidget *control;
        const char *name;
    } asked[] = {
        {window.get(), "Tahoma"},
        {shown.AccessoryLabel, "Verdana"},
        {shown.ShadowLabel, "Verdana"},
        {shown.TimeLabel, "Georgia"},
        {shown.DateLabel, "Courier New"},
    };
    for (const auto &a : asked)
        EXPECT_EQ(a.control->font().families().join(QStringLiteral(", ")).toStdString(), a.name)
            << a.control->objectName().toStdString();

    // The first button's accessory text appears: from now on the menu draws text, in the faces
    // the substitution table gives, on every control alike.
    hover(shown.Buttons[first].ImgBtn);
    ASSERT_EQ(window->SelectedButton, first);
    ASSERT_EQ(shown.AccessoryLabel->text(), QStringLiteral("Start the setup"));
    EXPECT_EQ(window->font(), MenuFontOfPixels("Tahoma", 11));
    EXPECT_EQ(shown.AccessoryLabel->font(), MenuFont("Verdana", 14, fsBold));
    EXPECT_EQ(QFontInfo(shown.AccessoryLabel->font()).family(), SubstituteFontFamily("Verdana"));
    EXPECT_EQ(shown.AccessoryLabel->font().pixelSize(), 19);
    EXPECT_EQ(shown.ShadowLabel->font(), shown.AccessoryLabel->font());
    EXPECT_EQ(shown.TimeLabel->font(), MenuFont("Georgia", 9, fsUnderline));
    EXPECT_EQ(shown.DateLabel->font(), MenuFont("Courier New", 12, fsBold));
    EXPECT_EQ(shown.Buttons[first].KeyBtn->font(), window->font());
}

// Each menu shows text in one place only: wherever it is, the fonts have their families before
// the window shows, and a clock is sized to its text in its substituted face.
TEST_F(MenuFonts, AMenuWithTextAnywhereShowsItInTheSubstitutedFaces)
{
    enum TWhere { AccessoryText, Clock, Date, TextButton, PushButton };
    const struct {
        TWhere where;
        const char *what;
    } cases[] = {
        {AccessoryText, "accessory text"}, {Clock, "clock"},          {Date, "date"},
        {TextButton, "text button"},       {PushButton, "push button"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto menu = NewMenu(Filled(240, 180, qRgb(0, 0, 90)));
        TMenuLook look = FontLook();
        look.TimeLeft = 10;
        look.TimeTop = 150;
        int button = 0;
        switch (c.where) {
        case AccessoryText: menu->DefaultText = "Welcome"; break;
        case Clock: look.TimeVisible = true; break;
        case Date: look.DateVisible = true; break;
        case TextButton:
        case PushButton:
            button = AddPushButton(*menu, look, 10, 10, c.where == TextButton ? btText : btWindows, "&Go");
            menu->Buttons[button].FontName = "Comic Sans MS";
            menu->Buttons[button].FontSize = 11;
            break;
        }
        showMenu(*menu, look);
        ASSERT_TRUE(boxes.shown.empty());
        const TAVMenu &shown = window->Menu;
        EXPECT_EQ(window->font(), MenuFontOfPixels("Tahoma", 11));
        EXPECT_EQ(shown.AccessoryLabel->font(), MenuFont("Verdana", 14, fsBold));
        EXPECT_EQ(shown.ShadowLabel->font(), shown.AccessoryLabel->font());
        EXPECT_EQ(shown.TimeLabel->font(), MenuFont("Georgia", 9, fsUnderline));
        EXPECT_EQ(shown.DateLabel->font(), MenuFont("Courier New", 12, fsBold));
        if (button) {
            EXPECT_EQ(shown.Buttons[button].LblBtn->font(), MenuFont("Comic Sans MS", 11, 0));
            EXPECT_EQ(shown.Buttons[button].WinBtn->font(), MenuFont("Comic Sans MS", 11, 0));
        }
        if (c.where == Clock) {
            QLabel same;
            same.setFont(MenuFont("Georgia", 9, fsUnderline));
            same.setText(shown.TimeLabel->text());
            EXPECT_EQ(shown.TimeLabel->size(), same.sizeHint());
        }
    }
}

// ---- The program itself ---------------------------------------------------------------------

// The built program, with menus that show text in different places or none, started as a
// process that ends when its event loop first turns; fontconfig says on its output (FC_DEBUG)
// when it reads its configuration, which it does when the font system starts.
TEST(ProgramFonts, TheProgramStartsTheFontSystemBeforeItsFirstTurnOnlyForAMenuThatShowsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    std::vector<std::pair<QByteArray, QByteArray>> files;
    const struct {
        const char *file;
        bool text;
    } cases[] = {{"plain.mnu", false}, {"pictures.mnu", false}, {"welcome.mnu", true},
                 {"clock.mnu", true},  {"caption.mnu", true}};
    for (const auto &c : cases) {
        const QByteArray file(c.file);
        auto menu = NewMenu(Filled(200, 150, qRgb(10, 60, 90)));
        menu->MenuCaption = file;
        menu->AnimationRate = 0;
        TMenuLook look = NewLook();
        if (file == "pictures.mnu") {
            AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0}, "shown only when selected");
            AddPictureButton(*menu, look, 10, 40, {1, 1, 1, 1});
        } else if (file == "welcome.mnu") {
            menu->DefaultText = "Welcome";
        } else if (file == "clock.mnu") {
            look.TimeVisible = true;
        } else if (file == "caption.mnu") {
            AddPushButton(*menu, look, 10, 10, btText, "&Install");
        }
        files.emplace_back(file, MenuFileBytes(*menu, look, folder));
    }
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(folder, files));
    const QString program = folder + QStringLiteral("Autorun.exe");

    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QProcess process;
        QProcessEnvironment env = UnattendedProgramEnvironment();
        env.insert("VIRELDO_QUIT_AT_FIRST_TURN", "1");
        env.insert("FC_DEBUG", "1024");   // fontconfig names each configuration file it reads
        env.remove("FONTCONFIG_FILE");
        process.setProcessEnvironment(env);
        process.start(program, {QString::fromLatin1(c.file)});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString trace = QString::fromLocal8Bit(process.readAllStandardError());
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        ASSERT_TRUE(trace.contains(QStringLiteral("Menu shown: ") + QLatin1String(c.file))) << trace.toStdString();
        ASSERT_TRUE(trace.contains(QStringLiteral("Program ended at the first turn"))) << trace.toStdString();
        EXPECT_EQ(output.contains(QStringLiteral("Loading config file")), c.text) << output.left(300).toStdString();
    }
}

} // namespace
