// Where the menu window goes on the screen for each placement mode of a menu, and how a window
// placed by the program keeps its place in Qt's record once a window manager has shown it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The window's top-left corner for a window of the given size placed by mode (TMenuPlacement;
// any value outside 0..10 places it in the middle) on the screen. A window that would stick out
// is moved back: first a negative left or top becomes the screen's edge, then a right or
// bottom edge beyond the screen is brought back onto it, so a window larger than the screen
// ends with its right or bottom edge on the screen's edge.
QPoint MenuWindowPosition(const QRect &screen, const QSize &size, int mode);

// Where a window of the program whose client area has size box opens over the menu window's
// client area menu: centred on it, moved inside screen (the available area of the menu's screen)
// where it would leave it; a window larger than the screen keeps its top left corner on it.
QRect PlaceOverMenu(const QRect &menu, const QSize &box, const QRect &screen);
// Gives the top-level window its place over the menu window (PlaceOverMenu on the menu's screen,
// whose area less frame, the window's frame as far as it is known, the window keeps to) and keeps
// that place in Qt's record until the window shows (KeepPlaceUntilShown).
void MoveOverMenu(QWidget *window, const QWidget *menu, const QMargins &frame = QMargins());

// Keeps Qt's record of where the top-level window stands true to where the program has just put
// it (its geometry now, in screen coordinates of its client area) until the window is next
// shown on the screen. Call it after giving a window that has a platform window a new place
// while the window is hidden.
//
// Why: a window placed while hidden is moved on the screen when it is shown again, and Qt learns
// the window's new place from the display's answer to that move, which it reads later. A window
// manager that frames windows takes the window into a new frame when it is shown, and makes that
// frame at the screen's corner before it moves it to the window's place; when Qt reads the answer
// in between, it records the corner. The window is where it was put, but Qt believes otherwise:
// it places by that belief what it opens over the window (popup menus, message boxes, the about
// box), and the next placement to the place Qt believes the window at never reaches the screen.
// Once the window is shown (exposed) every answer has been read, so the program's place is given
// again then when Qt's record differs from it.
void KeepPlaceUntilShown(QWidget *window);
