// The small self-closing box of loading and saving.
#include "frmsave.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TfrmSaveCls> frmSaveCls;

TfrmSaveCls::TfrmSaveCls(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSaveCls"));
    // Closing frees the box, and frmSaveCls, being a QPointer, then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // The box has its designed size, 153 x 49; a text that the installed fonts make wider than
    // its place widens the box.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // With SetMinimumSize the window cannot be smaller than the panel's contents need, so the
    // resize below is clamped up when a text needs more room.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    outer->addWidget(panel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 4);
    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(QIcon(QStringLiteral(":/editor/icons/save.svg")).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Saving..."), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Image1);
    // Stretch 1 gives the label all the width the 32-pixel picture leaves.
    layout->addWidget(Label1, 1);

    resize(153, 49);
    // Centred by the designed size, not the final one: on a 1920 x 1080 primary screen at (0, 0)
    // the top-left goes to (883, 515). With no primary screen the box is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(153 / 2, 49 / 2));

    Timer1 = new TTimer(this);
    Timer1->OnTimer = [this] { CloseBox(); };
    Timer1->setInterval(3000);
    // Set last, once the box is complete; each new box replaces the previous one here.
    frmSaveCls = this;
}

void TfrmSaveCls::CloseBox()
{
    Timer1->setInterval(0);
    close();
}
