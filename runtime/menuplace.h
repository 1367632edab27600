// Where the menu window goes on the screen for each placement mode of a menu.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The window's top-left corner for a window of the given size placed by mode (TMenuPlacement;
// any value outside 0..10 places it in the middle) on the screen. A window that would stick out
// is moved back: first a negative left or top becomes the screen's edge, then a right or
// bottom edge beyond the screen is brought back onto it, so a window larger than the screen
// ends with its right or bottom edge on the screen's edge.
QPoint MenuWindowPosition(const QRect &screen, const QSize &size, int mode);
