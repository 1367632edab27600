// Keeping controls on the menu: Find Controls brings the accessory text and picture, the clock
// labels and every button of the current page back onto its background picture.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "pageedit.h"
#include "surfacegeometry.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QLabel>
#include <QPushButton>

using namespace surface_widgets;

void TMDIForm1Cls::FindControlsClick()
{
    if (CurrentMenu < 1)
        return;
    // The message box runs its own loop, so the page number is kept to check afterwards that the
    // same page is still current.
    const int pageNumber = CurrentMenu;
    const int answer = MsgBox(
        QStringLiteral("This function allows you to retrieve controls which have become lost. This can include "
                       "buttons, accessory text and image as well as the date and time. The controls will "
                       "automatically be placed on the form if it is deemed that they are lost.\r\n\r\nDo you "
                       "wish to continue?"),
        mtConfirmation, mbYesNo, MsgCaption);
    if (answer != mrYes || CurrentMenu != pageNumber)
        return;
    {
        // The edit guard is made and dropped in its own block before any control moves.
        TPageEdit edit(*this, TSnapshot::WithoutPictures);
    }
    KeepControlsOnMenu();
    MsgBox(QStringLiteral("Find controls complete."), mtInformation, mbOKOnly, MsgCaption);
}

// Moves the current page's accessory label, accessory image, clock labels and buttons so they stay
// on the canvas.
void TMDIForm1Cls::KeepControlsOnMenu()
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    // Outlines and handles would be left where the elements were.
    ClearSelection(false);
    if (page.Closed)
        return;
    const QSize canvas = CanvasSize();

    if (page.AccessoryLabel) {
        const QRect label = surface::KeepAccessoryLabel(page.AccessoryLabel->geometry(), canvas);
        page.AccessoryLabel->setGeometry(label);
        // The shadow takes the kept label rectangle, shifted by ShadowOffset on both axes.
        if (page.ShadowLabel)
            page.ShadowLabel->setGeometry(label.translated(page.ShadowOffset, page.ShadowOffset));
    }
    if (page.AccessoryImage)
        page.AccessoryImage->move(surface::KeepCorner(page.AccessoryImage->pos(), canvas));
    // The clock labels pass their size as well; the image and the buttons pass only their
    // position.
    for (QLabel *clock : {page.TimeLabel, page.DateLabel})
        if (clock)
            clock->move(surface::KeepWhole(clock->pos(), clock->size(), canvas));
    // Buttons are numbered from 1 to ButtonCount.
    for (int b = 1; b <= page.ButtonCount; ++b) {
        TAVButton &button = page.Buttons[b];
        if (button.ImgBtn)
            MoveButtonControls(button, surface::KeepCorner(button.ImgBtn->pos(), canvas));
    }
    // The tab-order badges are shown again only when this page is the one showing them.
    if (TabOrderPage == CurrentMenu)
        ShowTabOrderBadges(true);
}
