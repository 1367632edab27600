// Button Properties: the pickers (image browser, colour chooser) and AutoFill.
#include "frmproperties.h"

#include "autofill.h"
#include "frmbtnbrowse.h"
#include "frmcolors.h"
#include "mdiform1.h"
#include "module1.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {
// TextColourTarget routes a picked colour to the text colour update in the receiver lambda below.
// Any other target, including this one, goes to the background update.
constexpr int TextColourTarget = -200;
constexpr int SampleBackgroundTarget = -201;
} // namespace

bool TfrmPropertiesCls::pickPicture()
{
    // The flag is raised before browsing. The browser must clear it to 0, return true, and leave a
    // non-null SharedPicture before the pick counts. A true return that leaves the flag at 1 is
    // treated as a cancel.
    DialogCancelled = 1;
    const bool picked = BrowseForPicture(this);
    return picked && DialogCancelled == 0 && !SharedPicture.isNull();
}

void TfrmPropertiesCls::registerColourReceiver()
{
    // PickedColour is stored first and the matching update runs afterwards. The receiver is
    // registered for both target ids at once, so one call covers both pickers.
    RegisterColourReceiver(this, SampleBackgroundTarget, TextColourTarget, [this](int target, TColor colour) {
        PickedColour = colour;
        if (target == TextColourTarget)
            UpdateColor();
        else
            UpdateColorBack();
    });
}

void TfrmPropertiesCls::TextColourClick()
{
    // Nothing opens while the dialog is still loading or while ToolButton27 is disabled.
    if (!PropertiesLoaded || !ToolButton27->isEnabled())
        return;
    // One pixel right of the button's left edge and one below its bottom.
    if (TfrmColorsCls *chooser = OpenColourChooser(TextColourTarget, sampleFontColour_, ToolButton27))
        chooser->move(ToolButton27->mapToGlobal(QPoint(1, ToolButton27->height() + 1)));
}

void TfrmPropertiesCls::SampleBackgroundPress(const QPoint &onSample)
{
    // The press point arrives in lblSample's own coordinates, so mapToGlobal turns it into the
    // screen position for the chooser.
    if (!PropertiesLoaded)
        return;
    // At the pressed point.
    if (TfrmColorsCls *chooser = OpenColourChooser(SampleBackgroundTarget, sampleBackground_, lblSample))
        chooser->move(lblSample->mapToGlobal(onSample));
}

void TfrmPropertiesCls::AutoFillPictures()
{
    ShowFirstUseTip(5);
    if (!pickPicture())
        return;
    // A pick can succeed with no file name. In that case the user is told and AutoFill does not
    // run.
    if (PickedPictureName.isEmpty()) {
        MsgBox(QStringLiteral("You must select a file."), mtInformation, mbOK, MsgCaption);
        return;
    }
    // The folder is remembered before filling, so it is kept even when the fill stops partway.
    LastPictureFolder = PickedPictureFolder;
    const TAutoFillResult fill = AutoFillFromFolder(PickedPictureFolder, PickedPictureName, WorkingButton.Pictures);

    // The state view is reset to Up at frame 0 before the result is checked, so pictures filled
    // before a failure are still shown.
    StateFrame.fill(0);
    CurrentState = psUp;
    ShowPictureState();
    ShowWorkingPicture(psActive);
    ShowWorkingPicture(psDown);

    // On failure only the error is reported and the summary is skipped.
    if (!fill.completed) {
        MsgBox(QStringLiteral("AutoFill stopped: the picture file ") + fill.failedName
                   + QStringLiteral(" could not be read.\r\r") + fill.error,
               mtError, mbOK, MsgCaption);
        return;
    }
    MsgBox(fill.summary, mtInformation, mbOK, MsgCaption);
}
