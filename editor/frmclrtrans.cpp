// The transparency pop-up.
#include "frmclrtrans.h"

#include "ControlIndex.h"
#include "frmcolors.h"
#include "mdiform1.h"
#include "module1.h"
#include "popupwindow.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Receivers of TransparencyCaller 2
// ---------------------------------------------------------------------------------------------

namespace {
// The owner is tracked through a QPointer, so an entry whose owner has been destroyed is dropped
// on the next register or delivery.
struct TTransparencyReceiver {
    QPointer<QObject> owner;
    std::function<void(int)> deliver;
};

std::vector<TTransparencyReceiver> &TransparencyReceivers()
{
    static std::vector<TTransparencyReceiver> receivers;
    return receivers;
}

// Only the most recently registered receiver that is still alive gets the index; with none left,
// nothing happens.
void DeliverTransparency(int index)
{
    auto &receivers = TransparencyReceivers();
    std::erase_if(receivers, [](const TTransparencyReceiver &r) { return r.owner.isNull(); });
    if (receivers.empty())
        return;
    const auto deliver = receivers.back().deliver;   // a copy: the receiver may register another
    deliver(index);
}

struct TRow {
    const char *name;
    const char *rgb;
};
// Row 0 means no transparency. pick maps row r to colour QBColor(r+8) and index r+8, so Blue is
// index 9 and Yellow is 14; the RGB texts are captions only.
const TRow Rows[7] = {
    {"No Transparency", ""},          {"Blue", "RGB(0, 0, 255)"},   {"Green", "RGB(0, 255, 0)"},
    {"Cyan", "RGB(0, 255, 255)"},     {"Red", "RGB(255, 0, 0)"},    {"Magenta", "RGB(255, 0, 255)"},
    {"Yellow", "RGB(255, 255, 0)"},
};

int RowTop(int row)
{
    // Row 0 sits above the bevel at y 26, and rows 1 to 6 start at 32 in steps of 19, so row 6 is
    // at 127.
    return row == 0 ? 6 : 32 + (row - 1) * 19;
}
} // namespace

void RegisterTransparencyReceiver(QObject *owner, std::function<void(int index)> deliver)
{
    // A null owner or an empty function is ignored. Duplicates are kept, and the newest entry
    // wins.
    if (!owner || !deliver)
        return;
    auto &receivers = TransparencyReceivers();
    std::erase_if(receivers, [](const TTransparencyReceiver &r) { return r.owner.isNull(); });
    receivers.push_back({owner, std::move(deliver)});
}

// ---------------------------------------------------------------------------------------------
// The pop-up
// ---------------------------------------------------------------------------------------------

TfrmClrTransCls::TfrmClrTransCls(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmClrTransCls"));
    // The pop-up deletes itself when closed, which is why RowMouseDown checks a QPointer after
    // processing messages.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setFixedSize(177, 149);
    setAutoFillBackground(true);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAutoFillBackground(true);
    QPalette bar = Label4->palette();
    bar.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    Label4->setPalette(bar);
    Label4->resize(170, 20);
    // The highlight bar lies behind the selected row's labels, so presses on it must be caught as
    // well.
    Label4->installEventFilter(this);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(3, 26, 171, 2);

    for (int row = 0; row < 7; ++row) {
        const int top = RowTop(row);
        auto *panel = new QFrame(this);
        // Row 3 gives "Panel4003" and labels such as "Label2003", and RowOf reads the row back
        // from the last three digits.
        panel->setObjectName(QStringLiteral("Panel%1%2").arg(row + 1).arg(row, 3, 10, QLatin1Char('0')));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QColorFromTColor(row == 0 ? AppWorkspaceColour : QBColor(row + 8)));
        panel->setPalette(p);
        panel->setGeometry(6, top, 19, 16);
        auto label = [this, top, row](const char *prefix, const QString &text, int left, int width) {
            auto *l = new QLabel(text, this);
            l->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(row, 3, 10, QLatin1Char('0')));
            l->setGeometry(left, top + 1, width, 14);
            return l;
        };
        NameLabels[row] = label("Label2", QLatin1String(Rows[row].name), 29, row == 0 ? 130 : 48);
        RgbLabels[row] = label("Label3", QLatin1String(Rows[row].rgb), 80, 96);
        // An empty strip at the right edge, filtered like the rest of the row so that it also
        // takes presses for that row.
        EdgeLabels[row] = label("Label5", QString(), 170, 4);
        Panels[row] = panel;
        for (QWidget *w : {static_cast<QWidget *>(panel), static_cast<QWidget *>(NameLabels[row]),
                           static_cast<QWidget *>(RgbLabels[row]), static_cast<QWidget *>(EdgeLabels[row])})
            w->installEventFilter(this);
    }
    // OpenTransparencyPopup sets TransparentIndex before construction, so the current choice is
    // highlighted when the pop-up opens.
    Form_Load();
}

int TfrmClrTransCls::RowOf(const QObject *control)
{
    // The row's number in the last three digits of the panel's or label's name ("Label2003").
    const int row = ControlIndexFromName(control);
    // Indexes above 6 are not rows and are reported as -1, which the press handler ignores.
    return row <= 6 ? row : -1;
}

void TfrmClrTransCls::Form_Load()
{
    // A row is highlighted for none and for the six indexes the pop-up offers, never for others.
    int row = -1;
    // For example, -1 highlights row 0, 12 highlights row 4 (Red), and 7 highlights no row.
    if (TransparentIndex < 0)
        row = 0;
    else if (TransparentIndex >= 9 && TransparentIndex <= 14)
        row = TransparentIndex - 8;
    highlight(row);
}

void TfrmClrTransCls::highlight(int row)
{
    const QColor normal = palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor selected = palette().color(QPalette::Active, QPalette::HighlightedText);
    // The bar is first moved off the left edge, so with row -1 nothing looks selected. The
    // previous row's text colours are restored before SelectedRow changes.
    Label4->move(-(Label4->width() + 10), Label4->y());
    if (SelectedRow >= 0) {
        for (QLabel *l : {NameLabels[SelectedRow], RgbLabels[SelectedRow]}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, normal);
            l->setPalette(p);
        }
    }
    SelectedRow = row;
    if (row < 0)
        return;
    // The bar starts 2 pixels above the panel and is lowered so that the row's labels draw over
    // it.
    Label4->move(3, Panels[row]->y() - 2);
    Label4->lower();
    for (QLabel *l : {NameLabels[row], RgbLabels[row]}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, selected);
        l->setPalette(p);
    }
}

// Guards against a second press while messages are processed. Those messages can close or delete
// the pop-up, hence the self and closing_ checks. A release that arrives meanwhile is replayed at
// the end.
void TfrmClrTransCls::RowMouseDown(QObject *sender)
{
    const int row = RowOf(sender);
    if (row < 0 || closing_ || pressing_)
        return;
    // The pending messages handled here may hold this press's own release (a quick click): it
    // is kept and ends the press once the row is chosen.
    pressing_ = true;
    releasedWhilePressing_ = false;
    QPointer<TfrmClrTransCls> self(this);
    TMDIForm1Cls::ProcessMessages();
    if (!self)
        return;
    pressing_ = false;
    if (closing_)
        return;
    highlight(row);
    pick(row);
    // Only a release that follows a handled press delivers, so a stray release on a row does
    // nothing.
    pressed_ = true;
    if (releasedWhilePressing_)
        RowMouseUp(sender);
}

void TfrmClrTransCls::pick(int row)
{
    if (row == 0) {
        PickedColour = AppWorkspaceColour;
        TransparentIndex = -1;
    } else {
        PickedColour = QBColor(row + 8);
        TransparentIndex = row + 8;
    }
}

// The choice is delivered on release, not on press.
void TfrmClrTransCls::RowMouseUp(QObject *)
{
    if (pressing_) {
        releasedWhilePressing_ = true;
        return;
    }
    if (!pressed_ || closing_)
        return;
    deliver();
}

// closing_ is set first so that events arriving during the close are ignored. Caller 1 gets a
// colour for ColourTarget, caller 2 gets the index through the newest receiver, and any other
// caller gets nothing.
void TfrmClrTransCls::deliver()
{
    closing_ = true;
    if (TransparencyCaller == 1)
        DeliverColour(ColourTarget, PickedColour);
    else if (TransparencyCaller == 2)
        DeliverTransparency(TransparentIndex);
    ColourTarget = -1;
    popup_window::CloseToOpener(this);
}

void TfrmClrTransCls::MoveHighlight(int step)
{
    if (closing_ || pressing_)
        return;
    // From no highlighted row (an index the pop-up does not offer) the first step goes to the
    // first or the last row.
    const int row = SelectedRow < 0 ? (step > 0 ? 0 : 6) : std::clamp(SelectedRow + step, 0, 6);
    highlight(row);
}

// The keyboard choice picks and delivers at once, without the press and release pair that the
// mouse needs.
void TfrmClrTransCls::ChooseHighlighted()
{
    if (closing_ || pressing_ || SelectedRow < 0)
        return;
    pick(SelectedRow);
    deliver();
}

void TfrmClrTransCls::CloseUnchanged()
{
    popup_window::CloseToOpener(this, closing_);
}

void TfrmClrTransCls::keyPressEvent(QKeyEvent *event)
{
    switch (popup_window::KeyOf(event)) {
    case popup_window::TKey::Up:
    case popup_window::TKey::Left:
        MoveHighlight(-1);
        break;
    case popup_window::TKey::Down:
    case popup_window::TKey::Right:
        MoveHighlight(1);
        break;
    case popup_window::TKey::Choose:
        ChooseHighlighted();
        break;
    case popup_window::TKey::Cancel:
        CloseUnchanged();
        break;
    case popup_window::TKey::None:
        // Other keys go to the base class and are not explicitly accepted here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TfrmClrTransCls::eventFilter(QObject *watched, QEvent *event)
{
    // Every left-button press and release on a filtered control is consumed, even one that maps to
    // no row.
    switch (popup_window::LeftButtonOf(event)) {
    case popup_window::TLeftButton::Press:
        if (watched == Label4) {
            // The bar lies behind the selected row: a press on it chooses that row.
            if (SelectedRow >= 0)
                RowMouseDown(Panels[SelectedRow]);
        } else {
            RowMouseDown(watched);
        }
        return true;
    case popup_window::TLeftButton::Release:
        RowMouseUp(watched);
        return true;
    case popup_window::TLeftButton::None:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmClrTransCls::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing the focus closes the pop-up; nothing more is delivered.
    popup_window::CloseOnDeactivation(this, event, closing_);
}

// The globals are set before construction because the constructor's Form_Load reads
// TransparentIndex. The pop-up's parent is the window of the control it opens below.
TfrmClrTransCls *OpenTransparencyPopup(int caller, int index, int colourTarget, QWidget *below)
{
    TransparencyCaller = caller;
    TransparentIndex = index;
    ColourTarget = colourTarget;
    auto *popup = new TfrmClrTransCls(below ? below->window() : nullptr);
    popup_window::ShowBelow(popup, below);
    return popup;
}
