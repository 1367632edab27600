// The editor's main window: one maximised window with the menus, three tool bars, the status bar
// and the page control in which every open menu is a tab page. It owns the menu records of all
// pages (MenuRecords[1..100]) and the design surface of each page; every editing command works
// on MenuRecords[CurrentMenu] through the edit guard TPageEdit (pageedit.h).
//
// Its member functions are spread over one file per topic (mdiform1_<topic>.cpp); ARCHITECTURE.md
// keeps the map. Handlers are named for what they do; the comment beside each names the controls
// whose events reach it (the controls keep their object names, by which routing and tests find
// them).
#pragma once

#include "MenuType.h"
#include "Timer.h"
#include "mdlfilebin.h"   // TMenuWriteKind, TOverwrite
#include "editorsettings.h"   // DefaultGridSize
#include "pageedit.h"      // TPageEditMark

#include <QByteArray>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QKeyEvent;
class QPlainTextEdit;
class TFocusMark;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

constexpr int MaxMenuPages = 100;

// Where LoadMenuPage puts a menu file.
enum class TLoadTarget { NewPage, CurrentPage };
// How a save ended: written; cancelled (by the author, or nothing to save); failed.
enum class TSaveOutcome { Saved, Cancelled, Failed };

// The design surface's drag: one for the whole editor, used by one drag at a time.
struct TSurfaceDrag {
    int DownX = -1, DownY = 0;           // press point in the pressed control; DownX -1: no drag
    int DragWidth = 0, DragHeight = 0;   // the element's size noted at the last press on it
    int NewLeft = 0, NewTop = 0;         // the position being computed; SnapToGrid works on them
    int ActiveHandle = -1;               // size handle being dragged (0..15), -1 none
    // The accessory text box while it is marked: right = left + width, bottom = top + height.
    int TextLeft = 0, TextTop = 0, TextRight = 0, TextBottom = 0;
    // The press's undo step and where the pressed element was then: a release that finds it
    // there again takes the step back (the press only selected).
    TPageEditMark PressEdit;
    QRect PressBounds;
};

// ---- Globals of the main window's unit --------------------------------------------------------
// Each global is declared once, here, with its value at program start; ResetEditorGlobals()
// (module1.h) puts the whole record back. The references below give each its own name.
struct TMainWindowGlobals {
    int MenuPageCount = 0;                       // pages created since start-up; only grows
    QString MenuListFolder;                      // folder listed at the foot of the File menu
    std::array<QString, 20> MenuListFiles;       // full path behind each File menu entry
    QString LastMenuFolder;                      // folder a menu was last opened from or saved to
    std::uint8_t UndoRedoBusy = 0;
    int GridSize = DefaultGridSize;              // 2..8
    std::uint8_t SnapEnabled = 1;
    std::array<QFrame *, MaxButtons + 1> TabOrderBadges{};   // 1..100
    int TabOrderPage = -1;                       // page whose badges are shown, -1 none
    int TabCounter = 0;
    int NextButtonOffset = 0;                    // left and top of the next new button
    int LastButtonType = 0;                      // ButtonType of the last confirmed new button
    TSurfaceDrag SurfaceDrag;
    std::uint8_t BlinkPhase = 0;
    std::uint8_t FlashEnabled = 0;
    int StatusButton = -1;                       // button whose command the status bar shows, -1 version
    QByteArray StatusCommand;
};
extern TMainWindowGlobals MainWindowGlobals;
inline int &MenuPageCount = MainWindowGlobals.MenuPageCount;
inline QString &MenuListFolder = MainWindowGlobals.MenuListFolder;
inline std::array<QString, 20> &MenuListFiles = MainWindowGlobals.MenuListFiles;
inline QString &LastMenuFolder = MainWindowGlobals.LastMenuFolder;
inline std::uint8_t &UndoRedoBusy = MainWindowGlobals.UndoRedoBusy;
inline int &GridSize = MainWindowGlobals.GridSize;
inline std::uint8_t &SnapEnabled = MainWindowGlobals.SnapEnabled;
inline std::array<QFrame *, MaxButtons + 1> &TabOrderBadges = MainWindowGlobals.TabOrderBadges;
inline int &TabOrderPage = MainWindowGlobals.TabOrderPage;
inline int &TabCounter = MainWindowGlobals.TabCounter;
inline int &NextButtonOffset = MainWindowGlobals.NextButtonOffset;
inline int &LastButtonType = MainWindowGlobals.LastButtonType;
inline TSurfaceDrag &SurfaceDrag = MainWindowGlobals.SurfaceDrag;
inline std::uint8_t &BlinkPhase = MainWindowGlobals.BlinkPhase;
inline std::uint8_t &FlashEnabled = MainWindowGlobals.FlashEnabled;
inline int &StatusButton = MainWindowGlobals.StatusButton;
inline QByteArray &StatusCommand = MainWindowGlobals.StatusCommand;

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
    TFocusMark *PageFocusMark = nullptr;  // the frame around a page's scroll box while it has the keyboard
    QListWidget *File1 = nullptr;         // hidden: the ".mnu" files of MenuListFolder, sorted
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
    QAction *mnuMenuProps = nullptr, *mnuButtonProps = nullptr;   // objects mnuMenuProps, mnuBtnProps
    QMenu *mnuButtons = nullptr;
    // Objects mnuInsertBtn, mnuDelete, FlashButton1, AutoSeekPosition1, SelectNext1, SelectPrevious1.
    QAction *mnuAddButton = nullptr, *mnuDeleteButton = nullptr, *FlashButton1 = nullptr,
            *mnuAutoSeek = nullptr, *mnuSelectNext = nullptr, *mnuSelectPrevious = nullptr;
    QMenu *mnuScreenPos = nullptr;
    QAction *N8 = nullptr;                // "Show Time" / "Hide Time"
    QAction *ShowDate1 = nullptr;         // "Show Date" / "Hide Date"
    QAction *abOrder1 = nullptr;          // "Tab Order"
    QAction *mnuFindControls = nullptr;
    QAction *mnuAutoPlace = nullptr, *mnuToolTips = nullptr, *mnuResetTips = nullptr;   // mnuAutoAuto, ...
    QMenu *mnuGridSize = nullptr;                // object GridSize1
    std::array<QAction *, 9> GridSizeItems{};   // 2..8 used: objects N21, N31, N41, N51, N61, N71, N82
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
    void ApplyCreationDefaults();       // the window's creation: default format, font boxes, status
    void RunStartupSequence();          // Timer2, once: splash, handles, badges, settings, start dialog
    void EnableEditingTools(bool enable);
    void ShowStandardToolbarClick();    // StandardToolbar1
    void ShowFormattingToolbarClick();  // FormattingToolbar1
    void ShowButtonToolbarClick();      // ButtonToolbar1
    void ShowToolTipsClick();           // mnuToolTips
    void ResetTipsClick();              // mnuResetTips
    void AboutClick();                  // mnuAbout
    void ExitClick();                   // mnuExit
    // The close query; true: the editor may close. A close asked while a command runs waits for
    // the command's end and is carried out then, with its questions (mdiform1_closing.cpp).
    bool ConfirmClose();
    void FinishClose();                 // the editor closes: timers stop, settings are saved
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
    void SetGridSize(int size);         // N21..N82 of GridSize1; puts the check mark on the Grid Size entry
    QByteArray SettingsText() const;    // the 36 lines and the final line end, as written

    // ---- Menu pages (mdiform1_pages.cpp) ------------------------------------------------------
    // Creates page MenuPageCount + 1 and makes it current; false (with a message) when all
    // 100 records of this run are used.
    bool CreateMenuPage(bool runWizard);
    void CloseMenuPage();
    void ActivePageChange();                // PageControl1: another tab became active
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
    void NewMenuClick();                    // mnuNew, ToolButton1
    void OpenMenuClick();                   // mnuOpen, ToolButton3
    void ListedMenuClick(QObject *sender);  // mnuMenuName000..019
    void SaveMenuClick();                   // mnuSave, ToolButton4
    void SaveMenuAsClick();                 // mnuSaveAs
    void SaveAllClick();                    // SaveAll1
    void CloseMenuClick();                  // mnuClose
    void RefreshMenuFileList();
    // Save and Save As of the current page (Save goes to Save As for a page without a file).
    // A failure has been reported when they return.
    TSaveOutcome SaveCurrentMenu();
    TSaveOutcome SaveCurrentMenuAs();
    // Opens folder + fileName in a new page, or makes the page that already holds that file the
    // active one (a second page of one file would let each save overwrite the other). True when
    // a page shows the file.
    bool OpenMenuInPage(const QString &fileName, const QString &folder);
    // The open page whose menu file is path (compared as canonical paths, so another spelling or
    // a link to the same file finds it too); 0 when no page holds it.
    int PageHoldingFile(const QString &path) const;
    // The folder Open and Save As show first: the current page's menu folder, else the folder a
    // menu was last opened from or saved to, else the File menu's folder.
    QString MenuDialogFolder() const;
    // The menu named on the command line (relative to the folder the editor was started in):
    // opened as Open does. False when the argument names no menu (empty, or two quote marks).
    bool OpenMenuArgument(const QString &argument);
    // "Do you want to save the changes you made to ..." for the current page when it is
    // modified: true when closing may go on (No, or Yes and the save succeeded).
    bool QuerySaveChanges();

    // ---- Menu files of pages (mdiform1_menufile.cpp) -------------------------------------------
    // Loads folder + fileName into a new page or refills the current page from one of its undo
    // or redo snapshots. True when the page shows the file; a snapshot that cannot be read whole
    // leaves the page as it was.
    bool LoadMenuPage(const QString &fileName, const QString &folder, TLoadTarget target);
    // Writes the current page to folder + fileName: the author's menu file (with the "Saving..."
    // box and the exit-button reminder; the page takes the file's name and is no longer
    // modified) or a snapshot of it, quietly. An existing file is replaced, after a question
    // when overwrite is Ask; the question about a read-only file comes in any case. A failed
    // save of the author's file is told here, with its reason; failure, when given, takes the
    // reason of any failed save (a sentence; empty when none is known).
    TSaveOutcome SaveMenuPage(const QString &fileName, const QString &folder, TMenuWriteKind kind,
                              TOverwrite overwrite = TOverwrite::Replace, QString *failure = nullptr);

    // ---- Undo and redo (mdiform1_undo.cpp) ----------------------------------------------------
    // Snapshots before an edit are taken by the edit guard TPageEdit (pageedit.h), the one way
    // an editing command reaches its page.
    void UndoStep();
    void RedoStep();
    void DeleteUndoFiles();
    void UndoClick();                       // mnuUndo, ToolButton12
    void RedoClick();                       // mnuRedo, ToolButton13
    // The folder of this editor's snapshot files (private to the process, with a trailing
    // separator; empty when it cannot be made).
    static QString UndoFolder();

    // ---- Help and web links (mdiform1_help.cpp) -----------------------------------------------
    void ShowHelpTopic(const QString &page);   // "vire2bjj" etc.; nothing when the page is missing
    void HelpContentsClick();                  // mnuHelpContents (F1)
    void HelpTopicClick(int index);            // mnuMainHelp000..006 of the Help Topics drop-down
    void WebSiteClick();                       // mnuGotoWeb
    void FeedbackClick();                      // mnuFeedback
    void TroubleshooterClick();                // mnuOnline

    // ---- The autorun application (mdiform1_exewiz.cpp) ---------------------------------------
    void CreateAutorunClick();                 // mnuCreateEXE, ToolButton5

    // ---- Button editing (mdiform1_buttonedit.cpp) --------------------------------------------
    void ShowMenuProperties();                 // mnuMenuProps, ToolButton52 (F2), right press on the background
    void ShowButtonProperties();               // mnuBtnProps, ToolButton15 (F3), other presses on a button
    void AddButtonClick();                     // mnuInsertBtn, ToolButton16
    void DeleteButtonClick();                  // mnuDelete, ToolButton17 (Del)
    void CutClick();                           // mnuCut, ToolButton7
    void CopyClick();                          // mnuCopy, ToolButton8
    void PasteClick();                         // mnuPaste, ToolButton10
    // Button Properties for button n of the current page and what follows its OK; no snapshot.
    void RunButtonPropertiesDialog(int button);

    // ---- Keeping controls on the menu (mdiform1_findcontrols.cpp) -----------------------------
    void FindControlsClick();                  // mnuFindControls (F12), ToolButton46
    void KeepControlsOnMenu();

    // ---- Selection and the button bar (mdiform1_select.cpp) -----------------------------------
    enum class TSelectStep { First, Previous, Next, Last };
    void StepSelection(TSelectStep step);      // the select tools; beep at either end
    void SelectFirstClick();                   // ToolButton48
    void SelectPreviousClick();                // SelectPrevious1, ToolButton43
    void SelectNextClick();                    // SelectNext1, ToolButton44
    void SelectLastClick();                    // ToolButton45
    void ClearSelection(bool keepButton);
    // The page's Selection := code; a button leaving it gets its own picture back from Flash.
    void SetSelection(int code);
    void SelectPressedButton(int button, const QRect &outline);
    void UpdateButtonBar();                    // Label2 and Label3 for the selected button
    void ShowButtonStatus(int button);         // status bar: the button's command, -1 the version
    void ShowNoButtonSelected();
    void HoverOverButton(int button);          // accessory text, picture and command of a button
    void ShowAccessoryPicture(int button);     // the button's accessory picture, or none (hidden)
    void KeepAccessoryPictureOfItsButton();    // after the page or its buttons changed
    void ShowDefaultAccessoryText();
    void EmptyPlaceClick();
    // Button n (1..ButtonCount of the current page) whose control this is; 0 for anything else.
    int ButtonOfControl(const QObject *control) const;
    // The bounds of the control a button shows: its image when graphical, else its push button.
    QRect ButtonBounds(int button) const;
    QSize CanvasSize() const;                  // the size of the current page's background picture
    void OutlineBounds(const QRect &bounds);   // shpHighlight200 2 pixels outside, just above the background
    void ParkOutline();
    // Outlines, handles, badges and the in-place editor back into pnlDrawer (before a canvas goes).
    void ParkSurfaceWidgets();
    void RestoreFlashedPicture(int button);

    // ---- Dragging, snapping and nudging (mdiform1_drag.cpp) -----------------------------------
    void SnapToGridClick();                    // ToolButton19
    void SetSnapToGrid(bool on);
    void SnapToGrid();                         // NewLeft, NewTop toward zero on the grid
    QPoint DragPoint(QPoint at, QPoint mouse); // NewLeft, NewTop of a drag, snapped
    void StartButtonDragOrProperties(int button, QMouseEvent *event);
    void DragSelectedButton(QMouseEvent *event, bool byImage);
    void EndButtonDrag();
    // The one undo step of a drag, taken at the press on element; the release withdraws it when
    // element is where it was (and, when sizeCounts, of the size it was).
    void BeginElementDrag(const QWidget *element);
    void EndElementDrag(const QWidget *element, bool sizeCounts);
    void NudgeClick(int dx, int dy);           // ToolButton47, 49, 50, 51: left, right, up, down

    // ---- The accessory text box: handles and in-place text (mdiform1_handles.cpp) ------------
    void PlaceTextHandles();
    void MarkTextBox();
    void OpenAccessoryEditor();
    void CommitAccessoryEditor();              // ends an open in-place edit (before a save)
    int AccessoryEditorPage = 0;               // the page whose default text the open editor edits

    // ---- Tab order (mdiform1_taborder.cpp) ------------------------------------------------------
    void ShowTabOrderBadges(bool show);
    void TabOrderToolClick();                  // ToolButton56 (Show/Set Tab Order)
    void TabOrderMenuClick();                  // abOrder1 (Menu, Tab Order)
    void TabBadgeClick(QWidget *sender);       // the badges TabOrd001..100

    // ---- The editor timer (mdiform1_timer.cpp) --------------------------------------------------
    void ClockAndBlinkTick();                  // Timer1, every 500 ms: clocks, blink, flash
    void FlashToolClick();                     // ToolButton20
    void FlashMenuClick();                     // FlashButton1
    void SetOutlinePen(bool dotted);           // the selection outline's blink

    // ---- AutoSeek (mdiform1_autoseek.cpp) -------------------------------------------------------
    enum class TAutoSeekCaller { Command, AfterAdd };
    void AutoSeekClick();                      // AutoSeekPosition1, ToolButton21
    void AutoSeekButton(TAutoSeekCaller caller);

    // ---- Formatting tools (mdiform1_format.cpp) ------------------------------------------------
    void SetUpFormatTools();                   // drop-down arrows, the alignment group, tool names
    void RefreshFormatTools();                 // every formatting tool from the current page
    void RefreshFontTools(QLabel *label);      // font and size boxes, B/I/U from a label's font
    void ShowFontPopularity();                 // the badge of the font selected in cmbTB000
    // A colour chosen for a main-window target: 4 shadow, 18/19 text, 28/29 date and time,
    // 31/32 transparent colour (from TransparentIndex); any code marks the page modified.
    void ApplyColourChoice(int code);
    void ColourChoiceReceived(int code);       // from the chooser or pop-up opened for this page
    void SetTextAlignment(int alignment);      // 0 left, 1 right, 2 centre; no undo step of its own
    void DrawColourSwatch(TColor colour, int which);   // 1 text, 2 date/time, 3 transparent, 4 shadow
    void FormatToolClick(QAction *tool);       // the formatting tools and the Format menu
    void FontAvailabilityClick();              // ToolButton2
    void FontNameChange();                     // cmbTB000
    void FontSizeChange();                     // cmbTB001
    void FontStyleClick(QAction *tool);        // ToolButton29, 30, 31: bold, italic, underline
    void AlignmentClick(int alignment);        // ToolButton33, 35, 34
    void ClockVisibilityClick(QAction *tool);  // ToolButton37, 38
    void TextColourClick();                    // ToolButton27, PopupMenu4
    void ShadowColourClick();                  // ToolButton40, PopupMenu7
    void ShadowDepthClick();                   // ToolButton54, PopupMenu3
    void DateTimeColourClick();                // ToolButton39, PopupMenu5
    void TransparentColourClick();             // ToolButton42, PopupMenu6
    void OpenPageColourChooser(int target, QLabel *TAVMenu::*label, QAction *tool);
    void ScreenPositionClick(QObject *sender); // mnuScreenPos000..010
    void RelabelClockItems();                  // Menu1 opens: N8 and ShowDate1 read Show or Hide
    QLabel *FormatTarget();                    // the clock, the date or the accessory label
    int ColourPage = 0;                        // the page the open colour window was opened for
    std::array<TColor, 5> SwatchColours{};     // 1..4: the colour each colour tool's strip shows
    static constexpr int MaxFontSize = 500;    // the largest size the size box takes

    // Design-surface events, routed by the controls' names (the table in mdiform1_events.cpp).
    void CaptionButtonPress(QWidget *sender, QMouseEvent *event);     // WinBtn, LblBtn
    void CaptionButtonMove(QWidget *sender, QMouseEvent *event);
    void CaptionButtonRelease(QWidget *sender, QMouseEvent *event);
    bool CaptionButtonKey(QWidget *sender, QKeyEvent *event);         // WinBtn; true: the key is used
    void PictureButtonPress(QWidget *sender, QMouseEvent *event);     // ImgBtn
    void PictureButtonMove(QWidget *sender, QMouseEvent *event);
    void PictureButtonRelease(QWidget *sender, QMouseEvent *event);
    void PageSurfaceClick(QWidget *sender);                           // PageSurface, around the menu
    void BackgroundClick(QWidget *sender);                            // BackgroundImage
    void BackgroundPress(QWidget *sender, QMouseEvent *event);
    void BackgroundMove(QWidget *sender, QMouseEvent *event);
    void AccessoryPicturePress(QWidget *sender, QMouseEvent *event);  // AccessoryImage
    void AccessoryPictureMove(QWidget *sender, QMouseEvent *event);
    void AccessoryPictureRelease(QWidget *sender, QMouseEvent *event);
    void AccessoryTextPress(QWidget *sender, QMouseEvent *event);     // AccessoryLabel, shpSelection
    void AccessoryTextMove(QWidget *sender, QMouseEvent *event);
    void AccessoryTextRelease(QWidget *sender, QMouseEvent *event);
    void LeaveAccessoryEditor();                                      // mmoAccEdit loses the focus
    void ClockLabelPress(QWidget *sender, QMouseEvent *event);        // TimLbl, DatLbl
    void ClockLabelMove(QWidget *sender, QMouseEvent *event);
    void ClockLabelRelease(QWidget *sender, QMouseEvent *event);
    void SizeHandlePress(QWidget *sender, QMouseEvent *event);        // Handle000..015
    void SizeHandleMove(QWidget *sender, QMouseEvent *event);
    void SizeHandleRelease(QWidget *sender, QMouseEvent *event);

    // Lets pending messages be processed while a command works: the screen repaints and the
    // timers tick, the user's input waits for the program's own loop (commandpump.h).
    static void ProcessMessages();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TPageEdit;   // the one caller of SaveUndoSnapshot
    void SaveUndoSnapshot(bool skipPictures);

    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildCentre();
    void reshowToolBars(QToolBar *from);
    bool closing_ = false;
    bool confirming_ = false;    // the close query's questions are open
    bool closeAsked_ = false;    // a close asked while a command ran waits for its end
    // Closes asked while a command runs (mdiform1_closing.cpp).
    void WatchWindowManagerCloses();
    bool TakeWindowManagerClose();   // true: the window manager's close is taken (remembered or dropped)
    void CloseAfterCommand();        // remembers a close; it is carried out once no command runs
};

// The help folder beside the editor (with a trailing separator) and a topic page's file.
QString HelpFolder();
QString HelpTopicPath(const QString &page);

// The installed font families for the font box: each once, without a " [foundry]" suffix.
QStringList FontBoxFamilies();

// The one main window of the running editor (null before creation and after it was freed).
extern TMDIForm1Cls *MDIForm1Cls;
