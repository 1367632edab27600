// The progress box of AutoSeek.
#include "frmsearchn.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmSearchnCls::TfrmSearchnCls(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSearchnCls"));
    setWindowTitle(QStringLiteral("AutoSeek"));   // not shown (no frame); names the window on the desktop
    // 240 x 57 is the caption panel's 33 rows stacked on the 24 rows of the progress panel below
    // it.
    setFixedSize(240, 57);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 240, 33);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 33, 240, 24);
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(4, 4, 4, 4);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Only the bar is drawn, with no percentage text.
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);

    if (parent) {
        // The parent's centre on the screen, less half the box (240 x 57 gives 120, 28): a parent
        // centred at (500, 400) puts the box at (380, 372). Without a parent the box is not moved.
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre - QPoint(120, 28));
    }
}
