// The main window: creation with its menus, tool bars, status bar and page control; the switch
// of the editing tools; the tool bar toggles. Pumping and closing: mdiform1_closing.cpp.
#include "mdiform1.h"

#include "dialogfocus.h"
#include "formaticons.h"
#include "frmcolors.h"
#include "frmsplash.h"
#include "mdlfilebin.h"
#include "memobox.h"
#include "module1.h"
#include "PathText.h"
#include "ZindleUtils.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <limits>

TMainWindowGlobals MainWindowGlobals;
// The live main window: null before one is built and after it goes.
TMDIForm1Cls *MDIForm1Cls = nullptr;

namespace {
// "Show ToolTips" off: no hint is shown anywhere in the editor.
class THintSwitch : public QObject {
public:
    // Returning true swallows the event: every tooltip is dropped while ShowHints is 0, and all
    // other events, as well as tooltips while hints are on, go on to their targets. Installed on
    // the application, it sees the events of every widget.
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::ToolTip && ShowHints == 0;
    }
};

// The popular fonts offered first by the font box and the Format menu, with their share.
const char *const PopularFontRows[13] = {
    "Arial|99", "Times New Roman|99", "Arial Black|98", "Courier New|98", "Verdana|98",
    "Comic Sans MS|97", "Courier|97", "Monospace|97", "Sans-Serif|97", "Serif|97",
    "Trebuchet MS|96", "Georgia|95", "Impact|95"};
} // namespace

TMDIForm1Cls::TMDIForm1Cls(QWidget *parent) : QMainWindow(parent)
{
    // Published before any builder runs, so code reached from the builders can already find this
    // window through MDIForm1Cls.
    MDIForm1Cls = this;
    setObjectName(QStringLiteral("MDIForm1Cls"));
    // MaxMenuPages + 1 records, so every index from 0 to MaxMenuPages is valid.
    MenuRecords.resize(MaxMenuPages + 1);
    // Children inherit this font unless they set their own, as several labels and the splash and
    // start dialogs do.
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPointSize(8);
    setFont(formFont);
    setMinimumSize(640, 400);
    // The window opens at 659 x 426 but cannot be shrunk below 640 x 400; main() then shows it
    // maximised.
    resize(659, 426);
    setWindowTitle(QStringLiteral("Autorun Vireldo Menu Editor"));
    setWindowIcon(EditorIcon("editor"));

    Timer1 = new TTimer(this);
    Timer2 = new TTimer(this);
    Timer1->OnTimer = [this] { ClockAndBlinkTick(); };
    // Both timers are only wired here: Timer1 gets its 500 ms below, and Timer2 its 10 ms at the
    // end of ApplyCreationDefaults, once every default is in place.
    Timer2->OnTimer = [this] { RunStartupSequence(); };

    // The order matters: buildToolBars hangs PopupMenu2 from buildMenus on the help drop-down, and
    // its closing EnableEditingTools call reaches the menu items; ApplyCreationDefaults later
    // fills the boxes and reads ListBox1 built here.
    buildMenus();
    buildToolBars();
    buildStatusBar();
    buildCentre();
    SetUpFormatTools();
    // The control that has the keyboard when the window opens shows it too.
    ShowFocusFromTheStart(this);
    // Static, so one filter serves the whole application and outlives any window; removing it
    // before installing keeps a second window from registering it twice.
    static THintSwitch hintSwitch;
    qApp->removeEventFilter(&hintSwitch);
    qApp->installEventFilter(&hintSwitch);

    // The colour chooser hands the main window's targets (0 and above) to the formatting tools.
    RegisterColourReceiver(this, 0, std::numeric_limits<int>::max(),
                           [this](int target, TColor) { ColourChoiceReceived(target); });

    Timer1->setInterval(500);
    ApplyCreationDefaults();
    WatchWindowManagerCloses();
}

TMDIForm1Cls::~TMDIForm1Cls()
{
    // The button controls and badges are children of this window and go with it.
    TabOrderBadges.fill(nullptr);
    // A font or size typed into a box is taken when the box loses the focus, also while the
    // window's widgets go: this window, already gone, must not hear of it.
    for (QComboBox *box : {cmbTB000, cmbTB001})
        if (box)
            box->disconnect(this);
    // Cleared only if it still names this window, so destroying an older window leaves a newer one
    // registered.
    if (MDIForm1Cls == this)
        MDIForm1Cls = nullptr;
}

QString TMDIForm1Cls::EditorVersionText()
{
    // Starts empty and is returned as GetVersionNumber leaves it, read from the running
    // executable's file.
    QString text;
    GetVersionNumber(QCoreApplication::applicationFilePath(), 1, text);
    return text;
}

void TMDIForm1Cls::ShowVersionStatus()
{
    // StatusButton goes to -1 while the two panels show the version instead.
    StatusButton = -1;
    StatusPanel0->setText(QStringLiteral(" Version: "));
    StatusPanel1->setText(EditorVersionText());
}

// ---------------------------------------------------------------------------------------------
// Building the window
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::buildMenus()
{
    // Adds an action named name with an optional shortcut and member handler; without a handler
    // the action is returned unconnected for the caller to wire.
    auto item = [this](QMenu *menu, const QString &caption, const char *name,
                       const QKeySequence &key = {}, void (TMDIForm1Cls::*handler)() = nullptr) {
        auto *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };

    // File
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = item(mnuFile, "&New Menu", "mnuNew", QKeySequence(QStringLiteral("Ctrl+N")), &TMDIForm1Cls::NewMenuClick);
    mnuOpen = item(mnuFile, "&Open Menu...", "mnuOpen", QKeySequence(QStringLiteral("Ctrl+O")), &TMDIForm1Cls::OpenMenuClick);
    mnuClose = item(mnuFile, "&Close Menu", "mnuClose", {}, &TMDIForm1Cls::CloseMenuClick);
    mnuFile->addSeparator();
    mnuSave = item(mnuFile, "&Save Menu", "mnuSave", QKeySequence(QStringLiteral("Ctrl+S")), &TMDIForm1Cls::SaveMenuClick);
    mnuSaveAs = item(mnuFile, "Save Menu &As...", "mnuSaveAs", {}, &TMDIForm1Cls::SaveMenuAsClick);
    SaveAll1 = item(mnuFile, "Save A&ll", "SaveAll1", QKeySequence(QStringLiteral("Ctrl+A")), &TMDIForm1Cls::SaveAllClick);
    mnuFile->addSeparator();
    mnuCreateEXE = item(mnuFile, "Create Autorun &EXE...", "mnuCreateEXE", QKeySequence(QStringLiteral("Ctrl+E")),
                        &TMDIForm1Cls::CreateAutorunClick);
    mnuFile->addSeparator();
    // Twenty hidden entries, mnuMenuName000 to mnuMenuName019; each passes itself to
    // ListedMenuClick, so the handler knows which entry fired.
    for (int k = 0; k < 20; ++k) {
        auto *entry = mnuFile->addAction(QString());
        // Three digits padded with zeros: k = 7 gives "mnuMenuName007".
        entry->setObjectName(QStringLiteral("mnuMenuName%1").arg(k, 3, 10, QLatin1Char('0')));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry] { ListedMenuClick(entry); });
        MenuNameItems[k] = entry;
    }
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, "E&xit", "mnuExit", {}, &TMDIForm1Cls::ExitClick);

    // Edit
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = item(mnuEdit, "&Undo", "mnuUndo", QKeySequence(QStringLiteral("Ctrl+Z")), &TMDIForm1Cls::UndoClick);
    mnuRedo = item(mnuEdit, "&Redo", "mnuRedo", QKeySequence(QStringLiteral("Ctrl+Y")), &TMDIForm1Cls::RedoClick);
    mnuEdit->addSeparator();
    mnuCut = item(mnuEdit, "Cu&t", "mnuCut", QKeySequence(QStringLiteral("Ctrl+X")), &TMDIForm1Cls::CutClick);
    mnuCopy = item(mnuEdit, "&Copy", "mnuCopy", QKeySequence(QStringLiteral("Ctrl+C")), &TMDIForm1Cls::CopyClick);
    mnuPaste = item(mnuEdit, "&Paste", "mnuPaste", QKeySequence(QStringLiteral("Ctrl+V")), &TMDIForm1Cls::PasteClick);

    // Format
    mnuFormat = menuBar()->addMenu(QStringLiteral("F&ormat"));
    mnuFormat->setObjectName(QStringLiteral("mnuFormat"));
    mnuFormatFont = mnuFormat->addMenu(QStringLiteral("Font"));
    for (int k = 0; k < 13; ++k) {
        // The row's part before '|' is the font name: "Courier New|98" gives "Courier New".
        const QString name = QString::fromLatin1(PopularFontRows[k]).section(QLatin1Char('|'), 0, 0);
        auto *entry = mnuFormatFont->addAction(name);
        // The first entry is named Arial1 and the rest FormatFont001 to FormatFont012.
        entry->setObjectName(k == 0 ? QStringLiteral("Arial1") : QStringLiteral("FormatFont%1").arg(k, 3, 10, QLatin1Char('0')));
        connect(entry, &QAction::triggered, this, [this, entry] { FormatToolClick(entry); });
        FormatFontItems[k] = entry;
    }
    mnuFormatSize = mnuFormat->addMenu(QStringLiteral("Size"));
    const char *sizes[6] = {"8", "10", "12", "14", "16", "18"};
    for (int k = 0; k < 6; ++k) {
        auto *entry = mnuFormatSize->addAction(QLatin1String(sizes[k]));
        // The size text forms the middle of the object name: "12" gives "N12Click".
        entry->setObjectName(QStringLiteral("N%1Click").arg(QLatin1String(sizes[k])));
        connect(entry, &QAction::triggered, this, [this, entry] { FormatToolClick(entry); });
        FormatSizeItems[k] = entry;
    }
    // Every Format entry, like the font and size entries above, goes to FormatToolClick with
    // itself as the argument.
    auto formatItem = [this](const QString &caption, const char *name) {
        auto *entry = mnuFormat->addAction(caption);
        entry->setObjectName(QLatin1String(name));
        connect(entry, &QAction::triggered, this, [this, entry] { FormatToolClick(entry); });
        return entry;
    };
    mnuFormat->addSeparator();
    Bold1 = formatItem(QStringLiteral("Bold"), "Bold1");
    Italic1 = formatItem(QStringLiteral("Italic"), "Italic1");
    Underline1 = formatItem(QStringLiteral("Underline"), "Underline1");
    mnuFormat->addSeparator();
    LeftAlign1 = formatItem(QStringLiteral("Align Left"), "LeftAlign1");
    CenterAlign1 = formatItem(QStringLiteral("Align Center"), "CenterAlign1");
    AlignRight1 = formatItem(QStringLiteral("Align Right"), "AlignRight1");
    mnuColor = formatItem(QStringLiteral("Color"), "mnuColor");
    // Built and wired like the other Format entries but hidden, so it never appears in the menu.
    mnuColor->setVisible(false);

    // Menu
    mnuMenu = menuBar()->addMenu(QStringLiteral("&Menu"));
    mnuMenu->setObjectName(QStringLiteral("Menu1"));
    // RelabelClockItems runs each time the Menu menu is about to open, before its items are seen.
    connect(mnuMenu, &QMenu::aboutToShow, this, [this] { RelabelClockItems(); });
    mnuMenuProps = item(mnuMenu, "&Menu Properties...", "mnuMenuProps", QKeySequence(Qt::Key_F2), &TMDIForm1Cls::ShowMenuProperties);
    mnuButtonProps = item(mnuMenu, "&Button Properties...", "mnuBtnProps", QKeySequence(Qt::Key_F3),
                          &TMDIForm1Cls::ShowButtonProperties);
    mnuButtons = mnuMenu->addMenu(QStringLiteral("Buttons"));
    mnuButtons->setObjectName(QStringLiteral("mnuButtons"));
    mnuAddButton = item(mnuButtons, "&Add Button", "mnuInsertBtn", {}, &TMDIForm1Cls::AddButtonClick);
    mnuDeleteButton = item(mnuButtons, "&Delete Button", "mnuDelete", QKeySequence(Qt::Key_Delete),
                           &TMDIForm1Cls::DeleteButtonClick);
    mnuButtons->addSeparator();
    FlashButton1 = item(mnuButtons, "Flash Button", "FlashButton1", {}, &TMDIForm1Cls::FlashMenuClick);
    // Checkable, so a click toggles the check before FlashMenuClick runs.
    FlashButton1->setCheckable(true);
    mnuAutoSeek = item(mnuButtons, "AutoSeek Position", "AutoSeekPosition1", {}, &TMDIForm1Cls::AutoSeekClick);
    mnuButtons->addSeparator();
    mnuSelectNext = item(mnuButtons, "Select Next", "SelectNext1", {}, &TMDIForm1Cls::SelectNextClick);
    mnuSelectPrevious = item(mnuButtons, "Select Previous", "SelectPrevious1", {}, &TMDIForm1Cls::SelectPreviousClick);
    mnuScreenPos = mnuMenu->addMenu(QStringLiteral("&Screen Position"));
    mnuScreenPos->setObjectName(QStringLiteral("mnuScreenPos"));
    const char *positions[11] = {"&0 Center", "&1 Upper Left Corner", "&2 Upper Right Corner", "&3 Lower Left Corner",
                                 "&4 Lower Right Corner", "&5 Middle Upper Left", "&6 Middle Upper Right",
                                 "&7 Middle Lower Left", "&8 Middle Lower Right", "&9 Upper Middle Left",
                                 "10 &Upper Middle Right"};
    // Eleven checkable entries, mnuScreenPos000 to mnuScreenPos010; nothing here makes them
    // exclusive, and ScreenPositionClick gets the action that was clicked.
    for (int k = 0; k < 11; ++k) {
        auto *entry = mnuScreenPos->addAction(QLatin1String(positions[k]));
        entry->setObjectName(QStringLiteral("mnuScreenPos%1").arg(k, 3, 10, QLatin1Char('0')));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, entry] { ScreenPositionClick(entry); });
        ScreenPosItems[k] = entry;
    }
    N8 = mnuMenu->addAction(QStringLiteral("Show Time"));
    N8->setObjectName(QStringLiteral("N8"));
    // Show Time and Show Date share FormatToolClick with the Format tools, each passing its own
    // action.
    connect(N8, &QAction::triggered, this, [this] { FormatToolClick(N8); });
    ShowDate1 = mnuMenu->addAction(QStringLiteral("Show Date"));
    ShowDate1->setObjectName(QStringLiteral("ShowDate1"));
    connect(ShowDate1, &QAction::triggered, this, [this] { FormatToolClick(ShowDate1); });
    mnuMenu->addSeparator();
    abOrder1 = item(mnuMenu, "Tab Order", "abOrder1", {}, &TMDIForm1Cls::TabOrderMenuClick);

    // Tools
    mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuFindControls = item(mnuTools, "&Find Controls...", "mnuFindControls", QKeySequence(Qt::Key_F12),
                           &TMDIForm1Cls::FindControlsClick);
    QMenu *options = mnuTools->addMenu(QStringLiteral("Options"));
    mnuAutoPlace = options->addAction(QStringLiteral("&Automatically place new buttons"));
    mnuAutoPlace->setObjectName(QStringLiteral("mnuAutoAuto"));
    mnuAutoPlace->setCheckable(true);
    // The option is written straight to AutoPlaceButtons: 1 when checked, 0 when not.
    connect(mnuAutoPlace, &QAction::triggered, this, [this] { AutoPlaceButtons = mnuAutoPlace->isChecked() ? 1 : 0; });
    mnuToolTips = item(options, "Show &ToolTips", "mnuToolTips", {}, &TMDIForm1Cls::ShowToolTipsClick);
    mnuToolTips->setCheckable(true);
    mnuResetTips = item(options, "Reset Tip &Messages", "mnuResetTips", {}, &TMDIForm1Cls::ResetTipsClick);
    mnuGridSize = mnuTools->addMenu(QStringLiteral("Grid Size"));
    mnuGridSize->setObjectName(QStringLiteral("GridSize1"));
    // Indexed by grid size, so entries 2 to 8 give N21 to N82 for the sizes 2 to 8 of the loop
    // below.
    const char *gridItemNames[9] = {nullptr, nullptr, "N21", "N31", "N41", "N51", "N61", "N71", "N82"};
    for (int size = 2; size <= 8; ++size) {
        auto *entry = mnuGridSize->addAction(QString::number(size));
        entry->setObjectName(QLatin1String(gridItemNames[size]));
        entry->setCheckable(true);
        // Only the entry equal to DefaultGridSize starts checked; SetGridSize gets the size
        // itself, not the entry.
        entry->setChecked(size == DefaultGridSize);
        connect(entry, &QAction::triggered, this, [this, size] { SetGridSize(size); });
        // GridSizeItems is filled at indices 2 to 8 only.
        GridSizeItems[size] = entry;
    }
    QMenu *view = mnuTools->addMenu(QStringLiteral("View"));
    StandardToolbar1 = item(view, "Standard Toolbar", "StandardToolbar1", {}, &TMDIForm1Cls::ShowStandardToolbarClick);
    FormattingToolbar1 = item(view, "Formatting Toolbar", "FormattingToolbar1", {}, &TMDIForm1Cls::ShowFormattingToolbarClick);
    ButtonToolbar1 = item(view, "Button Toolbar", "ButtonToolbar1", {}, &TMDIForm1Cls::ShowButtonToolbarClick);
    // All three start checked, as all three bars start visible.
    for (QAction *a : {StandardToolbar1, FormattingToolbar1, ButtonToolbar1}) {
        a->setCheckable(true);
        a->setChecked(true);
    }

    // Help
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = item(mnuHelp, "Contents and Index", "mnuHelpContents", QKeySequence(Qt::Key_F1),
                           &TMDIForm1Cls::HelpContentsClick);
    // ApplicationShortcut makes F1 work from any window of the application, not only while the
    // main window is active.
    mnuHelpContents->setShortcutContext(Qt::ApplicationShortcut);
    mnuHelp->addSeparator();
    mnuGotoWeb = item(mnuHelp, "Vireldo on the Web...", "mnuGotoWeb", {}, &TMDIForm1Cls::WebSiteClick);
    mnuFeedback = item(mnuHelp, "Submit Online Feedback...", "mnuFeedback", {}, &TMDIForm1Cls::FeedbackClick);
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, "About Autorun Vireldo...", "mnuAbout", {}, &TMDIForm1Cls::AboutClick);

    // The help topics drop-down of the Standard tool bar.
    PopupMenu2 = new QMenu(this);
    // PopupMenu2 is the drop-down of the Standard bar's help button, not part of the menu bar.
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const char *topics[7] = {"Step-by-Step Instructions", "Creating Your Autorun Application",
                             "Using the AutoSeek Feature", "Design Tips", "Enhancing Your Menu",
                             "Creating Menu Transparency", "Implementing Custom Sounds"};
    for (int k = 0; k < 7; ++k) {
        auto *entry = PopupMenu2->addAction(QLatin1String(topics[k]));
        entry->setObjectName(QStringLiteral("mnuMainHelp%1").arg(k, 3, 10, QLatin1Char('0')));
        // k is captured by value, so the topics reach HelpTopicClick as 0 to 6 in the order
        // listed.
        connect(entry, &QAction::triggered, this, [this, k] { HelpTopicClick(k); });
        mnuMainHelp[k] = entry;
    }
    PopupMenu2->addSeparator();
    mnuOnline = PopupMenu2->addAction(QStringLiteral("Online Troubleshooter..."));
    mnuOnline->setObjectName(QStringLiteral("mnuOnline"));
    connect(mnuOnline, &QAction::triggered, this, [this] { TroubleshooterClick(); });
    // PopupMenu3 to PopupMenu7 are created empty and only named here.
    for (QMenu **popup : {&PopupMenu3, &PopupMenu4, &PopupMenu5, &PopupMenu6, &PopupMenu7}) {
        *popup = new QMenu(this);
    }
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
}

void TMDIForm1Cls::buildToolBars()
{
    // Makes a tool whose hint is both its text and its tooltip; a std::function handler lets each
    // call pass a lambda, so tools with arguments, such as NudgeClick(-1, 0), share one builder.
    auto tool = [this](QToolBar *bar, const char *icon, const QString &hint, const char *name,
                       std::function<void()> handler, bool check = false) {
        auto *action = bar->addAction(EditorIcon(icon), hint);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        action->setCheckable(check);
        // An empty handler leaves the tool unconnected.
        if (handler)
            connect(action, &QAction::triggered, this, [handler] { handler(); });
        return action;
    };

    // Each bar's title is also its tooltip and the text of its view action, which is hidden below.
    ToolBar1 = new QToolBar(QStringLiteral("Standard Toolbar"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolTip(QStringLiteral("Standard Toolbar"));
    ToolBar2 = new QToolBar(QStringLiteral("Formatting Toolbar"), this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolTip(QStringLiteral("Formatting Toolbar"));
    ToolBar3 = new QToolBar(QStringLiteral("Button Toolbar"), this);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setToolTip(QStringLiteral("Button Toolbar"));
    for (QToolBar *bar : {ToolBar1, ToolBar2, ToolBar3}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        // Fixed in place with 16-pixel icons: the bars can be neither dragged nor floated.
        bar->setIconSize(QSize(16, 16));
        // Hiding the bars' own view actions, and turning off the window's context menu, leaves the
        // View menu items as the only way to show or hide a bar.
        bar->toggleViewAction()->setVisible(false);
    }
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // A break after each bar puts Standard, Formatting and Button on their own rows, top to
    // bottom; reshowToolBars keeps this order.
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, ToolBar2);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, ToolBar3);

    // Standard
    ToolButton1 = tool(ToolBar1, "new", QStringLiteral("New"), "ToolButton1", [this] { NewMenuClick(); });
    ToolButton3 = tool(ToolBar1, "open", QStringLiteral("Open"), "ToolButton3", [this] { OpenMenuClick(); });
    ToolButton4 = tool(ToolBar1, "save", QStringLiteral("Save"), "ToolButton4", [this] { SaveMenuClick(); });
    ToolBar1->addSeparator();
    tbCreateEXE = tool(ToolBar1, "exe", QStringLiteral("Create Autorun EXE"), "ToolButton5", [this] { CreateAutorunClick(); });
    ToolBar1->addSeparator();
    tbCut = tool(ToolBar1, "cut", QStringLiteral("Cut"), "ToolButton7", [this] { CutClick(); });
    tbCopy = tool(ToolBar1, "copy", QStringLiteral("Copy"), "ToolButton8", [this] { CopyClick(); });
    tbPaste = tool(ToolBar1, "paste", QStringLiteral("Paste"), "ToolButton10", [this] { PasteClick(); });
    ToolBar1->addSeparator();
    tbButtonProps = tool(ToolBar1, "buttonprops", QStringLiteral("Button Properties"), "ToolButton15", [this] { ShowButtonProperties(); });
    tbAddButton = tool(ToolBar1, "addbutton", QStringLiteral("Add Button"), "ToolButton16", [this] { AddButtonClick(); });
    tbDeleteButton = tool(ToolBar1, "deletebutton", QStringLiteral("Delete Button"), "ToolButton17", [this] { DeleteButtonClick(); });
    tbMenuProps = tool(ToolBar1, "menuprops", QStringLiteral("Menu Properties"), "ToolButton52", [this] { ShowMenuProperties(); });
    ToolBar1->addSeparator();
    ToolButton12 = tool(ToolBar1, "undo", QStringLiteral("Undo"), "ToolButton12", [this] { UndoClick(); });
    ToolButton13 = tool(ToolBar1, "redo", QStringLiteral("Redo"), "ToolButton13", [this] { RedoClick(); });
    ToolBar1->addSeparator();
    // Snap to Grid, Flash and Tab Order are checkable and toggle their check before their handler
    // runs; AutoSeek is a plain button.
    ToolButton19 = tool(ToolBar1, "grid", QStringLiteral("Snap to Grid"), "ToolButton19", [this] { SnapToGridClick(); }, true);
    ToolButton20 = tool(ToolBar1, "flash", QStringLiteral("Flash Button Image/ Border"), "ToolButton20",
                        [this] { FlashToolClick(); }, true);
    tbAutoSeek = tool(ToolBar1, "autoseek", QStringLiteral("AutoSeek Button Placement"), "ToolButton21", [this] { AutoSeekClick(); });
    ToolButton56 = tool(ToolBar1, "taborder", QStringLiteral("Show/Set Tab Order"), "ToolButton56",
                        [this] { TabOrderToolClick(); }, true);
    ToolBar1->addSeparator();
    // The help drop-down is a widget, not an action: InstantPopup opens PopupMenu2 on press, and
    // EnableEditingTools recognises it through widgetForAction.
    tbHelpTopics = new QToolButton(ToolBar1);
    tbHelpTopics->setObjectName(QStringLiteral("ToolButton22"));
    tbHelpTopics->setIcon(EditorIcon("help"));
    tbHelpTopics->setToolTip(QStringLiteral("Help Topics"));
    tbHelpTopics->setMenu(PopupMenu2);
    tbHelpTopics->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(tbHelpTopics);

    // Formatting
    ToolButton2 = tool(ToolBar2, "fontavail", QStringLiteral("Font Availability"), "ToolButton2", [this] { FormatToolClick(ToolButton2); });
    // Both boxes are editable; FontNameChange and FontSizeChange run on activated, which comes
    // when an entry is chosen or typed text is confirmed with Enter.
    cmbTB000 = new QComboBox(ToolBar2);
    cmbTB000->setObjectName(QStringLiteral("cmbTB000"));
    cmbTB000->setToolTip(QStringLiteral("Font"));
    cmbTB000->setEditable(true);
    // 24 font rows and 16 size rows are shown before the lists scroll.
    cmbTB000->setMaxVisibleItems(24);
    cmbTB000->setMinimumWidth(150);
    cmbTB001 = new QComboBox(ToolBar2);
    cmbTB001->setObjectName(QStringLiteral("cmbTB001"));
    cmbTB001->setToolTip(QStringLiteral("Font Size"));
    cmbTB001->setEditable(true);
    cmbTB001->setMaxVisibleItems(16);
    cmbTB001->setMinimumWidth(50);
    // The two boxes share one panel, so the tool bar holds them as a single widget.
    auto *comboPanel = new QWidget(ToolBar2);
    comboPanel->setObjectName(QStringLiteral("Panel2"));
    auto *comboLayout = new QHBoxLayout(comboPanel);
    comboLayout->setContentsMargins(2, 0, 2, 0);
    comboLayout->addWidget(cmbTB000);
    comboLayout->addWidget(cmbTB001);
    ToolBar2->addWidget(comboPanel);
    connect(cmbTB000, &QComboBox::activated, this, [this] { FontNameChange(); });
    connect(cmbTB001, &QComboBox::activated, this, [this] { FontSizeChange(); });
    ToolButton27 = tool(ToolBar2, "textcolor", QStringLiteral("Text Color"), "ToolButton27", [this] { FormatToolClick(ToolButton27); });
    ToolBar2->addSeparator();
    ToolButton29 = tool(ToolBar2, "bold", QStringLiteral("Bold"), "ToolButton29", [this] { FormatToolClick(ToolButton29); }, true);
    ToolButton30 = tool(ToolBar2, "italic", QStringLiteral("Italic"), "ToolButton30", [this] { FormatToolClick(ToolButton30); }, true);
    ToolButton31 = tool(ToolBar2, "underline", QStringLiteral("Underline"), "ToolButton31", [this] { FormatToolClick(ToolButton31); }, true);
    ToolBar2->addSeparator();
    ToolButton33 = tool(ToolBar2, "alignleft", QStringLiteral("Align Left"), "ToolButton33", [this] { FormatToolClick(ToolButton33); }, true);
    ToolButton34 = tool(ToolBar2, "aligncenter", QStringLiteral("Center"), "ToolButton34", [this] { FormatToolClick(ToolButton34); }, true);
    ToolButton35 = tool(ToolBar2, "alignright", QStringLiteral("Align Right"), "ToolButton35", [this] { FormatToolClick(ToolButton35); }, true);
    ToolBar2->addSeparator();
    ToolButton40 = tool(ToolBar2, "shadowcolor", QStringLiteral("Shadow Color"), "ToolButton40", [this] { FormatToolClick(ToolButton40); });
    ToolButton54 = tool(ToolBar2, "shadowdepth", QStringLiteral("Shadow Depth"), "ToolButton54", [this] { FormatToolClick(ToolButton54); });
    ToolBar2->addSeparator();
    ToolButton37 = tool(ToolBar2, "time", QStringLiteral("Show/Hide Time"), "ToolButton37", [this] { FormatToolClick(ToolButton37); }, true);
    ToolButton38 = tool(ToolBar2, "date", QStringLiteral("Show/Hide Date"), "ToolButton38", [this] { FormatToolClick(ToolButton38); }, true);
    ToolButton39 = tool(ToolBar2, "datetimecolor", QStringLiteral("Date/Time Color"), "ToolButton39", [this] { FormatToolClick(ToolButton39); });
    ToolBar2->addSeparator();
    ToolButton42 = tool(ToolBar2, "transparent", QStringLiteral("Transparent Color"), "ToolButton42", [this] { FormatToolClick(ToolButton42); });

    // Button
    tbFindControls = tool(ToolBar3, "findcontrols", QStringLiteral("Find Controls"), "ToolButton46", [this] { FindControlsClick(); });
    ToolBar3->addSeparator();
    // The captions are plain labels; EnableEditingTools greys them through their palette, because
    // they are not actions.
    lblButtonCaption = new QLabel(QStringLiteral("   Button"), ToolBar3);
    lblButtonCaption->setObjectName(QStringLiteral("lblButtonCaption"));
    ToolBar3->addWidget(lblButtonCaption);
    tbFirst = tool(ToolBar3, "first", QStringLiteral("First"), "ToolButton48", [this] { SelectFirstClick(); });
    tbPrevious = tool(ToolBar3, "previous", QStringLiteral("Previous"), "ToolButton43", [this] { SelectPreviousClick(); });
    // Makes a sunken read-out panel holding a label that starts as "(na)", hands the label back
    // through the reference and returns the panel.
    auto readout = [this](const char *panelName, const char *labelName, QLabel *&label) {
        auto *panel = new QFrame(ToolBar3);
        panel->setObjectName(QLatin1String(panelName));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAutoFillBackground(true);
        panel->setMinimumWidth(70);
        auto *layout = new QHBoxLayout(panel);
        layout->setContentsMargins(4, 1, 4, 1);
        label = new QLabel(QStringLiteral("(na)"), panel);
        label->setObjectName(QLatin1String(labelName));
        layout->addWidget(label);
        ToolBar3->addWidget(panel);
        return panel;
    };
    Panel3 = readout("Panel3", "Label2", Label2);   // the selected button's number
    tbNext = tool(ToolBar3, "next", QStringLiteral("Next"), "ToolButton44", [this] { SelectNextClick(); });
    tbLast = tool(ToolBar3, "last", QStringLiteral("Last"), "ToolButton45", [this] { SelectLastClick(); });
    ToolBar3->addSeparator();
    lblNudgeCaption = new QLabel(QStringLiteral("   Nudge"), ToolBar3);
    lblNudgeCaption->setObjectName(QStringLiteral("lblNudgeCaption"));
    ToolBar3->addWidget(lblNudgeCaption);
    // Each nudge passes its direction to NudgeClick as (dx, dy): left is (-1, 0), down is (0, 1).
    tbMoveLeft = tool(ToolBar3, "moveleft", QStringLiteral("Move Left"), "ToolButton47", [this] { NudgeClick(-1, 0); });
    tbMoveRight = tool(ToolBar3, "moveright", QStringLiteral("Move Right"), "ToolButton49", [this] { NudgeClick(1, 0); });
    tbMoveUp = tool(ToolBar3, "moveup", QStringLiteral("Move Up"), "ToolButton50", [this] { NudgeClick(0, -1); });
    tbMoveDown = tool(ToolBar3, "movedown", QStringLiteral("Move Down"), "ToolButton51", [this] { NudgeClick(0, 1); });
    Panel7 = readout("Panel7", "Label3", Label3);
    // Only the location read-out has a tooltip of its own; Label2's number has none.
    Label3->setToolTip(QStringLiteral("Button location and size"));

    // Until a page exists every governed tool is disabled.
    ToolsEnabled = 1;
    // ToolsEnabled is set to 1 just before so that this call does not return at its no-change
    // check and really disables the tools.
    EnableEditingTools(false);
}

void TMDIForm1Cls::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(QStringLiteral("Autorun Vireldo"), StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setAlignment(Qt::AlignCenter);
    StatusPanel0->setFixedWidth(100);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    // StatusPanel0 keeps a fixed 100 pixels; StatusPanel1, with stretch 1, takes the rest of the
    // bar.
    StatusBar1->addWidget(StatusPanel1, 1);
    setStatusBar(StatusBar1);
}

void TMDIForm1Cls::buildCentre()
{
    // Panel1, with 3-pixel margins, frames the page control and is also the parent of the hidden
    // helpers below.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(3, 3, 3, 3);
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    // Every change of the current tab runs ActivePageChange.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ActivePageChange(); });
    setCentralWidget(Panel1);
    // A page's scroll box, which scrolls by the keys, draws no focus of its own.
    PageFocusMark = new TFocusMark(Panel1);

    // A hidden list holding the PopularFontRows rows; ApplyCreationDefaults reads its first 13
    // items, so it must keep at least that many rows in that order.
    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    for (const char *row : PopularFontRows)
        ListBox1->addItem(QLatin1String(row));

    // A hidden holder for the outlines, Panel4, the memo box and a file list.
    pnlDrawer = new QWidget(Panel1);
    pnlDrawer->setObjectName(QStringLiteral("pnlDrawer"));
    pnlDrawer->hide();
    auto outline = [this](const char *name) {
        auto *frame = new QFrame(pnlDrawer);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::Box);
        // A one-pixel dotted black border around a transparent inside.
        frame->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted black; background: transparent; }"));
        return frame;
    };
    shpSelection = outline("shpSelection");
    shpSelection->installEventFilter(this);   // a press on the text box's outline is one on its text
    shpHighlight200 = outline("shpHighlight200");
    shpHandl = outline("shpHandl");
    Panel4 = new QFrame(pnlDrawer);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    mmoAccEdit = new TMemoBox(pnlDrawer);
    mmoAccEdit->setObjectName(QStringLiteral("mmoAccEdit"));
    mmoAccEdit->setFrameShape(QFrame::NoFrame);
    // The memo box's events go through this window's eventFilter as well.
    mmoAccEdit->installEventFilter(this);
    File1 = new QListWidget(pnlDrawer);
    File1->setObjectName(QStringLiteral("File1"));
    // Sorted, like the start dialog's file list.
    File1->setSortingEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::ApplyCreationDefaults()
{
    // The default format of new buttons is set where its fields are declared.
    AppDir = WithTrailingSeparator(QCoreApplication::applicationDirPath());
    // MsgCaption takes the title set in the constructor.
    MsgCaption = windowTitle();

    // Font box: the screen fonts, the popular ones first, then a separator line.
    cmbTB000->clear();
    // The screen fonts come first, then each popular name is inserted at index k, so the thirteen
    // end up at 0 to 12 in list order (Arial at 0, Impact at 12), ahead of them.
    cmbTB000->addItems(FontBoxFamilies());
    // The names come from ListBox1, so this must run after buildCentre.
    for (int k = 0; k < 13; ++k)
        cmbTB000->insertItem(k, ListBox1->item(k)->text().section(QLatin1Char('|'), 0, 0));
    // The separator row sits at index 13, between the popular names and the screen fonts, which
    // start at 14.
    cmbTB000->insertItem(13, FromAnsi(QByteArray(12, char(0x97))));
    // Index 0 is Arial.
    cmbTB000->setCurrentIndex(0);
    ShowFontPopularity();

    cmbTB001->clear();
    for (int size = 4; size <= 72; ++size)
        cmbTB001->addItem(QString::number(size));
    // Sizes 4 to 72 fill indices 0 to 68, so index 10 is size 14.
    cmbTB001->setCurrentIndex(10);

    // StatusPanel0 keeps "Autorun Vireldo" here; only ShowVersionStatus relabels it.
    StatusPanel1->setText(QStringLiteral(" Version: ") + EditorVersionText());
    Timer2->setInterval(10);
}

// ---------------------------------------------------------------------------------------------
// Editing tools
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::EnableEditingTools(bool enable)
{
    // Nothing is done when the wanted state is already the current one; ToolsEnabled holds 1 or 0.
    if (std::uint8_t(enable ? 1 : 0) == ToolsEnabled)
        return;
    ToolsEnabled = enable ? 1 : 0;

    // Standard tool bar: all but New, Open and the Help Topics button.
    for (QAction *action : ToolBar1->actions()) {
        QWidget *w = ToolBar1->widgetForAction(action);
        // New, Open and the help drop-down stay usable with no page open; the drop-down is matched
        // by its widget because it was added as a widget.
        if (action == ToolButton1 || action == ToolButton3 || w == tbHelpTopics)
            continue;
        action->setEnabled(enable);
    }
    for (QToolBar *bar : {ToolBar2, ToolBar3})
        for (QAction *action : bar->actions())
            action->setEnabled(enable);
    // The font and size boxes are set directly as well as through the bar's actions.
    cmbTB000->setEnabled(enable);
    cmbTB001->setEnabled(enable);
    // Menu items not in this list, such as New, Open, Exit, Save All, Create Autorun EXE and the
    // Format entries, keep their state.
    for (QAction *action : {mnuMenuProps, mnuButtonProps, mnuAddButton, mnuDeleteButton, mnuFindControls,
                            mnuUndo, mnuRedo, mnuCut, mnuCopy, mnuPaste, mnuSave, mnuSaveAs, mnuClose})
        action->setEnabled(enable);
    // The Screen Position submenu is disabled as a whole through its menu.
    mnuScreenPos->setEnabled(enable);

    // The button tool bar's captions and read-outs look disabled with it.
    for (QLabel *label : {lblButtonCaption, lblNudgeCaption, Label2, Label3}) {
        QPalette p = label->palette();
        // The labels take the window's normal or Disabled-group text colour, so the captions and
        // read-outs grey out with the bars.
        p.setColor(QPalette::WindowText, enable ? palette().color(QPalette::WindowText)
                                                : palette().color(QPalette::Disabled, QPalette::WindowText));
        label->setPalette(p);
    }
    for (QWidget *panel : {Panel3, Panel7}) {
        QPalette p = panel->palette();
        // The read-out panels are Base, the colour of an entry field, while enabled and Midlight
        // while not.
        p.setColor(QPalette::Window, enable ? palette().color(QPalette::Base) : palette().color(QPalette::Midlight));
        panel->setPalette(p);
    }
}

// ---------------------------------------------------------------------------------------------
// View toggles and options
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::reshowToolBars(QToolBar *from)
{
    // Tool bars keep their top-to-bottom order Standard, Formatting, Button: the bars below one
    // that became visible are re-placed after it.
    const QList<QToolBar *> order{ToolBar1, ToolBar2, ToolBar3};
    // indexOf gives the position of from, and only the bars after it are re-placed.
    const int start = int(order.indexOf(from));
    // From ToolBar1, ToolBar2 and then ToolBar3 are each appended after a new break, which
    // rebuilds the rows in order below it; from ToolBar2, only ToolBar3 moves.
    for (int k = start + 1; k < order.size(); ++k) {
        QToolBar *bar = order[k];
        // Visibility is read first because removeToolBar hides the bar; it is restored after
        // re-adding, so a bar the user hid stays hidden.
        const bool shown = bar->isVisibleTo(this);
        // Dropping the break before the bar means each pass leaves exactly one break ahead of it.
        removeToolBarBreak(bar);
        removeToolBar(bar);
        addToolBarBreak();
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(shown);
        ProcessMessages();
    }
}

void TMDIForm1Cls::ShowStandardToolbarClick()
{
    // The action's check has already toggled when this runs; hiding needs no re-placing, only
    // showing does.
    ToolBar1->setVisible(StandardToolbar1->isChecked());
    if (StandardToolbar1->isChecked())
        reshowToolBars(ToolBar1);
}

void TMDIForm1Cls::ShowFormattingToolbarClick()
{
    // Showing Formatting re-places only the Button bar below it.
    ToolBar2->setVisible(FormattingToolbar1->isChecked());
    if (FormattingToolbar1->isChecked())
        reshowToolBars(ToolBar2);
}

void TMDIForm1Cls::ShowButtonToolbarClick()
{
    // ToolBar3 is the bottom bar, so showing it needs no bars re-placed.
    ToolBar3->setVisible(ButtonToolbar1->isChecked());
}

void TMDIForm1Cls::ShowToolTipsClick()
{
    // THintSwitch reads ShowHints on every tooltip event, so the change applies at once.
    ShowHints = mnuToolTips->isChecked() ? 1 : 0;
}

void TMDIForm1Cls::ResetTipsClick()
{
    // Every tip flag goes back to 0.
    TipFlags.fill(0);
}

void TMDIForm1Cls::AboutClick()
{
    // A stack object: ShowAsAbout clears WA_DeleteOnClose so closing does not delete it, exec
    // returns once the box is closed, and the box is freed at the end of this scope.
    TfrmSplashCls about;
    about.ShowAsAbout();
    about.exec();
}
