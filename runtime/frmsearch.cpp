#include "frmsearch.h"

#include "launch.h"
#include "menuplace.h"

#include "QtValues.h"

#include <QLabel>
#include <QPushButton>

TfrmSearchCls *frmSearchCls = nullptr;

TfrmSearchCls::TfrmSearchCls(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSearchCls"));
    setWindowTitle(QStringLiteral(" Target not found... searching:"));
    setFont(MenuFontOfPixels("Tahoma", 11));
    setFixedSize(466, 58);

    lblDir = new QLabel(this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setGeometry(8, 8, 450, 13);

    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(357, 27, 101, 26);
    connect(Command1, &QPushButton::clicked, this, [this] { CancelSearch(); });
    frmSearchCls = this;
}

TfrmSearchCls::~TfrmSearchCls()
{
    if (frmSearchCls == this)
        frmSearchCls = nullptr;
}

void TfrmSearchCls::CancelSearch()
{
    Command1->setEnabled(false);
    Command1->setText(QStringLiteral("Wait..."));
    SearchCancelled = 1;
}

void TfrmSearchCls::PlaceOverMenu()
{
    const QWidget *menu = parentWidget();
    if (!menu)
        return;
    // The platform window is made before the window is placed (as showing it would make it), so
    // that its place is kept once the window manager has shown it (menuplace.h).
    create();
    MoveOverMenu(this, menu->window());
}
