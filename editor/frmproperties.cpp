// Button Properties: creation, opening and loading, the tabs, help and closing.
#include "frmproperties.h"

#include "dialogfocus.h"
#include "formaticons.h"
#include "frmproperties_widgets.h"

#include "mdiform1.h"
#include "module1.h"

#include "Timer.h"
#include "ZindleUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

// The single instance of the dialog's globals. WorkingButton and StateFrame, declared in the
// header as references, name its two members, so code using either name works on this one object.
TButtonPropertiesGlobals ButtonPropertiesGlobals;
// Set by the constructor. The destructor clears it only while it still points at the dialog being
// destroyed, so tearing down an older dialog cannot wipe the pointer to a newer one.
TfrmPropertiesCls *frmPropertiesCls = nullptr;

// Index 0 is the topic the Help button opens. The five entries pair by index with HelpItemCaptions
// to make the Help Topics menu.
const char *const ButtonHelpTopics[5] = {"vire7c32", "vire67jh", "vire8q7n", "vire2yqx", "vire5sz0"};

namespace properties_widgets {

// The icon name may be null, which leaves the tool without an icon. Tab focus only means a mouse
// click does not take the keyboard away from the control being edited.
QToolButton *MakeTool(QWidget *parent, const char *name, const char *icon, const QString &hint, bool checkable)
{
    auto *tool = new QToolButton(parent);
    tool->setObjectName(QLatin1String(name));
    if (icon)
        tool->setIcon(EditorIcon(icon));
    tool->setToolTip(hint);
    tool->setCheckable(checkable);
    tool->setAutoRaise(true);
    tool->setIconSize(QSize(16, 16));
    tool->setFocusPolicy(Qt::TabFocus);
    return tool;
}

// Plain text format means the text is never read as rich text, so markup characters show
// literally.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &bounds, bool wrap)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The bar takes the same rectangle (4, 2, 564, 30) as Panel9. TabChange and ButtonTypeClick
// therefore show only one of them at a time. The row parameter hands the new layout back so the
// caller can add widgets to it.
QFrame *MakeToolRow(QWidget *window, const char *name, QHBoxLayout *&row)
{
    auto *bar = new QFrame(window);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(4, 2, 564, 30);
    row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    return bar;
}

// A sunken vertical line placed in the row between groups of tools.
void AddSeparator(QWidget *bar, QHBoxLayout *row)
{
    auto *line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
}

void TOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen_);
    // Shrinking by one pixel keeps the right and bottom edges inside the widget; a 1-pixel pen on
    // the full rect would draw them just outside and clip them. For an 89 x 25 outline the edges
    // fall at x 0 and 88, y 0 and 24.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace properties_widgets

namespace {
// Each index names the tab, the pnlProp page and the shownTab_ value alike.
const char *const TabCaptions[5] = {"Appearance", "Execution", "Desciption", "Viewer", "Position"};
// Entry k opens ButtonHelpTopics[k].
const char *const HelpItemCaptions[5] = {"General Button Information", "Creating Your Button Command",
                                         "Working with Button Images", "Animating Your Buttons",
                                         "Using the AutoFill Feature"};
} // namespace

// Builds every control, then prepareDialog fills the lists and gives Timer2 its interval. The
// button itself is read later, in LoadButton on that timer's tick, not here.
TfrmPropertiesCls::TfrmPropertiesCls(TMDIForm1Cls &form, int button, QWidget *parent)
    : QDialog(parent ? parent : &form), form_(form), button_(button)
{
    frmPropertiesCls = this;
    setObjectName(QStringLiteral("frmPropertiesCls"));
    setWindowTitle(QStringLiteral("Button Properties"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(572, 456);
    // Without a primary screen the dialog keeps its default position. Otherwise it is centred: for
    // an available area of 1920 x 1040 the centre is (960, 520) and the dialog's rect centre is
    // (285, 227), so the top-left goes to (675, 293).
    if (const QScreen *desktop = QGuiApplication::primaryScreen())
        move(desktop->availableGeometry().center() - rect().center());
    buildDialog();
    prepareDialog();
}

TfrmPropertiesCls::~TfrmPropertiesCls()
{
    // The focus moves while the controls go: the mark goes first.
    delete focusMark_;
    // Nulled so anything that reaches focusMark_ while the child controls are deleted finds no
    // mark.
    focusMark_ = nullptr;
    if (frmPropertiesCls == this)
        frmPropertiesCls = nullptr;
}

void TfrmPropertiesCls::buildDialog()
{
    // Shown in the tool bars' place on every tab but Appearance; it starts hidden because the
    // dialog opens on Appearance.
    Panel9 = new QLabel(QStringLiteral("(Click the Appearance tab to reactivate the appearance toolbar.)"), this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setAlignment(Qt::AlignCenter);
    Panel9->setFrameShape(QFrame::StyledPanel);
    Panel9->setGeometry(4, 2, 564, 30);
    Panel9->hide();

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    for (const char *caption : TabCaptions)
        TabControl1->addTab(QLatin1String(caption));
    TabControl1->setGeometry(6, 36, 560, 24);
    TabControl1->setExpanding(false);
    auto *tabFrame = new QFrame(this);
    tabFrame->setObjectName(QStringLiteral("TabFrame"));
    tabFrame->setFrameShape(QFrame::StyledPanel);
    tabFrame->setGeometry(6, 59, 560, 356);
    // The five pages are stacked in the same rectangle inside the frame, and only one is visible
    // at a time. The names are zero-padded to two digits, so k = 3 gives "pnlProp03".
    for (int k = 0; k < 5; ++k) {
        auto *panel = new QWidget(tabFrame);
        panel->setObjectName(QStringLiteral("pnlProp%1").arg(k, 2, 10, QLatin1Char('0')));
        panel->setGeometry(1, 1, 558, 354);
        panel->setVisible(k == 0);
        pnlProp[k] = panel;
    }
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabChange(); });
    TabControl1->setFocus();   // where the keyboard starts

    buildPictureToolBar();
    buildFormatToolBar();
    buildAppearance(pnlProp[0]);
    buildExecutionTab(pnlProp[1]);
    buildDescriptionTab(pnlProp[2]);
    buildViewerTab(pnlProp[3]);
    buildPositionTab(pnlProp[4]);

    Command6 = new QPushButton(QStringLiteral("&Help"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(8, 423, 80, 26);
    Command6->setAutoDefault(true);   // Enter on the focused button presses it
    connect(Command6, &QPushButton::clicked, this, [this] { HelpClick(); });
    Command1000 = new QPushButton(QStringLiteral("&OK"), this);
    Command1000->setObjectName(QStringLiteral("Command1000"));
    Command1000->setGeometry(396, 423, 80, 26);
    Command1000->setDefault(true);
    connect(Command1000, &QPushButton::clicked, this, [this] { ConfirmClick(); });
    Command1001 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1001->setObjectName(QStringLiteral("Command1001"));
    Command1001->setGeometry(484, 423, 80, 26);
    Command1001->setAutoDefault(true);
    connect(Command1001, &QPushButton::clicked, this, [this] { reject(); });

    // Entries are named MenuItem13 to MenuItem17. Each lambda captures its topic string by value,
    // so it does not depend on the loop variables.
    PopupMenu3 = new QMenu(QStringLiteral("Help Topics"), this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    for (int k = 0; k < 5; ++k) {
        QAction *item = PopupMenu3->addAction(QLatin1String(HelpItemCaptions[k]));
        item->setObjectName(QStringLiteral("MenuItem%1").arg(13 + k));
        const QString page = QLatin1String(ButtonHelpTopics[k]);
        connect(item, &QAction::triggered, this, [this, page] { form_.ShowHelpTopic(page); });
    }

    // Hidden store of the main window's popularity rows, which CheckFontBox reads each time the
    // font changes.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    // LoadButton runs from this timer's tick. prepareDialog gives it its interval only after every
    // control exists.
    Timer2 = new TTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->OnTimer = [this] { LoadButton(); };
    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->OnTimer = [this] { ShowOpeningTip(); };
    Timer1->setInterval(100);

    // Runs after every page, tool bar and bottom button has been built, because the Tab order and
    // the page keys span all of them.
    setReadingOrder();
    buildPageKeys();
}

void TfrmPropertiesCls::prepareDialog()
{
    // The font lists are the main window's.
    const auto rows = [](const QComboBox *list) {
        QStringList texts;
        texts.reserve(list->count());
        for (int k = 0; k < list->count(); ++k)
            texts << list->itemText(k);
        return texts;
    };
    // The font names and sizes are copied as texts from the main window's two boxes, so this
    // dialog offers the same rows.
    cmbTB000->addItems(rows(form_.cmbTB000));
    cmbTB001->addItems(rows(form_.cmbTB001));
    cmbTB000->setCurrentIndex(0);
    FontNameChange();
    // Picks the tenth size row, or the last row when there are fewer. With 6 rows this gives index
    // 5; with none it gives -1, which clears the selection. FontSizeChange then keeps the size
    // only if that text is a whole number from 1 to 999, and otherwise restores "13".
    cmbTB001->setCurrentIndex(qMin(9, cmbTB001->count() - 1));
    FontSizeChange();

    QStringList popularity;
    popularity.reserve(form_.ListBox1->count());
    for (int k = 0; k < form_.ListBox1->count(); ++k)
        popularity << form_.ListBox1->item(k)->text();
    ListBox1->addItems(popularity);

    // PropertiesLoaded 0 keeps the type buttons inert until LoadButton finishes.
    PropertiesLoaded = 0;
    // DialogCancelled starts at 1, so the dialog counts as cancelled unless something clears the
    // flag before it closes.
    DialogCancelled = 1;

    setWindowIcon(form_.windowIcon());
    registerColourReceiver();
    // The opening state to show here; LoadButton switches to psUp once a button is read.
    CurrentState = psActive;
    ShowPictureState();

    Timer2->setInterval(10);
}

void TfrmPropertiesCls::LoadButton()
{
    // Dropped first, and the PropertiesLoaded check below makes any further tick do nothing.
    Timer2->setInterval(0);
    if (PropertiesLoaded)
        return;
    StateFrame.fill(0);
    CurrentState = psUp;

    // With no current page, or a button number outside 1..ButtonCount (for example 5 on a page of
    // 4), only the pictures are cleared. PropertiesLoaded stays 0, so the type buttons stay inert
    // and "Reading Properties..." stays shown.
    if (form_.CurrentMenu < 1 || button_ < 1 || button_ > form_.CurrentPage().ButtonCount) {
        WorkingButton.Pictures.clearAll();
        return;
    }
    // CopyButton empties every slot of a state before it copies the state's frames.
    const TAVMenu &page = form_.CurrentPage();
    // The page record itself is only read here; every control afterwards edits WorkingButton.
    CopyButton(page.Buttons[button_], WorkingButton, false);

    // setValue clamps to the bar's range (10..480 wide, 10..120 high), so a stored width of 600
    // shows as 480. The valueChanged signal runs SizeChange, which mirrors the values to the text
    // panel's bars and resizes the samples.
    HScroll1->setValue(WorkingButton.Width);
    VScroll1->setValue(WorkingButton.Height);

    for (int state = psUp; state <= psAccessory; ++state)
        ShowWorkingPicture(state);
    ShowPictureState();

    loadExecution();
    loadAppearance(page.ButtonCount);
    loadViewer();

    // Any stored type other than graphical or Windows is shown and edited as text.
    ButtonTypeIndex = WorkingButton.ButtonType == btGraphical || WorkingButton.ButtonType == btWindows
                          ? WorkingButton.ButtonType
                          : btText;
    BtnType[ButtonTypeIndex]->setChecked(true);
    // setChecked does not emit clicked, so the panels and tool bars for the type are set up by
    // this direct call.
    ButtonTypeClick(ButtonTypeIndex);

    // PickedColour is the shared colour that UpdateColor reads; it sets the sample's text colour
    // and, unless the background was picked by hand, the sample's background.
    PickedColour = WorkingButton.FontColour;
    UpdateColor();

    // Only from here do the type buttons act, and the "Reading Properties..." note is hidden.
    PropertiesLoaded = 1;
    Label1->hide();
}

void TfrmPropertiesCls::ShowOpeningTip()
{
    // While the dialog is hidden, the interval is left as it is, so a later tick tries again.
    if (!isVisible())
        return;
    Timer1->setInterval(0);
    ShowFirstUseTip(1);
}

void TfrmPropertiesCls::TabChange()
{
    const int tab = TabControl1->currentIndex();
    // The focus on the page that goes moves to the first control of the page that comes.
    const bool focusOnOldPage = tab != shownTab_ && onPage(shownTab_, QApplication::focusWidget());
    shownTab_ = tab;
    // The new page is shown before the focus moves and before the others are hidden, so the focus
    // has somewhere on it to land.
    pnlProp[tab]->setVisible(true);
    if (focusOnOldPage)
        focusFirstControlOf(tab);
    for (int k = 0; k < 5; ++k)
        pnlProp[k]->setVisible(k == tab);
    // On Appearance the tool bar follows the type: pictures for graphical, formatting otherwise.
    // On the other tabs Panel9 fills the same rectangle.
    if (tab == 0) {
        Panel9->hide();
        ToolBar1->setVisible(ButtonTypeIndex == btGraphical);
        ToolBar4->setVisible(ButtonTypeIndex != btGraphical);
    } else {
        ToolBar1->hide();
        ToolBar4->hide();
        Panel9->show();
    }
    if (tab == 1)
        ShowFirstUseTip(8);
}

void TfrmPropertiesCls::HelpClick()
{
    form_.ShowHelpTopic(QLatin1String(ButtonHelpTopics[0]));
}

void TfrmPropertiesCls::HelpDropDown()
{
    // The menu opens one pixel below the bottom-left corner of ToolButton21.
    PopupMenu3->popup(ToolButton21->mapToGlobal(QPoint(0, ToolButton21->height() + 1)));
}

void TfrmPropertiesCls::reject()
{
    // Lets pending events run before the flag is set and the dialog closes.
    TMDIForm1Cls::ProcessMessages();
    DialogCancelled = 1;
    QDialog::reject();
}

void TfrmPropertiesCls::closeEvent(QCloseEvent *event)
{
    // A close box pressed after an accepted result keeps OK's DialogCancelled; any other close
    // marks the dialog cancelled.
    if (result() != QDialog::Accepted)
        DialogCancelled = 1;
    QDialog::closeEvent(event);
}

bool TfrmPropertiesCls::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QDialog::eventFilter(watched, event);
    const QString name = widget->objectName();
    // Panel7, the label and the outline form one target. Left presses on them are swallowed. A
    // right press is mapped into lblSample's coordinates, so a press at (10, 10) on Panel7 reaches
    // SampleBackgroundPress as (2, 2) while the label sits at (8, 8).
    const bool sample = widget == Panel7 || widget == lblSample || widget == shpSampleOutline;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (widget == shpSelect) {
            SelectionFramePress(mouse);
            return true;
        }
        if (sample) {
            if (mouse->button() == Qt::RightButton)
                SampleBackgroundPress(lblSample->mapFrom(widget, mouse->position().toPoint()));
            return true;
        }
        // Picture widgets are recognised by name prefix, so every state's panel, image and "not
        // set" label shares this branch.
        if (name.startsWith(QLatin1String("pnlBtnCon")) || name.startsWith(QLatin1String("picBtn"))
            || name.startsWith(QLatin1String("lblNotSet"))) {
            PicturePress(widget, mouse);
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // An Enter already taken by a font box on the formatting tool bar is consumed here, before
        // controlKeyPress sees it.
        if (widget == ToolBar4 && fontBoxKeepsEnter(static_cast<QKeyEvent *>(event)))
            return true;
        if (controlKeyPress(widget, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonDblClick:
        if (widget == shpSelect || name.startsWith(QLatin1String("pnlBtnCon"))
            || name.startsWith(QLatin1String("picBtn")) || name.startsWith(QLatin1String("lblNotSet"))) {
            // Only a left double click opens the picture, but double clicks with any button on
            // these widgets are consumed.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                PictureDoubleClick(widget);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
