// The editor's main window: one maximised window with the menus, three tool bars, the status bar
// and the page control in which every open menu is a tab page. It owns the menu records of all
// pages (MenuRecords[1..100]) and the design surface of each page; every editing command works
// on MenuRecords[CurrentMenu].
//
// The member functions are spread over files by topic:
//   mdiform1.cpp           creation, controls, menus and tool bars, enabling the tools, closing
//   mdiform1_startup.cpp   the start-up timer and the start dialog hand-over
//   mdiform1_settings.cpp  the settings file
//   mdiform1_pages.cpp     creating, closing and switching menu pages
//   mdiform1_buttons.cpp   button controls, their pictures, the page's background
//   mdiform1_events.cpp    routing the design surface's mouse and key events to the handlers
//   mdiform1_help.cpp      help topics and web links
//   mdiform1_files.cpp     new, open, the File menu list, save, save as, save all, close
//   mdiform1_undo.cpp      undo and redo snapshots
//   mdiform1_load.cpp / mdiform1_save.cpp (or inside mdiform1_files.cpp): LoadMenuPage, SaveMenuPage
// Functions of commands that are not built yet have do-nothing bodies in
// mdiform1_files_stub.cpp (documents, undo) and mdiform1_later_stub.cpp (everything else);
// whoever builds a command moves its body out of the stub file into their own.
#pragma once

#include "MenuType.h"
#include "Timer.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QKeyEvent;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

constexpr int MaxMenuPages = 100;

// ---- Globals of the main window's unit ------------------------------------------------------
extern int MenuPageCount;                        // pages created since start-up; only grows
extern QString MenuListFolder;                   // folder listed at the foot of the File menu
extern std::array<QString, 20> MenuListFiles;    // full path behind each File menu entry
extern std::uint8_t UndoRedoBusy;
extern int GridSize;                             // 2..8
extern std::uint8_t SnapEnabled;
extern std::array<QFrame *, MaxButtons + 1> TabOrderBadges;   // 1..100
extern int TabOrderPage;                         // page whose badges are shown, -1 none
extern int TabCounter;
extern int NextButtonOffset;                     // left and top of the next new button
extern int LastButtonType;                       // ButtonType of the last confirmed new button
extern int ActiveHandle;                         // size handle being dragged, -1 none
extern int DownX, DownY;                         // press point of a drag; DownX -1 = no drag
extern int DragWidth, DragHeight;
extern int NewLeft, NewTop;
extern std::uint8_t BlinkPhase;
extern std::uint8_t FlashEnabled;
extern int StatusButton;                         // button whose command the status bar shows, -1 version
extern QByteArray StatusCommand;

// The clock and date texts of a page's labels (the system's long time and short date formats).
QString LongTimeText();
QString ShortDateText();

class TMDIForm1Cls : public QMainWindow {
    Q_OBJECT
public:
    explicit TMDIForm1Cls(QWidget *parent = nullptr);
    ~TMDIForm1Cls() override;

    // ---- Fields of the main window ------------------------------------------------------
    std::uint8_t ToolsEnabled = 0;
    int CurrentMenu = -1;               // -1 until the first page exists, 0 after the last closed
    std::vector<TAVMenu> MenuRecords;   // 101 records; 1..100 used, 0 never
    TAVMenu &CurrentPage() { return MenuRecords[CurrentMenu]; }   // only when CurrentMenu >= 1

    // The format of new buttons ("Set as Default" in Button Properties changes it).
    QByteArray DefaultFontName = "Arial";
    int DefaultFontSize = 10;
    std::uint8_t DefaultFontStyle = 0;  // fsBold | fsItalic | fsUnderline
    TColor DefaultFontColour = 0;
    std::uint8_t DefaultAlignment = taLeftJustify;
    int DefaultButtonWidth = 97;
    int DefaultButtonHeight = 25;

    std::array<QFrame *, 16> Handles{};          // size handles "Handle000".."Handle015"
    std::array<QAction *, 20> MenuNameItems{};   // File menu list "mnuMenuName000".."019"
    std::array<QAction *, 11> ScreenPosItems{};  // "mnuScreenPos000".."010"

    // ---- Designed controls ----------------------------------------------------------------
    QToolBar *ToolBar1 = nullptr;   // "Standard Toolbar"
    QToolBar *ToolBar2 = nullptr;   // "Formatting Toolbar"
    QToolBar *ToolBar3 = nullptr;   // "Button Toolbar"
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr; // 100 pixels, centred: names what panel 1 shows
    QLabel *StatusPanel1 = nullptr;
    QWidget *Panel1 = nullptr;
    QTabWidget *PageControl1 = nullptr;   // each tab page carries its page number as property "Tag"
    QListWidget *ListBox1 = nullptr;      // hidden: font popularity rows "name|percent"
    QWidget *pnlDrawer = nullptr;         // hidden: parks outlines, handles, badges, editor
    QFrame *shpSelection = nullptr;
    QFrame *shpHighlight200 = nullptr;
    QFrame *shpHandl = nullptr;
    QFrame *Panel4 = nullptr;
    QPlainTextEdit *mmoAccEdit = nullptr;
    QListWidget *File1 = nullptr;         // hidden: the ".mnu" files of MenuListFolder, sorted
    QFileDialog *OpenDialog = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    TTimer *Timer1 = nullptr;             // 500 ms: clock labels, selection blink, flashing
    TTimer *Timer2 = nullptr;             // the one-shot start-up timer
    QMenu *PopupMenu2 = nullptr;          // help topics
    QMenu *PopupMenu3 = nullptr, *PopupMenu4 = nullptr, *PopupMenu5 = nullptr,
          *PopupMenu6 = nullptr, *PopupMenu7 = nullptr;   // formatting drop-downs
    QComboBox *cmbTB000 = nullptr;        // font name
    QComboBox *cmbTB001 = nullptr;        // font size
    QLabel *Label2 = nullptr;             // selected-button read-out
    QLabel *Label3 = nullptr;             // position read-out
    QLabel *lblButtonCaption = nullptr;   // "   Button"
    QLabel *lblNudgeCaption = nullptr;    // "   Nudge"
    QWidget *Panel3 = nullptr;            // read-out panels
    QWidget *Panel7 = nullptr;

    // Main menu. Object names as the handlers' controls.
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuFormat = nullptr, *mnuMenu = nullptr,
          *mnuTools = nullptr, *mnuHelp = nullptr;
    QAction *mnuNew = nullptr, *mnuOpen = nullptr, *mnuClose = nullptr, *mnuSave = nullptr,
            *mnuSaveAs = nullptr, *SaveAll1 = nullptr, *mnuCreateEXE = nullptr, *mnuExit = nullptr;
    QAction *mnuUndo = nullptr, *mnuRedo = nullptr, *mnuCut = nullptr, *mnuCopy = nullptr,
            *mnuPaste = nullptr;
    QMenu *mnuFormatFont = nullptr, *mnuFormatSize = nullptr;
    std::array<QAction *, 13> FormatFontItems{};
    std::array<QAction *, 6> FormatSizeItems{};
    QAction *Bold1 = nullptr, *Italic1 = nullptr, *Underline1 = nullptr, *LeftAlign1 = nullptr,
            *CenterAlign1 = nullptr, *AlignRight1 = nullptr, *mnuColor = nullptr;
    QAction *mnuMenuProps = nullptr, *mnuButtonProps = nullptr;
    QMenu *mnuButtons = nullptr;
    QAction *mnuAddButton = nullptr, *mnuDeleteButton = nullptr, *FlashButton1 = nullptr,
            *mnuAutoSeek = nullptr, *mnuSelectNext = nullptr, *mnuSelectPrevious = nullptr;
    QMenu *mnuScreenPos = nullptr;
    QAction *N8 = nullptr;                // "Show Time" / "Hide Time"
    QAction *ShowDate1 = nullptr;         // "Show Date" / "Hide Date"
    QAction *abOrder1 = nullptr;          // "Tab Order"
    QAction *mnuFindControls = nullptr;
    QAction *mnuAutoPlace = nullptr, *mnuToolTips = nullptr, *mnuResetTips = nullptr;
    QMenu *mnuGridSize = nullptr;
    std::array<QAction *, 9> GridSizeItems{};   // 2..8 used
    QAction *StandardToolbar1 = nullptr, *FormattingToolbar1 = nullptr, *ButtonToolbar1 = nullptr;
    QAction *mnuHelpContents = nullptr, *mnuGotoWeb = nullptr, *mnuFeedback = nullptr,
            *mnuAbout = nullptr;
    std::array<QAction *, 7> mnuMainHelp{};     // "mnuMainHelp000".."006"
    QAction *mnuOnline = nullptr;

    // Tool buttons (actions on the tool bars).
    QAction *ToolButton1 = nullptr;    // New
    QAction *ToolButton3 = nullptr;    // Open
    QAction *ToolButton4 = nullptr;    // Save
    QAction *tbCreateEXE = nullptr, *tbCut = nullptr, *tbCopy = nullptr, *tbPaste = nullptr,
            *tbButtonProps = nullptr, *tbAddButton = nullptr, *tbDeleteButton = nullptr,
            *tbMenuProps = nullptr;
    QAction *ToolButton12 = nullptr;   // Undo
    QAction *ToolButton13 = nullptr;   // Redo
    QAction *ToolButton19 = nullptr;   // Snap to Grid (check)
    QAction *ToolButton20 = nullptr;   // Flash Button Image/ Border (check)
    QAction *tbAutoSeek = nullptr;
    QAction *ToolButton56 = nullptr;   // Show/Set Tab Order (check)
    QToolButton *tbHelpTopics = nullptr;   // drop-down with PopupMenu2
    QAction *ToolButton2 = nullptr;    // Font Availability
    QAction *ToolButton27 = nullptr;   // Text Color
    QAction *ToolButton29 = nullptr, *ToolButton30 = nullptr, *ToolButton31 = nullptr;  // B I U
    QAction *ToolButton33 = nullptr, *ToolButton34 = nullptr, *ToolButton35 = nullptr;  // align
    QAction *ToolButton40 = nullptr;   // Shadow Color
    QAction *ToolButton54 = nullptr;   // Shadow Depth
    QAction *ToolButton37 = nullptr, *ToolButton38 = nullptr;   // Show/Hide Time, Date
    QAction *ToolButton39 = nullptr;   // Date/Time Color
    QAction *ToolButton42 = nullptr;   // Transparent Color
    QAction *tbFindControls = nullptr, *tbFirst = nullptr, *tbPrevious = nullptr,
            *tbNext = nullptr, *tbLast = nullptr;
    QAction *tbMoveLeft = nullptr, *tbMoveRight = nullptr, *tbMoveUp = nullptr, *tbMoveDown = nullptr;

    // ---- Creation, start-up, tools, closing (mdiform1.cpp, mdiform1_startup.cpp) ------------
    void FormCreate();
    void Timer2Timer();
    void EnableEditingTools(bool enable);
    void StandardToolbar1Click();
    void FormattingToolbar1Click();
    void ButtonToolbar1Click();
    void mnuToolTips_Click();
    void mnuResetTips_Click();
    void mnuAbout_Click();
    void mnuExit_Click();
    bool FormCloseQuery();              // true: the editor may close
    void FormClose();
    void ShowStartDialog();
    // Status bar: the first panel names what the second shows; -1 shows the editor's version.
    void ShowVersionStatus();
    // The command-line argument handed to the start-up timer (empty: none).
    QString StartupArgument;
    // The editor's own version, four dot-separated numbers.
    static QString EditorVersionText();

    // ---- Settings file (mdiform1_settings.cpp) ----------------------------------------------
    void LoadEditorSettings();
    void SaveEditorSettings();
    void SetGridSize(int size);         // puts the check mark on the Grid Size entry
    QByteArray SettingsText() const;    // the 36 lines and the final line end, as written

    // ---- Menu pages (mdiform1_pages.cpp) ------------------------------------------------------
    // Creates page MenuPageCount + 1 and makes it current; false (with a message) when all
    // 100 records of this run are used.
    bool CreateMenuPage(bool runWizard);
    void CloseMenuPage();
    void PageControl1Change();
    QWidget *TabOfPage(int page) const;     // the tab page whose Tag is page, or null
    static int PageTag(const QWidget *tab); // a tab page's Tag (0 when none)

    // ---- Button controls on the design surface (mdiform1_buttons.cpp) ------------------------
    void CreateButtonControls(int button);
    static void DeleteButtonControls(TAVButton &button);   // its picture, push and text controls
    void ApplyDefaultButtonFormat(TAVButton &button) const; // the font, colour and alignment of a new button
    void SetButtonPicture(int button, int state, int frame, const QImage &picture);
    bool GetButtonPicture(int button, int state, int frame, bool copyToShared);
    void ApplyMenuToPage();
    void RefreshButtons();

    // ---- Documents (mdiform1_files.cpp) -----------------------------------------------------
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuMenuName_Click(QObject *sender);
    void mnuSaveClick();
    void mnuSaveAsClick();
    void SaveAll1Click();
    void mnuClose_Click();
    void RefreshMenuFileList();
    // Loads folder + fileName into a new page (reload false) or refills the current page from
    // a snapshot (reload true). True when the page shows the file; a reload that cannot be read
    // whole leaves the page as it was.
    bool LoadMenuPage(const QString &fileName, const QString &folder, bool reload);
    bool SaveMenuPage(bool forWrite, bool confirmOverwrite, const QString &fileName,
                      const QString &folder, bool snapshot, bool skipPictures);
    // Save and Save As of the current page with their result: true only when the file was
    // written (false when it failed or the author cancelled).
    bool SaveCurrentMenu();
    bool SaveCurrentMenuAs();
    // "Do you want to save the changes you made to ..." for the current page when it is
    // modified: true when closing may go on (No, or Yes and the save succeeded).
    bool QuerySaveChanges();

    // ---- Undo and redo (mdiform1_undo.cpp) ----------------------------------------------------
    void SaveUndoSnapshot(bool skipPictures);
    void UndoStep();
    void RedoStep();
    void DeleteUndoFiles();
    void mnuUndo_Click();
    void mnuRedo_Click();
    // The folder of this editor's snapshot files (private to the process, with a trailing
    // separator; empty when it cannot be made).
    static QString UndoFolder();

    // ---- Help and web links (mdiform1_help.cpp) -----------------------------------------------
    void ShowHelpTopic(const QString &page);   // "vire2bjj" etc.; nothing when the page is missing
    void mnuHelpContentsClick();
    void mnuMainHelpClick(int index);          // 0..6
    void mnuGotoWeb_Click();
    void mnuFeedback_Click();
    void mnuOnlineClick();

    // ---- Commands built later (bodies in mdiform1_later_stub.cpp until then) ------------------
    void mnuCreateEXE_Click();
    void ShowMenuProperties();
    void ShowButtonProperties();
    void AddButtonClick();
    void DeleteButtonClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void FindControlsClick();
    void AutoSeekClick();
    void SelectNextClick();
    void SelectPreviousClick();
    void SelectFirstClick();
    void SelectLastClick();
    void NudgeClick(int dx, int dy);
    void ClearSelection(bool keepButton);
    void ShowButtonStatus(int button);
    void ShowTabOrderBadges(bool show);
    void ToolButton56Click();
    void abOrder1Click();
    void Panel4Click(QObject *sender);
    void Timer1Timer();
    void ToolButton19Click();
    void SetSnapToGrid(bool on);
    void SnapToGrid();
    void ToolButton20Click();
    void FlashButton1Click();
    void RefreshFormatTools();
    void ShowFontPopularity();
    void ApplyColourChoice(int code, bool takeSnapshot);
    void FormatToolClick(QAction *tool);       // the formatting tools and the Format menu
    void cmbTB000Change();
    void cmbTB001Change();
    void mnuScreenPos_Click(QObject *sender);
    void Menu1Click();                         // the Menu menu opens

    // Design-surface events, routed by the controls' names (mdiform1_events.cpp dispatches).
    void cmdButton_MouseDown(QWidget *sender, QMouseEvent *event);
    void cmdButton_MouseMove(QWidget *sender, QMouseEvent *event);
    void cmdButton_MouseUp(QWidget *sender, QMouseEvent *event);
    void cmdButton_KeyDown(QWidget *sender, QKeyEvent *event);
    void ImgBtnMouseDown(QWidget *sender, QMouseEvent *event);
    void ImgBtnMouseMove(QWidget *sender, QMouseEvent *event);
    void ImgBtnMouseUp(QWidget *sender, QMouseEvent *event);
    void ScrollBoxClick(QWidget *sender);
    void MenPnlClick(QWidget *sender);
    void MenPnlMouseDown(QWidget *sender, QMouseEvent *event);
    void MenPnlMouseMove(QWidget *sender, QMouseEvent *event);
    void AccImgMouseDown(QWidget *sender, QMouseEvent *event);
    void AccImgMouseMove(QWidget *sender, QMouseEvent *event);
    void AccImgMouseUp(QWidget *sender, QMouseEvent *event);
    void mmoAccEditMouseDown(QWidget *sender, QMouseEvent *event);
    void mmoAccEditMouseMove(QWidget *sender, QMouseEvent *event);
    void mmoAccEditMouseUp(QWidget *sender, QMouseEvent *event);
    void mmoAccEditExit();
    void ControlDragMouseDown(QWidget *sender, QMouseEvent *event);
    void ControlDragMouseMove(QWidget *sender, QMouseEvent *event);
    void ControlDragMouseUp(QWidget *sender, QMouseEvent *event);
    void shpHandleMouseDown(QWidget *sender, QMouseEvent *event);
    void shpHandleMouseMove(QWidget *sender, QMouseEvent *event);
    void shpHandleMouseUp(QWidget *sender, QMouseEvent *event);

    // Pumps the pending events (the design's "let pending messages be processed").
    static void ProcessMessages();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildCentre();
    void reshowToolBars(QToolBar *from);
    bool closing_ = false;
};

// The help folder beside the editor (with a trailing separator) and a topic page's file.
QString HelpFolder();
QString HelpTopicPath(const QString &page);

// The one main window of the running editor (null before creation and after it was freed).
extern TMDIForm1Cls *MDIForm1Cls;
