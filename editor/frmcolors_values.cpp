// The colour chooser's colour field and its red, green and blue values.
#include "frmcolors.h"

#include "Beep.h"
#include "colourfield.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace colour_field;

// ---------------------------------------------------------------------------------------------
// The colour field
// ---------------------------------------------------------------------------------------------

void TfrmColorsCls::BuildColourField()
{
    // Three steps run in order: the hue field and grey plane are built, the result is sized to the
    // field, and the saturation position is put on the scroll bar before the first mix.
    BuildHueField(HueField);
    BuildGreyPlane(GreyPlane);
    FieldResult.Width = FieldWidth;
    FieldResult.Height = FieldHeight;
    // The blocker keeps HScroll1 from emitting its signals for this change, so the field is mixed
    // once, by the explicit ApplySaturation call below.
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(SaturationPosition);
    ApplySaturation();
}

void TfrmColorsCls::ApplySaturation()
{
    // The scroll bar's value is read as a percentage: a value of 50 gives a factor of 0.5.
    SaturationFactor = HScroll1->value() / 100.0;
    MixSaturation(HueField, GreyPlane, SaturationFactor, FieldResult);
    // MixSaturation fills FieldResult's pixels first; only then can they be turned into the bitmap
    // that Picture1 shows.
    BmpArrayToBitmap(FieldResult);
    Picture1->setPixmap(QPixmap::fromImage(FieldResult.Bitmap));
}

void TfrmColorsCls::PickFromField(int x, int y)
{
    const QPoint at = HoldInField(QPoint(x, y));
    // Pixels is indexed column first, then row, and holds the mixed field, so the picked colour
    // follows the current saturation.
    CurrentColour = ColourOfWord(FieldResult.Pixels[at.x()][at.y()]);
    showColour(CurrentColour);
}

void TfrmColorsCls::FieldMouseDown(QPoint at)
{
    // While FieldTracking is 1, FieldMouseMove keeps picking; the release sets it back to 0.
    FieldTracking = 1;
    // Only a swatch below FirstCustomSwatch is deselected and its frame parked; a selected custom
    // swatch stays selected while the field is used.
    if (SelectedSwatch < FirstCustomSwatch) {
        SelectedSwatch = -1;
        parkFrame();
    }
    PickFromField(at.x(), at.y());
}

void TfrmColorsCls::FieldMouseMove(QPoint at)
{
    if (FieldTracking == 1)
        PickFromField(at.x(), at.y());
}

void TfrmColorsCls::FieldMouseUp(QPoint at)
{
    FieldTracking = 0;
    // The release point is picked too, so the colour where the button came up is the one kept.
    PickFromField(at.x(), at.y());
}

// ---------------------------------------------------------------------------------------------
// Red, green and blue
// ---------------------------------------------------------------------------------------------

QLineEdit *TfrmColorsCls::editOfStep(QScrollBar *step) const
{
    // Any bar other than VScroll1002 and VScroll1001 maps to Text1000; stepOfEdit is the same
    // pairing in reverse.
    return step == VScroll1002 ? Text1002 : step == VScroll1001 ? Text1001 : Text1000;
}

QScrollBar *TfrmColorsCls::stepOfEdit(QLineEdit *edit) const
{
    return edit == Text1002 ? VScroll1002 : edit == Text1001 ? VScroll1001 : VScroll1000;
}

void TfrmColorsCls::ChannelChange(QLineEdit *edit)
{
    // The entry is checked against LastEditValue, the value accepted last or the one recorded on
    // entering the edit.
    const TChannelEntry entry = CheckChannelText(edit->text(), LastEditValue);
    if (entry.beep)
        Beep();
    if (entry.replace) {
        // The corrected text comes back through this handler and finishes the work.
        edit->setText(QString::number(entry.value));
        return;
    }
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColorFromTColor(EditsColour()));
    Panel1->setPalette(p);
    LastEditValue = entry.value;
    // Moving the bar reaches StepChange only as a no-op here, since that method writes text only
    // when it differs from the bar's value.
    stepOfEdit(edit)->setValue(entry.value);
}

void TfrmColorsCls::ChannelEnter(QLineEdit *edit)
{
    edit->selectAll();
    std::int32_t value = 0;
    // Text that is not numeric leaves LastEditValue as it was.
    if (NumericValue(edit->text(), value))
        LastEditValue = value;
}

void TfrmColorsCls::StepChange(QScrollBar *step)
{
    QLineEdit *edit = editOfStep(step);
    const QString text = QString::number(step->value());
    if (edit->text() != text)
        edit->setText(text);
}
