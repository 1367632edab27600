// Start-up: the one-shot start-up timer and the start dialog's hand-over.
#include "mdiform1.h"

#include "frmsplash.h"
#include "frmstart.h"
#include "commandpump.h"
#include "module1.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QPointer>

#include <utility>

void TMDIForm1Cls::RunStartupSequence()
{
    Timer2->setInterval(0);
    // The window can be destroyed while pending messages run, so the guarded pointer is checked
    // after each ProcessMessages call and the pump waits, and the sequence stops if the window has
    // gone.
    QPointer<TMDIForm1Cls> self(this);
    ProcessMessages();
    if (!self)
        return;

    auto *splash = new TfrmSplashCls;
    QPointer<TfrmSplashCls> splashAlive(splash);
    splash->show();
    ProcessMessages();
    // One more message, waited for when none is pending.
    command_pump::LetPendingMessagesRunUntil([waited = false]() mutable { return std::exchange(waited, true); });
    if (!self)
        return;

    ButtonClipboard.clearValues();
    ButtonClipboard.Height = 0;
    LastButtonType = 0;
    SurfaceDrag.ActiveHandle = -1;
    SurfaceDrag.DownX = -1;
    SnapEnabled = 1;
    ToolButton19->setChecked(true);
    UndoRedoBusy = 0;

    SharedPicture = QImage();
    GridSize = DefaultGridSize;

    MenuPageCount = 0;
    // CurrentMenu starts at -1, which all the page checks treat as no page, until a page is made.
    CurrentMenu = -1;

    // Badges 1 to MaxButtons are made hidden in the drawer and named with three digits, for
    // example "TabOrd007" for badge 7.
    for (int n = 1; n <= MaxButtons; ++n) {
        auto *badge = new QLabel(pnlDrawer);
        badge->setObjectName(QStringLiteral("TabOrd%1").arg(n, 3, 10, QLatin1Char('0')));
        badge->setAutoFillBackground(true);
        QPalette colours = badge->palette();
        colours.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
        badge->setPalette(colours);
        badge->setFrameShape(QFrame::Panel);
        badge->setFrameShadow(QFrame::Sunken);
        badge->setAlignment(Qt::AlignCenter);
        badge->installEventFilter(this);
        badge->hide();
        TabOrderBadges[n] = badge;
    }

    CustomColours.fill(0);

    static const Qt::CursorShape handleCursors[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                     Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int k = 0; k < 16; ++k) {
        auto *handle = new QFrame(pnlDrawer);
        handle->setObjectName(QStringLiteral("Handle%1").arg(k, 3, 10, QLatin1Char('0')));
        handle->resize(7, 7);
        handle->setFrameShape(QFrame::Box);
        handle->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; background: white; }"));
        // The four cursor shapes repeat every four handles, so handles 0, 4, 8 and 12 all get the
        // first shape.
        handle->setCursor(QCursor(handleCursors[k % 4]));
        handle->installEventFilter(this);
        handle->raise();
        Handles[k] = handle;
    }

    ProcessMessages();
    if (!self)
        return;
    LoadEditorSettings();
    SaturationPosition = 100;
    RefreshMenuFileList();
    // The splash may already have closed itself, so its timer is changed only while it still
    // exists.
    if (splashAlive)
        splashAlive->Timer1->setInterval(330);

    // When the start-up argument opens a menu, no start dialog is shown.
    if (OpenMenuArgument(StartupArgument))
        return;

    // Waits until the splash reports it is done, or until the splash or this window has gone.
    command_pump::LetPendingMessagesRunUntil([&] { return SplashDone || !self || !splashAlive; });
    if (!self)
        return;
    ShowFirstUseTip(2);
    if (!self)
        return;
    ShowStartDialog();
}

void TMDIForm1Cls::ShowStartDialog()
{
    StartCreateNew = 0;
    ChosenFileName.clear();
    {
        TfrmStartCls start(this);
        // The dialog leaves its answer in StartCreateNew and ChosenFileName, and it is destroyed
        // before that answer is acted on.
        start.exec();
    }
    // The answers are checked in order: create a new menu, the name "null" for no action, an empty
    // name for the open command, and otherwise the chosen file opened from MenuListFolder.
    if (StartCreateNew == 1)
        NewMenuClick();
    else if (ChosenFileName == QStringLiteral("null"))
        return;
    else if (ChosenFileName.isEmpty())
        OpenMenuClick();
    else
        OpenMenuInPage(ChosenFileName, MenuListFolder);
}
