// The colour picker: the menu's background picture at its own size; the colour under the mouse
// shows in a sample, and a click writes the pixel's red, green and blue into the colour
// chooser's edits and closes the picker. It reads the pixels of the picture it shows, never the
// screen, and only inside the picture.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TfrmColorsCls;

class TfrmClrPickCls : public QDialog {
    Q_OBJECT
public:
    // Owned by the window the chooser belongs to (the chooser goes when it closes); it writes
    // into the chooser while the chooser is there.
    explicit TfrmClrPickCls(TfrmColorsCls *chooser);

    void SetPicture(const QImage &picture);
    void ShowColourUnderMouse(QPoint at);   // the mouse moves over Picture1
    void TakeColourAt(QPoint at);           // a press on Picture1: the chooser's edits, then close

    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Picture1 = nullptr;
    QFrame *Panel1 = nullptr;         // the colour under the mouse
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;  // "&Cancel"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pixelAt(QPoint at, QRgb &pixel) const;
    QImage picture_;
    QPointer<TfrmColorsCls> chooser_;
};
