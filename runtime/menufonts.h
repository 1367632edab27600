// The fonts of the menu window's controls. A menu names Windows faces, and finding the installed
// family that draws one (core/FontSubstitution.h) starts the desktop's font system: reading its
// configuration and every font folder's cache costs a menu without any text a good part of its
// start. So a control is given its font as asked for (AskedMenuFont, the stored name alone), and
// the families are looked up for the window and all its controls at once when the menu first
// draws text: when a menu is shown with a label or button that shows text, or when the accessory
// text first appears. A control whose font waits draws no text, so what is drawn is the same.
#pragma once

class QFont;
class QWidget;

// Gives control the asked-for font; it waits for its family until ResolveMenuFonts.
void SetAskedMenuFont(QWidget *control, const QFont &asked);

// Gives window and each of its controls whose font waits the family that draws it
// (WithSubstitutedFamily), the window first, so that the controls that inherit its font get the
// family with it.
void ResolveMenuFonts(QWidget *window);
