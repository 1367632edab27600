// One author's road through Button Properties on the real editor: a menu with one button opened
// from its file, Button Properties opened by a right press on the button, AutoFill picking
// btnu.bmp by a click on its thumbnail in the image browser, the Command Wizard, arguments, the
// viewer box with Retrieve, OK, Ctrl+S; the file read back holds all of it.
#include "surface_test_support.h"
#include "btnprops_test_support.h"

#include "frmbtnwiz.h"

#include "FileDialog.h"
#include "Shell.h"

#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

using namespace surface_test;

namespace {

class ButtonPropertiesRoadTest : public SurfaceTest {};

QImage FileImage(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(ButtonPropertiesRoadTest, RightPressAutoFillWizardViewerOkAndSave)
{
    // The author's pictures: bitmaps for the button, photos beside them.
    QTemporaryDir picturesDir;
    ASSERT_TRUE(picturesDir.isValid());
    const QString pictures = picturesDir.path() + QLatin1Char('/');
    const char *const bitmaps[] = {"btnu.bmp", "btna.bmp", "btnd.bmp", "btnu1.bmp", "btnu2.bmp", "btna1.bmp"};
    std::uint32_t seed = 40;
    for (const char *name : bitmaps)
        ASSERT_TRUE(MakePicture(48, 22, seed++).save(pictures + QLatin1String(name), "BMP"));
    ASSERT_TRUE(MakePicture(64, 48, 90).save(pictures + QStringLiteral("photo.jpg"), "JPG"));
    ASSERT_TRUE(MakePicture(30, 30, 91).save(pictures + QStringLiteral("logo.jpg"), "JPG"));
    // The document lies on a medium whose root the test knows.
    btnprops_test::TMediumFolder medium;
    if (!medium.isValid())
        GTEST_SKIP() << "/dev/shm is no mount point here";
    ASSERT_TRUE(QDir(medium.path()).mkpath(QStringLiteral("docs")));
    const QString manual = medium.path() + QStringLiteral("/docs/manual.pdf");
    QFile(manual).open(QIODevice::WriteOnly);
    const QString viewer = pictures + QStringLiteral("reader");
    QFile(viewer).open(QIODevice::WriteOnly);

    TScopedMsgBoxRecorder boxes;
    TScopedShellRecorder shell;
    shell.programs[QStringLiteral("manual.pdf")] = viewer;
    TScopedFileDialogRecorder files;
    files.answer(manual);
    for (int tip = 0; tip < TipCount; ++tip)
        tipsSeen_.push_back(tip);

    TSurfaceMenu menu({300, 200}, {{btGraphical, {30, 40}, {40, 20}, "old.exe"}});
    TMDIForm1Cls *w = Open(menu, QStringLiteral("road.mnu"));
    LastPictureFolder = pictures;

    btnprops_test::TBrowserAnswers browser({QStringLiteral("btnu.bmp")});
    btnprops_test::TModalPoll<TfrmBtnWizCls> wizard(nullptr, [](TfrmBtnWizCls *z) {
        Click(z->Option1[waOpenDocument], QPoint(6, 8));
        Click(z->Command2001);
        Click(z->Option2[1], QPoint(6, 8));   // "Minimize into the TaskBar"
        Click(z->Command2001);
        Click(z->Button1);                    // Browse
        Click(z->Command2001);                // Finish
    });
    bool confirmed = false;
    btnprops_test::TModalPoll<TfrmPropertiesCls> properties(
        [](TfrmPropertiesCls *d) { return d->PropertiesLoaded == 1; },
        [&](TfrmPropertiesCls *d) {
            Click(d->ToolButton12);   // AutoFill
            QTabBar *tabs = d->TabControl1;
            Click(tabs, tabs->tabRect(1).center());
            Click(d->ToolButton24);   // Command Wizard
            btnprops_test::TypeText(d->Text2001, QStringLiteral("%CD%:\\data"));
            Click(tabs, tabs->tabRect(3).center());
            btnprops_test::Tick(d->CheckBox5);
            Click(tabs, tabs->tabRect(0).center());
            d->Combo2->setCurrentIndex(amCycleLoop);
            Click(d->Command1000);
            confirmed = d->result() == QDialog::Accepted;
        });

    ClickAt(Button(1).ImgBtn, {10, 10}, Qt::RightButton);
    ASSERT_TRUE(WaitFor([&] { return properties.done; }));
    EXPECT_TRUE(browser.empty());
    EXPECT_TRUE(wizard.done);
    ASSERT_TRUE(confirmed);
    // The page shows the new up picture at once.
    EXPECT_EQ(Button(1).ImgBtn->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              FileImage(pictures + QStringLiteral("btnu.bmp")));
    EXPECT_EQ(Page().UndoDepth, 1);

    // The main window is the active one again once the dialogs have gone.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Page().Modified, 0);

    TAVMenu read;
    TMenuLook look;
    const auto outcome = ReadMenuBytes(FileBytes(folder_ + QStringLiteral("road.mnu")), read, look);
    ASSERT_TRUE(outcome.headerAccepted);
    ASSERT_EQ(outcome.error, 0);
    ASSERT_EQ(read.ButtonCount, 1);
    const TAVButton &b = read.Buttons[1];
    const struct {
        int state, frame;
        const char *file;
    } frames[] = {{psUp, 0, "btnu.bmp"}, {psUp, 1, "btnu1.bmp"}, {psUp, 2, "btnu2.bmp"},
                  {psActive, 0, "btna.bmp"}, {psActive, 1, "btna1.bmp"}, {psDown, 0, "btnd.bmp"}};
    for (const auto &f : frames)
        EXPECT_EQ(b.Pictures.at(f.state, f.frame).convertToFormat(QImage::Format_RGB32),
                  FileImage(pictures + QLatin1String(f.file)))
            << f.file;
    EXPECT_EQ(b.Pictures.runLength(psUp), 3);
    EXPECT_EQ(b.Pictures.runLength(psActive), 2);
    EXPECT_EQ(b.Pictures.runLength(psDown), 1);
    EXPECT_EQ(b.Command, "\\" + medium.Name().toLatin1() + "\\docs\\manual.pdf");
    EXPECT_EQ(b.Arguments, QByteArray("%CD%:\\data"));
    EXPECT_EQ(b.MinimizeMenu, -1);
    EXPECT_EQ(b.ExitMenu, 0);
    EXPECT_EQ(b.RestoreMenu, 0);
    EXPECT_EQ(b.MaximizeWindow, 0);
    EXPECT_EQ(b.AnimationMode, amCycleLoop);
    EXPECT_EQ(b.RequireViewer, 1);
    EXPECT_EQ(b.RequiredViewer, QByteArray());   // a program without a version resource
    EXPECT_EQ(b.RequiredVersion, QByteArray());
    EXPECT_EQ(b.VersionOrLater, 0);
    EXPECT_EQ(look.ButtonPos[1], QPoint(30, 40));
    EXPECT_EQ(shell.lookups, std::vector<QString>{QStringLiteral("manual.pdf")});
}
