// Button Properties: the modal dialog in which the author edits one button of the current menu
// page. It never edits the page's record directly: opening copies the button into
// WorkingButton, every control works on that copy, and only OK writes it back (with the
// button's position and the page's default button). Cancel, Escape and the close box write
// nothing.
//
// The dialog is spread over files by topic:
//   frmproperties.cpp             creation, loading, tabs, help, closing
//   frmproperties_appearance.cpp  button type, caption, size, font, style, colour, alignment,
//                                 samples, popularity badge, "Set as Default"
//   frmproperties_pictures.cpp    the picture panels and the picture tool bar (frame tools)
//   frmproperties_autofill.cpp    the image browser and colour chooser as the dialog opens them,
//                                 and AutoFill
//   frmproperties_widgets.h       builders of tool buttons, labels and outlines the files share,
//                                 the focus frame, the Tab stop of a button group
//   frmproperties_command.cpp     Execution, "Desciption", Viewer and Position tabs, OK
//   frmproperties_keys.cpp        the keyboard: Tab order, focus frame, page keys, Space and Enter
//
// The keyboard reaches every control by Tab in reading order (the tool bar above the pages, the
// tab bar, the open page, the buttons at the bottom); Ctrl+Tab and Ctrl+Shift+Tab switch the
// pages; Space or Enter on a tool, a type button or a picture row does what a click does.
#pragma once

#include "MenuType.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;
class QWidget;
class TMDIForm1Cls;
class TTimer;
struct TFrameStep;
class TFocusMark;

// The dialog's globals, declared once here with their values at program start;
// ResetEditorGlobals() (module1.h) puts them back.
struct TButtonPropertiesGlobals {
    // The copy of the button under edit; it keeps its pictures after the dialog closes, and the
    // next opening empties all of its slots before copying the next button into it.
    TAVButton WorkingButton;
    // The frame shown for each picture state.
    std::array<int, PictureStates> StateFrame{};
};
extern TButtonPropertiesGlobals ButtonPropertiesGlobals;
inline TAVButton &WorkingButton = ButtonPropertiesGlobals.WorkingButton;
inline std::array<int, PictureStates> &StateFrame = ButtonPropertiesGlobals.StateFrame;

// The help topics of the dialog (page names of the editor's help).
extern const char *const ButtonHelpTopics[5];

class TfrmPropertiesCls : public QDialog {
    Q_OBJECT
public:
    // Edits button number button of form's current page (the page's Selection).
    TfrmPropertiesCls(TMDIForm1Cls &form, int button, QWidget *parent = nullptr);
    ~TfrmPropertiesCls() override;

    // ---- Fields ---------------------------------------------------------------------------------
    std::uint8_t SavedMinimize = 0;     // minimize box before exit was ticked
    std::uint8_t SavedRestore = 0;      // restore box before exit was ticked
    std::uint8_t PropertiesLoaded = 0;  // 1 once the loading step has run
    std::uint8_t PreviewColourSet = 0;  // 1 once the sample background was picked by hand
    int CurrentState = psActive;        // the picture state shown and edited
    int ButtonTypeIndex = btGraphical;  // the type chosen in the dialog

    // ---- Designed controls (object names as the handlers' controls) ----------------------------
    QWidget *ToolBar1 = nullptr;        // picture tool bar (graphical type, Appearance tab)
    QWidget *ToolBar4 = nullptr;        // formatting tool bar (Windows and text types)
    QLabel *Panel9 = nullptr;           // "(Click the Appearance tab ...)" on the other tabs
    QTabBar *TabControl1 = nullptr;
    std::array<QWidget *, 5> pnlProp{}; // pnlProp00..pnlProp04, one per tab
    QPushButton *Command6 = nullptr;    // "&Help"
    QPushButton *Command1000 = nullptr; // "&OK"
    QPushButton *Command1001 = nullptr; // "&Cancel"

    // Appearance tab
    QLabel *Label1 = nullptr;           // "Reading Properties..."
    QWidget *ToolBar5 = nullptr;        // "Button Type"
    std::array<QToolButton *, 3> BtnType{};       // BtnType00..BtnType02
    std::array<QWidget *, 3> TypePanels{};        // Picture1000..Picture1002
    QLineEdit *Text4 = nullptr;         // caption (Windows panel)
    QLineEdit *Edit1 = nullptr;         // caption (text panel)
    QScrollBar *HScroll1 = nullptr, *VScroll1 = nullptr;      // size (Windows panel)
    QScrollBar *ScrollBar1 = nullptr, *ScrollBar2 = nullptr;  // size (text panel)
    QLabel *lblBtnDimen = nullptr, *lblBtnDimen2 = nullptr;
    QPushButton *cmdSample = nullptr;
    QLabel *lblSample = nullptr;
    QFrame *shpSampleOutline = nullptr;
    QFrame *Panel7 = nullptr;           // the text sample's background
    QToolButton *ToolButton19 = nullptr;   // popularity badge
    QComboBox *cmbTB000 = nullptr;      // font name
    QComboBox *cmbTB001 = nullptr;      // font size
    QToolButton *ToolButton27 = nullptr;   // "Text Color"
    QMenu *PopupMenu4 = nullptr;        // its drop-down
    QToolButton *ToolButton29 = nullptr, *ToolButton30 = nullptr, *ToolButton31 = nullptr;  // B I U
    QToolButton *ToolButton33 = nullptr, *ToolButton34 = nullptr, *ToolButton35 = nullptr;  // L C R
    QToolButton *ToolButton20 = nullptr;   // "Set as Default"
    QToolButton *ToolButton41 = nullptr;   // help drop-down of the formatting tool bar
    QListWidget *ListBox1 = nullptr;    // hidden: font popularity rows
    TTimer *Timer2 = nullptr;           // loading (10 ms, once)
    TTimer *Timer1 = nullptr;           // first-use tip (100 ms)
    QMenu *PopupMenu3 = nullptr;        // "Help Topics"

    // Picture panel and picture tool bar
    std::array<QFrame *, PictureStates> pnlBtnCon{};    // pnlBtnCon000..003
    std::array<QLabel *, PictureStates> picBtn{};       // picBtn000..003
    std::array<QLabel *, PictureStates> lblNotSet{};    // lblNotSet000..003
    QWidget *shpSelect = nullptr;
    QToolButton *ToolButton22 = nullptr;   // "AutoFill Images" beside the rows
    QLineEdit *txtTB000 = nullptr;      // state name
    QLineEdit *txtTB001 = nullptr;      // frame number from 1
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton4 = nullptr,
                *ToolButton5 = nullptr, *ToolButton6 = nullptr, *ToolButton7 = nullptr,
                *ToolButton8 = nullptr, *ToolButton10 = nullptr, *ToolButton11 = nullptr,
                *ToolButton12 = nullptr, *ToolButton14 = nullptr, *ToolButton15 = nullptr,
                *ToolButton17 = nullptr, *ToolButton21 = nullptr;
    QComboBox *Combo2 = nullptr;        // "Image Animation"
    QComboBox *Combo3 = nullptr;        // "Keyboard Shortcut:" "ALT +"

    // Execution, "Desciption", Viewer and Position tabs
    QLineEdit *Text2000 = nullptr;      // "Button Command"
    QLineEdit *Text2001 = nullptr;      // "CommandLine Arguments (advanced users only)"
    std::array<QCheckBox *, 4> Check1{};   // Check1000..1003: minimize, exit, restore, maximize
    QToolButton *ToolButton23 = nullptr;   // "Command Information"
    QToolButton *ToolButton24 = nullptr;   // "Command Wizard"
    QToolButton *ToolButton37 = nullptr;   // "Command Information" (arguments)
    QPlainTextEdit *Memo1 = nullptr;    // accessory text
    QCheckBox *CheckBox5 = nullptr;     // "This file requires a specific viewer"
    QLineEdit *Edit9 = nullptr;         // viewer name
    QLineEdit *Edit11 = nullptr;        // viewer version
    QCheckBox *CheckBox6 = nullptr;     // "Requires this version OR ABOVE"
    QPushButton *Button4 = nullptr;     // "Retrieve"
    QLabel *lblViewerName = nullptr, *lblViewerVersion = nullptr;
    std::array<QLineEdit *, 2> Text1{}; // Text1000 left, Text1001 top
    QCheckBox *Check2 = nullptr;        // "Make this the default button."
    QLineEdit *Edit3 = nullptr;         // tab index (display only)

    // ---- Opening, loading, closing (frmproperties.cpp) -----------------------------------------
    void LoadButton();                  // the loading step (Timer2's first tick)
    void ShowOpeningTip();              // Timer1
    void TabChange();
    void SwitchPage(int step);          // Ctrl+Tab (1), Ctrl+Shift+Tab (-1)
    void HelpClick();
    void HelpDropDown();                // both help drop-down buttons
    void ConfirmClick();                // OK
    void reject() override;             // Cancel, Escape and the close box

    // ---- Appearance (frmproperties_appearance.cpp) ---------------------------------------------
    void ButtonTypeClick(int type);
    void CaptionEdited();               // Edit1 changed
    void CaptionChange();               // Text4 changed
    void SizeChange();                  // HScroll1 / VScroll1 changed
    void TextSizeBarChange();           // ScrollBar1 / ScrollBar2 moved
    void FontNameChange();              // a row of cmbTB000 chosen
    void FontNameTyped();               // cmbTB000's text edited and confirmed
    void FontSizeChange();              // cmbTB001 chosen or typed
    void StyleClick(QToolButton *tool);
    void AlignmentClick(int alignment);
    void TextColourClick();
    void SampleBackgroundPress(const QPoint &onSample);
    void UpdateColor();                 // PickedColour becomes the text colour
    void UpdateColorBack();             // PickedColour becomes the sample's background
    void SetBoxColor(TColor colour);
    void CheckFontBox();
    void SetAsDefaultClick();
    // The sample's format as OK stores it.
    QByteArray SampleFontName() const { return sampleFontName_; }
    int SampleFontSize() const { return sampleFontSize_; }
    std::uint8_t SampleFontStyle() const { return sampleFontStyle_; }
    TColor SampleFontColour() const { return sampleFontColour_; }
    std::uint8_t SampleAlignment() const { return sampleAlignment_; }
    TColor SampleBackground() const { return sampleBackground_; }

    // ---- Pictures (frmproperties_pictures.cpp) -------------------------------------------------
    bool HasWorkingPicture(int state, int frame, bool copyToShared);
    void StoreWorkingPicture(const QImage &picture);
    void ShowWorkingPicture(int state);
    void ShowPictureState();
    void PreviousStateClick();
    void NextStateClick();
    void CopyPictureClick();
    void FirstFrameClick();
    void PreviousFrameClick();
    void NextFrameClick();
    void LastFrameClick();
    void SetCurrentImageClick();
    void SetNewImageClick();
    void MoveBackClick();
    void MoveForwardClick();
    void DeleteFrameClick();
    void PicturePress(QWidget *sender, QMouseEvent *event);        // panels, images, labels
    void SelectionFramePress(QMouseEvent *event);
    void PictureDoubleClick(QWidget *sender);

    // ---- AutoFill (frmproperties_autofill.cpp) -------------------------------------------------
    void AutoFillPictures();

    // ---- Command, flags, viewer, position, OK (frmproperties_command.cpp) ----------------------
    void AfterActionToggled(int index); // 0 minimize, 1 exit, 2 restore, 3 maximize
    void ViewerBoxToggled();
    void RetrieveClick();
    void PositionEdited(int index);     // 0 left, 1 top
    void CommandInformationClick();
    void CommandWizardClick();
    void ArgumentsHelpClick();
    // The accessory text as it is stored: Windows-1252 with CR LF line breaks.
    QByteArray StoredAccessoryText() const;

    TMDIForm1Cls &Form() { return form_; }
    int EditedButton() const { return button_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDialog();
    void buildAppearance(QWidget *tab);
    void buildFormatToolBar();
    void buildTypePanels(QWidget *tab);
    void buildPictureToolBar();
    void buildPicturePanel(QWidget *panel);
    void buildExecutionTab(QWidget *tab);
    void buildDescriptionTab(QWidget *tab);
    void buildViewerTab(QWidget *tab);
    void buildPositionTab(QWidget *tab);
    // ---- The keyboard (frmproperties_keys.cpp) ----
    void setReadingOrder();
    void buildPageKeys();
    bool onPage(int tab, const QWidget *w) const;
    void focusFirstControlOf(int tab);
    bool controlKeyPress(QWidget *control, QKeyEvent *event);   // Space and Enter on a control
    bool fontBoxKeepsEnter(QKeyEvent *event);                    // Enter that a font box has taken
    void prepareDialog();               // the opening steps before the loading tick
    void loadAppearance(int buttonCount);
    void loadExecution();
    void loadViewer();
    void applySampleFont();
    void applySampleStyle();
    void applyFrameStep(const TFrameStep &step);
    bool pickPicture();                 // the image browser; true when SharedPicture holds one
    void registerColourReceiver();      // the colour chooser's results for -200 and -201
    bool confirmChecks();               // OK's checks; false: the dialog stays
    void storeControls();
    void writeBack();
    void reselectFontRow(int row);

    TMDIForm1Cls &form_;
    int button_;
    QByteArray sampleFontName_;
    int sampleFontSize_ = 13;
    std::uint8_t sampleFontStyle_ = 0;
    TColor sampleFontColour_ = 0;
    std::uint8_t sampleAlignment_ = taLeftJustify;
    TColor sampleBackground_ = 0x00FFFFFF;
    int fontRow_ = 0;                   // the font row last accepted
    QString fontSizeText_ = QStringLiteral("13");   // the size last accepted
    bool confirming_ = false;           // OK is running (its questions run event loops)
    int shownTab_ = 0;                  // the page on show
    TFocusMark *focusMark_ = nullptr;
};

// The one open dialog (null while none is open); the Button Command Wizard writes through it.
extern TfrmPropertiesCls *frmPropertiesCls;
