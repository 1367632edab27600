// The colour picker.
#include "frmclrpick.h"

#include "frmcolors.h"

#include "DialogOwner.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The chooser is held through a QPointer, so writes are skipped once it is destroyed.
TfrmClrPickCls::TfrmClrPickCls(TfrmColorsCls *chooser) : QDialog(DialogOwnerFrom(chooser)), chooser_(chooser)
{
    setObjectName(QStringLiteral("frmClrPickCls"));
    setWindowTitle(QStringLiteral("Color Picker"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setMinimumSize(490, 200);
    resize(482, 353);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    // The label is not stretched to the scroll area, so it keeps the picture's size and a position
    // in the label is a pixel position.
    ScrollBox1->setWidgetResizable(false);
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Mouse tracking makes moves reach the event filter without a button held, so the sample
    // updates while the mouse only hovers.
    Picture1->setMouseTracking(true);
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->installEventFilter(this);
    ScrollBox1->setWidget(Picture1);
    layout->addWidget(ScrollBox1, 1);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    bar->setFixedHeight(41);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    Panel1 = new QFrame(bar);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedSize(41, 25);
    row->addWidget(Panel1);
    Label1 = new QLabel(QStringLiteral("Just click the area of the picture you would like to set as the color."), bar);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);   // two lines where the font is wider than the design's
    row->addWidget(Label1, 1);
    Command1 = new QPushButton(QStringLiteral("&Cancel"), bar);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedSize(75, 25);
    row->addWidget(Command1);
    layout->addWidget(bar);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmClrPickCls::SetPicture(const QImage &picture)
{
    // RGB32 makes every pixel read as an opaque 0xffRRGGBB value, whatever the source format was.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    Picture1->setPixmap(QPixmap::fromImage(picture_));
    // The label is sized to the picture so that event positions match picture coordinates one to
    // one.
    Picture1->resize(picture_.size());
}

bool TfrmClrPickCls::pixelAt(QPoint at, QRgb &pixel) const
{
    // Before SetPicture the image is null and its rect is empty, so every position is refused and
    // neither hover nor click does anything.
    if (!picture_.rect().contains(at))
        return false;
    pixel = picture_.pixel(at);
    return true;
}

void TfrmClrPickCls::ShowColourUnderMouse(QPoint at)
{
    QRgb pixel = 0;
    if (!pixelAt(at, pixel))
        return;
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    Panel1->setPalette(p);
}

// Red goes to Text1002, green to Text1001 and blue to Text1000. The picker accepts even when the
// chooser is gone.
void TfrmClrPickCls::TakeColourAt(QPoint at)
{
    QRgb pixel = 0;
    if (!pixelAt(at, pixel))
        return;
    if (chooser_) {
        chooser_->Text1002->setText(QString::number(qRed(pixel)));
        chooser_->Text1001->setText(QString::number(qGreen(pixel)));
        chooser_->Text1000->setText(QString::number(qBlue(pixel)));
    }
    accept();
}

// Moves and presses on the picture are consumed here; every other event goes to the default
// handling.
bool TfrmClrPickCls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1) {
        if (event->type() == QEvent::MouseMove) {
            ShowColourUnderMouse(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            TakeColourAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
