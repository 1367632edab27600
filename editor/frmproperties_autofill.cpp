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
#include <QToolButton>

namespace {
constexpr int TextColourTarget = -200;
constexpr int SampleBackgroundTarget = -201;
} // namespace

bool TfrmPropertiesCls::pickPicture()
{
    DialogCancelled = 1;
    const bool picked = BrowseForPicture(this);
    return picked && DialogCancelled == 0 && !SharedPicture.isNull();
}

void TfrmPropertiesCls::registerColourReceiver()
{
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
    if (!ToolButton27->isEnabled())
        return;
    ColourTarget = TextColourTarget;
    PickedColour = sampleFontColour_;
    OpenColourChooser(TextColourTarget, PickedColour, ToolButton27);
}

void TfrmPropertiesCls::SampleBackgroundPress(const QPoint &onSample)
{
    ColourTarget = SampleBackgroundTarget;
    PickedColour = sampleBackground_;
    (void)onSample;
    OpenColourChooser(SampleBackgroundTarget, PickedColour, Panel7);
}

void TfrmPropertiesCls::AutoFillPictures()
{
    ShowFirstUseTip(5);
    if (!pickPicture())
        return;
    if (PickedPictureName.isEmpty()) {
        MsgBox(QStringLiteral("You must select a file."), mtInformation, mbOK, MsgCaption);
        return;
    }
    LastPictureFolder = PickedPictureFolder;
    const TAutoFillResult fill = AutoFillFromFolder(PickedPictureFolder, PickedPictureName, WorkingButton.Pictures);

    StateFrame.fill(0);
    CurrentState = psUp;
    ShowPictureState();
    ShowWorkingPicture(psActive);
    ShowWorkingPicture(psDown);

    if (!fill.completed) {
        MsgBox(QStringLiteral("AutoFill stopped: the picture file ") + fill.failedName
                   + QStringLiteral(" could not be read.\r\r") + fill.error,
               mtError, mbOK, MsgCaption);
        return;
    }
    MsgBox(fill.summary, mtInformation, mbOK, MsgCaption);
}
