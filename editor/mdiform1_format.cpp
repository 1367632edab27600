// The formatting tools: the formatting tool bar (ToolBar2), the Format menu, the clock and date
// entries and Screen Position of the Menu menu. They format the accessory text (with its shadow),
// the clock label or the date label of the current page, and set the page's colours, shadow,
// transparent colour and placement. Every change goes through the edit guard: one undo step each.
#include "mdiform1.h"
#include "mdiform1_surface.h"

#include "formaticons.h"
#include "frmShadowSet.h"
#include "frmclrtrans.h"
#include "frmcolors.h"
#include "mdlfilebin.h"
#include "module1.h"
#include "pageedit.h"
#include "toolboxkeys.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

QImage IconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A press on the drop-down arrow of a colour tool does what a click on the tool does.
class TDropDownArrow : public QObject {
public:
    TDropDownArrow(QToolButton *button, std::function<void()> run) : QObject(button), button_(button), run_(std::move(run))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !button_->isEnabled())
            return false;
        QStyleOptionToolButton option;
        option.initFrom(button_);
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        const QRect arrow = button_->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button_);
        if (!arrow.contains(mouse->position().toPoint()))
            return false;
        run_();
        return true;
    }

private:
    QToolButton *button_;
    std::function<void()> run_;
};

void SetFontName(QLabel *label, const QByteArray &name)
{
    const QFont f = label->font();
    label->setFont(MenuFont(name, MenuFontSize(f), FontStyleBits(f), f));
}

void SetFontSize(QLabel *label, int size)
{
    const QFont f = label->font();
    label->setFont(MenuFont(MenuFontName(f), size, FontStyleBits(f), f));
}

void SetFontStyle(QLabel *label, std::uint8_t style)
{
    QFont f = label->font();
    ApplyFontStyleBits(f, style);
    label->setFont(f);
}

} // namespace

QStringList FontBoxFamilies()
{
    return FontFamilyNames(QFontDatabase::families());
}

// ---------------------------------------------------------------------------------------------
// Setting up
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::SetUpFormatTools()
{
    // Tools are found by their names.
    for (QAction *action : ToolBar2->actions())
        if (QWidget *w = ToolBar2->widgetForAction(action); w && !action->objectName().isEmpty())
            w->setObjectName(action->objectName());

    auto *alignment = new QActionGroup(this);
    alignment->setExclusive(true);
    for (QAction *a : {ToolButton33, ToolButton34, ToolButton35})
        alignment->addAction(a);

    // The colour tools and the shadow depth have a drop-down arrow; opening its (empty) menu does
    // what the tool does.
    const std::pair<QAction *, QMenu *> dropDowns[] = {{ToolButton27, PopupMenu4}, {ToolButton40, PopupMenu7},
                                                       {ToolButton54, PopupMenu3}, {ToolButton39, PopupMenu5},
                                                       {ToolButton42, PopupMenu6}};
    for (const auto &[tool, menu] : dropDowns) {
        auto *button = qobject_cast<QToolButton *>(ToolBar2->widgetForAction(tool));
        if (!button || !menu)
            continue;
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        QAction *run = tool;
        new TDropDownArrow(button, [this, run] { FormatToolClick(run); });
        QMenu *popup = menu;
        connect(menu, &QMenu::aboutToShow, this, [this, run, popup] {
            QTimer::singleShot(0, popup, &QMenu::close);
            FormatToolClick(run);
        });
    }

    cmbTB000->setInsertPolicy(QComboBox::NoInsert);
    cmbTB001->setInsertPolicy(QComboBox::NoInsert);
    // A size typed that is not one of the entries is taken when Enter is pressed. (The combo box
    // hands an Enter its line edit ignored back to it, so the same text may come twice.)
    connect(cmbTB001->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = cmbTB001->currentText();
        if (cmbTB001->findText(text) >= 0 || CurrentMenu < 1)
            return;
        if (text == QString::number(MenuFontSize(FormatTarget()->font())))
            return;
        FontSizeChange();
    });

    for (int which = 1; which <= 4; ++which)
        SwatchColours[std::size_t(which)] = -1;

    // The tool bars' boxes keep their editing keys while they have the keyboard; a choice made
    // in one, or Escape, hands the keyboard back to the page.
    auto *keys = new TToolBoxKeys(this, [this] {
        if (CurrentMenu >= 1 && CurrentPage().MenuPanel)
            CurrentPage().MenuPanel->setFocus(Qt::OtherFocusReason);
    });
    for (QToolBar *bar : {ToolBar1, ToolBar2, ToolBar3}) {
        for (QComboBox *box : bar->findChildren<QComboBox *>())
            keys->watch(box);
        for (QLineEdit *edit : bar->findChildren<QLineEdit *>())
            if (!qobject_cast<QComboBox *>(edit->parentWidget()))
                keys->watch(edit);
    }
}

QLabel *TMDIForm1Cls::FormatTarget()
{
    TAVMenu &page = CurrentPage();
    if (page.Selection == selTimeLabel)
        return page.TimeLabel;
    if (page.Selection == selDateLabel)
        return page.DateLabel;
    return page.AccessoryLabel;
}

// ---------------------------------------------------------------------------------------------
// The tool bar and menu entries
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::FormatToolClick(QAction *tool)
{
    if (tool == ToolButton2)
        return FontAvailabilityClick();
    if (tool == ToolButton27)
        return TextColourClick();
    if (tool == ToolButton40)
        return ShadowColourClick();
    if (tool == ToolButton54)
        return ShadowDepthClick();
    if (tool == ToolButton39)
        return DateTimeColourClick();
    if (tool == ToolButton42)
        return TransparentColourClick();
    if (tool == ToolButton29 || tool == ToolButton30 || tool == ToolButton31)
        return FontStyleClick(tool);
    if (tool == ToolButton33)
        return AlignmentClick(taLeftJustify);
    if (tool == ToolButton35)
        return AlignmentClick(taRightJustify);
    if (tool == ToolButton34)
        return AlignmentClick(taCenter);
    if (tool == ToolButton37 || tool == ToolButton38)
        return ClockVisibilityClick(tool);

    // Format > Font: the entry's name among the first 13 of the font box.
    for (QAction *entry : FormatFontItems) {
        if (tool != entry)
            continue;
        const QString name = entry->text().remove(QLatin1Char('&'));
        for (int k = 0; k < 13 && k < cmbTB000->count(); ++k) {
            if (cmbTB000->itemText(k) == name) {
                cmbTB000->setCurrentIndex(k);
                break;
            }
        }
        return FontNameChange();
    }
    // Format > Size: the entry's caption goes into the size box.
    for (QAction *entry : FormatSizeItems) {
        if (tool != entry)
            continue;
        cmbTB001->setEditText(entry->text().remove(QLatin1Char('&')));
        return FontSizeChange();
    }
    // Format > Bold, Italic, Underline flip their tool; the alignment entries put theirs down;
    // Show Time and Show Date of the Menu menu flip their tool.
    const std::pair<QAction *, QAction *> flips[] = {{Bold1, ToolButton29}, {Italic1, ToolButton30},
                                                     {Underline1, ToolButton31}, {N8, ToolButton37},
                                                     {ShowDate1, ToolButton38}};
    for (const auto &[entry, button] : flips) {
        if (tool == entry) {
            button->setChecked(!button->isChecked());
            return FormatToolClick(button);
        }
    }
    const std::pair<QAction *, QAction *> downs[] = {{LeftAlign1, ToolButton33}, {CenterAlign1, ToolButton34},
                                                     {AlignRight1, ToolButton35}};
    for (const auto &[entry, button] : downs) {
        if (tool == entry) {
            button->setChecked(true);
            return FormatToolClick(button);
        }
    }
}

void TMDIForm1Cls::RelabelClockItems()
{
    N8->setText(ToolButton37->isChecked() ? QStringLiteral("Hide Time") : QStringLiteral("Show Time"));
    ShowDate1->setText(ToolButton38->isChecked() ? QStringLiteral("Hide Date") : QStringLiteral("Show Date"));
}

// ---------------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::ShowFontPopularity()
{
    QStringList rows;
    for (int k = 0; k < ListBox1->count(); ++k)
        rows << ListBox1->item(k)->text();
    const int percent = FontPopularity(rows, cmbTB000->itemText(cmbTB000->currentIndex()));
    ToolButton2->setProperty("Tag", percent);
    ToolButton2->setToolTip(FontPopularityHint(percent));
    ToolButton2->setIcon(QIcon(QPixmap::fromImage(FontPopularityBadge(percent, FontBarTemplate(), FontRareSign()))));
}

void TMDIForm1Cls::FontAvailabilityClick()
{
    const int percent = ToolButton2->property("Tag").toInt();
    const QString rest = QStringLiteral(
        "% of computers have the font you have selected.\r\rIf the user does not have the font you select Windows will\r"
        "substitute the font for one they do have.");
    const QString share = percent >= 11 ? QStringLiteral("Around ") + QString::number(percent) : QStringLiteral("Less than 10");
    MsgBox(share + rest, mtInformation, mbOKOnly, MsgCaption);
}

void TMDIForm1Cls::FontNameChange()
{
    if (CurrentMenu < 1 || cmbTB000->currentIndex() < 0)
        return;
    if (cmbTB000->currentText() == FontSeparator()) {
        cmbTB000->setCurrentIndex(0);
        ProcessMessages();
        if (CurrentMenu < 1)
            return;
    }
    ShowFontPopularity();
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    TAVMenu &page = edit.page();
    QLabel *target = FormatTarget();
    // The name stored is the one chosen; the substitution table only picks the face that draws it.
    SetFontName(target, ToAnsi(cmbTB000->itemText(cmbTB000->currentIndex())));
    if (target == page.AccessoryLabel)
        SetFontName(page.ShadowLabel, MenuFontName(page.AccessoryLabel->font()));
    else
        OutlineBounds(target->geometry());
}

void TMDIForm1Cls::FontSizeChange()
{
    if (CurrentMenu < 1)
        return;
    QLabel *target = FormatTarget();
    std::int32_t size = 0;
    const QString text = cmbTB001->currentText();
    if (!IsNumeric(text) || !NumericValue(text, size) || size < 1 || size > MaxFontSize) {
        // Not a size: nothing changes and the box shows the label's size again.
        cmbTB001->setEditText(QString::number(MenuFontSize(target->font())));
        return;
    }
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    TAVMenu &page = edit.page();
    SetFontSize(target, size);
    if (target == page.AccessoryLabel)
        SetFontSize(page.ShadowLabel, MenuFontSize(page.AccessoryLabel->font()));
    else
        OutlineBounds(target->geometry());
}

void TMDIForm1Cls::FontStyleClick(QAction *tool)
{
    if (CurrentMenu < 1)
        return;
    const std::uint8_t bit = tool == ToolButton29 ? fsBold : tool == ToolButton30 ? fsItalic : fsUnderline;
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    TAVMenu &page = edit.page();
    QLabel *target = FormatTarget();
    std::uint8_t style = FontStyleBits(target->font());
    style = tool->isChecked() ? std::uint8_t(style | bit) : std::uint8_t(style & ~bit);
    SetFontStyle(target, style);
    if (target != page.AccessoryLabel)
        OutlineBounds(target->geometry());
    // The shadow always takes the accessory text's style.
    SetFontStyle(page.ShadowLabel, FontStyleBits(page.AccessoryLabel->font()));
}

void TMDIForm1Cls::RefreshFontTools(QLabel *label)
{
    if (CurrentMenu < 1 || !label)
        return;
    const QFont font = label->font();
    const QString name = FromAnsi(MenuFontName(font));
    const int found = cmbTB000->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        cmbTB000->setCurrentIndex(found);
    ShowFontPopularity();
    cmbTB001->setEditText(QString::number(MenuFontSize(font)));
    const std::uint8_t style = FontStyleBits(font);
    ToolButton29->setChecked(style & fsBold);
    ToolButton30->setChecked(style & fsItalic);
    ToolButton31->setChecked(style & fsUnderline);
}

// ---------------------------------------------------------------------------------------------
// Alignment, clock and date, screen position
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::SetTextAlignment(int alignment)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    const Qt::Alignment qt = QtAlignmentFromStored(alignment, page.AccessoryLabel->alignment());
    page.AccessoryLabel->setAlignment(qt);
    page.ShadowLabel->setAlignment(qt);
    QAction *down = alignment == taRightJustify ? ToolButton35 : alignment == taCenter ? ToolButton34 : ToolButton33;
    down->setChecked(true);
}

void TMDIForm1Cls::AlignmentClick(int alignment)
{
    if (CurrentMenu < 1)
        return;
    // An edit like every other: it marks the page modified and can be undone.
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    SetTextAlignment(alignment);
}

void TMDIForm1Cls::ClockVisibilityClick(QAction *tool)
{
    if (CurrentMenu < 1)
        return;
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    QLabel *label = tool == ToolButton37 ? edit.page().TimeLabel : edit.page().DateLabel;
    label->setVisible(tool->isChecked());
}

void TMDIForm1Cls::ScreenPositionClick(QObject *sender)
{
    const QString name = sender ? sender->objectName() : QString();
    bool ok = false;
    const int number = name.right(3).toInt(&ok);
    if (!ok || number < 0 || number > 10 || CurrentMenu < 1)
        return;
    for (int k = 0; k < 11; ++k)
        ScreenPosItems[std::size_t(k)]->setChecked(k == number);
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    edit.page().Placement = number;
}

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------

// The chooser for one of the page's colours, starting from the colour label shows, below tool.
// The undo step is taken when the colour arrives: a cancelled chooser leaves no step.
void TMDIForm1Cls::OpenPageColourChooser(int target, QLabel *TAVMenu::*label, QAction *tool)
{
    if (CurrentMenu < 1)
        return;
    ColourPage = CurrentMenu;
    OpenColourChooser(target, TextColourOf((CurrentPage().*label)->palette()), ToolBar2->widgetForAction(tool));
}

void TMDIForm1Cls::TextColourClick()
{
    OpenPageColourChooser(18, &TAVMenu::AccessoryLabel, ToolButton27);
}

void TMDIForm1Cls::ShadowColourClick()
{
    OpenPageColourChooser(4, &TAVMenu::ShadowLabel, ToolButton40);
}

void TMDIForm1Cls::DateTimeColourClick()
{
    OpenPageColourChooser(28, &TAVMenu::TimeLabel, ToolButton39);
}

void TMDIForm1Cls::TransparentColourClick()
{
    if (CurrentMenu < 1)
        return;
    ShowFirstUseTip(4);
    if (CurrentMenu < 1)
        return;
    ColourPage = CurrentMenu;
    OpenTransparencyPopup(1, CurrentPage().TransparentColour, 31, ToolBar2->widgetForAction(ToolButton42));
}

void TMDIForm1Cls::ShadowDepthClick()
{
    if (CurrentMenu < 1)
        return;
    OpenShadowPopup(*this, ToolBar2->widgetForAction(ToolButton54));
}

void TMDIForm1Cls::ColourChoiceReceived(int code)
{
    // Only for the page the chooser or pop-up was opened for, while it is open and current.
    if (CurrentMenu < 1 || CurrentMenu != ColourPage || CurrentPage().Closed)
        return;
    ApplyColourChoice(code);
}

void TMDIForm1Cls::ApplyColourChoice(int code)
{
    if (CurrentMenu < 1)
        return;
    TPageEdit edit(*this, TSnapshot::WithoutPictures);
    TAVMenu &page = edit.page();
    switch (code) {
    case 4:
        if (page.ShadowOffset == 0) {
            page.ShadowOffset = 1;
            page.ShadowLabel->setGeometry(page.AccessoryLabel->geometry().translated(1, 1));
            page.ShadowLabel->show();
        }
        surface_widgets::SetLabelTextColour(page.ShadowLabel, PickedColour);
        DrawColourSwatch(PickedColour, 4);
        break;
    case 18:
    case 19:
        surface_widgets::SetLabelTextColour(page.AccessoryLabel, PickedColour);
        DrawColourSwatch(PickedColour, 1);
        break;
    case 28:
    case 29:
        surface_widgets::SetLabelTextColour(page.TimeLabel, PickedColour);
        surface_widgets::SetLabelTextColour(page.DateLabel, PickedColour);
        DrawColourSwatch(PickedColour, 2);
        break;
    case 31:
    case 32:
        page.TransparentColour = TransparentIndex;
        // No transparency shows the workspace colour, whatever colour came with it.
        DrawColourSwatch(TransparencySwatchColour(TransparentIndex), 3);
        break;
    default:
        break;
    }
}

void TMDIForm1Cls::DrawColourSwatch(TColor colour, int which)
{
    if (which < 1 || which > 4)
        return;
    QAction *tool = which == 1 ? ToolButton27 : which == 2 ? ToolButton39 : which == 3 ? ToolButton42 : ToolButton40;
    // The strip goes onto the tool's own icon, kept the first time.
    QVariant base = tool->property("BaseIcon");
    if (!base.isValid()) {
        base = IconImage(tool->icon());
        tool->setProperty("BaseIcon", base);
    }
    tool->setIcon(QIcon(QPixmap::fromImage(ColourBarIcon(base.value<QImage>(), colour))));
    SwatchColours[std::size_t(which)] = colour;
}

// ---------------------------------------------------------------------------------------------
// Refreshing the tools from the page
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::RefreshFormatTools()
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    for (int k = 0; k < 11; ++k)
        ScreenPosItems[std::size_t(k)]->setChecked(k == page.Placement);
    DrawColourSwatch(TextColourOf(page.AccessoryLabel->palette()), 1);
    DrawColourSwatch(TextColourOf(page.ShadowLabel->palette()), 4);
    DrawColourSwatch(TextColourOf(page.TimeLabel->palette()), 2);
    DrawColourSwatch(TransparencySwatchColour(page.TransparentColour), 3);
    SetTextAlignment(StoredAlignmentOf(page.AccessoryLabel->alignment()));
    RefreshFontTools(page.AccessoryLabel);
    ToolButton37->setChecked(!page.TimeLabel->isHidden());
    ProcessMessages();
    if (CurrentMenu < 1)
        return;
    ToolButton38->setChecked(!CurrentPage().DateLabel->isHidden());
}
