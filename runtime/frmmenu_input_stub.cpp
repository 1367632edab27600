// Placeholders for the menu window's placement and shape, selection and input, and animation
// and timers, so that the program links and shows a menu until those files land. They are weak
// definitions: a real one in another file of the runtime takes their place (this file goes once
// every function has its own).
#include "frmmenu.h"

#include <QGuiApplication>
#include <QScreen>

[[gnu::weak]] void TfrmMenuCls::PlaceMenuWindow(int)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}
[[gnu::weak]] void TfrmMenuCls::ApplyMenuShape(int) {}
[[gnu::weak]] QRegion ShapeToRegion(int) { return QRegion(); }

[[gnu::weak]] void TfrmMenuCls::SetButtonState(int, int, bool) {}
[[gnu::weak]] void TfrmMenuCls::SelectButton(int) {}
[[gnu::weak]] void TfrmMenuCls::ShowAccessory(int) {}

[[gnu::weak]] void TfrmMenuCls::picButton_MouseDown(QObject *, Qt::MouseButton, int, int) {}
[[gnu::weak]] void TfrmMenuCls::picButton_MouseMove(QObject *, int, int) {}
[[gnu::weak]] void TfrmMenuCls::picButton_MouseUp(QObject *, Qt::MouseButton, int, int) {}
[[gnu::weak]] void TfrmMenuCls::picButton_Click(QObject *) {}
[[gnu::weak]] void TfrmMenuCls::cmdButton_MouseMove(QObject *, int, int) {}
[[gnu::weak]] void TfrmMenuCls::cmdButton_Click(QObject *) {}
[[gnu::weak]] void TfrmMenuCls::cmdButton_GotFocus(QObject *) {}
[[gnu::weak]] void TfrmMenuCls::cmdButton_KeyDown(QObject *, int) {}
[[gnu::weak]] void TfrmMenuCls::cmdButton_KeyPress(QObject *, int) {}
[[gnu::weak]] void TfrmMenuCls::btnShortcut_GotFocus(QObject *) {}
[[gnu::weak]] void TfrmMenuCls::btnShortcut_Click(QObject *) {}
[[gnu::weak]] void TfrmMenuCls::btnShortcutKeyDown(QObject *, int) {}
[[gnu::weak]] void TfrmMenuCls::btnShortcutKeyPress(QObject *, int) {}
[[gnu::weak]] void TfrmMenuCls::FormMouseWheelDown() {}
[[gnu::weak]] void TfrmMenuCls::FormMouseWheelUp() {}
[[gnu::weak]] void TfrmMenuCls::MenBckMouseDown(Qt::MouseButton, int, int) {}
[[gnu::weak]] void TfrmMenuCls::MenBckMouseMove(int, int) {}
[[gnu::weak]] void TfrmMenuCls::MenBckMouseUp(Qt::MouseButton, int, int) {}
[[gnu::weak]] void TfrmMenuCls::lblAccText_MouseMove(QObject *, int, int) {}
[[gnu::weak]] void TfrmMenuCls::AccTextMouseMove(QObject *, int, int) {}

[[gnu::weak]] void TfrmMenuCls::AnimateButtons() {}
[[gnu::weak]] void TfrmMenuCls::Timer1_Timer() {}
[[gnu::weak]] void TfrmMenuCls::Timer2Timer() { EndApplication(); }
[[gnu::weak]] void TfrmMenuCls::Timer3_Timer() {}
[[gnu::weak]] void TfrmMenuCls::Timer4_Timer() {}
[[gnu::weak]] void TfrmMenuCls::Timer5Timer() {}
[[gnu::weak]] void TfrmMenuCls::tmrARstr_Timer() {}
