// The autorun program's one window, the menu window: a frameless top-level widget that shows
// one packed menu at a time (background picture, up to 100 buttons, accessory text and picture,
// clock and date labels) and runs the buttons' commands.
//
// The window is split over several files of this folder, one per concern:
//   frmmenu.cpp        creation, fixed controls, per-button controls, unload, event wiring
//   frmmenu_load.cpp   LoadMenu and the picture slots
//   (placement and shape, selection and input, animation and timers, about box, launcher:
//    their own files)
// Texts taken from menu files are Windows-1252 bytes (QByteArray) until shown.
#pragma once

#include "MenuType.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCloseEvent;
class QEvent;
class QFocusEvent;
class QIcon;
class QImage;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class TTimer;
class QWheelEvent;
class TKeyboardWatch;
struct TMenuLook;

class TfrmMenuCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuCls(QWidget *parent = nullptr);
    ~TfrmMenuCls() override;

    // ---- Design-time components (made by the constructor; all timers start idle) -------------
    QLabel *imgAboutIcon = nullptr;   // 32 x 32, hidden: the program's icon for the about box
    TTimer *tmrARstr = nullptr;       // restore poll after a launch
    TTimer *Timer1 = nullptr;         // clock and date
    TTimer *Timer4 = nullptr;         // title marquee
    TTimer *Timer3 = nullptr;         // frame animation
    QMenu *PopupMenu1 = nullptr;      // right-click menu of the window and of the background
    QAction *About1 = nullptr;        // its one item "About"
    TTimer *Timer2 = nullptr;         // delayed exit
    TTimer *Timer5 = nullptr;         // deferred launch of a push or text button

    // ---- Fields, in declaration order (all start at zero) -------------------------------------
    // Per-button tables are indexed by the button number 1..100; index 0 is unused.
    int PendingButton = 0;                                         // button Timer5 runs
    std::array<std::array<int, PictureStates>, MaxButtons + 1> FrameCount{}; // highest frame per state
    std::array<int, MaxButtons + 1> ShownState{};                  // psUp, psActive or psDown
    std::array<int, MaxButtons + 1> FrameDirection{};              // 0 counting up, 1 down
    int AccessoryFrame = 0;
    int CurrentButton = 0;            // focus of mouse and keyboard (0 none)
    int DragState = 0;                // 2 while the background is held with the left button
    int DragStartX = 0, DragStartY = 0;
    // Where the pointer and the window were on the screen when the drag started: the window
    // follows the pointer's whole move, whatever motion reports were merged or came late.
    QPoint DragStartPointer, DragStartWindow;
    std::uint8_t StartupDone = 0;
    std::uint8_t MouseMoveBusy = 0;
    int LastMouseX = 0, LastMouseY = 0;
    std::array<int, MaxButtons + 1> CurrentFrame{};
    std::uint8_t MenuReady = 0;       // 1 once the first menu has been built
    std::uint8_t SelectBusy = 0;
    // A selection asked for while another was being shown (a second key or pointer move among
    // the messages the first lets run); shown once that one is done, the last asked for winning.
    std::optional<int> QueuedSelection;
    int SelectedButton = 0;           // shown in psActive; 0 or -1 none
    QString SelectSoundFile;          // select sound file found last (empty: built-in)
    int MarqueeLength = 0, MarqueePos = 0;
    QByteArray MarqueeShown, MarqueeText;
    TAVMenu Menu;                     // the menu shown; Buttons[0] holds the background picture
    std::uint8_t RegionSet = 0;       // a window region has been applied
    QByteArray CurrentMenuFile;       // name of the menu shown, as asked for

    // ---- Start-up and end (frmmenu.cpp) -------------------------------------------------------
    void Form_Load();
    void Form_Unload();
    // The program's icon (the task bar's and every window's): the icon file named after the
    // program beside it ("Autorun.ico" for "Autorun.exe") when there is a readable one, else
    // the program's own; imgAboutIcon gets its 32 x 32 picture.
    void LoadProgramIcon();
    void CreateMenuControls();
    void BuildButtonControls(int N);
    // Takes the four controls of button N out of the menu: hidden, cut off from the handlers and
    // forgotten in the record. They are freed only once no handler of the window is running any
    // more (a control may be released from inside its own event, and a handler that lets messages
    // run may see a whole menu change nested inside it).
    void ReleaseButtonControls(int N);

    // ---- Showing a menu (frmmenu_load.cpp) ----------------------------------------------------
    // Reads the packed menu name and rebuilds the window from it, in four steps: read the menu
    // (OpenPackedMenu, ReadMenuRecords; a menu that cannot be read, or without a background
    // (damaged, or none in the file), leaves the menu shown in place, or ends the run when it is
    // the first), let the old one go and take the new one (ReleaseMenu, TakeMenu, which makes the
    // buttons' controls), apply its look to the window's labels and buttons (ApplyMenuLook,
    // ApplyButtonValues), place and start it (PlaceAndStartMenu).
    void LoadMenu(const QByteArray &name);
    void StoreButtonPicture(int N, int state, int frame, const QImage &picture);
    bool HasButtonPicture(int N, int state, int frame) const;
    void CountButtonFrames();

    // ---- Placement and shape ------------------------------------------------------------------
    void PlaceMenuWindow(int mode);
    // Gives the window the region of ShapeStrings[index], or the background's rectangle.
    void ApplyMenuShape(int index);

    // ---- Button states, selection and input ---------------------------------------------------
    void SetButtonState(int N, int state, bool withAccessory);
    void SelectButton(int N);
    void ShowAccessory(int N);

    // Handlers; sender is the control the event came from (its name's last three digits give
    // the button), X and Y are in that control's coordinates, key is the Qt key code (KeyDown)
    // or the character code (KeyPress: 13 for Enter, '1'..'9' for digits). Picture buttons are
    // the ImgBtn controls, caption buttons the push (WinBtn) and text (LblBtn) buttons, shortcut
    // buttons the hidden KeyBtn controls; the background is BackgroundImage.
    void PictureButtonPressed(QObject *sender, Qt::MouseButton button, int X, int Y);
    void PictureButtonHovered(QObject *sender, int X, int Y);
    void PictureButtonReleased(QObject *sender, Qt::MouseButton button, int X, int Y);
    void PictureButtonClicked(QObject *sender);
    void CaptionButtonHovered(QObject *sender, int X, int Y);
    void CaptionButtonClicked(QObject *sender);
    void CaptionButtonFocused(QObject *sender);
    void CaptionButtonKeyDown(QObject *sender, int key);
    void CaptionButtonKeyPress(QObject *sender, int key);
    void ShortcutButtonFocused(QObject *sender);
    void ShortcutButtonClicked(QObject *sender);
    // The accelerator of a push or shortcut button was pressed (before the push button's own
    // click runs the command): the keyboard focus moves to that button, which selects it.
    void AcceleratorPressed(QObject *sender);
    void MoveFocusByArrowKey(QObject *sender, int key);
    void RunByEnterOrDigit(QObject *sender, int key);
    void FocusNextButton();
    void FocusPreviousButton();
    // Gives the keyboard focus to the current button (CurrentButton), which selects it; nothing
    // when there is none. The window need not be the active one yet: the control then takes the
    // focus when the window becomes active.
    void FocusCurrentButton();
    // Gives the keyboard focus to the button a menu starts with, its initial button, which
    // becomes the current button. A menu without one (or whose initial button has no control
    // for the keyboard) starts with the keyboard on the window itself and no current button:
    // nothing is shown selected, so Return runs nothing, and the first Tab, arrow or wheel step
    // selects a button. The focus selects nothing by itself (the initial button is selected by
    // the load).
    void FocusStartButton();
    // Whether a focus event of a button selects it: not when the window gives the focus back
    // as it becomes active or as its pop-up menu closes, nor while a menu starts.
    bool FocusSelects(const QFocusEvent *event) const;
    // Makes the window the application's active one again after it was shown, when the window
    // system has given it the keyboard (see the definition).
    void ReclaimActivation();
    // globalPos: where the pointer is on the screen.
    void StartWindowDrag(Qt::MouseButton button, int X, int Y, QPoint globalPos = {});
    void DeselectOrDragWindow(int X, int Y, QPoint globalPos = {});
    void EndWindowDrag(Qt::MouseButton button, int X, int Y);
    void AccessoryTextMouseMove(QObject *sender, int X, int Y);
    void AccessoryPictureMouseMove(QObject *sender, int X, int Y);
    void OpenAboutBox();         // the popup menu's "About" (About1)

    // ---- Animation and timers -----------------------------------------------------------------
    void AnimateButtons();
    void ShowClock();            // Timer1: the clock and date labels
    void EndAfterExitButton();   // Timer2: the delayed end after an exit button
    void AnimationTick();        // Timer3: the frame animation
    void ScrollTitle();          // Timer4: the title marquee
    void RunPendingCommand();    // Timer5: a push or text button's command, after its click
    // tmrARstr: restores the menu when the launched program ends, once no command runs and no box
    // is open (the window manager would bring the box to the front in the menu's place), and
    // again until the window system shows it. The menu takes the keyboard back only when the user
    // has not moved to another program's window since the launch (WatchKeyboardFrom); otherwise
    // it comes back without, asking for attention.
    void PollLaunchedProgram();
    // The launcher armed the restore poll for the program process: from now on the window notes
    // whether the user moves to another program's window.
    void WatchKeyboardFrom(qint64 process);

    // The window was closed (by the user, the window manager, or while a message box blocked
    // it): the run ends, and a search for a command's file stops at its next folder.
    void WindowClosed();

private:
    // What the window showed before a menu load, restored when the new menu cannot be read.
    struct TShownMenu {
        int selectedButton = 0;
        QByteArray menuFile;
        bool visible = false;
        bool active = false;
    };
    // Opens the program file at the packed menu and reads its header; false (the refusal shown,
    // the file closed) when either fails.
    bool OpenPackedMenu(const QByteArray &name);
    // A menu that could not be read: the previous menu stays, or the program ends when there is
    // none yet.
    void KeepPreviousMenu(const TShownMenu &previous);
    // Frees the previous menu's controls and pictures and forgets its button tables.
    void ReleaseMenu();
    // Reads the menu's values and pictures into read and look, leaving the menu shown as it is;
    // true when the file was damaged.
    bool ReadMenuRecords(TAVMenu &read, TMenuLook &look);
    // The menu read becomes the window's menu (after ReleaseMenu): its values and pictures, the
    // window's fixed controls, new controls for its buttons.
    void TakeMenu(TAVMenu &read);
    void ApplyMenuLook(const TMenuLook &look);
    void ApplyButtonValues(const TMenuLook &look);
    // Shows the buttons; clock, background, size, place and shape; shows the window (and makes
    // it the active one again when activate is set); starts the timers, the initial selection
    // and the keyboard focus.
    void PlaceAndStartMenu(bool activate);
    // True when a label or button of the window shows text once the window shows.
    bool ShowsText() const;

protected:
    // Routes the controls' mouse, key and focus events to the handlers above.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Keys that reach the window itself, while no button has the keyboard: the arrows and the
    // digits (Tab and Shift+Tab move the focus onto the buttons before this is asked).
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void wireControl(QWidget *control);
    // A push button (pushButton) or a shortcut button gained the keyboard focus: its focus look,
    // and its selection unless the focus moved nothing (FocusSelects).
    void ButtonFocusGained(QWidget *control, bool pushButton, const QFocusEvent *event);
    // Frees the released controls when no handler runs, else leaves them for the moment the
    // last one returns (scheduleSweep).
    void sweepReleasedControls();
    void scheduleSweep();
    class THandlerScope;
    // The restore after a launched program (PollLaunchedProgram): the program has ended; the menu
    // was asked back (with the keyboard or without) and how often asked again since; the poll is
    // at work; the wait for a command or a box traced.
    void BringBackMenu(bool again);
    void EndRestore();
    bool restoreDue_ = false;
    bool restoreAsked_ = false;
    bool restoreWithKeyboard_ = true;
    int restoreAsks_ = 0;
    bool restoreBusy_ = false;
    bool restoreHeld_ = false;
    std::unique_ptr<TKeyboardWatch> keyboardWatch_;
    bool unloaded_ = false;
    int handlerDepth_ = 0;                   // handlers of the window on the stack
    bool sweepScheduled_ = false;
    bool quietFocus_ = false;                // FocusStartButton gives the focus
    QList<QPointer<QWidget>> releasedControls_;
    QObject *releasedInputSink_ = nullptr;   // filters the released controls' input away
    QPointer<QWidget> pressedTextButton_;    // the text button the left mouse button went down on
};

// The global form variable: the one menu window of the run (null before it exists).
extern TfrmMenuCls *frmMenuCls;

// Ends the run: leaves the message loop (or keeps the program entry from entering it); the
// window is then destroyed and Form_Unload plays the exit sound.
void EndApplication();
bool ApplicationEnding();

// A label of the menu shows a stored text as plain text by the accelerator rule of labels
// (QtValues.h LabelShownText): "&" is not shown, "&&" shows "&".
void ShowLabelText(QLabel *label, const QByteArray &stored);

// The program's own icon (16, 32 and 48 pixels), carried inside the program.
QIcon ProgramIcon();

// The window region from ShapeStrings[index] (the shape string's rectangle less its runs).
QRegion ShapeToRegion(int index);

// ---- The launcher's entry points (runtime/launch*.cpp) ----------------------------------------
// Runs the command of button N of the menu shown.
void RunButtonCommand(int N);
// Reads the two message switches from "err.txt" beside the program; never fails.
void ReadErrorOptions();
