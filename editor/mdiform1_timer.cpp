// The editor's 500 ms timer: the clock labels show the time and date, the outline of the
// selected button blinks, and Flash Button alternates a graphical button between its up
// picture and the piece of background behind it (the record's pictures never change).
#include "mdiform1.h"

#include "mdiform1_surface.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

using namespace surface_widgets;

void TMDIForm1Cls::SetOutlinePen(bool dotted)
{
    if (!shpHighlight200)
        return;
    const char *pen = dotted ? "dot" : "clear";
    if (shpHighlight200->property("PenStyle").toByteArray() == pen)
        return;
    shpHighlight200->setProperty("PenStyle", QByteArray(pen));
    shpHighlight200->setStyleSheet(dotted ? QStringLiteral("QFrame { border: 1px dotted black; background: transparent; }")
                                          : QStringLiteral("QFrame { border: none; background: transparent; }"));
}

void TMDIForm1Cls::ClockAndBlinkTick()
{
    if (CurrentMenu < 1 || CurrentPage().Closed)
        return;
    TAVMenu &page = CurrentPage();
    // Written whether the labels are shown or not, so a label shown again is current.
    SetClockText(page.TimeLabel, LongTimeText());
    SetClockText(page.DateLabel, ShortDateText());

    const int s = page.Selection;
    if (s < 1 || s > page.ButtonCount)
        return;
    BlinkPhase = BlinkPhase ? 0 : 1;
    TAVButton &button = page.Buttons[s];
    const QImage &up = button.Pictures.at(psUp, 0);
    const bool hasUp = !up.isNull() && up.width() > 0 && up.height() > 0;

    if (!FlashEnabled) {
        SetOutlinePen(BlinkPhase != 0);
        if (shpHighlight200)
            shpHighlight200->show();
        if (hasUp && TagOf(button.ImgBtn) == 1) {
            ShowPictureIn(button.ImgBtn, up);
            SetTag(button.ImgBtn, 0);
        }
        return;
    }
    // A button without an up picture is left alone, outline and all.
    if (!hasUp || !button.ImgBtn)
        return;
    if (shpHighlight200)
        shpHighlight200->hide();
    if (BlinkPhase) {
        ShowPictureIn(button.ImgBtn, up);
        SetTag(button.ImgBtn, 0);
        return;
    }
    // What lies behind the button: the background under the image, the image's own size.
    const QImage patch = page.background().copy(QRect(button.ImgBtn->pos(), button.ImgBtn->size()));
    button.ImgBtn->setPixmap(QPixmap::fromImage(patch));
    SetTag(button.ImgBtn, 1);
}

void TMDIForm1Cls::FlashToolClick()
{
    FlashEnabled = ToolButton20->isChecked() ? 1 : 0;
    if (FlashButton1)
        FlashButton1->setChecked(ToolButton20->isChecked());
}

void TMDIForm1Cls::FlashMenuClick()
{
    ToolButton20->setChecked(!ToolButton20->isChecked());
    FlashToolClick();
}
