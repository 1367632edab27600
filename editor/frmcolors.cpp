// The colour chooser: creation, opening, swatches, views and actions. The colour field and the
// red, green and blue values: frmcolors_values.cpp; the delivery by target: frmcolors_delivery.cpp.
#include "frmcolors.h"

#include "Beep.h"
#include "colourfield.h"
#include "dialogfocus.h"
#include "frmclrpick.h"
#include "mdiform1.h"
#include "mdlfilebin.h"
#include "QtValues.h"
#include "module1.h"
#include "popupwindow.h"
#include "ZindleUtils.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <vector>

using namespace colour_field;

// ---------------------------------------------------------------------------------------------
// Controls of the chooser
// ---------------------------------------------------------------------------------------------

namespace {
// A swatch: a rectangle filled with its colour, with a black outline.
class TSwatch : public QFrame {
public:
    using QFrame::QFrame;
    // The fill colour. Setting it alone does not repaint; setSwatchColour changes it, keeps
    // swatchColours_ in step and calls update.
    TColor colour = 0;

protected:
    // The outline is drawn on the rectangle shrunk by one pixel at the right and bottom, so the
    // one-pixel pen stays inside the widget.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(QColorFromTColor(colour));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The selection frame: a dotted rectangle with a clear inside.
class TDottedFrame : public QWidget {
public:
    // Clicks pass through the frame. It is raised over the swatch it surrounds and overlaps it, so
    // without this a click on the framed swatch would never reach that swatch.
    explicit TDottedFrame(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The size of a swatch. Shape3 takes this size, and the grid pitch is Shape3's size plus a 3-pixel
// gap: 22 across and 19 down.
constexpr int SwatchWidth = 19;
constexpr int SwatchHeight = 16;
} // namespace

TfrmColorsCls::TfrmColorsCls(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmColorsCls"));
    // The chooser deletes itself once closed, so a caller holds it only through a QPointer or
    // until it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    // buildControls must run first: BuildSwatches reads Shape3, lstColors, Command1, Shape1 and
    // the three edits, which all exist only after it.
    buildControls();
    BuildSwatches();
}

TfrmColorsCls::~TfrmColorsCls() = default;

void TfrmColorsCls::buildControls()
{
    // Every control lives on this panel, and the window's fixed size follows the panel's size. The
    // compact size cuts off everything placed from x 162 on, which is the extended view.
    pnlBack = new QFrame(this);
    pnlBack->setObjectName(QStringLiteral("pnlBack"));
    pnlBack->setFrameShape(QFrame::Panel);
    pnlBack->setFrameShadow(QFrame::Raised);
    pnlBack->setAutoFillBackground(true);

    Shape3 = new QFrame(pnlBack);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->resize(SwatchWidth, SwatchHeight);
    Shape3->hide();

    lstColors = new QListWidget(pnlBack);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    // This list is never shown. Item n - 1 holds the text from which BuildSwatches derives the
    // colour of palette swatch n.
    lstColors->hide();
    for (const char *text : PaletteTexts)
        lstColors->addItem(QLatin1String(text));

    Command1 = new QPushButton(QStringLiteral("&Define Custom Colors"), pnlBack);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, [this] { ToggleExtendedView(); });

    // The extended view, cut off by the panel in the compact view.
    Bevel2 = new QFrame(pnlBack);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::Panel);
    Bevel2->setFrameShadow(QFrame::Sunken);
    // The bevel is 4 pixels larger than the field and starts 2 pixels before it, which leaves a
    // 2-pixel border on each side of Picture1.
    Bevel2->setGeometry(162, 1, FieldWidth + 4, FieldHeight + 4);
    Picture1 = new QLabel(pnlBack);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(164, 3, FieldWidth, FieldHeight);
    Picture1->setCursor(Qt::CrossCursor);
    // The filter turns presses, moves and releases on the field into FieldMouseDown,
    // FieldMouseMove and FieldMouseUp.
    Picture1->installEventFilter(this);

    lblSaturation = new QLabel(QStringLiteral("Saturation"), pnlBack);
    lblSaturation->setObjectName(QStringLiteral("Label1"));
    // Each caption takes the width its text needs (at least the design's), the control beside it
    // what is left.
    const int saturationWidth = std::max(56, lblSaturation->sizeHint().width());
    // Example: with the minimum width of 56, the bar starts at 222 and is 182 wide. Its right edge
    // is then at 404, the same as Cancel's (344 + 60), whatever the caption's width.
    lblSaturation->setGeometry(164, 150, saturationWidth, 13);
    HScroll1 = new QScrollBar(Qt::Horizontal, pnlBack);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 100);
    HScroll1->setGeometry(166 + saturationWidth, 148, 238 - saturationWidth, 17);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { ApplySaturation(); });

    // Lays out caption, edit and step bar for one channel and writes the new widgets into the
    // member pointers passed by reference. For Red at 164 with a 24-pixel caption, the edit sits
    // at 190 and the bar at 220.
    auto channel = [this](const QString &caption, const char *editName, const char *stepName, int left,
                          QLineEdit *&edit, QScrollBar *&step) {
        auto *label = new QLabel(caption, pnlBack);
        const int labelWidth = std::max(24, label->sizeHint().width());
        label->setGeometry(left, 172, labelWidth, 13);
        edit = new QLineEdit(pnlBack);
        edit->setObjectName(QLatin1String(editName));
        edit->setGeometry(left + labelWidth + 2, 169, 30, 19);
        // The filter catches the edit's FocusIn and calls ChannelEnter.
        edit->installEventFilter(this);
        step = new QScrollBar(Qt::Vertical, pnlBack);
        step->setObjectName(QLatin1String(stepName));
        step->setRange(0, 255);
        step->setGeometry(left + labelWidth + 32, 169, 15, 19);
        // The lambdas capture the widget pointers themselves, so each handler knows which edit or
        // bar fired.
        QLineEdit *e = edit;
        QScrollBar *s = step;
        connect(edit, &QLineEdit::textChanged, this, [this, e] { ChannelChange(e); });
        connect(step, &QScrollBar::valueChanged, this, [this, s] { StepChange(s); });
    };
    // The names count down: red is Text1002, green is Text1001 and blue is Text1000, each with the
    // VScroll of the same number.
    channel(QStringLiteral("Red"), "Text1002", "VScroll1002", 164, Text1002, VScroll1002);
    channel(QStringLiteral("Green"), "Text1001", "VScroll1001", 246, Text1001, VScroll1001);
    channel(QStringLiteral("Blue"), "Text1000", "VScroll1000", 328, Text1000, VScroll1000);

    Panel1 = new QFrame(pnlBack);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(164, 196, 46, 25);

    auto button = [this](const QString &caption, const char *name, const QRect &at) {
        auto *b = new QPushButton(caption, pnlBack);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(at);
        // No button other than OK takes Enter as an automatic default.
        b->setAutoDefault(false);
        return b;
    };
    Command2 = button(QStringLiteral("&Add"), "Command2", QRect(2, 158, 75, 25));
    Button1 = button(QStringLiteral("Reset All"), "Button1", QRect(81, 158, 75, 25));
    Command4 = button(QStringLiteral("&Pick"), "Command4", QRect(216, 196, 60, 25));
    Command3000 = button(QStringLiteral("&OK"), "Command3000", QRect(280, 196, 60, 25));
    Command3001 = button(QStringLiteral("&Cancel"), "Command3001", QRect(344, 196, 60, 25));
    Command3000->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, [this] { AddCustomColour(); });
    connect(Button1, &QPushButton::clicked, this, [this] { ResetCustomColours(); });
    connect(Command4, &QPushButton::clicked, this, [this] { PickFromBackground(); });
    connect(Command3000, &QPushButton::clicked, this, [this] { EndChoice(true); });
    connect(Command3001, &QPushButton::clicked, this, [this] { EndChoice(false); });

    // The frame is created after the other controls; frameSwatch still raises it each time so that
    // it stays above the swatches.
    Shape1 = new TDottedFrame(pnlBack);
    Shape1->setObjectName(QStringLiteral("Shape1"));

    // OK, the default button, looks the same with and without the focus; "Define Custom Colors",
    // which has the keyboard when the chooser opens, shows it too.
    (new TFocusMark(this))->add(Command3000);
    ShowFocusFromTheStart(this);
    // ChooserExpanded is still 0 here, so the chooser starts in the compact view with the extended
    // controls out of the Tab order.
    keepTabInSight();
}

void TfrmColorsCls::keepTabInSight()
{
    // The controls of the extended view are Tab stops only while that view shows: the compact
    // view cuts them off, and the keyboard would go where nobody sees it.
    const Qt::FocusPolicy policy = ChooserExpanded != 0 ? Qt::StrongFocus : Qt::NoFocus;
    for (QWidget *control : std::initializer_list<QWidget *>{Text1002, Text1001, Text1000, Command2, Button1, Command4,
                                                              Command3000, Command3001})
        control->setFocusPolicy(policy);
}

// ---------------------------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------------------------

void TfrmColorsCls::BuildSwatches()
{
    // SelectedSwatch and PickerOpen start at -1: no swatch is selected and no picker is open. The
    // starting colour is the PickedColour that OpenColourChooser set.
    SelectedSwatch = -1;
    PickerOpen = -1;
    CurrentColour = PickedColour;

    // Swatches: the palette down each column of five, then the custom row.
    const int cellWidth = Shape3->width() + 3;
    const int cellHeight = Shape3->height() + 3;
    // Swatches are numbered from 1, and element 0 of Swatches and swatchColours_ is unused. The
    // number is also part of the object name: Color001, Color002 and so on.
    for (int n = 1; n <= LastCustomSwatch; ++n) {
        auto *swatch = new TSwatch(pnlBack);
        swatch->setObjectName(QStringLiteral("Color%1").arg(n, 3, 10, QLatin1Char('0')));
        swatch->setToolTip(QString::number(n));
        if (n <= PaletteCount) {
            // Example: n = 7 gives column 1 and row 1, so the swatch sits at x 25, y 22.
            const int c = (n - 1) / 5, r = (n - 1) % 5;
            swatch->setGeometry(c * cellWidth + 3, r * cellHeight + 3, SwatchWidth, SwatchHeight);
            swatch->colour = PaletteTextColour(lstColors->item(n - 1)->text());
        } else {
            const int c = n - FirstCustomSwatch;
            // The custom row sits at y 5 * 19 + 8 = 103, five pixels lower than a sixth palette
            // row would be. Its swatches start white and are repainted below from CustomColours.
            swatch->setGeometry(c * cellWidth + 3, 5 * cellHeight + 8, SwatchWidth, SwatchHeight);
            swatch->colour = ColourOf(255, 255, 255);
        }
        swatch->installEventFilter(this);
        Swatches[n] = swatch;
        swatchColours_[n] = swatch->colour;
    }

    // Seven columns of 22 plus 4 give a width of 158; eight rows of 19 plus 2 give a height of
    // 154.
    CollapsedWidth = 7 * cellWidth + 4;
    CollapsedHeight = 8 * cellHeight + 2;
    pnlBack->setGeometry(0, 0, CollapsedWidth, CollapsedHeight);
    setFixedSize(pnlBack->size());

    // "Define Custom Colors" centred under the custom row, reaching to 2 pixels above the bottom.
    const int below = 5 * cellHeight + 8 + cellHeight;
    const int top = below + (CollapsedHeight - below - 17) / 2;
    const int width = CollapsedWidth - 4;
    Command1->setGeometry((CollapsedWidth - width) / 2, top, width, CollapsedHeight - 2 - top);

    // The frame is 4 pixels larger than a swatch, which gives a 2-pixel margin on each side.
    Shape1->resize(SwatchWidth + 4, SwatchHeight + 4);
    parkFrame();

    // The edits change here, so their textChanged handlers run as well.
    showColour(CurrentColour);
    for (int k = 0; k < 7; ++k)
        setSwatchColour(FirstCustomSwatch + k, CustomColours[k]);
    // Only the first swatch whose colour matches exactly is framed, and the palette is checked
    // before the custom row. If none matches, the frame stays parked out of sight.
    for (int n = 1; n <= LastCustomSwatch; ++n) {
        if (swatchColours_[n] == CurrentColour) {
            frameSwatch(n);
            break;
        }
    }
    BuildColourField();
}

void TfrmColorsCls::setSwatchColour(int n, TColor colour)
{
    swatchColours_[n] = colour;
    static_cast<TSwatch *>(Swatches[n])->colour = colour;
    Swatches[n]->update();
}

void TfrmColorsCls::frameSwatch(int n)
{
    // The offset of -2 centres the 23 by 20 frame on the 19 by 16 swatch.
    Shape1->move(Swatches[n]->x() - 2, Swatches[n]->y() - 2);
    Shape1->raise();
}

void TfrmColorsCls::parkFrame()
{
    // The frame goes to x -33, left of the panel and out of sight. Its y is left as it is.
    Shape1->move(-(Shape1->width() + 10), Shape1->y());
}

void TfrmColorsCls::showColour(TColor colour)
{
    ChooserRed = RedOf(colour);
    ChooserGreen = GreenOf(colour);
    ChooserBlue = BlueOf(colour);
    Text1000->setText(QString::number(ChooserBlue));
    Text1001->setText(QString::number(ChooserGreen));
    Text1002->setText(QString::number(ChooserRed));
}

TColor TfrmColorsCls::EditsColour() const
{
    // A value outside 0..255 is clamped, so a typed 300 counts as 255.
    std::int32_t red = 0, green = 0, blue = 0;
    NumericValue(Text1002->text(), red);
    NumericValue(Text1001->text(), green);
    NumericValue(Text1000->text(), blue);
    return ColourOf(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

// ---------------------------------------------------------------------------------------------
// Swatches and the views
// ---------------------------------------------------------------------------------------------

void TfrmColorsCls::SwatchMouseDown(QObject *sender)
{
    // The object name is "Color" followed by the number: "Color012" gives 12. Any other text gives
    // 0 and is rejected.
    const int n = sender->objectName().mid(5).toInt();
    if (n < 1 || n > LastCustomSwatch)
        return;
    SelectedSwatch = n;
    frameSwatch(n);
    CurrentColour = swatchColours_[n];
    showColour(CurrentColour);
    // JustAdded is cleared, so the next Add does not count as following another Add.
    JustAdded = 0;
}

void TfrmColorsCls::SwatchMouseUp(QObject *)
{
    // The pending events may close and delete the chooser, for example on deactivation. The
    // QPointer shows whether it still exists afterwards.
    QPointer<TfrmColorsCls> self(this);
    TMDIForm1Cls::ProcessMessages();
    // In the extended view a click only selects the swatch. In the compact view the release hands
    // the colour on at once and closes.
    if (!self || closing_ || ChooserExpanded != 0)
        return;
    PickedColour = CurrentColour;
    ReturnPickedColour();
    closeToOpener();
}

void TfrmColorsCls::ToggleExtendedView()
{
    if (ChooserExpanded == 0) {
        // The panel grows to 6 pixels past the field's right edge and 8 pixels below OK: 196 + 25
        // + 8 = 229 high.
        pnlBack->resize(Picture1->x() + Picture1->width() + 6, Command3000->y() + Command3000->height() + 8);
        ChooserExpanded = 1;
    } else {
        pnlBack->resize(CollapsedWidth, CollapsedHeight);
        ChooserExpanded = 0;
    }
    keepTabInSight();
    setFixedSize(pnlBack->size());
}

// ---------------------------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------------------------

void TfrmColorsCls::AddCustomColour()
{
    // NextCustomSwatch chooses which custom swatch the edits' colour fills, told whether an Add
    // came just before. Only the swatch changes; CustomColours takes the new colours on OK.
    SelectedSwatch = NextCustomSwatch(SelectedSwatch, JustAdded == 1);
    setSwatchColour(SelectedSwatch, EditsColour());
    frameSwatch(SelectedSwatch);
    JustAdded = 1;
}

void TfrmColorsCls::ResetCustomColours()
{
    for (int k = 0; k < 7; ++k) {
        // Unlike Add, Reset writes CustomColours at once, not only on OK.
        CustomColours[k] = ResetCustomColour(k);
        setSwatchColour(FirstCustomSwatch + k, CustomColours[k]);
    }
}

void TfrmColorsCls::PickFromBackground()
{
    // PickerOpen is set before the message box as well, so losing the focus to the box or to the
    // picker does not close the chooser.
    PickerOpen = 1;
    QImage background;
    // A picture is used only when the current menu index is from 1 up to the last record and that
    // record is not closed.
    if (TMDIForm1Cls *editor = MDIForm1Cls; editor && editor->CurrentMenu >= 1 &&
                                            editor->CurrentMenu < int(editor->MenuRecords.size()) &&
                                            !editor->MenuRecords[editor->CurrentMenu].Closed)
        background = editor->MenuRecords[editor->CurrentMenu].background();
    if (background.isNull()) {
        MsgBox(QStringLiteral("There is currently no background image to pick from."), mtInformation, mbOKOnly, MsgCaption);
        PickerOpen = -1;
        activateWindow();
        return;
    }
    QPointer<TfrmColorsCls> self(this);
    {
        // On the heap: the picker's owner is the window the chooser belongs to, not the chooser,
        // which goes when it closes (DialogOwner.h).
        QPointer<TfrmClrPickCls> picker = new TfrmClrPickCls(this);
        picker->SetPicture(background);
        picker->exec();
        // If the picker is already gone, the QPointer holds null and the delete does nothing.
        delete picker.data();
    }
    // The chooser may have been closed and deleted while the picker's loop ran, so nothing of it
    // may be touched then.
    if (!self)
        return;
    PickerOpen = -1;
    activateWindow();
}

void TfrmColorsCls::EndChoice(bool confirmed)
{
    // A choice ends only once, for example when OK is followed by the chooser's deactivation.
    if (closing_)
        return;
    if (confirmed) {
        // On OK the three edits decide the colour, so typed values count even when they do not
        // match the selected swatch.
        CurrentColour = EditsColour();
        for (int k = 0; k < 7; ++k)
            CustomColours[k] = swatchColours_[FirstCustomSwatch + k];
        PickedColour = CurrentColour;
        ChooserExpanded = 0;
        ReturnPickedColour();
    }
    closeToOpener();
}

// After a choice the window that asked has the focus again; the chooser is released once the
// events on the stack are done (delete on close).
void TfrmColorsCls::closeToOpener()
{
    // closing_ is set before the close starts, so a deactivation during the close and a
    // SwatchMouseUp returning from ProcessMessages both find it.
    closing_ = true;
    popup_window::CloseToOpener(this);
}

// ---------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------

bool TfrmColorsCls::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == Picture1 && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                                type == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            FieldMouseDown(at);
        else if (type == QEvent::MouseMove)
            FieldMouseMove(at);
        else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            FieldMouseUp(at);
        // Every mouse event on the field is consumed, including presses with other buttons.
        return true;
    }
    if (type == QEvent::FocusIn && (watched == Text1000 || watched == Text1001 || watched == Text1002)) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // The default handling runs first; ChannelEnter then sees the edit with the focus.
        const bool handled = QWidget::eventFilter(watched, event);
        ChannelEnter(edit);
        return handled;
    }
    // Swatches are told apart by the "Color" prefix and the parent pnlBack. Their other events
    // pass through to the default filter.
    if (watched->objectName().startsWith(QLatin1String("Color")) && watched->parent() == pnlBack) {
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            SwatchMouseDown(watched);
            return true;
        }
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            SwatchMouseUp(watched);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmColorsCls::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing the focus to another window cancels the chooser, except while the picker is open.
    if (PickerOpen != 1)
        popup_window::CloseOnDeactivation(this, event, closing_);
}

void TfrmColorsCls::keyPressEvent(QKeyEvent *event)
{
    // Only keys that reach the window come here: Escape acts as Cancel and Enter as OK.
    if (event->key() == Qt::Key_Escape) {
        EndChoice(false);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EndChoice(true);
        return;
    }
    QWidget::keyPressEvent(event);
}
