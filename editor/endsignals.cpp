#include "endsignals.h"

#include "mdiform1.h"
#include "snapshotfolder.h"

#include "DebugTrace.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int SignalPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signal)
{
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t put = ::write(SignalPipe[1], &number, 1);
    errno = saved;
}

} // namespace

void EndEditorWithoutQuestions()
{
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    OutputDebugString(QStringLiteral("Editor: ended by a signal"));
    // First every loop is told to end, so that nothing shown from here on (a message box about the
    // settings) waits for an answer; a loop not yet started (the program's own, while the editor
    // is still being made) ends as soon as it runs.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TMDIForm1Cls *>(window))
            form->FinishClose();
    RemoveEditorSnapshotFolder();
}

void InstallEndSignals()
{
    if (SignalPipe[0] >= 0 || ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char numbers[16];
        while (::read(SignalPipe[0], numbers, sizeof numbers) > 0) {
        }
        EndEditorWithoutQuestions();
    });
    for (const int signal : EndSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        struct sigaction handling {};
        handling.sa_handler = OnEndSignal;
        handling.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset(&handling.sa_mask);
        ::sigaction(signal, &handling, nullptr);
    }
}
