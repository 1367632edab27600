// The Background Wizard's controls: the three stage panels and the navigation row, placed as
// designed on a 449 x 417 client area, and the keyboard: the Tab order of each stage in reading
// order, the bars among the stops.
#include "frmbackwiz.h"

#include "FontSubstitution.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "dialogfocus.h"
#include "svgpicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <vector>

namespace {

// The colour of the heading bars. Heading passes it through QColorFromTColor each time it sets a
// heading's palette.
constexpr TColor InactiveCaption = TColor(0x80000003);

// Every plain label of the wizard comes from here. It is placed at absolute bounds in the parent's
// coordinates, with no layout, and vertically centred. For bold, it copies the font the label
// inherits from the dialog and changes only the weight, so family and size stay the dialog's.
QLabel *Text(QWidget *parent, const QString &text, const QRect &bounds, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A bold heading on a bar in the inactive-caption colour, across the stage.
QLabel *Heading(QWidget *parent, const QString &text, int top)
{
    // The leading space keeps the words off the bar's left edge. A width of 417 is the width of a
    // stage (see buildControls), so the bar runs across the whole stage.
    QLabel *bar = Text(parent, QStringLiteral(" ") + text, QRect(0, top, 417, 18), true);
    // Without auto-fill the label paints no background, and the Window colour set below would
    // never show.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColorFromTColor(InactiveCaption));
    bar->setPalette(palette);
    return bar;
}

// Creates a named radio button in the given group. Several rows of options share one stage as
// their parent. Without a group, every radio button on a stage would exclude all the others, so
// each row gets its own group.
QRadioButton *Option(QWidget *parent, const char *name, const QString &text, const QRect &bounds,
                     QButtonGroup *group)
{
    auto *option = new QRadioButton(text, parent);
    option->setObjectName(QLatin1String(name));
    option->setGeometry(bounds);
    group->addButton(option);
    return option;
}

// Builds each value bar. Low..high is the inclusive range, and step is the page step used by Page
// Up/Down and by clicks on the track. Example: the width bar, Bar(..., MinBackgroundWidth,
// MaxBackgroundWidth, 40, 440), starts at 440 and moves by 40 a page.
QScrollBar *Bar(QWidget *parent, const char *name, const QRect &bounds, int low, int high, int step, int value)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    // The keys move it as a slider's: Right, Up and Page Up towards the larger value, Left, Down
    // and Page Down towards the smaller, Home and End to the ends. (A scroll bar's own keys are
    // those of a vertical one: Right would make a horizontal bar smaller.)
    bar->setFocusPolicy(Qt::TabFocus);
    bar->setInvertedControls(false);
    bar->setGeometry(bounds);
    bar->setRange(low, high);
    bar->setPageStep(step);
    // The range is set before the value. Otherwise a start value of 440 would first be clamped
    // into QScrollBar's default range of 0..99 and stay at 99.
    bar->setValue(value);
    return bar;
}

// The number beside a bar. It is given the bar's start value here, so each call must pass the same
// number as its bar (440, 320, 6, 1). If not, label and bar disagree until the bar first changes.
QLabel *ValueLabel(QWidget *parent, const char *name, int value, const QRect &bounds)
{
    QLabel *label = Text(parent, QString::number(value), bounds);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The resource names count from 1 while the array counts from 0: n = 0 gives showcase1. Each
// picture is drawn at 416 x 68, the size of the Picture1 strip.
QImage ShowcasePicture(int n)
{
    return SvgPicture(QStringLiteral("showcase%1").arg(n + 1), QSize(416, 68), Qt::white);
}

} // namespace

// Builds the whole dialog before anything is connected. The stage builders fill the control
// pointers that buildKeys reads, so buildKeys must come last.
void TfrmBackWizCls::buildControls()
{
    setWindowTitle(QStringLiteral("Background Wizard"));
    // Fixed size with the fixed-size dialog hint. Every geometry below is absolute for a 449 x 417
    // client area, and nothing reflows.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(449, 417);
    // Set before any child is created, so every label and every bold copy made by Text starts from
    // this font.
    setFont(MenuFontOfPixels("Tahoma", 11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(8, 8, 433, 363);
    // The caption of the current stage. It starts as Start because stage 0 is the one shown first.
    Label1 = Text(Panel1, QStringLiteral(" Start "), QRect(8, 2, 200, 18), true);
    Label1->setObjectName(QStringLiteral("Label1"));

    // All three stages take the same rectangle inside Panel1, and only one is visible at a time.
    // Here n == 0 leaves Start visible and hides Background and Banner.
    for (int n = 0; n < 3; ++n) {
        auto *stage = new QWidget(Panel1);
        stage->setObjectName(QStringLiteral("pnlStage%1").arg(n, 3, 10, QLatin1Char('0')));
        stage->setGeometry(8, 22, 417, 335);
        stage->setVisible(n == 0);
        Stages[std::size_t(n)] = stage;
    }
    // Order matters. buildBannerStage places colour panels on Stages[1] as well as Stages[2], so
    // both stage widgets must exist before it runs.
    buildStartStage(Stages[0]);
    buildBackgroundStage(Stages[1]);
    buildBannerStage(Stages[2]);

    // Buttons of the bottom row at y 381. Auto-default is off, so a navigation button that gets
    // focus does not become the default, and Enter keeps going to Next.
    auto navigation = [this](const char *name, const QString &text, int left) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, 381, 75, 25);
        button->setAutoDefault(false);
        return button;
    };
    Command1001 = navigation("Command1001", QStringLiteral("< &Back"), 196);
    // The wizard opens on stage 0, which has no stage before it.
    Command1001->setEnabled(false);
    Command1000 = navigation("Command1000", QStringLiteral("&Next >"), 276);
    Command1000->setDefault(true);
    Command1002 = navigation("Command1002", QStringLiteral("&Cancel"), 366);

    // Hidden: the photo's file name.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // It is parented to the dialog rather than to a stage, so it is there whichever stage is
    // shown.
    Edit1->hide();

    // Last, because the Tab chain and the focus mark need every control built above.
    buildKeys();
}

void TfrmBackWizCls::buildKeys()
{
    // Each stage top to bottom and left to right (a colour panel is reached by its arrow), then
    // the buttons at the bottom. Tab passes what is hidden or off, so each stage has its own round.
    const std::vector<QWidget *> order{
        Option1001, Option1000, Command2,
        HScroll1000, HScroll1001, CheckBox2, Option2001, BitBtn[0], Option2002, BitBtn[1], BitBtn[2], Combo1000,
        Option2000, Button1, Option3000, Option3001, Option3002, ScrollBar1,
        Text1, BitBtn[3], cmbTB000, Combo2, ToolButton1, ToolButton2, ToolButton3, ToolButton4, Option4000,
        Option4001, Option4002, ScrollBar2, Option5000, Option5001, BitBtn[5], Option5002, BitBtn[4], BitBtn[6],
        Combo1001, CheckBox1, Option6000, Option6001, BitBtn[7], Check1, HScroll2,
        Command1001, Command1000, Command1002,
    };
    // setTabOrder(a, b) puts b right after a, so each control is chained to the one before it. The
    // 46 entries need 45 calls, which is why k starts at 1.
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    // Of each group of options, the one chosen is the stop.
    KeepTabStopOnChosenOption({Option1001, Option1000});
    // Listed as in the Tab chain (Single, Gradient, Photo), not in the order of the names.
    KeepTabStopOnChosenOption({Option2001, Option2002, Option2000});
    KeepTabStopOnChosenOption({Option3000, Option3001, Option3002});
    KeepTabStopOnChosenOption({Option4000, Option4001, Option4002});
    KeepTabStopOnChosenOption({Option5000, Option5001, Option5002});
    KeepTabStopOnChosenOption({Option6000, Option6001});
    // Enter on a colour arrow or a style button clicks it, where the dialog would take it for Next.
    for (QToolButton *tool : BitBtn)
        ClickOnEnter(tool);
    // The four style buttons are checkable, so Enter toggles bold, italic, underline or shadow.
    for (QToolButton *tool : {ToolButton1, ToolButton2, ToolButton3, ToolButton4})
        ClickOnEnter(tool);
    // Enter that the title's font and size boxes pass on to the Banner stage (titleBoxKeepsEnter).
    Stages[2]->installEventFilter(this);
    // The bars draw no focus of their own, and the default button looks the same with and without.
    focusMark_ = new TFocusMark(this);
    for (QWidget *control : std::initializer_list<QWidget *>{HScroll1000, HScroll1001, ScrollBar1, ScrollBar2,
                                                              HScroll2, Command1000})
        focusMark_->add(control);
    // The control that has the keyboard when the wizard opens shows it too.
    ShowFocusFromTheStart(this);
}

// The Start stage: the two-way choice, a coloured caption with its text, the showcase strip and
// the button for the address. The wizard choice is checked at first and leads the Tab order.
void TfrmBackWizCls::buildStartStage(QWidget *stage)
{
    Text(stage, QStringLiteral("What would you like to do:"), QRect(8, 4, 400, 18));
    auto *choice = new QButtonGroup(stage);
    Option1001 = Option(stage, "Option1001", QStringLiteral("Create a simple background for my menu using a Wizard"),
                        QRect(20, 26, 390, 20), choice);
    Option1000 = Option(stage, "Option1000", QStringLiteral("Provide my own background image for my menu"),
                        QRect(20, 48, 390, 20), choice);
    Option1001->setChecked(true);

    QLabel *caption = Text(stage, QStringLiteral(" Remember you can create professional menus in Glimmerex!"),
                           QRect(0, 86, 417, 20), true);
    // Auto-fill is needed for the Window colour below to paint behind the caption.
    caption->setAutoFillBackground(true);
    QPalette bar = caption->palette();
    bar.setColor(QPalette::Window, QColorFromTColor(TColor(0x80000002)));
    bar.setColor(QPalette::WindowText, QColorFromTColor(TColor(0x80000009)));
    caption->setPalette(bar);
    QLabel *pitch = Text(stage,
                         QStringLiteral("Glimmerex will create all the graphics for you and will directly export your "
                                        "design as an Autorun Vireldo menu ready for you to just add your commands "
                                        "and create your autorun application!"),
                         QRect(8, 110, 401, 60), true);
    // Word wrap with top alignment, so the long text flows down from the top of its 60-pixel box
    // instead of sitting centred in it.
    pitch->setWordWrap(true);
    pitch->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The strip holds no picture when built. It shows whichever of ShowcasePictures it is given.
    Picture1 = new QLabel(stage);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 176, 416, 68);
    // All three pictures are drawn once, now, so changing the showcase later needs no drawing.
    for (int n = 0; n < 3; ++n)
        ShowcasePictures[std::size_t(n)] = ShowcasePicture(n);

    Command2 = new QPushButton(QStringLiteral("Glimmerex >"), stage);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(317, 254, 92, 25);
    Command2->setAutoDefault(false);
}

// The Background stage has three sections under headings at y 0, 96 and 206. The colour panels
// beside Single and Gradient are not made here. buildBannerStage adds them.
void TfrmBackWizCls::buildBackgroundStage(QWidget *stage)
{
    Heading(stage, QStringLiteral("Dimensions"), 0);
    Text(stage, QStringLiteral("Width"), QRect(8, 24, 50, 18));
    // The value label beside it must start at the same 440, and the height pair at 320.
    HScroll1000 = Bar(stage, "HScroll1000", QRect(64, 25, 290, 17), MinBackgroundWidth, MaxBackgroundWidth, 40, 440);
    Label3000 = ValueLabel(stage, "Label3000", 440, QRect(362, 24, 50, 18));
    Text(stage, QStringLiteral("Height"), QRect(8, 46, 50, 18));
    HScroll1001 = Bar(stage, "HScroll1001", QRect(64, 47, 290, 17), MinBackgroundHeight, MaxBackgroundHeight, 40, 320);
    Label3001 = ValueLabel(stage, "Label3001", 320, QRect(362, 46, 50, 18));
    CheckBox2 = new QCheckBox(QStringLiteral("Lock Aspect Ratio"), stage);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(64, 68, 200, 20);
    CheckBox2->setChecked(true);
    // The lock starts on, and the author cannot change it on this stage.
    CheckBox2->setEnabled(false);

    Heading(stage, QStringLiteral("Color"), 96);
    auto *fill = new QButtonGroup(stage);
    Option2001 = Option(stage, "Option2001", QStringLiteral("Single"), QRect(8, 122, 86, 20), fill);
    Option2002 = Option(stage, "Option2002", QStringLiteral("Gradient"), QRect(8, 148, 86, 20), fill);
    Option2000 = Option(stage, "Option2000", QStringLiteral("Photo or Image"), QRect(8, 174, 120, 20), fill);
    // Gradient is the starting fill, so its two colour panels matter at the first render.
    Option2002->setChecked(true);
    Combo1000 = new QComboBox(stage);
    Combo1000->setObjectName(QStringLiteral("Combo1000"));
    // The item order fixes the index each direction has. The first item, Diagonal Left to Right,
    // is current at first.
    Combo1000->addItems({QStringLiteral("Diagonal Left to Right"), QStringLiteral("Vertical"),
                         QStringLiteral("Diagonal Right to Left"), QStringLiteral("Horizontal")});
    Combo1000->setGeometry(244, 147, 166, 22);
    Button1 = new QPushButton(QStringLiteral("Browse..."), stage);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(132, 172, 80, 24);
    Button1->setAutoDefault(false);

    Heading(stage, QStringLiteral("Border"), 206);
    auto *border = new QButtonGroup(stage);
    Option3000 = Option(stage, "Option3000", QStringLiteral("None"), QRect(8, 232, 80, 20), border);
    Option3001 = Option(stage, "Option3001", QStringLiteral("Bevelled"), QRect(96, 232, 90, 20), border);
    Option3002 = Option(stage, "Option3002", QStringLiteral("Rounded"), QRect(194, 232, 90, 20), border);
    // Rounded is the starting border, drawn 6 thick by the bar below.
    Option3002->setChecked(true);
    Text(stage, QStringLiteral("Border Thickness"), QRect(8, 260, 110, 18));
    // Thickness runs 1..30, starts at 6 and moves by 4 a page.
    ScrollBar1 = Bar(stage, "ScrollBar1", QRect(120, 261, 234, 17), 1, 30, 4, 6);
    Label4 = ValueLabel(stage, "Label4", 6, QRect(362, 260, 50, 18));
}

// The Banner stage: the title with its font, size, style and alignment, then the banner fill, then
// the banner border. The colour panels of both wizard stages are placed at the end of this method.
void TfrmBackWizCls::buildBannerStage(QWidget *stage)
{
    Heading(stage, QStringLiteral("Banner Title"), 0);
    Text(stage, QStringLiteral("Title Text"), QRect(8, 24, 70, 20));
    Text1 = new QLineEdit(stage);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(80, 23, 329, 22);

    cmbTB000 = new QComboBox(stage);
    cmbTB000->setObjectName(QStringLiteral("cmbTB000"));
    // Editable so a font name can be typed. NoInsert keeps typed names out of the list. The list
    // itself is empty until fillFontList runs.
    cmbTB000->setEditable(true);
    cmbTB000->setMaxVisibleItems(24);
    cmbTB000->setInsertPolicy(QComboBox::NoInsert);
    cmbTB000->setGeometry(80, 50, 170, 22);
    Combo2 = new QComboBox(stage);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    // Common sizes. The box is editable, so other sizes can be typed but are not added to the
    // list.
    Combo2->addItems({QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"),
                      QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")});
    Combo2->setGeometry(254, 50, 56, 22);
    // Parallel arrays: index k gives the icon and tooltip of ToolButton(k + 1).
    const char *const styleIcons[4] = {"bold", "italic", "underline", "shadowdepth"};
    const char *const styleTips[4] = {"Bold", "Italic", "Underline", "Shadow"};
    std::array<QToolButton *, 4> styles{};
    for (int k = 0; k < 4; ++k) {
        auto *button = new QToolButton(stage);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(k + 1));
        button->setCheckable(true);
        // For example, k = 0 loads ":/editor/icons/bold.svg".
        button->setIcon(QIcon(QStringLiteral(":/editor/icons/%1.svg").arg(QLatin1String(styleIcons[k]))));
        button->setToolTip(QLatin1String(styleTips[k]));
        // A 22-wide button every 24 pixels leaves 2-pixel gaps: x = 316, 340, 364, 388. The last
        // ends at 410.
        button->setGeometry(316 + 24 * k, 50, 22, 22);
        styles[std::size_t(k)] = button;
    }
    ToolButton1 = styles[0];
    ToolButton2 = styles[1];
    ToolButton3 = styles[2];
    ToolButton4 = styles[3];

    auto *alignment = new QButtonGroup(stage);
    Option4000 = Option(stage, "Option4000", QStringLiteral("Left aligned"), QRect(80, 78, 104, 20), alignment);
    Option4001 = Option(stage, "Option4001", QStringLiteral("Center aligned"), QRect(186, 78, 112, 20), alignment);
    Option4002 = Option(stage, "Option4002", QStringLiteral("Right aligned"), QRect(300, 78, 110, 20), alignment);
    // Left alignment is the starting choice.
    Option4000->setChecked(true);
    Text(stage, QStringLiteral("Shadow Depth"), QRect(8, 104, 110, 18));
    // Shadow depth runs 1..8, starts at 1 and moves by 2 a page. Label7 starts at the same 1.
    ScrollBar2 = Bar(stage, "ScrollBar2", QRect(120, 105, 234, 17), 1, 8, 2, 1);
    Label7 = ValueLabel(stage, "Label7", 1, QRect(362, 104, 50, 18));

    Heading(stage, QStringLiteral("Banner Background"), 132);
    auto *bannerFill = new QButtonGroup(stage);
    Option5000 = Option(stage, "Option5000", QStringLiteral("None"), QRect(8, 158, 70, 20), bannerFill);
    Option5001 = Option(stage, "Option5001", QStringLiteral("Single"), QRect(80, 158, 66, 20), bannerFill);
    Option5002 = Option(stage, "Option5002", QStringLiteral("Gradient"), QRect(8, 184, 80, 20), bannerFill);
    // Gradient is the starting banner fill.
    Option5002->setChecked(true);
    Combo1001 = new QComboBox(stage);
    Combo1001->setObjectName(QStringLiteral("Combo1001"));
    Combo1001->addItems({QStringLiteral("Center Out"), QStringLiteral("Outside In"), QStringLiteral("Vertical"),
                         QStringLiteral("Horizontal"), QStringLiteral("Diagonal Right to Left"),
                         QStringLiteral("Diagonal Left to Right")});
    Combo1001->setGeometry(244, 183, 166, 22);
    CheckBox1 = new QCheckBox(QStringLiteral("Fade to background"), stage);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(90, 208, 200, 20);

    Heading(stage, QStringLiteral("Banner Border"), 236);
    auto *bannerBorder = new QButtonGroup(stage);
    Option6000 = Option(stage, "Option6000", QStringLiteral("None"), QRect(8, 262, 70, 20), bannerBorder);
    Option6001 = Option(stage, "Option6001", QStringLiteral("Single"), QRect(80, 262, 66, 20), bannerBorder);
    // The banner starts with no border.
    Option6000->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Create Box"), stage);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(244, 262, 120, 20);
    Text(stage, QStringLiteral("Border Thickness"), QRect(8, 290, 110, 18));
    // Border thickness runs 1..8 and starts at 1, like the shadow bar.
    HScroll2 = Bar(stage, "HScroll2", QRect(120, 291, 234, 17), 1, 8, 2, 1);
    Label5 = ValueLabel(stage, "Label5", 1, QRect(362, 290, 50, 18));

    // The colour panels with their arrow buttons: which stage, where.
    struct TPanelPlace {
        QWidget *stage;
        int left, top;
    };
    // Indexed by panel number, the number that ends the panel's and arrow's object names. The
    // order follows the role, not the position. For example, panel 5 (banner single colour) lies
    // on the row above panel 4.
    const std::array<TPanelPlace, 8> places = {{
        {Stages[1], 96, 123},    // 0 single colour
        {Stages[1], 96, 149},    // 1 gradient from
        {Stages[1], 166, 149},   // 2 gradient to
        {Stages[2], 8, 51},      // 3 title colour
        {Stages[2], 90, 185},    // 4 banner gradient from
        {Stages[2], 152, 159},   // 5 banner single colour
        {Stages[2], 160, 185},   // 6 banner gradient to
        {Stages[2], 152, 263},   // 7 banner border
    }};
    // Each panel is 50 x 18, and its 14-wide arrow button sits right after it at left + 50.
    for (int n = 0; n < 8; ++n) {
        const TPanelPlace &place = places[std::size_t(n)];
        auto *panel = new QFrame(place.stage);
        // For example, n = 5 gives pnlColor005 and its arrow BitBtn005. The handlers read the
        // index from these last three characters.
        panel->setObjectName(QStringLiteral("pnlColor%1").arg(n, 3, 10, QLatin1Char('0')));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAutoFillBackground(true);
        panel->setGeometry(place.left, place.top, 50, 18);
        panel->setCursor(Qt::PointingHandCursor);
        // A QFrame emits no click signal, so the dialog's eventFilter watches the panel to learn
        // of clicks on it.
        panel->installEventFilter(this);
        pnlColor[std::size_t(n)] = panel;
        auto *arrow = new QToolButton(place.stage);
        arrow->setObjectName(QStringLiteral("BitBtn%1").arg(n, 3, 10, QLatin1Char('0')));
        arrow->setArrowType(Qt::DownArrow);
        arrow->setGeometry(place.left + 50, place.top, 14, 18);
        BitBtn[std::size_t(n)] = arrow;
    }
}

void TfrmBackWizCls::fillFontList()
{
    // The screen's families and the Windows names that have a twin drawn to the same widths,
    // so that the names authors know are offered ("Arial", drawn by its twin, is the default).
    QStringList names = QFontDatabase::families();
    int count = 0;
    const TFontSubstitute *table = FontSubstitutes(count);
    // Only entries marked with a metric twin are added. Windows names without one stay out of the
    // list.
    for (int k = 0; k < count; ++k)
        if (table[k].metricTwin)
            names.append(QLatin1String(table[k].windowsName));
    // Sorting comes first. removeDuplicates keeps one copy of each exact string, so a name that is
    // both a screen family and a Windows name is listed once.
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    cmbTB000->addItems(names);
    // indexOf gives -1 when Arial is not in the list. The max with 0 then selects the first name
    // instead.
    cmbTB000->setCurrentIndex(std::max(0, int(names.indexOf(QStringLiteral("Arial")))));
}
