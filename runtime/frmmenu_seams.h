// Small pieces of the menu window shared by its files: the way a button's command is started
// (tests put a recorder in place of the launcher), the count of menus shown (a handler that ran
// a command checks it to learn whether the command replaced the menu under it) and the integer
// tag two kinds of picture control keep (an image button its picture state, the accessory
// picture the button whose picture it shows).
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVariant>

#include <functional>

// When set, runs instead of the launcher (tests).
extern std::function<void(int N)> ButtonCommandHook;
// Runs the command of button N of the menu shown: the hook when one is set, else the launcher;
// nothing when the input that asks for it was given while a command ran (messagepump.h).
void RunMenuCommand(int N);
// Traces that button N's command was turned away: asked for while a command ran.
void TraceCommandTurnedAway(int N);

// Set by the launcher when it starts a program whose end restores the menu: true while that
// program still runs (asked without waiting by the restore poll). Unset: nothing runs.
extern std::function<bool()> LaunchedProgramRunning;

// Tests that closed the window: the program runs on as before.
void ResetApplicationEnding();

// Raised by LoadMenu each time it starts to replace the menu.
extern int MenuLoadSerial;

inline int ControlTag(const QObject *control)
{
    return control ? control->property("tag").toInt() : 0;
}

inline void SetControlTag(QObject *control, int value)
{
    if (control)
        control->setProperty("tag", value);
}

// An auto-sized picture control shows the picture at its own size.
inline void ShowPicture(QLabel *control, const QImage &picture)
{
    if (!control)
        return;
    control->setPixmap(QPixmap::fromImage(picture));
    control->resize(picture.size());
}
