// Menu Properties' controls, placed as designed on a 513 x 401 client area, and the keyboard:
// the Tab order in reading order, with the background tools among the stops.
#include "frmformprops.h"

#include "QtValues.h"
#include "dialogfocus.h"
#include "memobox.h"
#include "Timer.h"
#include "svgpicture.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// Every caption label is left-aligned and centred vertically in its fixed bounds. It is returned
// so a caller can adjust it further, as the animation-rate hint does with word wrap.
QLabel *Caption(QWidget *parent, const QString &text, const QRect &bounds)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// All bottom buttons share top 368 and size 75 x 25, which leaves 8 pixels below them in the
// 401-high client area. With autoDefault off, a button that gets the focus does not take over
// Enter; Enter stays with the button that setDefault marks.
QPushButton *Command(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 368, 75, 25);
    button->setAutoDefault(false);
    return button;
}

// Captions of the location buttons (the hint and what PosiLabel shows) and their places on the
// monitor inside the group box, by placement index.
struct TLocation {
    const char *caption;
    int left, top;
};
// The position in this table is the placement index: entry n becomes button Option(1000 + n) and
// LocationOptions[n]. Reordering entries therefore changes which index each screen place stands
// for.
constexpr std::array<TLocation, 11> Locations = {{
    {"Middle of Screen", 128, 132},
    {"Top Left Corner", 42, 74},
    {"Top Right Corner", 214, 78},
    {"Bottom Left Corner", 42, 188},
    {"Bottom Right Corner", 214, 188},
    {"Middle Top Left", 85, 101},
    {"Middle Top Right", 167, 101},
    {"Middle Bottom Left", 85, 156},
    {"Middle Bottom Right", 167, 156},
    {"Upper Middle Left", 114, 101},
    {"Upper Middle Right", 141, 101},
}};

} // namespace

// Indexes outside 0..10 give an empty string, so -1 (no placement) or 11 yield no caption.
QString LocationCaption(int index)
{
    return index >= 0 && index < int(Locations.size()) ? QLatin1String(Locations[std::size_t(index)].caption)
                                                       : QString();
}

// Creates every control at its designed place and fills the control fields. buildKeys runs last
// because it uses the tools, BitBtn9, Memo1, the location options and the buttons, so all of them
// must exist first.
void TfrmFormPropsCls::buildControls()
{
    setObjectName(QStringLiteral("frmFormProps"));
    setWindowTitle(QStringLiteral("Menu Properties"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(513, 401);
    setFont(MenuFontOfPixels("Tahoma", 11));

    Caption(this, QStringLiteral("Menu Caption (this appears in the task bar)"), QRect(8, 6, 240, 16));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 24, 240, 22);
    Check1 = new QCheckBox(QStringLiteral("Animate Caption"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(8, 50, 200, 20);

    // The tool bar is as wide as the caption box above it (240), and its title label comes before
    // the first tool.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(8, 74, 240, 26);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *title = new QLabel(QStringLiteral("Menu Back "), ToolBar1);
    title->setToolTip(QStringLiteral("Menu Background Image (Menu will be the size of this image)"));
    ToolBar1->addWidget(title);
    // Each tool gets its icon from the resource path built from the icon name, e.g. "open" gives
    // ":/editor/icons/open.svg". It also gets the given object name, so the buttons can be found
    // by name.
    auto tool = [this](const char *name, const char *icon, const QString &text) {
        QAction *action = ToolBar1->addAction(QIcon(QStringLiteral(":/editor/icons/%1.svg").arg(QLatin1String(icon))), text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    ToolButton1 = tool("ToolButton1", "open", QStringLiteral("Open"));
    ToolButton3 = tool("ToolButton3", "save", QStringLiteral("Save"));
    ToolButton5 = tool("ToolButton5", "copy", QStringLiteral("Copy"));
    ToolButton6 = tool("ToolButton6", "paste", QStringLiteral("Paste"));
    // Wizard has no icon, and the bar's style is icon-only, so only its button is switched to
    // text-only to show the word. If the bar has no widget for the action, the cast fails and the
    // style is left alone.
    ToolButton8 = ToolBar1->addAction(QStringLiteral("Wizard"));
    ToolButton8->setObjectName(QStringLiteral("ToolButton8"));
    ToolButton8->setToolTip(QStringLiteral("Background Image Wizard"));
    if (auto *button = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(ToolButton8)))
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The 217 x 117 panel has a 1-pixel sunken frame. Image1 and lblNotSet both fill the 215 x 115
    // inside it at (1, 1). Image1 stretches any picture to that size and starts hidden, so the
    // "not set" text shows first.
    picBack = new QFrame(this);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setFrameShape(QFrame::Panel);
    picBack->setFrameShadow(QFrame::Sunken);
    picBack->setLineWidth(1);
    picBack->setGeometry(8, 104, 217, 117);
    picBack->setAutoFillBackground(true);
    QPalette workspace = picBack->palette();
    // The backdrop colour comes from converting this TColor value with QColorFromTColor.
    // autoFillBackground is needed for the panel to paint it.
    workspace.setColor(QPalette::Window, QColorFromTColor(TColor(0x8000000C)));
    picBack->setPalette(workspace);
    Image1 = new QLabel(picBack);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 215, 115);
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("Menu Background Image"));
    Image1->hide();
    lblNotSet = new QLabel(QStringLiteral("(Image not set)"), picBack);
    lblNotSet->setObjectName(QStringLiteral("lblNotSet"));
    lblNotSet->setGeometry(1, 1, 215, 115);
    lblNotSet->setAlignment(Qt::AlignCenter);

    Caption(this, QStringLiteral("Transparent Color"), QRect(8, 226, 200, 16));
    Panel7 = new QFrame(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFrameShape(QFrame::Panel);
    Panel7->setFrameShadow(QFrame::Sunken);
    Panel7->setAutoFillBackground(true);
    Panel7->setGeometry(8, 244, 107, 17);
    Panel7->setToolTip(QStringLiteral("Transparent Color"));
    // Panel7 is watched by this dialog's eventFilter, like Text7 further down. Both this swatch
    // and BitBtn9 are listed as sources of TransparentColourClick.
    Panel7->installEventFilter(this);
    // The drop-down sits flush against the swatch: 8 + 107 = 115, with the same top (244) and
    // height (17).
    BitBtn9 = new QToolButton(this);
    BitBtn9->setObjectName(QStringLiteral("BitBtn9"));
    BitBtn9->setArrowType(Qt::DownArrow);
    BitBtn9->setGeometry(115, 244, 15, 17);

    Caption(this, QStringLiteral("Default Text (if any)"), QRect(8, 268, 200, 16));
    // The memo is a TMemoBox stored in a QPlainTextEdit pointer, so TMemoBox must derive from
    // QPlainTextEdit.
    Memo1 = new TMemoBox(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 286, 240, 72);
    Memo1->setToolTip(QStringLiteral("Default text shown in Accessory Text Area"));

    // Fills LocationOptions, which buildKeys walks later, so it must run before buildKeys.
    buildLocationGroup();

    Caption(this, QStringLiteral("Animation Rate"), QRect(256, 296, 120, 16));
    Text7 = new QLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setGeometry(256, 314, 80, 22);
    Text7->setToolTip(QStringLiteral("Animation Rate"));
    Text7->installEventFilter(this);
    // Word wrap lets the hint break into two lines inside its 170 x 30 box next to the rate field.
    Caption(this, QStringLiteral("(Delay between frames in milliseconds)"), QRect(340, 312, 170, 30))->setWordWrap(true);

    Command6 = Command(this, "Command6", QStringLiteral("&Help"), 8);
    Command1000 = Command(this, "Command1000", QStringLiteral("&OK"), 348);
    // OK is the dialog's default button. Enter presses it unless the focus is on a control that
    // ClickOnEnter has given its own Enter.
    Command1000->setDefault(true);
    Command1001 = Command(this, "Command1001", QStringLiteral("&Cancel"), 430);

    // The timer is owned by the dialog, which deletes it; nothing here sets its interval or starts
    // it.
    Timer1 = new TTimer(this);
    buildKeys();
}

void TfrmFormPropsCls::buildKeys()
{
    // Each tool of the background's tool bar is a Tab stop, runs on Space and on Enter (which
    // would otherwise press OK), and shows the focus like any tool button.
    QList<QWidget *> tools;
    // Every tool action is expected to have a tool button in ToolBar1: the cast result is used
    // without a check.
    for (QAction *action : {ToolButton1, ToolButton3, ToolButton5, ToolButton6, ToolButton8}) {
        auto *tool = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(action));
        tool->setFocusPolicy(Qt::TabFocus);
        ClickOnEnter(tool);
        tools.append(tool);
    }
    // The drop-down keeps its default focus policy, but Enter on it clicks it instead of OK.
    ClickOnEnter(BitBtn9);
    // Top to bottom, left column first: the caption, the tools, the transparent colour, the
    // default text (which Tab leaves), the location (the button ticked), the animation rate and
    // the buttons at the bottom.
    QList<QWidget *> order{Text1, Check1};
    order += tools;
    order += {BitBtn9, Memo1};
    for (QRadioButton *option : LocationOptions)
        order.append(option);
    order += {Text7, Command6, Command1000, Command1001};
    // Each widget is chained to the one before it. The list holds 2 + 5 + 2 + 11 + 4 = 24 widgets,
    // so there are 23 links, from Text1 → Check1 through Command1000 → Command1001.
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    KeepTabStopOnChosenOption(QList<QRadioButton *>(LocationOptions.begin(), LocationOptions.end()));
    // The default button looks the same with and without the focus.
    (new TFocusMark(this))->add(Command1000);
    // The control that has the keyboard when the dialog opens shows it too.
    ShowFocusFromTheStart(this);
}

// The group box sits at (256, 6) at 249 x 284. The monitor picture is placed before the buttons so
// that they can be raised above it.
void TfrmFormPropsCls::buildLocationGroup()
{
    StageF = new QGroupBox(QStringLiteral("Menu - Location"), this);
    StageF->setObjectName(QStringLiteral("StageF"));
    StageF->setGeometry(256, 6, 249, 284);
    Caption(StageF, QStringLiteral("Where would you like the menu to appear?"), QRect(8, 20, 233, 16));
    picMonitor = new QLabel(StageF);
    picMonitor->setObjectName(QStringLiteral("picMonitor"));
    // The monitor's screen lies at (36, 64) to (236, 212) of the group box, under all the
    // location buttons, the corner ones too.
    picMonitor->setGeometry(26, 54, 220, 190);
    // The picture is rendered at 220 x 190, exactly the label's size, so nothing is scaled.
    picMonitor->setPixmap(QPixmap::fromImage(SvgPicture(QStringLiteral("monitor"), QSize(220, 190))));
    // Builds one button per table entry. For example, n = 0 gives Option1000 at (128, 132), with
    // the tooltip "Middle of Screen". raise() keeps each button on top of the monitor picture.
    for (int n = 0; n < 11; ++n) {
        auto *option = new QRadioButton(StageF);
        option->setObjectName(QStringLiteral("Option%1").arg(1000 + n));
        option->setToolTip(LocationCaption(n));
        option->setGeometry(Locations[std::size_t(n)].left, Locations[std::size_t(n)].top, 16, 16);
        option->raise();
        LocationOptions[std::size_t(n)] = option;
    }
    // PosiLabel sits under the monitor at top 252. Its silver (192, 192, 192) background only
    // paints because autoFillBackground is set.
    PosiLabel = new QLabel(StageF);
    PosiLabel->setObjectName(QStringLiteral("PosiLabel"));
    PosiLabel->setGeometry(8, 252, 233, 20);
    PosiLabel->setAlignment(Qt::AlignCenter);
    PosiLabel->setAutoFillBackground(true);
    QPalette silver = PosiLabel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    PosiLabel->setPalette(silver);
}
