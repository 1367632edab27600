// The autorun application wizard ("Create Autorun Application"): four steps that ask for the
// program's file name, the menus to include and the default menu, then build the autorun program
// from the saved menu files of the current menu's folder and write "Autorun.inf" beside it.
//
// The menus are packed from their saved files, never from the pages in memory. The program is
// written by the core's BuildAutorunExe, which asks before replacing an existing program and
// replaces it only once the new one is complete.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

// At most this many menus go into one autorun application (the package's directory holds 100).
constexpr int MaxPackedMenus = 100;

class TfrmEXEWizCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEXEWizCls(QWidget *parent = nullptr);
    ~TfrmEXEWizCls() override;

    // ---- Dialog fields ------------------------------------------------------------------------
    int CheckBoxCount = 0;
    int RadioCount = 0;
    int Step = 1;                                   // 1..4
    std::array<QWidget *, 5> Panels{};              // 1..4: pnlEXE01..pnlEXE04
    std::vector<QCheckBox *> CheckBoxes;            // "ChkOptn1".. in the order made
    std::vector<QRadioButton *> RadioButtons;       // "RadOptn1".. in the order made
    std::array<QString, 201> IncludedMenus;         // 1..200: captions of the included menus

    // ---- Designed controls --------------------------------------------------------------------
    QWidget *pnlEXE01 = nullptr;
    QWidget *pnlEXE02 = nullptr;
    QWidget *pnlEXE03 = nullptr;
    QWidget *pnlEXE04 = nullptr;
    QLineEdit *Text11 = nullptr;          // the program's path
    QPushButton *Command11 = nullptr;     // "&Browse"
    QPushButton *Button1 = nullptr;       // "Select All"
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *pnlChkCon = nullptr;         // receives the check boxes
    QScrollArea *ScrollBox2 = nullptr;
    QWidget *pnlOptnCon = nullptr;        // receives the radio buttons
    QLabel *Label4 = nullptr;             // the program's file name on the last page
    QPushButton *Command3000 = nullptr;   // "< B&ack"
    QPushButton *Command3001 = nullptr;   // "&Create Autorun >" / "N&ext >"
    QPushButton *Command1 = nullptr;      // "&Close"
    QListWidget *File3 = nullptr;         // hidden: the menu files of File3Folder
    QString File3Folder;                  // the folder File3 lists, with a trailing separator
    // The existing file that Browse chose and the author agreed there to replace (empty: none).
    QString ReplaceAgreedPath;

    // ---- Handlers -----------------------------------------------------------------------------
    void StartAtFirstStep();              // on creation: the default program name, step 1
    // Back (Command3000) and forward (Command3001), told apart by the last three characters
    // of the sender's name.
    void BackOrNextClick(QObject *sender);
    void BrowseClick();                   // Command11 "&Browse"
    void SelectAllClick();                // Button1 "Select All"
    void CloseClick();                    // Command1 "&Close"
    // Builds the program and writes "Autorun.inf" from the dialog's controls; outcome in
    // FileError (1 = failed, every failure reported by a message box).
    void CreateAutorunFiles();

    // Points File3 at folder and reads the folder again: its files whose names end in ".mnu"
    // (in any case), sorted by name.
    void RefreshFile3(const QString &folder);
    // The folder the wizard works in: the current menu's folder (with a trailing separator).
    static QString CurrentMenuFolder();

private:
    bool checkProgramName();      // step 1 forward
    bool checkIncludedMenus();    // step 2 forward
    void makeCheckBoxes();        // entering step 2
    void makeRadioButtons();      // entering step 3
    void showStep(bool buildFailed = false);   // buildFailed: forward stays disabled
    // The button Enter presses: forward, or Close on the last page; none while forward is
    // disabled on another page (after a failed build).
    QPushButton *forwardKey() const;
};

// The one wizard while it is open (null otherwise).
extern TfrmEXEWizCls *frmEXEWizCls;
