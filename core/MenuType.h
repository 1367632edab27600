// Menu and button records shared by the editor and the autorun runtime.
//
// A menu lives in memory as one TAVMenu holding 102 TAVButton records: record 0 carries only
// the background picture (Pictures[psUp][0]), records 1..ButtonCount are the buttons in tab
// order, record 101 stays empty. Part of a menu's look (fonts, colours and bounds of the
// accessory, clock and date labels) lives only in the window controls the record refers to.
//
// Texts are 8-bit Windows-1252 bytes (QByteArray); convert only where Qt shows or edits them.
// Colours are TColor values $00BBGGRR.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Controls are owned by their window; the core only refers to them.
class QWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QFrame;

using TColor = std::int32_t;

enum TPictureState : int { psUp = 0, psActive = 1, psDown = 2, psAccessory = 3 };
enum TButtonType : int { btGraphical = 0, btWindows = 1, btText = 2 };
enum TAnimationMode : int {
    amNone = 0, amRandom = 1, amScrollOnce = 2, amScrollLoop = 3, amCycleOnce = 4, amCycleLoop = 5
};
enum TMenuPlacement : int {
    plMiddle = 0, plTopLeft, plTopRight, plBottomLeft, plBottomRight,
    plMiddleTopLeft, plMiddleTopRight, plMiddleBottomLeft, plMiddleBottomRight,
    plUpperMiddleLeft, plUpperMiddleRight
};

// Font style bits of TAVButton::FontStyle.
enum : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
// Caption alignment of TAVButton::Alignment and the accessory label.
enum : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Selection codes of an editor page (a value above 0 is a button index).
enum : int { selNone = -1, selTimeLabel = -4, selDateLabel = -5, selAccessory = -20, selLabelDrag = -40 };

constexpr int MaxButtons = 100;      // buttons 1..100
constexpr int ButtonRecords = 102;   // records 0..101
constexpr int PictureStates = 4;
constexpr int MaxFrame = 100;        // frames 0..100 are used, slot 101 never
constexpr int FrameSlots = 102;

// Caption lists of the editor (index = enumeration value).
extern const char *const AnimationModeCaptions[6];
extern const char *const PlacementCaptions[11];

// The pictures of one button: per state a run of frames 0, 1, 2, ... up to the first absent or
// empty one. Storage grows on demand so that the 102 x 4 x 102 slots of a menu cost nothing
// until used. A slot "holds a picture" only when its image is not null.
//
// A picture read from a file whose pixel words carry fourth bytes other than 0 keeps them beside
// the picture (Qt's pictures have no byte that is shown as opaque whatever it holds), so that
// opening and saving a menu writes every stored word back as it was: the shape string, for one,
// never takes such a pixel for the transparent colour.
class TPictureSet {
public:
    const QImage &at(int state, int frame) const;      // a null image when absent or out of range
    bool present(int state, int frame) const { return !at(state, frame).isNull(); }
    // The fourth bytes of the picture's stored words, one a pixel row by row; empty when all are 0.
    const QByteArray &fourthBytes(int state, int frame) const;
    // Frame 0..101; ignored outside. fourthBytes go with the picture they were read with (ignored
    // unless one a pixel). Without them the slot keeps its own only when picture is the very
    // picture it holds, unchanged (a copy put back); any other picture has none.
    void set(int state, int frame, const QImage &picture, const QByteArray &fourthBytes = {});
    void clear(int state, int frame);
    void clearState(int state);
    void clearAll();
    // Number of frames in the run 0, 1, 2, ... before the first gap (at most 101).
    int runLength(int state) const;
    bool empty() const;

private:
    struct TSlot {
        QImage picture;
        QByteArray fourthBytes;
    };
    std::array<std::vector<TSlot>, PictureStates> frames_;
};

// The 22 values of a button that a menu file stores beside its position (which is its controls'),
// in declaration order. A button record holds them as its base, so that they are read and written
// by their names on the record (button.Command) and copied with one assignment or cleared with one
// reset of values().
struct TButtonValues {
    std::int32_t AnimationMode = amNone;
    QByteArray Caption;
    QByteArray Arguments;
    QByteArray Command;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    QByteArray ShortcutKey;
    std::int32_t MinimizeMenu = 0;   // -1 / 0; set when not 0
    std::int32_t RestoreMenu = 0;    // -1 / 0; set only when exactly -1
    QByteArray AccessoryText;
    std::int32_t ButtonType = btGraphical;
    std::int32_t MaximizeWindow = 0; // -1 / 0; set when -1 or +1
    std::int32_t ExitMenu = 0;       // -1 / 0; set when not 0
    QByteArray FontName;
    std::int32_t FontSize = 0;
    std::uint8_t FontStyle = 0;
    TColor FontColour = 0;
    std::uint8_t Alignment = taLeftJustify;
    std::int32_t RequireViewer = 0;  // 1 / 0; set only when exactly 1
    QByteArray RequiredViewer;
    QByteArray RequiredVersion;
    std::int32_t VersionOrLater = 0; // 1 / 0; set only when exactly 1

    // Flag tests as the readers of the fields make them.
    bool minimizeSet() const { return MinimizeMenu != 0; }
    bool exitSet() const { return ExitMenu != 0; }
    bool restoreSet() const { return RestoreMenu == -1; }
    bool maximizeSet() const { return MaximizeWindow == -1 || MaximizeWindow == 1; }
    bool requireViewerSet() const { return RequireViewer == 1; }
    bool versionOrLaterSet() const { return VersionOrLater == 1; }
    // An exit button: no command, exit flag set.
    bool isExitButton() const { return Command.isEmpty() && ExitMenu != 0; }

    bool operator==(const TButtonValues &) const = default;
};

struct TAVButton : TButtonValues {
    TPictureSet Pictures;
    QPushButton *WinBtn = nullptr;   // shows a btWindows button
    QLabel *ImgBtn = nullptr;        // shows a btGraphical button; its position is the button's
    QPushButton *KeyBtn = nullptr;   // runtime: hidden button carrying the shortcut accelerator
    QLabel *LblBtn = nullptr;        // shows a btText button

    TButtonValues &values() { return *this; }
    const TButtonValues &values() const { return *this; }
    // Empties every value and picture but keeps the control references.
    void clearValues();
};

struct TAVMenu {
    // Editor-only controls of a menu page.
    QWidget *PageTab = nullptr;
    QScrollArea *PageScrollBox = nullptr;
    QFrame *FrameShape = nullptr;
    QFrame *FramePanel = nullptr;
    QWidget *MenuPanel = nullptr;
    // Controls both programs use.
    QLabel *BackgroundImage = nullptr;
    QLabel *AccessoryImage = nullptr;
    QLabel *AccessoryLabel = nullptr;
    QLabel *ShadowLabel = nullptr;
    QLabel *TimeLabel = nullptr;
    QLabel *DateLabel = nullptr;

    std::array<TAVButton, ButtonRecords> Buttons;
    std::int32_t ButtonCount = 0;
    std::int32_t AnimationRate = 0;
    std::uint8_t AnimateCaption = 0;
    std::int32_t InitialButton = 0;
    QByteArray DefaultText;
    std::uint8_t Modified = 0;       // editor
    std::int32_t Placement = plMiddle;
    QByteArray MenuCaption;
    // Editor: the menu's file name ("Menu " + page number until it has a file) and folder (with
    // its trailing separator). File and folder names are Linux paths, never 8-bit texts.
    QString MenuName;
    std::uint8_t HasFile = 0;        // editor only; the runtime never reads it
    QString MenuFolder;
    std::int32_t Selection = selNone;
    // Editor: palette index (QBColor) or -1; runtime: the colour itself or -1.
    std::int32_t TransparentColour = -1;
    std::int32_t ShadowOffset = 0;
    std::int32_t UndoDepth = 0;
    std::int32_t RedoDepth = 0;
    std::uint8_t Closed = 0;

    const QImage &background() const { return Buttons[0].Pictures.at(psUp, 0); }
};

// Deep copy of a button: pictures are copied frame by frame up to the first gap (the
// destination's old frames are released first); withControls also takes the source's WinBtn and
// ImgBtn references (never KeyBtn or LblBtn); every value field is copied. Copying a record onto
// itself does nothing.
void CopyButton(const TAVButton &source, TAVButton &destination, bool withControls);
