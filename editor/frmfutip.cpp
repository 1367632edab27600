// The first-use tip dialog.
#include "frmfutip.h"

#include "module1.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// A single double-quote character, used to wrap menu and command names inside the tip texts.
const QString Quote = QStringLiteral("\"");
}

// Tips exist for numbers 0..8; any other number gives an empty string. Some texts are joined with
// Quote, and tip 1 uses "\r\n\r\n", which SetTipText turns into a blank line.
QString TfrmFUTipCls::TipText(int n)
{
    switch (n) {
    case 0:
        return "The size and shape of your menu will be the same as the background image you set here. "
               "You can change this image at any time by clicking " + Quote + "Settings" + Quote +
               " (menu), " + Quote + "Menu Properties..." + Quote;
    case 1:
        return QStringLiteral("You can set up the appearance and behavior of your button here in Button "
                              "Properties. Click the Execution tab to set the action of your button.") +
               "\r\n\r\n" + "You can return to the button properties by right-clicking on a button.";
    case 2:
        return "To create your CD autorun, first create your menu. Once you have completed your menu you "
               "can create your autorun application out of it by clicking " + Quote + "File" + Quote +
               " (menu), " + Quote + "Create Autorun EXE" + Quote + ".";
    case 3:
        return QStringLiteral(
            "This function looks for the image used for the button in the background image. In many skins "
            "the background would normally contain images of the buttons in their correct location. "
            "Autorun Vireldo can position the button for you by matching these images.");
    case 4:
        return QStringLiteral(
                   "Autorun Vireldo can visually remove parts of your menu, creating an irregular shaped "
                   "application on screen. To do this you just color the part of your image one of the "
                   "primary colors,") +
               " then select that color as transparent. Please note transparency does not work well with JPEG images.";
    case 5:
        return "Autorun Vireldo can load in all your images for a button in one action. To do this you just "
               "name your images according to the conventions described in Help under the topic " + Quote +
               "Image Naming Conventions" + Quote + ".";
    case 6:
        return QString::fromUtf8(
                   "Autorun Vireldo can detect when most launched windows close, and automatically bring the "
                   "menu back up for the user. However due to Windows\u00ae virus protection updates and the") +
               QString::fromUtf8(" way Windows\u00ae works, some applications (including some email software) "
                                 "cannot be auto-restored from.");
    case 7:
        return QStringLiteral(
            "To set the tab order, click the tab markers in the order you want the buttons to be selected in. "
            "The tab numbers show the current tab order. When you are finished, click the Tab Order button "
            "again to hide the tab markers.");
    case 8:
        return QStringLiteral(
            "You can set up the action of your button by using the Command Wizard. Available here in the "
            "Execution tab, it will fill out the command for you based on your choices in the Wizard.");
    default:
        return {};
    }
}

// Builds a modal tool window at its designed size. The panel uses the tooltip colours and OK is
// the default. FitToText runs at once, so a check-box caption wider than designed already widens
// the dialog before any tip is set.
TfrmFUTipCls::TfrmFUTipCls(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmFUTipCls");
    setWindowTitle(" Tip");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(DialogWidth, DialogHeight);
    setModal(true);
    setToolTipDuration(-1);

    auto *panel = new QFrame(this);
    Panel1 = panel;
    panel->setObjectName("Panel1");
    panel->setGeometry(6, 6, PanelWidth, PanelHeight);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette tipColours = panel->palette();
    // The colours are taken from the dialog's own palette, so the panel follows the current
    // style's tooltip look.
    tipColours.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    tipColours.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
    panel->setPalette(tipColours);

    Label1 = new QLabel(panel);
    Label1->setObjectName("Label1");
    Label1->setGeometry(5, 5, LabelWidth, LabelHeight);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Check1 = new QCheckBox("Do not show this message again.", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(8, CheckTop, CheckWidth, 22);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(ButtonLeft, ButtonTop, 75, 25);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &TfrmFUTipCls::OkClick);
    FitToText();
}

// TipNumber is recorded here for OkClick to use. Line breaks are reduced to "\n" before the label
// gets the text, and the layout is fitted again to the new text.
void TfrmFUTipCls::SetTipText(int n)
{
    TipNumber = n;
    QString text = TipText(n);
    text.replace("\r\n", "\n");
    Label1->setText(text);
    FitToText();
}

// Each call starts from the designed constants, so repeated calls never add up. For example, if
// the check box needs 250: wider = max(0, 8 + 250 + 4 - 240) = 22 and the label becomes 321 wide.
// If the label then needs 130: taller = 35, the panel becomes 332 x 140, the check box moves to
// 157, OK moves to (262, 155) and the dialog becomes 344 x 192.
void TfrmFUTipCls::FitToText()
{
    // The dialog has its designed size. Texts that the installed fonts make larger than their
    // places make the dialog as much wider (the check box's caption) and taller (the tip) as
    // they need.
    const int checkWidth = std::max(CheckWidth, Check1->sizeHint().width());
    // The 4 pixels keep a gap between the check box's right edge and the OK button.
    const int wider = std::max(0, Check1->x() + checkWidth + 4 - ButtonLeft);
    Check1->resize(checkWidth, Check1->height());
    Label1->resize(LabelWidth + wider, Label1->height());
    const int taller = std::max(0, Label1->heightForWidth(Label1->width()) - LabelHeight);
    Label1->resize(Label1->width(), LabelHeight + taller);
    Panel1->resize(PanelWidth + wider, PanelHeight + taller);
    Check1->move(Check1->x(), CheckTop + taller);
    Command1->move(ButtonLeft + wider, ButtonTop + taller);
    setFixedSize(DialogWidth + wider, DialogHeight + taller);
}

void TfrmFUTipCls::OkClick()
{
    // The "do not show again" flag is set only when the box is ticked and TipNumber lies within
    // 0..TipCount-1. The dialog is accepted either way.
    if (Check1->isChecked() && TipNumber >= 0 && TipNumber < TipCount)
        TipFlags[TipNumber] = 1;
    accept();
}

void TfrmFUTipCls::keyPressEvent(QKeyEvent *event)
{
    // OK is both the default and the cancel button: Esc presses it too.
    if (event->key() == Qt::Key_Escape) {
        OkClick();
        return;
    }
    // All other keys keep the dialog's normal handling, so Enter presses the default OK button.
    QDialog::keyPressEvent(event);
}
