// The about box: the product's title over a soft vertical gradient, the program's icon, a logo
// and a link to the product's web page. One box at a time: asking again brings it forward.
#pragma once

#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

class TfrmAboutCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAboutCls(QWidget *parent = nullptr);

    QLabel *Picture2 = nullptr;   // the gradient
    QLabel *Image1 = nullptr;     // the program's icon
    QLabel *Label1 = nullptr;     // "Autorun Vireldo"
    QLabel *Label2 = nullptr;     // "Zurodov Ozevorez"
    QLabel *Picture3 = nullptr;   // the logo
    QLabel *Label5 = nullptr;     // the web page's address
    QPushButton *Command1 = nullptr;   // "&Close"

    void Form_Load();
    void PaintAboutGradient();
    void OpenProductWebPage();
    void CloseAboutBox();
    // The frame the platform gives the box's window, as far as it is known before the box shows
    // (none where the window manager tells it only once the window is mapped).
    QMargins FrameMarginsBeforeShown();
    // The box has closed: it is on its way out (it deletes itself once the event loop lets it).
    bool HasClosed() const { return closed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the box, as its Close does.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool closed_ = false;
};

// The address of the product's web page that the about box links to.
extern const char *const ProductWebPage;

// The gradient of the about box, width x height: row colours from (252, 252, 254) at the top to
// (244, 243, 238) at the bottom.
QImage AboutGradient(int width, int height);
// The logo picture (drawn, 97 x 45).
QImage AboutLogo();

// Shows the about box, making it when none is open (over the owner's window, see MoveOverMenu in
// menuplace.h) and bringing the open one forward after. A box that has closed is never shown
// again: it is on its way out, and asking again makes a new one.
TfrmAboutCls *ShowAboutBox(QWidget *owner);
