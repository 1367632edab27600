// Helpers of the editor tests: a private configuration folder per test, real mouse clicks,
// waiting for conditions while events run, acting on modal dialogs when they come up, and a
// started editor window.
#pragma once

#include "mdiform1.h"
#include "mdlfilebin.h"
#include "module1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace editor_test {

// Runs events until done() holds or the time is up; the result of done().
inline bool WaitFor(const std::function<bool()> &done, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void Pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A left click at the widget's centre (or at a point) by real mouse events.
inline void Click(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = widget->rect().center();
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Enter as the author's key reaches a window: at the widget that has the focus in it (the window
// itself when nothing in it has), passed on to its parents while none takes it.
inline void PressEnter(QWidget *window)
{
    QWidget *to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, Qt::Key_Return);
}

// Each time a modal dialog of type T comes up, act(dialog) runs once for it (checks every 10 ms
// until the watcher is destroyed).
class TModalWatcher {
public:
    template <class T>
    void on(std::function<void(T *)> act)
    {
        handlers_.push_back([act](QWidget *w) {
            if (auto *dialog = qobject_cast<T *>(w)) {
                act(dialog);
                return true;
            }
            return false;
        });
    }
    TModalWatcher()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == last_ || !modal->isVisible())
                return;
            last_ = modal;
            for (auto &handler : handlers_)
                if (handler(modal))
                    break;
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> last_;
    std::vector<std::function<bool(QWidget *)>> handlers_;
};

// Removes the undo snapshots of every open page of w (a window destroyed without closing
// leaves them behind).
inline void DeleteUndoFilesOfOpenPages(TMDIForm1Cls *w)
{
    if (!w)
        return;
    for (int n = 1; n <= MenuPageCount; ++n)
        if (!w->MenuRecords[n].Closed) {
            w->CurrentMenu = n;
            w->DeleteUndoFiles();
        }
}

// Every test gets an empty configuration folder of its own, so the settings file starts absent.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        ResetEditorGlobals();
    }
    void TearDown() override
    {
        window_.reset();
        Pump(20);
        if (previousConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previousConfig_);
    }

    // A main window as the program makes it (the start-up timer armed), shown.
    TMDIForm1Cls *NewEditor(const QString &argument = {})
    {
        window_.reset();
        window_ = std::make_unique<TMDIForm1Cls>();
        window_->StartupArgument = argument;
        window_->show();
        return window_.get();
    }
    // Waits until the start-up timer has run and the start-up splash is gone.
    static bool WaitForStartup(TMDIForm1Cls *window)
    {
        return WaitFor([window] { return window->Timer2->interval() == 0 && SplashDone == 1 &&
                                         !QApplication::activeModalWidget(); }, 8000);
    }

    QString ConfigPath() const { return config_.path(); }

    QTemporaryDir config_;
    QByteArray previousConfig_;
    std::unique_ptr<TMDIForm1Cls> window_;
};

// ---- Real input on an X server (scripted checks run these tests under Xvfb) --------------------

// Runs xdotool with arguments; true when it did what it was asked.
inline bool XDo(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Keys typed on the X server, which sends them to the window in front as the author's keys.
inline bool RealKeys(const QString &keys)
{
    return XDo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// Why real input cannot be given here (empty on an X server with xdotool).
inline QString NoRealInput()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool");
    return {};
}

// A real click of the left button at the middle of widget. (The pointer comes from beside the
// point: a move with --sync to where the pointer already is would wait for a motion that never
// comes.)
inline bool RealClickAtMiddle(QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return XDo({QStringLiteral("mousemove"), QString::number(at.x() + 3), QString::number(at.y() + 2)})
        && XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

// How many rounds a test of input bursts runs: VIRELDO_ROUNDS (more in the sanitizer build, to
// repeat the burst), by default 3.
inline int BurstRounds()
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("VIRELDO_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 3;
}

// Asks the window manager to put window in front with the keyboard, and waits until it has.
inline bool InFront(QWidget *window)
{
    window->raise();
    window->activateWindow();
    return WaitFor([window] { return window->isActiveWindow(); });
}

} // namespace editor_test
