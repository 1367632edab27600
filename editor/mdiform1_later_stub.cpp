// Do-nothing bodies of the main window's commands that are not built yet. Their menu items and
// tool buttons are in place and do nothing. Whoever builds one moves its body into the file of
// its topic and deletes it here.
#include "mdiform1.h"

void TMDIForm1Cls::ShowMenuProperties() {}
void TMDIForm1Cls::ShowButtonProperties() {}
void TMDIForm1Cls::AddButtonClick() {}
void TMDIForm1Cls::DeleteButtonClick() {}
void TMDIForm1Cls::CutClick() {}
void TMDIForm1Cls::CopyClick() {}
void TMDIForm1Cls::PasteClick() {}
void TMDIForm1Cls::FindControlsClick() {}
void TMDIForm1Cls::AutoSeekClick() {}
void TMDIForm1Cls::SelectNextClick() {}
void TMDIForm1Cls::SelectPreviousClick() {}
void TMDIForm1Cls::SelectFirstClick() {}
void TMDIForm1Cls::SelectLastClick() {}
void TMDIForm1Cls::NudgeClick(int, int) {}
void TMDIForm1Cls::ClearSelection(bool) {}
void TMDIForm1Cls::ShowButtonStatus(int button)
{
    if (button == -1)
        ShowVersionStatus();
}
void TMDIForm1Cls::ShowTabOrderBadges(bool) {}
void TMDIForm1Cls::TabOrderToolClick() {}
void TMDIForm1Cls::TabOrderMenuClick() {}
void TMDIForm1Cls::TabBadgeClick(QWidget *) {}
void TMDIForm1Cls::ClockAndBlinkTick() {}
void TMDIForm1Cls::SnapToGridClick() {}
void TMDIForm1Cls::SetSnapToGrid(bool on) { SnapEnabled = on ? 1 : 0; }
void TMDIForm1Cls::SnapToGrid() {}
void TMDIForm1Cls::FlashToolClick() {}
void TMDIForm1Cls::FlashMenuClick() {}
void TMDIForm1Cls::RefreshFormatTools() {}
void TMDIForm1Cls::ShowFontPopularity() {}
void TMDIForm1Cls::ApplyColourChoice(int, bool) {}
void TMDIForm1Cls::FormatToolClick(QAction *) {}
void TMDIForm1Cls::FontNameChange() {}
void TMDIForm1Cls::FontSizeChange() {}
void TMDIForm1Cls::ScreenPositionClick(QObject *) {}
void TMDIForm1Cls::RelabelClockItems() {}

void TMDIForm1Cls::CaptionButtonPress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::CaptionButtonMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::CaptionButtonRelease(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::CaptionButtonKey(QWidget *, QKeyEvent *) {}
void TMDIForm1Cls::PictureButtonPress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::PictureButtonMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::PictureButtonRelease(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::PageSurfaceClick(QWidget *) {}
void TMDIForm1Cls::BackgroundClick(QWidget *) {}
void TMDIForm1Cls::BackgroundPress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::BackgroundMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryPicturePress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryPictureMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryPictureRelease(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryTextPress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryTextMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccessoryTextRelease(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::LeaveAccessoryEditor() {}
void TMDIForm1Cls::ClockLabelPress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ClockLabelMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ClockLabelRelease(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::SizeHandlePress(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::SizeHandleMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::SizeHandleRelease(QWidget *, QMouseEvent *) {}
