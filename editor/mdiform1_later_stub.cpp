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
void TMDIForm1Cls::ToolButton56Click() {}
void TMDIForm1Cls::abOrder1Click() {}
void TMDIForm1Cls::Panel4Click(QObject *) {}
void TMDIForm1Cls::Timer1Timer() {}
void TMDIForm1Cls::ToolButton19Click() {}
void TMDIForm1Cls::SetSnapToGrid(bool on) { SnapEnabled = on ? 1 : 0; }
void TMDIForm1Cls::SnapToGrid() {}
void TMDIForm1Cls::ToolButton20Click() {}
void TMDIForm1Cls::FlashButton1Click() {}
void TMDIForm1Cls::RefreshFormatTools() {}
void TMDIForm1Cls::ShowFontPopularity() {}
void TMDIForm1Cls::ApplyColourChoice(int, bool) {}
void TMDIForm1Cls::FormatToolClick(QAction *) {}
void TMDIForm1Cls::cmbTB000Change() {}
void TMDIForm1Cls::cmbTB001Change() {}
void TMDIForm1Cls::mnuScreenPos_Click(QObject *) {}
void TMDIForm1Cls::Menu1Click() {}

void TMDIForm1Cls::cmdButton_MouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::cmdButton_MouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::cmdButton_MouseUp(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::cmdButton_KeyDown(QWidget *, QKeyEvent *) {}
void TMDIForm1Cls::ImgBtnMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ImgBtnMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ImgBtnMouseUp(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ScrollBoxClick(QWidget *) {}
void TMDIForm1Cls::MenPnlClick(QWidget *) {}
void TMDIForm1Cls::MenPnlMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::MenPnlMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccImgMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccImgMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::AccImgMouseUp(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::mmoAccEditMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::mmoAccEditMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::mmoAccEditMouseUp(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::mmoAccEditExit() {}
void TMDIForm1Cls::ControlDragMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ControlDragMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::ControlDragMouseUp(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::shpHandleMouseDown(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::shpHandleMouseMove(QWidget *, QMouseEvent *) {}
void TMDIForm1Cls::shpHandleMouseUp(QWidget *, QMouseEvent *) {}
