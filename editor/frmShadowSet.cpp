// The shadow pop-up.
#include "frmShadowSet.h"

#include "ControlIndex.h"
#include "mdiform1.h"
#include "pageedit.h"
#include "popupwindow.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

// The page is fixed when the pop-up opens; choose later writes only to that page.
TfrmShadowSets::TfrmShadowSets(TMDIForm1Cls &form, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), form_(form), page_(form.CurrentMenu)
{
    setObjectName(QStringLiteral("frmShadowSets"));
    // Closing deletes the pop-up, which is why choose checks a QPointer after letting events run.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setFixedSize(148, 69);
    setAutoFillBackground(true);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::Panel);
    Bevel2->setFrameShadow(QFrame::Sunken);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette light = Shape1->palette();
    light.setColor(QPalette::Window, palette().color(QPalette::Midlight));
    Shape1->setPalette(light);
    // Both stay off-screen until selectLabel places them, so with nothing boxed no selection
    // shows.
    Bevel2->move(-100, 0);
    Shape1->move(-100, 0);

    auto *none = new QLabel(QStringLiteral("None"), this);
    none->setObjectName(QStringLiteral("lbl006"));
    none->setAlignment(Qt::AlignCenter);
    none->setGeometry(6, 6, 136, 13);
    Labels[6] = none;
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(3, 25, 142, 2);

    for (int n = 1; n <= 5; ++n) {
        // The numbers stand 28 pixels apart: number 1 at x 8, number 5 at x 120.
        const int left = 8 + (n - 1) * 28, top = 38;
        // The sample: a dark box n pixels right of and n - 1 below the number, a light tile
        // under the number.
        auto *box = new QFrame(this);
        box->setObjectName(QStringLiteral("Shape%1").arg(n + 1));
        box->setAutoFillBackground(true);
        QPalette dark = box->palette();
        dark.setColor(QPalette::Window, palette().color(QPalette::Shadow));
        box->setPalette(dark);
        // For number 3 the tile is at (64, 38) and the dark box at (67, 40); the offset grows with
        // the depth it shows.
        box->setGeometry(left + n, top + n - 1, 20, 17);
        Boxes[n] = box;
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->setAutoFillBackground(true);
        QPalette face = image->palette();
        face.setColor(QPalette::Window, palette().color(QPalette::Base));
        image->setPalette(face);
        image->setGeometry(left, top, 19, 16);
        Images[n] = image;
        auto *label = new QLabel(QString::number(n), this);
        // Named lbl001..lbl005 so that NumberOf can turn the label back into its number.
        label->setObjectName(QStringLiteral("lbl%1").arg(n, 3, 10, QLatin1Char('0')));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(left, top, 19, 16);
        Labels[n] = label;
    }
    // Only the six labels are watched, so clicks elsewhere on the pop-up choose nothing.
    for (int n = 1; n <= 6; ++n)
        Labels[n]->installEventFilter(this);
    Form_Load();
}

int TfrmShadowSets::NumberOf(const QObject *control)
{
    // The label's number ("lbl001".."lbl006").
    const int number = ControlIndexFromName(control);
    return number >= 1 && number <= 6 ? number : -1;
}

void TfrmShadowSets::Form_Load()
{
    if (page_ < 1)
        return;
    const int offset = form_.MenuRecords[page_].ShadowOffset;
    // A stored offset of 0 boxes "None"; an offset outside 0..5 leaves nothing boxed.
    if (offset >= 0 && offset <= 5)
        selectLabel(offset == 0 ? 6 : offset);
}

void TfrmShadowSets::selectLabel(int number)
{
    Boxed = number;
    const QLabel *label = Labels[number];
    const int left = label->x() - 2, top = label->y() - 2;
    const int width = label->width() + 5;
    // A number label gets 9 extra rows so the light box also reaches under the dark sample: 16 + 9
    // = 25 high and 19 + 5 = 24 wide. "None" gets 13 + 5 = 18.
    const int height = label->height() + (number == 6 ? 5 : 9);
    Shape1->setGeometry(left, top, width, height);
    Bevel2->setGeometry(left - 1, top - 1, width + 2, height + 2);
    Bevel2->lower();
    // Each stackUnder puts its widget directly under the label, so above the lowered frame the
    // order ends up light box, dark box, tile, number.
    Shape1->stackUnder(Labels[number]);
    if (number <= 5) {
        Boxes[number]->stackUnder(Labels[number]);
        Images[number]->stackUnder(Labels[number]);
    }
}

void TfrmShadowSets::LabelMouseDown(QObject *sender)
{
    const int number = NumberOf(sender);
    if (number > 0)
        selectLabel(number);
}

void TfrmShadowSets::LabelMouseUp(QObject *sender)
{
    const int number = NumberOf(sender);
    // A press only moves the box and the release chooses; once a choice has started, a further
    // release does nothing.
    if (number < 0 || closing_)
        return;
    choose(number);
}

void TfrmShadowSets::choose(int number)
{
    // Set first so that clicks and keys arriving while events run below are ignored.
    closing_ = true;
    // Only on the page it was opened for: a page that has closed or is no longer current is
    // left alone.
    if (page_ >= 1 && form_.CurrentMenu == page_ && !form_.MenuRecords[page_].Closed) {
        TPageEdit edit(form_, TSnapshot::WithoutPictures);
        TAVMenu &page = edit.page();
        if (number <= 5) {
            const QRect accessory = page.AccessoryLabel->geometry();
            // The shadow takes the accessory label's geometry moved by the depth in both
            // directions: at (40, 10) with depth 3 it lands at (43, 13).
            page.ShadowLabel->setGeometry(accessory.translated(number, number));
            page.ShadowLabel->show();
            page.ShadowOffset = number;
        } else {
            page.ShadowLabel->hide();
            page.ShadowOffset = 0;
        }
    }
    QPointer<TfrmShadowSets> self(this);
    // Letting events run can close and so delete the pop-up; the QPointer shows whether it still
    // exists before it is closed.
    TMDIForm1Cls::ProcessMessages();
    if (!self)
        return;
    popup_window::CloseToOpener(this);
}

void TfrmShadowSets::MoveBox(int key)
{
    if (closing_)
        return;
    constexpr int None = 6;
    int number = Boxed;
    switch (key) {
    case Qt::Key_Up:
        number = None;
        break;
    case Qt::Key_Down:
        // Down from "None", or with nothing boxed, goes to number 1; on a number it stays.
        if (number < 1 || number == None)
            number = 1;
        break;
    case Qt::Key_Left:
        // Left stops at 1 and leaves "None" where it is.
        if (number < 1)
            number = 1;
        else if (number != None)
            number = std::max(1, number - 1);
        break;
    case Qt::Key_Right:
        // Right from "None", or with nothing boxed, goes to 1 and stops at 5.
        number = number < 1 || number == None ? 1 : std::min(5, number + 1);
        break;
    default:
        return;
    }
    selectLabel(number);
}

void TfrmShadowSets::ChooseBoxed()
{
    if (closing_ || Boxed < 1)
        return;
    choose(Boxed);
}

void TfrmShadowSets::CloseUnchanged()
{
    popup_window::CloseToOpener(this, closing_);
}

void TfrmShadowSets::keyPressEvent(QKeyEvent *event)
{
    switch (popup_window::KeyOf(event)) {
    case popup_window::TKey::Left:
    case popup_window::TKey::Right:
    case popup_window::TKey::Up:
    case popup_window::TKey::Down:
        // The raw Qt key goes on, since MoveBox tells the directions apart by Qt::Key_Up and the
        // like.
        MoveBox(event->key());
        break;
    case popup_window::TKey::Choose:
        ChooseBoxed();
        break;
    case popup_window::TKey::Cancel:
        CloseUnchanged();
        break;
    case popup_window::TKey::None:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TfrmShadowSets::eventFilter(QObject *watched, QEvent *event)
{
    switch (popup_window::LeftButtonOf(event)) {
    case popup_window::TLeftButton::Press:
        LabelMouseDown(watched);
        // Consumed, so the label itself never sees the left button.
        return true;
    case popup_window::TLeftButton::Release:
        LabelMouseUp(watched);
        return true;
    case popup_window::TLeftButton::None:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmShadowSets::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    popup_window::CloseOnDeactivation(this, event, closing_);
}

TfrmShadowSets *OpenShadowPopup(TMDIForm1Cls &form, QWidget *below)
{
    // It is parented to the control's window, or to the form when there is no control, while the
    // Qt::Window flag keeps it a separate window.
    auto *popup = new TfrmShadowSets(form, below ? below->window() : &form);
    popup_window::ShowBelow(popup, below);
    return popup;
}
