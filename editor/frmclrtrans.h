// The transparency pop-up: chooses the colour cut out of the menu window at run time, none or
// one of six bright palette colours, kept as a palette index (9..14, -1 for none). It closes as
// soon as a choice is made, or when it loses the focus. On the keyboard the arrows move the
// highlight from row to row, Enter or Space take the highlighted row, Escape closes it unchanged.
//
// The choice goes to the window that opened it: the main window (TransparencyCaller 1) through
// the colour receiver of ColourTarget, Menu Properties (TransparencyCaller 2) through the
// transparency receiver it registered. A choice for a window that is gone is dropped.
#pragma once

#include "MenuType.h"
#include "ZindleUtils.h"

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;

// Registers the receiver of TransparentIndex for TransparencyCaller 2 while owner lives.
void RegisterTransparencyReceiver(QObject *owner, std::function<void(int index)> deliver);

// The colour of "No Transparency": the application workspace system colour.
constexpr TColor AppWorkspaceColour = TColor(0xFF00000Cu);
// What the transparent colour's swatch shows for a stored index: the workspace colour for none.
inline TColor TransparencySwatchColour(int index)
{
    return index >= 0 ? QBColor(index) : AppWorkspaceColour;
}

class TfrmClrTransCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmClrTransCls(QWidget *parent = nullptr);

    void Form_Load();
    void RowMouseDown(QObject *sender);
    void RowMouseUp(QObject *sender);
    void MoveHighlight(int step);           // the arrows: -1 up, +1 down, staying on the rows
    void ChooseHighlighted();               // Enter, Space: the highlighted row, as a click on it
    void CloseUnchanged();                  // Escape

    int SelectedRow = -1;   // 0..6, -1 none

    std::array<QFrame *, 7> Panels{};        // "Panel1000".."Panel7006"
    std::array<QLabel *, 7> NameLabels{};    // "Label2000".."Label2006"
    std::array<QLabel *, 7> RgbLabels{};     // "Label3000".."Label3006" (row 0 has no text)
    std::array<QLabel *, 7> EdgeLabels{};    // "Label5000".."Label5006"
    QLabel *Label4 = nullptr;                // the bar behind the selected row
    QFrame *Bevel1 = nullptr;                // the line under the first row

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void highlight(int row);
    void pick(int row);                     // PickedColour and TransparentIndex of the row
    void deliver();                         // hands the choice over and closes
    static int RowOf(const QObject *control);
    bool pressed_ = false;
    bool pressing_ = false;                 // a press is letting pending messages run
    bool releasedWhilePressing_ = false;    // and its release came among them
    bool closing_ = false;
};

// The opening protocol: TransparencyCaller := caller (1 the main window, 2 Menu Properties),
// TransparentIndex := the index in use (-1 none), ColourTarget := colourTarget (the main window's
// transparent-colour code, -1 from Menu Properties); a new pop-up, a child window of the asking
// control's window, its top left corner one pixel below the control; shown, not modal.
TfrmClrTransCls *OpenTransparencyPopup(int caller, int index, int colourTarget, QWidget *below);
