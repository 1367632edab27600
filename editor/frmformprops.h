// Menu Properties: the modal dialog in which the author sets the menu-level values of the current
// page: caption and caption scrolling, animation rate, default accessory text, transparent
// colour, where the menu window opens, and the background picture, which also fixes the menu's
// size. The dialog edits its own copies and writes them into the page only on OK; a menu cannot
// be confirmed without a background.
//
// For a new menu (MenuWizardActive) it opens the Background Wizard by itself, and its Cancel
// closes the new page without a question.
#pragma once

#include "MenuType.h"

#include <QDialog>
#include <QImage>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class TMDIForm1Cls;
class TTimer;

// Longest default text a menu keeps (characters, line breaks as two).
constexpr int MaxDefaultTextLength = 2048;

class TfrmFormPropsCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFormPropsCls(TMDIForm1Cls &form);
    ~TfrmFormPropsCls() override;

    // ---- Fields -----------------------------------------------------------------------------
    QImage BackPicture;                 // the dialog's copy of the background
    int TransparentChoice = -1;         // palette index 9..14, or -1 for none
    std::array<QRadioButton *, 11> LocationOptions{};   // Option1000..Option1010

    // ---- Controls ---------------------------------------------------------------------------
    QLineEdit *Text1 = nullptr;         // caption
    QCheckBox *Check1 = nullptr;        // "Animate Caption"
    QToolBar *ToolBar1 = nullptr;       // "Menu Back"
    QAction *ToolButton1 = nullptr;     // "Open"
    QAction *ToolButton3 = nullptr;     // "Save"
    QAction *ToolButton5 = nullptr;     // "Copy"
    QAction *ToolButton6 = nullptr;     // "Paste"
    QAction *ToolButton8 = nullptr;     // "Wizard"
    QFrame *picBack = nullptr;          // preview panel, 217 x 117
    QLabel *Image1 = nullptr;           // the preview picture
    QLabel *lblNotSet = nullptr;        // "(Image not set)"
    QFrame *Panel7 = nullptr;           // transparent colour swatch
    QToolButton *BitBtn9 = nullptr;     // its drop-down
    QPlainTextEdit *Memo1 = nullptr;    // default text
    QGroupBox *StageF = nullptr;        // "Menu - Location"
    QLabel *picMonitor = nullptr;
    QLabel *PosiLabel = nullptr;
    QLineEdit *Text7 = nullptr;         // animation rate
    QPushButton *Command6 = nullptr;    // "&Help"
    QPushButton *Command1000 = nullptr; // "&OK"
    QPushButton *Command1001 = nullptr; // "&Cancel"
    TTimer *Timer1 = nullptr;           // first tick: tip 0, and the wizard for a new menu

    // ---- Interfaces -------------------------------------------------------------------------
    void SetBackgroundPicture(const QImage &picture);
    void ShowBackgroundPreview();
    // True when BackPicture holds a picture; SharedPicture then holds it too.
    bool HasBackgroundPicture();
    void ApplyTransColourIndex(int index);

    // ---- Handlers ---------------------------------------------------------------------------
    void AfterOpening();                       // Timer1: the first-use tip, then the guided wizard
    void LocationClick(QObject *sender);      // Option1000..Option1010
    void AnimationRateLeft();                 // Text7 loses the focus
    void TransparentColourClick();            // Panel7 or BitBtn9
    void OpenBackgroundClick();               // ToolButton1
    void SaveBackgroundClick();               // ToolButton3
    void CopyBackgroundClick();               // ToolButton5
    void PasteBackgroundClick();              // ToolButton6
    void BackgroundWizardClick();             // ToolButton8
    void HelpClick();                         // Command6
    void OkOrCancelClick(QObject *sender);    // Command1000 / Command1001

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildLocationGroup();
    void buildKeys();
    void loadPage();
    bool confirm();
    void writePage();
    bool checkDefaultText();
    void keepWholeAnimationRate();

    TMDIForm1Cls &form_;
    int page_ = 0;                      // the page the dialog edits
    bool ending_ = false;
};

// The dialog while it is open (null otherwise).
extern TfrmFormPropsCls *frmFormPropsCls;

// The caption of location button index (0..10): its hint and what PosiLabel shows.
QString LocationCaption(int index);

// Where Save writes: the chosen name with ".bmp" as its last four characters (compared with
// case): a name that ends otherwise loses its file-name part's text from the first "." on and
// gains ".bmp"; the folder part never changes.
QString BackgroundSaveName(const QString &chosen);
