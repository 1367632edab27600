// The whole road from nothing to a disc, with real events in the real editor: File > New opens
// Menu Properties, which opens the Background Wizard by itself (a single red colour chosen in the
// colour chooser, a bevelled border of 4, no banner); Finish and OK; the Menu Creation Wizard adds
// one graphical button whose pictures come from AutoFill and whose command, made in the Button
// Command Wizard, opens a document; finish; Save As; Create Autorun EXE. The built program, run
// on its own, shows the menu.
//
// With VIRELDO_DISC_FOLDER set, the program, "Autorun.inf", the document and "road.txt" (where
// the button stands) are written into that folder and kept: the scripted check under Xvfb starts
// the program from there, looks at its window and clicks the button.
#include "btnprops_test_support.h"
#include "dialog_test_support.h"
#include "test_exewiz_fixtures.h"

#include "FileDialog.h"
#include "frmbackwiz.h"
#include "frmbtnwiz.h"
#include "frmcolors.h"
#include "frmformprops.h"
#include "frmmenuwiz.h"
#include "tests/core/core_fixtures.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

using namespace editor_test;

namespace {

constexpr QRgb UpColour = qRgb(0, 200, 0);
constexpr QRgb ActiveColour = qRgb(0, 0, 200);
constexpr QRgb DownColour = qRgb(200, 200, 0);

class WholeRoad : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(menus_.isValid() && app_.isValid() && pictures_.isValid() && temp_.isValid());
        menus = menus_.path() + '/';
        app = app_.path() + '/';
        pictures = pictures_.path() + '/';
        disc = qEnvironmentVariable("VIRELDO_DISC_FOLDER");
        if (disc.isEmpty())
            disc = temp_.path();
        ASSERT_TRUE(QDir().mkpath(disc));
        disc = QFileInfo(disc).canonicalFilePath() + '/';
        for (const char *name : {"Autorun.exe", "Autorun.inf", "readme.txt", "road.txt"})
            QFile::remove(disc + QLatin1String(name));
    }
    void TearDown() override
    {
        for (auto &entry : PackFiles)
            entry.clear();
        EditorTest::TearDown();
    }

    QTemporaryDir menus_, app_, pictures_, temp_;
    QString menus, app, pictures, disc;
};

} // namespace

TEST_F(WholeRoad, NewMenuToDisc)
{
    ASSERT_TRUE(fixtures::SolidImage(48, 22, UpColour).save(pictures + "btnu.bmp", "BMP"));
    ASSERT_TRUE(fixtures::SolidImage(48, 22, ActiveColour).save(pictures + "btna.bmp", "BMP"));
    ASSERT_TRUE(fixtures::SolidImage(48, 22, DownColour).save(pictures + "btnd.bmp", "BMP"));
    const QString document = disc + "readme.txt";
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Read me first.\n");
    }

    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);
    w->CurrentMenu = -1;
    AppDir = app;
    ASSERT_TRUE(exewiz::InstallEditorProgram(app));
    TipFlags.fill(1);
    LastPictureFolder = pictures;
    TScopedMsgBoxRecorder boxes;   // AutoFill's summary is answered with OK
    TScopedFileDialogRecorder files;
    files.answer(document);                 // the Command Wizard's Browse
    files.answer(menus + "Road.mnu");       // Save As

    // The Background Wizard that Menu Properties opens by itself.
    btnprops_test::TModalPoll<TfrmBackWizCls> background(nullptr, [](TfrmBackWizCls *z) {
        Click(z->Command1000);                  // Next: the Background stage
        Click(z->pnlColor[0]);                  // the single colour: the chooser opens below it
        TfrmColorsCls *chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr);
        Click(chooser->findChild<QFrame *>(QStringLiteral("Color003")));   // red
        Click(z->Option3001);                   // Bevelled
        ClickBar(z->ScrollBar1, QStyle::SC_ScrollBarSubLine);
        ClickBar(z->ScrollBar1, QStyle::SC_ScrollBarSubLine);   // thickness 4
        Click(z->Command1000);                  // Next: the Banner stage
        Click(z->Option5000);                   // no banner
        Click(z->Command1000);                  // Finish
    });
    btnprops_test::TModalPoll<TfrmFormPropsCls> properties(
        [](TfrmFormPropsCls *d) { return !d->BackPicture.isNull(); },
        [](TfrmFormPropsCls *d) {
            btnprops_test::TypeText(d->Text1, QStringLiteral("Road Menu"));
            Click(d->LocationOptions[plTopLeft]);
            btnprops_test::TypeText(d->Memo1, QStringLiteral("Welcome to the disc"));
            Click(d->Command1000);
        });
    // The Menu Creation Wizard: add one button, then finish.
    int buttonsAfterAdd = -1;
    btnprops_test::TModalPoll<TfrmMenuWizCls> creation(nullptr, [&](TfrmMenuWizCls *z) {
        Click(z->Command1000);
        buttonsAfterAdd = w->CurrentPage().ButtonCount;
        Click(z->Option1001);
        Click(z->Command1000);
    });
    // Button Properties of the new button: AutoFill from btnu.bmp, the command through the wizard.
    btnprops_test::TBrowserAnswers browser({QStringLiteral("btnu.bmp")});
    btnprops_test::TModalPoll<TfrmBtnWizCls> commandWizard(nullptr, [](TfrmBtnWizCls *z) {
        Click(z->Option1[waOpenDocument], QPoint(6, 8));
        Click(z->Command2001);
        Click(z->Command2001);
        Click(z->Button1);                      // Browse: the document
        Click(z->Command2001);                  // Finish
    });
    bool buttonConfirmed = false;
    btnprops_test::TModalPoll<TfrmPropertiesCls> buttonProperties(
        [](TfrmPropertiesCls *d) { return d->PropertiesLoaded == 1; },
        [&](TfrmPropertiesCls *d) {
            Click(d->ToolButton12);             // AutoFill
            Click(d->TabControl1, d->TabControl1->tabRect(1).center());
            Click(d->ToolButton24);             // Command Wizard
            Click(d->Command1000);
            buttonConfirmed = d->result() == QDialog::Accepted;
        });

    w->mnuNew->trigger();
    ASSERT_TRUE(background.done);
    ASSERT_TRUE(properties.done);
    ASSERT_TRUE(creation.done);
    ASSERT_TRUE(buttonProperties.done);
    EXPECT_TRUE(commandWizard.done);
    EXPECT_TRUE(browser.empty());
    EXPECT_TRUE(buttonConfirmed);
    EXPECT_EQ(buttonsAfterAdd, 1);
    EXPECT_EQ(MenuWizardActive, 0);
    ASSERT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(w->ToolsEnabled, 1);

    // The page: caption, place, text, the rendered background, the button.
    TAVMenu &page = w->CurrentPage();
    EXPECT_EQ(page.MenuCaption, QByteArray("Road Menu"));
    EXPECT_EQ(page.Placement, plTopLeft);
    EXPECT_EQ(page.DefaultText, QByteArray("Welcome to the disc"));
    const QImage background_ = page.background();
    ASSERT_EQ(background_.size(), QSize(440, 320));
    EXPECT_EQ(background_.pixel(220, 160), qRgb(255, 0, 0));
    EXPECT_EQ(background_.pixel(220, 3), qRgb(255, 127, 127));    // lightened at 0.5
    EXPECT_EQ(background_.pixel(220, 4), qRgb(255, 0, 0));        // four rings only
    EXPECT_EQ(background_.pixel(220, 316), qRgb(127, 0, 0));      // darkened at 0.5
    EXPECT_EQ(background_.pixel(0, 0), qRgb(255, 191, 191));      // lightened twice
    ASSERT_EQ(page.ButtonCount, 1);
    const TAVButton &button = page.Buttons[1];
    EXPECT_EQ(button.ButtonType, btGraphical);
    EXPECT_EQ(button.Pictures.at(psUp, 0).convertToFormat(QImage::Format_RGB32), fixtures::SolidImage(48, 22, UpColour));
    EXPECT_EQ(button.Pictures.at(psActive, 0).convertToFormat(QImage::Format_RGB32), fixtures::SolidImage(48, 22, ActiveColour));
    EXPECT_EQ(button.Pictures.at(psDown, 0).convertToFormat(QImage::Format_RGB32), fixtures::SolidImage(48, 22, DownColour));
    EXPECT_EQ(button.Command, ToAnsi(DrivelessPath(document)));
    const QPoint at = button.ImgBtn->pos();

    // Save As, then the autorun program with this menu as the default.
    w->mnuSaveAs->trigger();
    ASSERT_TRUE(QFileInfo::exists(menus + "Road.mnu"));
    EXPECT_EQ(page.Modified, 0);
    bool built = false;
    {
        TModalWatcher watcher;
        watcher.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
            exewiz::TypeInto(wiz->Text11, disc + "Autorun.exe");
            exewiz::Forward(wiz);
            for (QCheckBox *box : wiz->CheckBoxes)
                if (box->text() == "Road" && !box->isChecked())
                    exewiz::Tick(box);
            exewiz::Forward(wiz);
            for (QRadioButton *radio : wiz->RadioButtons)
                if (radio->text() == "Road")
                    exewiz::Tick(radio);
            exewiz::Forward(wiz);
            built = wiz->Step == 4;
            Click(wiz->Command1);
        });
        w->tbCreateEXE->trigger();
    }
    ASSERT_TRUE(built) << exewiz::Texts(boxes).join(" | ").toStdString();
    const exewiz::TPackage package = exewiz::ReadPackage(exewiz::FileBytes(disc + "Autorun.exe"));
    ASSERT_TRUE(package.valid) << package.why.toStdString();
    ASSERT_EQ(package.files.size(), 1u);
    EXPECT_EQ(package.files[0].name, QByteArray("Road.mnu"));
    EXPECT_TRUE(package.files[0].data == exewiz::FileBytes(menus + "Road.mnu"));
    EXPECT_EQ(exewiz::FileBytes(disc + "Autorun.inf"), QByteArray("[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n"));

    // Where the button stands, for the check on the screen.
    {
        QFile road(disc + "road.txt");
        ASSERT_TRUE(road.open(QIODevice::WriteOnly));
        road.write(QStringLiteral("%1 %2 %3 %4\n").arg(at.x()).arg(at.y()).arg(48).arg(22).toLatin1());
    }

    // The built program on its own shows the menu.
    const exewiz::TRun run = exewiz::RunProgram(disc + "Autorun.exe");
    ASSERT_TRUE(run.finished) << run.trace.join('\n').toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(exewiz::FirstLine(run, "Menu shown: "), QStringLiteral("Menu shown: Road Menu"))
        << run.trace.join('\n').toStdString();
    EXPECT_TRUE(exewiz::FirstLine(run, "MsgBox").isEmpty()) << exewiz::FirstLine(run, "MsgBox").toStdString();
}
