// The Background Wizard's preview: a borderless tool window at the screen's top-left corner
// (10, 10) that shows the generated picture whole. It places and sizes itself to the picture
// whenever the picture changes, and releases itself once it sees BackgroundWizardClosed set
// (it looks every 200 ms).
#pragma once

#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class TTimer;

class TfrmSampBackCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSampBackCls(QWidget *owner = nullptr);

    // Shows a copy of picture; the window takes the picture's size at (10, 10).
    void ShowPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    QFrame *Panel1 = nullptr;   // sizes itself to Image1
    QLabel *Image1 = nullptr;   // sizes itself to its picture
    TTimer *Timer1 = nullptr;   // 200 ms: the wizard's closing flag

private:
    void panelResized();
    void releaseOnceWizardClosed();   // Timer1
    bool eventFilter(QObject *watched, QEvent *event) override;
    QImage picture_;
};
