// The colour chooser: one pop-up in which every colour of the editor is chosen (the formatting
// tools, Button Properties, the Background Wizard). It offers 35 palette colours and seven
// custom colours kept in the settings, and on demand an extended view with a hue and
// brightness field, a saturation bar, red, green and blue values and a picker that takes a
// colour from the menu's background picture.
//
// Opening: OpenColourChooser(target, current colour, the asking control). The chosen colour goes
// to the receiver registered for the target: the main window takes 0 and above, Button
// Properties -201..-200, the Background Wizard -199..-100 (panel n is -(100 + n)). A colour for
// a target without a living receiver is dropped.
#pragma once

#include "MenuType.h"
#include "UBmpArray.h"

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class TfrmClrPickCls;

using TColourDelivery = std::function<void(int target, TColor colour)>;
// Registers deliver for the targets lowTarget..highTarget while owner lives (the newest
// registration covering a target receives it).
void RegisterColourReceiver(QObject *owner, int lowTarget, int highTarget, TColourDelivery deliver);
// Hands colour to the living receiver of target; false when there is none.
bool DeliverColour(int target, TColor colour);

class TfrmColorsCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmColorsCls(QWidget *parent = nullptr);
    ~TfrmColorsCls() override;

    // ---- Routines ----------------------------------------------------------------------------
    // The opening steps: the 42 swatches, the collapsed size, the current colour framed and the
    // colour field.
    void BuildSwatches();
    void BuildColourField();
    void ApplySaturation();
    void PickFromField(int x, int y);
    void ReturnPickedColour();
    // Handlers.
    void SwatchMouseDown(QObject *sender);
    void SwatchMouseUp(QObject *sender);
    void ToggleExtendedView();        // Command1 "&Define Custom Colors"
    void FieldMouseDown(QPoint at);
    void FieldMouseMove(QPoint at);
    void FieldMouseUp(QPoint at);
    void ChannelChange(QLineEdit *edit);
    void ChannelEnter(QLineEdit *edit);
    void StepChange(QScrollBar *step);
    void AddCustomColour();           // Command2 "&Add"
    void PickFromBackground();        // Command4 "&Pick"
    // Command3000 "&OK" (and Enter) with confirmed true: the edits' colour and the custom colours
    // are kept and handed to the receiver; Command3001 "&Cancel" (and Esc): nothing. Either closes.
    void EndChoice(bool confirmed);
    void ResetCustomColours();        // Button1 "Reset All"

    // The colour of a swatch 1..42 as shown.
    TColor SwatchColour(int n) const { return swatchColours_[n]; }
    // The colour of the three edits.
    TColor EditsColour() const;

    // ---- Fields ---------------------------------------------------------------------------
    int SelectedSwatch = -1;
    int LastEditValue = 0;
    int PickerOpen = -1;
    int JustAdded = 0;
    int FieldTracking = 0;
    int ChooserExpanded = 0;
    TBmpArray HueField, GreyPlane, FieldResult;
    double SaturationFactor = 1;
    TColor CurrentColour = 0;
    int CollapsedWidth = 0, CollapsedHeight = 0;
    std::array<QFrame *, 43> Swatches{};   // 1..42

    // ---- Controls -------------------------------------------------------------------------
    QFrame *pnlBack = nullptr;
    QWidget *Shape1 = nullptr;        // the dotted frame around the selected swatch
    QFrame *Shape3 = nullptr;         // hidden pattern of a swatch's size
    QPushButton *Command1 = nullptr;  // "&Define Custom Colors"
    QFrame *Bevel2 = nullptr;
    QLabel *Picture1 = nullptr;       // the colour field
    QLabel *lblSaturation = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QLineEdit *Text1002 = nullptr, *Text1001 = nullptr, *Text1000 = nullptr;   // red, green, blue
    QScrollBar *VScroll1002 = nullptr, *VScroll1001 = nullptr, *VScroll1000 = nullptr;
    QFrame *Panel1 = nullptr;         // the colour of the three values
    QPushButton *Command2 = nullptr;  // "&Add"
    QPushButton *Command4 = nullptr;  // "&Pick"
    QPushButton *Command3000 = nullptr, *Command3001 = nullptr;   // "&OK", "&Cancel"
    QPushButton *Button1 = nullptr;   // "Reset All"
    QListWidget *lstColors = nullptr; // hidden: the palette texts

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void keepTabInSight();   // the extended view's controls Tab stops only while it shows
    void setSwatchColour(int n, TColor colour);
    void frameSwatch(int n);
    void parkFrame();
    void showColour(TColor colour);   // components and edits follow
    void closeToOpener();
    QLineEdit *editOfStep(QScrollBar *step) const;
    QScrollBar *stepOfEdit(QLineEdit *edit) const;

    std::array<TColor, 43> swatchColours_{};
    bool closing_ = false;
    bool correcting_ = false;
};

// The opening protocol: ColourTarget := target, PickedColour := current; a new chooser, a child
// window of the asking control's window, with its top left corner just below that control;
// shown, not modal. Returns the chooser (it releases itself when it closes).
TfrmColorsCls *OpenColourChooser(int target, TColor current, QWidget *below);
