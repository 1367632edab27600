// Small helpers shared by the main window's design-surface files (selection, drags, button
// editing, handles, tab order, timer, AutoSeek). Not for use outside the main window.
#pragma once

#include "MenuType.h"
#include "QtValues.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QPoint>
#include <QRect>
#include <QVariant>

namespace surface_widgets {

// The mouse position in the receiving control's own coordinates.
inline QPoint MousePoint(const QMouseEvent *event)
{
    return event->position().toPoint();
}

// An image control shows a copy of a picture and takes its size (nothing when it has none).
inline void ShowPictureIn(QLabel *image, const QImage &picture)
{
    if (!image)
        return;
    if (picture.isNull()) {
        image->clear();
        return;
    }
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size());
}

// A label of the menu (a text button, the accessory text, its shadow) shows a stored text by the
// accelerator rule of labels, as the runtime shows it (QtValues.h LabelShownText). The stored text
// stays with the label: an in-place edit starts from it.
inline void ShowLabelText(QLabel *label, const QString &stored)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    label->setText(LabelShownText(stored));
    label->setProperty("StoredText", stored);
}
inline QString LabelStoredText(const QLabel *label)
{
    return label ? label->property("StoredText").toString() : QString();
}

// A label of the menu takes a stored text colour (system colours resolved).
inline void SetLabelTextColour(QLabel *label, TColor colour)
{
    label->setPalette(PaletteWithTextColour(label->palette(), colour));
}

// A clock label (time or date) takes a new text and sizes itself to it, as in the runtime
// ("9:59:59 AM" becomes the longer "10:00:00 AM"); a font change sizes it again (the main
// window's event filter).
inline void SetClockText(QLabel *label, const QString &text)
{
    if (!label || label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

// Moves the three controls of a button to one place; the push button and the label keep the
// push button's size, the image its own.
inline void MoveButtonControls(TAVButton &button, QPoint to)
{
    if (button.ImgBtn)
        button.ImgBtn->move(to);
    if (button.WinBtn)
        button.WinBtn->move(to);
    if (button.LblBtn) {
        if (button.WinBtn)
            button.LblBtn->setGeometry(QRect(to, button.WinBtn->size()));
        else
            button.LblBtn->move(to);
    }
}

// The Tag of a control (the accessory label's shown button, an image's flash state): a dynamic
// property, 0 until set.
inline int TagOf(const QObject *control)
{
    return control ? control->property("Tag").toInt() : 0;
}
inline void SetTag(QObject *control, int tag)
{
    if (control)
        control->setProperty("Tag", tag);
}

// One record takes every value and picture of another; its own controls stay (they are tied to
// the record's number by their names).
inline void TakeRecordKeepingControls(TAVButton &to, const TAVButton &from)
{
    if (&to == &from)
        return;
    QPushButton *push = to.WinBtn, *key = to.KeyBtn;
    QLabel *image = to.ImgBtn, *label = to.LblBtn;
    to = from;
    to.WinBtn = push;
    to.KeyBtn = key;
    to.ImgBtn = image;
    to.LblBtn = label;
}

} // namespace surface_widgets
