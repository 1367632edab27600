// The autorun program's entry: the application titled "Autorun Vireldo", its message box and
// sound player, and the menu window as its main form.
//
// Two environment switches serve unattended runs (tests, scripted checks of a disc image):
//   VIRELDO_AUTO_ANSWER=1     every message box is answered at once with its first button
//                             (Yes, No, OK, Cancel order) and traced instead of shown;
//   VIRELDO_EXIT_AFTER_MS=n   the program ends by itself n milliseconds after start-up;
//   VIRELDO_QUIT_AT_FIRST_TURN=1  the process ends at once when its event loop first turns, with
//                             the menu shown and nothing more (no exit sound): the start-up
//                             benchmark (bench/bench_runtime_start.sh) times just the start.
// VIRELDO_TRACE=1 writes the trace (menus loaded, message boxes, sounds) to stderr.
#include "frmmenu.h"

#include "DebugTrace.h"
#include "MsgBoxProvider.h"
#include "QtBeep.h"
#include "DeferredSound.h"
#include "XServerClock.h"
#include "XWindowClose.h"
#if __has_include("QtMsgBox.h")
#include "QtMsgBox.h"
#define VIRELDO_HAVE_QT_MSGBOX 1
#endif

#include <QApplication>
#include <QWindow>
#include <QTimer>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// The sound plugin the program carries in its own image, stripped of its debugging sections (a
// source the build writes), so that a disc plays its sounds on a machine where nothing of ours
// is installed; a plugin beside the program still comes first.
extern const unsigned char CarriedSoundPlugin[];
extern const std::size_t CarriedSoundPluginSize;

namespace {
bool switchSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value && QByteArray(value) != "0";
}

// Answers every box with its first button and traces it.
class TAutoAnswerMsgBox : public TMsgBoxRecorder {
public:
    int show(const TMsgBoxRequest &request) override
    {
        const int result = TMsgBoxRecorder::show(request);
        OutputDebugString(QStringLiteral("MsgBox answered %1: [%2] %3")
                              .arg(result)
                              .arg(request.caption, QString(request.text).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
        return result;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Autorun Vireldo"));
    app.setQuitOnLastWindowClosed(false);
    // Input is judged by the time the X server stamped it with, when the program is shown there.
    InstallXServerClock();

#ifdef VIRELDO_HAVE_QT_MSGBOX
    InstallQtMsgBox();
#endif
    static TAutoAnswerMsgBox autoAnswer;
    if (switchSet("VIRELDO_AUTO_ANSWER"))
        SetMsgBoxProvider(&autoAnswer);
    // The sound stack is loaded when the first sound is to play, after the menu has shown.
    SetCarriedSoundPlugin(CarriedSoundPlugin, CarriedSoundPluginSize);
    InstallDeferredSoundPlayer();
    InstallQtBeeper();

    // Asked for before the menu is made, so it comes first in the event loop's first turn.
    if (switchSet("VIRELDO_QUIT_AT_FIRST_TURN"))
        QTimer::singleShot(0, [] {
            OutputDebugString(QStringLiteral("Program ended at the first turn"));
            std::fflush(stderr);
            std::_Exit(0);
        });

    if (const char *after = std::getenv("VIRELDO_EXIT_AFTER_MS")) {
        bool ok = false;
        const int ms = QByteArray(after).toInt(&ok);
        if (ok && ms >= 0)
            QTimer::singleShot(ms, [] { EndApplication(); });
    }

    auto *window = new TfrmMenuCls;
    frmMenuCls = window;
    // A close the window manager asks of the menu window is never lost: Qt drops the one that
    // comes while a message box blocks the window, and the run ends all the same.
    WatchWindowManagerCloses([](quintptr id) {
        TfrmMenuCls *menu = frmMenuCls;
        if (!menu || !menu->windowHandle() || menu->windowHandle()->winId() != id || !QApplication::activeModalWidget())
            return false;
        OutputDebugString(QStringLiteral("The window manager closed the menu window while a box was open"));
        menu->WindowClosed();
        return true;
    });
    window->Form_Load();
    int result = 0;
    if (!ApplicationEnding())
        result = app.exec();
    window->Form_Unload();
    delete window;
    OutputDebugString(QStringLiteral("Program ended"));
    return result;
}
