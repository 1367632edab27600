// Button Properties, pictures: the four picture rows of a graphical button and the picture tool
// bar with the state and frame tools. Every operation works on WorkingButton's pictures.
#include "frmproperties.h"

#include "framelist.h"
#include "frmproperties_widgets.h"
#include "mdiform1.h"
#include "module1.h"

#include "Beep.h"
#include "ControlIndex.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using namespace properties_widgets;

namespace {

// Size of each picture row's sunken panel; the picture label inside sits at (1,1) and is 231 by
// 64, so it keeps a one-pixel frame clear on the left and top.
constexpr int PanelWidth = 233;
constexpr int PanelHeight = 67;

// Indexed by picture state: the caption left of each row, the tooltip on that row's picture, and
// the short name that ShowPictureState puts in the state read-out.
const char *const StateCaptions[PictureStates] = {"Up Images", "Active Images", "Down Images", "Accessory Image"};
const char *const StateHints[PictureStates] = {"Current Up Image", "Current Active Image", "Current Down Image",
                                               "Current Accessory Image"};
const char *const StateNames[PictureStates] = {"Up", "Active", "Down", "Acc."};

// Makes the tool through MakeTool and adds it to the row at once, so the order of calls is the
// order on screen.
QToolButton *PictureTool(QWidget *parent, QHBoxLayout *row, const char *name, const char *icon,
                         const QString &hint)
{
    QToolButton *tool = MakeTool(parent, name, icon, hint);
    row->addWidget(tool);
    return tool;
}

// Read-only and without focus, so Tab passes over it and the user cannot type in it; only
// ShowPictureState writes its text.
QLineEdit *ReadOut(QWidget *parent, QHBoxLayout *row, const char *name, const QString &hint, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(width);
    row->addWidget(box);
    return box;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::buildPictureToolBar()
{
    // MakeToolRow fills row through its reference argument; the caption lambda below captures row
    // by reference, so it must only be used after this call.
    QHBoxLayout *row = nullptr;
    ToolBar1 = MakeToolRow(this, "ToolBar1", row);
    auto caption = [&](const char *name, const QString &text) {
        auto *label = new QLabel(text, ToolBar1);
        label->setObjectName(QLatin1String(name));
        row->addWidget(label);
    };

    caption("Panel1", QStringLiteral("Image"));
    ToolButton1 = PictureTool(ToolBar1, row, "ToolButton1", "previous", QStringLiteral("Previous Image Type"));
    txtTB000 = ReadOut(ToolBar1, row, "txtTB000", QStringLiteral("Image Type"), 48);
    ToolButton2 = PictureTool(ToolBar1, row, "ToolButton2", "next", QStringLiteral("Next Image Type"));
    ToolButton4 = PictureTool(ToolBar1, row, "ToolButton4", "copy", QStringLiteral("Copy Current Image to Clipboard"));
    AddSeparator(ToolBar1, row);
    caption("Panel3", QStringLiteral("Frame"));
    ToolButton6 = PictureTool(ToolBar1, row, "ToolButton6", "first", QStringLiteral("First Frame"));
    ToolButton5 = PictureTool(ToolBar1, row, "ToolButton5", "previous", QStringLiteral("Previous Frame"));
    txtTB001 = ReadOut(ToolBar1, row, "txtTB001", QStringLiteral("Image Frame"), 36);
    ToolButton7 = PictureTool(ToolBar1, row, "ToolButton7", "next", QStringLiteral("Next Frame"));
    ToolButton8 = PictureTool(ToolBar1, row, "ToolButton8", "last", QStringLiteral("Last Frame"));
    AddSeparator(ToolBar1, row);
    ToolButton10 = PictureTool(ToolBar1, row, "ToolButton10", "setimage", QStringLiteral("Set Current Image"));
    ToolButton11 = PictureTool(ToolBar1, row, "ToolButton11", "newimage", QStringLiteral("Set New Image"));
    // Given no icon, this tool shows the word AutoFill in place of a picture.
    ToolButton12 = PictureTool(ToolBar1, row, "ToolButton12", nullptr, QStringLiteral("AutoFill Images"));
    ToolButton12->setText(QStringLiteral("AutoFill"));
    ToolButton12->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AddSeparator(ToolBar1, row);
    ToolButton14 = PictureTool(ToolBar1, row, "ToolButton14", "moveleft", QStringLiteral("Move Image Back in Queue"));
    ToolButton15 = PictureTool(ToolBar1, row, "ToolButton15", "moveright", QStringLiteral("Move Image Forward in Queue"));
    AddSeparator(ToolBar1, row);
    ToolButton17 = PictureTool(ToolBar1, row, "ToolButton17", "deleteimage", QStringLiteral("Delete Current Image"));
    AddSeparator(ToolBar1, row);
    ToolButton21 = PictureTool(ToolBar1, row, "ToolButton21", "help", QStringLiteral("Help Topics"));
    row->addStretch(1);

    // Each tool paired with the member it runs; ToolButton21 is left out because help is wired
    // below without the PropertiesLoaded check.
    const std::pair<QToolButton *, void (TfrmPropertiesCls::*)()> handlers[] = {
        {ToolButton1, &TfrmPropertiesCls::PreviousStateClick},
        {ToolButton2, &TfrmPropertiesCls::NextStateClick},
        {ToolButton4, &TfrmPropertiesCls::CopyPictureClick},
        {ToolButton6, &TfrmPropertiesCls::FirstFrameClick},
        {ToolButton5, &TfrmPropertiesCls::PreviousFrameClick},
        {ToolButton7, &TfrmPropertiesCls::NextFrameClick},
        {ToolButton8, &TfrmPropertiesCls::LastFrameClick},
        {ToolButton10, &TfrmPropertiesCls::SetCurrentImageClick},
        {ToolButton11, &TfrmPropertiesCls::SetNewImageClick},
        {ToolButton12, &TfrmPropertiesCls::AutoFillPictures},
        {ToolButton14, &TfrmPropertiesCls::MoveBackClick},
        {ToolButton15, &TfrmPropertiesCls::MoveForwardClick},
        {ToolButton17, &TfrmPropertiesCls::DeleteFrameClick},
    };
    for (const auto &[tool, handler] : handlers) {
        // The handler is copied into a plain variable because a structured binding cannot be
        // captured by a lambda before C++20.
        auto run = handler;
        connect(tool, &QToolButton::clicked, this, [this, run] {
            // Clicks that come before the properties are loaded do nothing.
            if (PropertiesLoaded)
                (this->*run)();
        });
    }
    connect(ToolButton21, &QToolButton::clicked, this, [this] { HelpDropDown(); });
}

void TfrmPropertiesCls::buildPicturePanel(QWidget *panel)
{
    // Rows are 76 pixels apart, so the tops run 6, 82, 158 and 234; each caption sits 26 pixels
    // below its row's top, beside the panel's middle.
    for (int k = 0; k < PictureStates; ++k) {
        const int top = 6 + k * 76;
        auto *caption = new QLabel(QLatin1String(StateCaptions[k]), panel);
        caption->setGeometry(6, top + 26, 100, 16);
        auto *box = new QFrame(panel);
        // The index in the name is what ControlIndexFromName reads back in PicturePress and
        // controlKeyPress; the panel, its picture and its not-set label all carry the same index
        // k, so a press on any of them selects the same state.
        box->setObjectName(IndexedControlName(QStringLiteral("pnlBtnCon"), k));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setGeometry(108, top, PanelWidth, PanelHeight);
        // Filled with the workspace colour, the same colour ShowWorkingPicture uses round a
        // picture, so the preview's margins match the panel.
        box->setAutoFillBackground(true);
        box->setFocusPolicy(Qt::TabFocus);   // Space or Enter make its state current, as a click does
        QPalette p = box->palette();
        p.setColor(QPalette::Window, QColorFromTColor(AppWorkspace));
        box->setPalette(p);
        box->installEventFilter(this);
        auto *image = new QLabel(box);
        image->setObjectName(IndexedControlName(QStringLiteral("picBtn"), k));
        image->setGeometry(1, 1, 231, 64);
        image->setToolTip(QLatin1String(StateHints[k]));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Hidden until ShowWorkingPicture finds a picture in the slot; the not-set label shows in
        // its place meanwhile.
        image->hide();
        image->installEventFilter(this);
        auto *notSet = new QLabel(QStringLiteral("(Right-click to set)"), box);
        notSet->setObjectName(IndexedControlName(QStringLiteral("lblNotSet"), k));
        notSet->setAlignment(Qt::AlignCenter);
        notSet->setGeometry(1, 24, 231, 16);
        notSet->installEventFilter(this);
        pnlBtnCon[k] = box;
        picBtn[k] = image;
        lblNotSet[k] = notSet;
    }
    // The selection frame inside the current state's panel: a white outline that takes the mouse.
    shpSelect = new TOutline(pnlBtnCon[psActive], QPen(Qt::white, 1));
    shpSelect->setObjectName(QStringLiteral("shpSelect"));
    shpSelect->setGeometry(4, 4, 224, 57);
    shpSelect->installEventFilter(this);

    auto *side = new QFrame(panel);
    side->setObjectName(QStringLiteral("ToolBar2"));
    side->setGeometry(346, 6, 28, 28);
    auto *sideRow = new QHBoxLayout(side);
    sideRow->setContentsMargins(0, 0, 0, 0);
    ToolButton22 = PictureTool(side, sideRow, "ToolButton22", "autofill", QStringLiteral("AutoFill Images"));
    // Same action as the AutoFill text tool on the tool bar, with the same load guard.
    connect(ToolButton22, &QToolButton::clicked, this, [this] {
        if (PropertiesLoaded)
            AutoFillPictures();
    });

    auto *animationCaption = new QLabel(QStringLiteral("Image Animation"), panel);
    animationCaption->setGeometry(384, 8, 160, 16);
    Combo2 = new QComboBox(panel);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(384, 26, 162, 22);
    // Only the animation combo is filled here; Combo3 is created empty.
    for (const char *caption : AnimationModeCaptions)
        Combo2->addItem(QLatin1String(caption));
    Combo2->setCurrentIndex(0);
    auto *shortcutCaption = new QLabel(QStringLiteral("Keyboard Shortcut:"), panel);
    shortcutCaption->setGeometry(384, 62, 160, 16);
    auto *alt = new QLabel(QStringLiteral("ALT +"), panel);
    alt->setGeometry(384, 84, 40, 16);
    Combo3 = new QComboBox(panel);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setGeometry(424, 80, 70, 22);
    Combo3->setMaxVisibleItems(16);
}

// ---------------------------------------------------------------------------------------------
// The four routines every picture operation rests on
// ---------------------------------------------------------------------------------------------

bool TfrmPropertiesCls::HasWorkingPicture(int state, int frame, bool copyToShared)
{
    // A null slot means no picture for that state and frame; the result tells whether one exists.
    const QImage &slot = WorkingButton.Pictures.at(state, frame);
    if (slot.isNull())
        return false;
    // A deep copy, so later changes to the slot leave SharedPicture as it was.
    if (copyToShared)
        SharedPicture = slot.copy();
    return true;
}

void TfrmPropertiesCls::StoreWorkingPicture(const QImage &picture)
{
    // Writes to the current state's current frame; a frame outside 0 to MaxFrame is dropped
    // without notice.
    const int frame = StateFrame[CurrentState];
    if (frame < 0 || frame > MaxFrame)
        return;
    WorkingButton.Pictures.set(CurrentState, frame, picture.copy());
}

void TfrmPropertiesCls::ShowWorkingPicture(int state)
{
    // States outside psUp to psAccessory are ignored, as picBtn and lblNotSet have only those
    // entries.
    if (state < psUp || state > psAccessory)
        return;
    if (!HasWorkingPicture(state, StateFrame[state], false)) {
        picBtn[state]->hide();
        picBtn[state]->clear();
        lblNotSet[state]->show();
        return;
    }
    // Drawn straight from the slot: the preview needs no copy of the picture.
    const QImage &picture = WorkingButton.Pictures.at(state, StateFrame[state]);
    const int w = picture.width(), h = picture.height();
    // All four panels are built the same size, so the Up panel's size serves for every state.
    const int W = pnlBtnCon[psUp]->width(), H = pnlBtnCon[psUp]->height();
    QImage preview(W, H, QImage::Format_RGB32);
    preview.fill(QColorFromTColor(AppWorkspace));
    QPainter painter(&preview);
    // A picture smaller than the panel both ways is drawn at its own size, centred: 100 by 40 in
    // 233 by 67 lands at (66, 13).
    if (w < W && h < H) {
        painter.drawImage(QPoint((W - w) / 2, (H - h) / 2), picture);
    } else {
        int width, height;
        // Otherwise it is scaled to fit, keeping its proportions, by the side that overflows more:
        // 466 by 67 gives ratios 1 and 2, so width becomes 233 and height int(233/466*67) = 33,
        // drawn at (0, 17). A picture exactly 233 wide also scales, at ratio 1.
        if (double(h) / H >= double(w) / W) {
            height = H;
            width = int(double(H) / h * w);
        } else {
            width = W;
            height = int(double(W) / w * h);
        }
        painter.drawImage(QRect((W - width) / 2, (H - height) / 2, width, height), picture);
    }
    painter.end();
    picBtn[state]->setPixmap(QPixmap::fromImage(preview));
    lblNotSet[state]->hide();
    picBtn[state]->show();
}

void TfrmPropertiesCls::ShowPictureState()
{
    // Reparenting hides a widget in Qt, so after the move the frame is placed again, shown and
    // raised above the row's picture label.
    QFrame *panel = pnlBtnCon[CurrentState];
    if (shpSelect->parentWidget() != panel)
        shpSelect->setParent(panel);
    shpSelect->setGeometry(4, 4, 224, 57);
    shpSelect->show();
    shpSelect->raise();
    // Frames are counted from 0 in StateFrame but shown from 1.
    txtTB001->setText(QString::number(StateFrame[CurrentState] + 1));
    txtTB000->setText(QLatin1String(StateNames[CurrentState]));
    ShowWorkingPicture(CurrentState);
}

// ---------------------------------------------------------------------------------------------
// State and frame tools
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::applyFrameStep(const TFrameStep &step)
{
    // The frame is set first, never below 0, so the beep and any message come with the new frame
    // already in place; the row is redrawn only when the step asks for it.
    StateFrame[CurrentState] = qMax(0, step.frame);
    if (step.beep)
        Beep();
    if (!step.message.isEmpty())
        MsgBox(step.message, mtInformation, mbOK, MsgCaption);
    if (step.showState)
        ShowPictureState();
}

void TfrmPropertiesCls::PreviousStateClick()
{
    // States run in a ring: Previous from Up goes to Accessory, Next from Accessory back to Up.
    CurrentState = CurrentState == psUp ? psAccessory : CurrentState - 1;
    ShowPictureState();
}

void TfrmPropertiesCls::NextStateClick()
{
    CurrentState = CurrentState == psAccessory ? psUp : CurrentState + 1;
    ShowPictureState();
}

void TfrmPropertiesCls::CopyPictureClick()
{
    // Unlike HasWorkingPicture, this leaves SharedPicture alone; the slot goes to the clipboard
    // directly.
    const QImage &slot = WorkingButton.Pictures.at(CurrentState, StateFrame[CurrentState]);
    if (slot.isNull()) {
        MsgBox(QStringLiteral("No image selected."), mtInformation, mbOK, MsgCaption);
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(slot);
}

void TfrmPropertiesCls::FirstFrameClick()
{
    applyFrameStep(FrameList::First());
}

void TfrmPropertiesCls::PreviousFrameClick()
{
    applyFrameStep(FrameList::Previous(StateFrame[CurrentState]));
}

void TfrmPropertiesCls::NextFrameClick()
{
    applyFrameStep(FrameList::Next(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState]));
}

void TfrmPropertiesCls::LastFrameClick()
{
    applyFrameStep(FrameList::Last(WorkingButton.Pictures, CurrentState));
}

void TfrmPropertiesCls::SetCurrentImageClick()
{
    // Nothing is stored when pickPicture returns false; otherwise SharedPicture replaces the
    // current frame of the current state.
    if (!pickPicture())
        return;
    StoreWorkingPicture(SharedPicture);
    ShowPictureState();
}

void TfrmPropertiesCls::SetNewImageClick()
{
    // The limit is told before the browser opens, so no picture is picked in vain.
    if (!FrameList::CanInsertAfter(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState])) {
        // Called with a null picture only for the step it returns, which applyFrameStep then acts
        // on.
        applyFrameStep(FrameList::InsertAfter(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState], QImage()));
        return;
    }
    if (!pickPicture())
        return;
    // The browser ran its own event loop: the state and frame are read again.
    applyFrameStep(FrameList::InsertAfter(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState],
                                          SharedPicture));
}

void TfrmPropertiesCls::MoveBackClick()
{
    applyFrameStep(FrameList::MoveBack(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState]));
}

void TfrmPropertiesCls::MoveForwardClick()
{
    applyFrameStep(FrameList::MoveForward(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState]));
}

void TfrmPropertiesCls::DeleteFrameClick()
{
    applyFrameStep(FrameList::Delete(WorkingButton.Pictures, CurrentState, StateFrame[CurrentState]));
}

// ---------------------------------------------------------------------------------------------
// Mouse on the picture rows
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::PicturePress(QWidget *sender, QMouseEvent *event)
{
    if (!PropertiesLoaded)
        return;
    // The sender may be a row's panel, picture or not-set label; any other index is ignored.
    const int state = ControlIndexFromName(sender);
    if (state < psUp || state > psAccessory)
        return;
    CurrentState = state;
    ShowPictureState();
    // A press of either button makes the row current; a right press then sets its picture,
    // inserting a new frame only when Shift is the sole modifier, so Shift+Ctrl replaces the
    // current one.
    if (event->button() == Qt::RightButton) {
        if (event->modifiers() == Qt::ShiftModifier)
            SetNewImageClick();
        else
            SetCurrentImageClick();
    }
}

// The selection frame lies over most of the current row and takes the mouse, so its row is already
// current; only a right press does anything here.
void TfrmPropertiesCls::SelectionFramePress(QMouseEvent *event)
{
    if (!PropertiesLoaded || event->button() != Qt::RightButton)
        return;
    if (event->modifiers() == Qt::ShiftModifier)
        SetNewImageClick();
    else
        SetCurrentImageClick();
}

// Acts on CurrentState; the widget argument is not read.
void TfrmPropertiesCls::PictureDoubleClick(QWidget *)
{
    if (PropertiesLoaded)
        SetCurrentImageClick();
}
