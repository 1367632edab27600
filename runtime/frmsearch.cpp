#include "frmsearch.h"

#include "launch.h"
#include "menuplace.h"

#include "DebugTrace.h"
#include "QtValues.h"

#include <QKeyEvent>
#include <QKeySequence>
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
    Command1->setAutoDefault(true);   // Return and Enter click it while it has the focus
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
    if (SearchCancelled != 1)
        OutputDebugString(QStringLiteral("Search cancelled"));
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

void TfrmSearchCls::ShowWithKeyboard()
{
    Command1->setFocus();
    show();
    raise();
    activateWindow();
}

bool TfrmSearchCls::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();   // no accelerator is looked up: the key comes to keyPressEvent
        return true;
    }
    return QWidget::event(event);
}

void TfrmSearchCls::keyPressEvent(QKeyEvent *event)
{
    // Escape, and the accelerator of Cancel, which the window handles itself (see event).
    if (event->key() == Qt::Key_Escape || QKeySequence(event->keyCombination()) == Command1->shortcut()) {
        if (Command1->isEnabled())
            CancelSearch();
        return;
    }
    QWidget::keyPressEvent(event);
}
