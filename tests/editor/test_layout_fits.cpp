// Every dialog and box of the editor whose texts sit in places of a fixed size: with the fonts
// installed here, each text fits its place whole (no line cut off at the bottom, no word beyond
// the right edge), and the texts on the splash and about box stay off the drawings of the
// picture. A new dialog with fixed places gets its row in the table below.
#include "dialog_test_support.h"

#include "frmShadowSet.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmbtnwiz.h"
#include "frmclrpick.h"
#include "frmclrtrans.h"
#include "frmcolors.h"
#include "frmexewiz.h"
#include "frmformprops.h"
#include "frmmenuwiz.h"
#include "frmproperties.h"
#include "frmfutip.h"
#include "frmsave.h"
#include "frmsearchn.h"
#include "frmsplash.h"
#include "frmstart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <functional>
#include <memory>

using namespace editor_test;

namespace {

struct TBox {
    QString what;
    std::function<QWidget *()> make;   // shown by the test, deleted after it
};

// Why a text does not fit its place, or empty when it does. Qt's own measure of what the
// control needs is compared with the place the dialog gives it.
QString Misfit(QWidget *control)
{
    QString text;
    QSize needed;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                   : label->sizeHint();
    } else if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
        text = static_cast<QAbstractButton *>(control)->text();
        if (text.isEmpty())
            return {};
        needed = control->sizeHint();
    } else {
        return {};
    }
    if (needed.width() <= control->width() && needed.height() <= control->height())
        return {};
    return QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
        .arg(control->objectName(), text.left(40))
        .arg(needed.width())
        .arg(needed.height())
        .arg(control->width())
        .arg(control->height());
}

// Shows each box and measures every text of it: what does not fit its place ("box: why"), and the
// boxes in which no text was measured at all (a box whose controls were not found checks nothing).
struct TFits {
    QStringList misfits;
    QStringList boxesWithoutTexts;
};
TFits MeasureEveryText(const std::vector<TBox> &boxes)
{
    TFits fits;
    for (const TBox &box : boxes) {
        std::unique_ptr<QWidget> window(box.make());
        window->show();
        Pump(10);
        int checked = 0;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const QString misfit = Misfit(control);
            if (!misfit.isEmpty())
                fits.misfits << box.what + QStringLiteral(": ") + misfit;
            checked += qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control);
        }
        if (checked == 0)
            fits.boxesWithoutTexts << box.what;
    }
    return fits;
}

class LayoutTest : public EditorTest {};
class DialogLayoutTest : public OnePageTest {};

TEST_F(LayoutTest, EveryTextFitsItsPlaceWithTheInstalledFonts)
{
    std::vector<TBox> boxes = {
        {QStringLiteral("start dialog"), [] { return new TfrmStartCls; }},
        {QStringLiteral("splash"), [] { return new TfrmSplashCls; }},
        {QStringLiteral("about box"),
         [] {
             auto *about = new TfrmSplashCls;
             about->ShowAsAbout();
             return about;
         }},
        {QStringLiteral("progress box"),
         [] {
             auto *box = new TfrmSearchnCls;
             box->Panel1->setText(QStringLiteral("Searching for the button..."));
             return box;
         }},
        {QStringLiteral("autorun wizard"),
         [] {
             auto *wizard = new TfrmEXEWizCls;
             wizard->Label4->setText(QStringLiteral("Autorun.exe"));
             return wizard;
         }},
        {QStringLiteral("main window"),
         [] {
             auto *w = new TMDIForm1Cls;
             w->Timer2->setInterval(0);
             return w;
         }},
    };
    for (int tip = 0; tip < TipCount; ++tip) {
        if (TfrmFUTipCls::TipText(tip).isEmpty())
            continue;
        boxes.push_back({QStringLiteral("tip %1").arg(tip), [tip] {
                             auto *dialog = new TfrmFUTipCls;
                             dialog->SetTipText(tip);
                             return dialog;
                         }});
    }
    for (const char *text : {"Saving...", "Saved!", "Save cancelled...", "Loading Menu...", "Settings Loaded."}) {
        boxes.push_back({QStringLiteral("small box \"%1\"").arg(QLatin1String(text)), [text] {
                             auto *box = new TfrmSaveCls;
                             box->setAttribute(Qt::WA_DeleteOnClose, false);
                             box->Label1->setText(QLatin1String(text));
                             return box;
                         }});
    }

    const TFits fits = MeasureEveryText(boxes);
    EXPECT_EQ(fits.misfits, QStringList()) << fits.misfits.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fits.boxesWithoutTexts, QStringList());
}

// The dialogs of buttons, pictures and colours, each opened on a page as the editor opens it;
// hidden controls (other tabs, stages and views) are measured too.
TEST_F(DialogLayoutTest, EveryTextOfTheButtonPictureAndColourDialogsFits)
{
    TMDIForm1Cls *w = Editor();
    TipFlags.fill(1);
    TAVMenu &page = w->CurrentPage();
    page.ButtonCount = 1;
    w->CreateButtonControls(1);
    page.Buttons[1].ButtonType = btText;
    page.Selection = 1;
    const std::vector<TBox> boxes = {
        {QStringLiteral("Button Properties"),
         [w] {
             auto *dialog = new TfrmPropertiesCls(*w, 1);
             dialog->show();
             EXPECT_TRUE(WaitFor([dialog] { return dialog->PropertiesLoaded == 1; }));
             return dialog;
         }},
        {QStringLiteral("Button Command Wizard"),
         [w] {
             // Opened by a Button Properties that lives as long as the wizard.
             auto *properties = new TfrmPropertiesCls(*w, 1);
             auto *wizard = new TfrmBtnWizCls(*properties, w);
             QObject::connect(wizard, &QObject::destroyed, properties, &QObject::deleteLater);
             return wizard;
         }},
        {QStringLiteral("Menu Properties"), [w] { return new TfrmFormPropsCls(*w); }},
        {QStringLiteral("Menu Creation Wizard"), [w] { return new TfrmMenuWizCls(*w); }},
        {QStringLiteral("Background Wizard"), [w] { return new TfrmBackWizCls(w, [](const QImage &) {}); }},
        {QStringLiteral("image browser"),
         [w] {
             auto *browser = new TfrmBtnBrowseCls(w);
             browser->lblProgress->setText(QStringLiteral("No images found in current folder..."));
             return browser;
         }},
        {QStringLiteral("colour chooser"),
         [w] {
             auto *chooser = new TfrmColorsCls(w);
             chooser->setAttribute(Qt::WA_DeleteOnClose, false);
             chooser->ToggleExtendedView();   // the extended view
             return chooser;
         }},
        {QStringLiteral("colour picker"),
         [w] {
             auto *chooser = new TfrmColorsCls(w);
             chooser->setAttribute(Qt::WA_DeleteOnClose, false);
             auto *picker = new TfrmClrPickCls(chooser);
             QObject::connect(picker, &QObject::destroyed, chooser, &QObject::deleteLater);
             return picker;
         }},
        {QStringLiteral("transparency pop-up"),
         [w] {
             auto *popup = new TfrmClrTransCls(w);
             popup->setAttribute(Qt::WA_DeleteOnClose, false);
             return popup;
         }},
        {QStringLiteral("shadow pop-up"),
         [w] {
             auto *popup = new TfrmShadowSets(*w, w);
             popup->setAttribute(Qt::WA_DeleteOnClose, false);
             return popup;
         }},
    };
    const TFits fits = MeasureEveryText(boxes);
    EXPECT_EQ(fits.misfits, QStringList()) << fits.misfits.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fits.boxesWithoutTexts, QStringList());
}

// The picture's card is light (its sky runs from #f7f9fd to #dce5f3); the disc, its rim, the
// lettering and the line under it are darker. A text or button placed over any of them hides a
// part of the picture.
int DarkPixelsUnder(const QImage &picture, const QRect &place)
{
    int dark = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) < 215 || qGreen(p) < 215 || qBlue(p) < 215)
                ++dark;
        }
    return dark;
}

TEST(SplashLayout, TextsAndTheCloseButtonStayOffTheDrawings)
{
    const QImage picture = TfrmSplashCls::SplashPicture();
    for (bool about : {false, true}) {
        SCOPED_TRACE(about ? "about box" : "splash");
        TfrmSplashCls window;
        if (about)
            window.ShowAsAbout();
        window.show();
        const QList<QWidget *> placed{window.Label3000, window.ShortNotice, window.FullNotice, window.Command1};
        for (QWidget *control : placed) {
            if (!control->isVisible())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(control->geometry()));
            EXPECT_EQ(DarkPixelsUnder(picture, control->geometry()), 0);
        }
        // The about box shows the whole notice.
        EXPECT_EQ(window.FullNotice->isVisible(), about);
    }
}

} // namespace
