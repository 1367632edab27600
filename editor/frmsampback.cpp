// The Background Wizard's preview window.
#include "frmsampback.h"

#include "Timer.h"
#include "module1.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

TfrmSampBackCls::TfrmSampBackCls(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmSampBack"));
    // Together with Qt::Tool and WindowDoesNotAcceptFocus, this lets the preview appear without
    // taking the keyboard from the wizard that shows it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Panel1's resize events come to eventFilter, which is how the window follows the panel's
    // size.
    Panel1->installEventFilter(this);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);
    Timer1 = new TTimer(this);
    Timer1->OnTimer = [this] { releaseOnceWizardClosed(); };
    Timer1->setInterval(200);
    move(10, 10);
}

void TfrmSampBackCls::ShowPicture(const QImage &picture)
{
    // copy() is a deep copy, so later changes to the caller's image do not reach picture().
    picture_ = picture.copy();
    Image1->setPixmap(QPixmap::fromImage(picture_));
    Image1->resize(picture_.size());
    // Panel1's resize reaches eventFilter as a Resize event, and panelResized then sizes the
    // window: a 300 x 200 picture gives the geometry (10, 10, 300, 200).
    Panel1->resize(picture_.size());
}

void TfrmSampBackCls::panelResized()
{
    setGeometry(10, 10, Panel1->width(), Panel1->height());
}

bool TfrmSampBackCls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        panelResized();
    return QWidget::eventFilter(watched, event);
}

void TfrmSampBackCls::releaseOnceWizardClosed()
{
    if (BackgroundWizardClosed != 1)
        return;
    Timer1->setInterval(0);
    hide();
    // deleteLater frees the window once control is back in the event loop, after this timer call
    // has returned.
    deleteLater();
}
