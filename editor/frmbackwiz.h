// The Background Wizard: gives a menu its background picture. On its Start stage the author
// either hands over to the image browser for a picture of their own, or walks through the
// Background stage (size, fill, border) and the Banner stage (title, banner, banner border),
// from which the renderer (backrender.h) generates the picture while the preview window shows
// it. Finish hands the picture over.
//
// Renders run from a 200 ms timer once the size bars and the border thickness have stood still
// for one tick; other changes render at the next tick. Colours come back from the colour
// chooser through the receiver codes -199..-100 (panel n is -(100 + n)); a colour arriving
// after the wizard is gone is dropped.
//
// The controls keep the object names of the design (handlers of a row of like controls take the
// member's index from the last three characters of the sender's name).
#pragma once

#include "MenuType.h"
#include "backrender.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QWidget;
class TFocusMark;
class TTimer;
class TfrmSampBackCls;

// The chooser's codes of the wizard's colour panels: panel n is -(100 + n).
constexpr int WizardColourFirstTarget = -199;
constexpr int WizardColourLastTarget = -100;

// The address "Glimmerex >" opens.
extern const char *const GlimmerexPage;

class TfrmBackWizCls : public QDialog {
    Q_OBJECT
public:
    // receive: what the wizard hands its picture to (Menu Properties' SetBackgroundPicture and
    // ShowBackgroundPreview); called with SharedPicture after Finish or a chosen own picture.
    TfrmBackWizCls(QWidget *owner, std::function<void(const QImage &picture)> receive);
    ~TfrmBackWizCls() override;

    // ---- Fields -----------------------------------------------------------------------------
    int WizardStage = 0;                // 0 Start, 1 Background, 2 Banner
    std::uint8_t PreviewDirty = 1;      // a setting changed since the last render
    int ShowcaseIndex = 0;
    std::uint8_t LockAspect = 1;
    int SeenWidth = 0, SeenHeight = 0, SeenThickness = 0;   // the render timer's last look
    TColor SavedFadeColour = 0;
    std::array<TColor, 8> PanelColours{};                   // pnlColor000..pnlColor007
    TBackgroundRenderer Renderer;       // WizardPixels, RingCount, the photo cache
    int Renders = 0;                    // full renders done (diagnostics and tests)
    QPointer<TfrmSampBackCls> frmSampBackCls;               // the preview window

    // ---- Controls ---------------------------------------------------------------------------
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;           // " Start ", " Background ", " Banner "
    std::array<QWidget *, 3> Stages{};  // pnlStage000..pnlStage002
    QPushButton *Command1000 = nullptr; // "&Next >" / "&Finish"
    QPushButton *Command1001 = nullptr; // "< &Back"
    QPushButton *Command1002 = nullptr; // "&Cancel"
    // Start
    QRadioButton *Option1000 = nullptr; // own picture
    QRadioButton *Option1001 = nullptr; // the wizard
    QLabel *Picture1 = nullptr;         // the showcase strip
    std::array<QImage, 3> ShowcasePictures;   // Picture5000..Picture5002
    QPushButton *Command2 = nullptr;    // "Glimmerex >"
    TTimer *Timer1 = nullptr;           // showcase
    // Background
    QScrollBar *HScroll1000 = nullptr, *HScroll1001 = nullptr;   // width, height
    QLabel *Label3000 = nullptr, *Label3001 = nullptr;
    QCheckBox *CheckBox2 = nullptr;     // "Lock Aspect Ratio"
    QRadioButton *Option2000 = nullptr, *Option2001 = nullptr, *Option2002 = nullptr;
    QComboBox *Combo1000 = nullptr;     // gradient direction
    QPushButton *Button1 = nullptr;     // "Browse..."
    QLineEdit *Edit1 = nullptr;         // hidden: the photo's file name
    QRadioButton *Option3000 = nullptr, *Option3001 = nullptr, *Option3002 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;   // border thickness
    QLabel *Label4 = nullptr;
    // Banner
    QLineEdit *Text1 = nullptr;         // title
    QRadioButton *Option4000 = nullptr, *Option4001 = nullptr, *Option4002 = nullptr;
    QComboBox *cmbTB000 = nullptr;      // title font
    QComboBox *Combo2 = nullptr;        // title size
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
                *ToolButton4 = nullptr;  // bold, italic, underline, shadow
    QScrollBar *ScrollBar2 = nullptr;   // shadow depth
    QLabel *Label7 = nullptr;
    QRadioButton *Option5000 = nullptr, *Option5001 = nullptr, *Option5002 = nullptr;
    QComboBox *Combo1001 = nullptr;     // banner gradient direction
    QCheckBox *CheckBox1 = nullptr;     // "Fade to background"
    QRadioButton *Option6000 = nullptr, *Option6001 = nullptr;
    QCheckBox *Check1 = nullptr;        // "Create Box"
    QScrollBar *HScroll2 = nullptr;     // banner border thickness
    QLabel *Label5 = nullptr;
    std::array<QFrame *, 8> pnlColor{};       // pnlColor000..pnlColor007
    std::array<QToolButton *, 8> BitBtn{};    // BitBtn000..BitBtn007
    TTimer *Timer2 = nullptr;           // 200 ms render timer

    // ---- Handlers ---------------------------------------------------------------------------
    void NavigateClick(QObject *sender);          // Command1000..Command1002
    void NextShowcasePicture();                   // Timer1
    void RenderWhenBarsRest();                    // Timer2: render once the bars stood still
    void ChooseColour(int panel);                 // a colour panel or its arrow
    void SetWizardColour(int target, TColor colour);
    void BrowsePhotoClick();                      // "Browse..."
    void FillOptionClick(QRadioButton *option);   // Option2000..Option2002
    void SizeBarChange(QScrollBar *bar);          // HScroll1000 / HScroll1001
    void FadeClick();                             // CheckBox1
    void TitleChange();                           // Text1
    void GlimmerexClick();                        // Command2

    // The render of the settings as the controls hold them (nothing on the Start stage).
    void RenderBackgroundPreview();
    // Redraws the title only and shows the result.
    void RenderBannerTitle();
    // The controls read into the renderer's settings.
    TBackgroundSettings CurrentSettings() const;
    // The work picture (what Finish hands over).
    const QImage &WorkPicture() const { return Renderer.picture(); }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildStartStage(QWidget *stage);
    void buildBackgroundStage(QWidget *stage);
    void buildBannerStage(QWidget *stage);
    void buildKeys();
    void focusFirstStopOfStage();
    bool titleBoxKeepsEnter(const QKeyEvent *event);   // Enter that a title box has taken
    void connectControls();
    void fillFontList();
    void showStage();
    void finish();
    void takeOwnPicture();
    void showRendered();
    void setPanelColour(int panel, TColor colour);
    void markDirty() { PreviewDirty = 1; }

    std::function<void(const QImage &)> receive_;
    TFocusMark *focusMark_ = nullptr;   // the frame around a bar or Next while it has the keyboard
    bool rendering_ = false;        // a render runs (it lets events run)
    bool finishPending_ = false;    // Finish was clicked while a render ran
    bool adjustingAspect_ = false;  // the lock is setting the other size bar
    bool ending_ = false;           // done() runs
};

// The one wizard while it is open (null otherwise).
extern TfrmBackWizCls *frmBackWizCls;
