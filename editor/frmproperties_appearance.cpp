// Button Properties, Appearance tab: the button type, caption, size, font, style, text colour,
// alignment, the two samples, the font popularity badge and "Set as Default".
#include "frmproperties.h"

#include "formaticons.h"
#include "frmproperties_widgets.h"
#include "mdiform1.h"
#include "module1.h"

#include "QtValues.h"
#include "ZindleUtils.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace properties_widgets;

namespace {

// Both size bars share the lower bound; the upper bounds differ by direction.
constexpr int MinButtonSide = 10;
constexpr int MaxButtonWidth = 480;
constexpr int MaxButtonHeight = 120;
// Typed font sizes outside 1..999 are refused by FontSizeChange.
constexpr int MaxTypedFontSize = 999;

QScrollBar *MakeSizeBar(QWidget *parent, const char *name, Qt::Orientation orientation, int maximum)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(MinButtonSide, maximum);
    bar->setPageStep(5);
    bar->setSingleStep(1);
    // The starting values 89 x 25 match the dimensions label and the samples' starting geometry.
    bar->setValue(orientation == Qt::Horizontal ? 89 : 25);
    bar->setFocusPolicy(Qt::TabFocus);   // the arrows move it
    // A width bar takes the keys of a slider: Right, Up and Page Up make the button wider. (A
    // scroll bar's own keys are those of a vertical one: Right would make it narrower.)
    if (orientation == Qt::Horizontal)
        bar->setInvertedControls(false);
    return bar;
}

// The rows the Windows and text panels share: the caption with its note and the size bars.
struct TCaptionAndSizeNames {
    // These names become the object names of the created controls.
    const char *caption, *width, *height, *dimensions;
};
struct TCaptionAndSize {
    QLineEdit *caption;
    QScrollBar *width, *height;
    QLabel *dimensions;
};

// Builds the same rows on the Windows and text panels; the vertical height bar sits beside the
// horizontal width bar.
TCaptionAndSize BuildCaptionAndSize(QWidget *panel, const TCaptionAndSizeNames &names)
{
    TCaptionAndSize rows{};
    MakeLabel(panel, QStringLiteral("Caption"), QRect(6, 9, 60, 16));
    rows.caption = new QLineEdit(panel);
    rows.caption->setObjectName(QLatin1String(names.caption));
    rows.caption->setGeometry(70, 6, 280, 22);
    MakeLabel(panel,
              QStringLiteral("Enter an ampersand (&) before a character to create a keyboard shortcut to this button."),
              QRect(6, 32, 530, 16));
    MakeLabel(panel, QStringLiteral("Size"), QRect(6, 60, 40, 16));
    rows.width = MakeSizeBar(panel, names.width, Qt::Horizontal, MaxButtonWidth);
    rows.width->setGeometry(50, 60, 240, 17);
    rows.height = MakeSizeBar(panel, names.height, Qt::Vertical, MaxButtonHeight);
    rows.height->setGeometry(296, 50, 17, 40);
    // The starting text matches the bars' starting values until SizeChange rewrites it.
    rows.dimensions = MakeLabel(panel, QStringLiteral("89 x 25"), QRect(322, 60, 90, 16));
    rows.dimensions->setObjectName(QLatin1String(names.dimensions));
    return rows;
}

QFrame *MakeSamplePanel(QWidget *parent, const char *name, TColor colour)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // frame.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColorFromTColor(colour));
    panel->setPalette(p);
    return panel;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::buildFormatToolBar()
{
    QHBoxLayout *row = nullptr;
    ToolBar4 = MakeToolRow(this, "ToolBar4", row);

    ToolButton19 = MakeTool(ToolBar4, "ToolButton19", nullptr, QStringLiteral("Font Availability"));
    // The badge only shows a picture and a tooltip.
    ToolButton19->setFocusPolicy(Qt::NoFocus);   // a badge only: a click does nothing
    row->addWidget(ToolButton19);
    cmbTB000 = new QComboBox(ToolBar4);
    cmbTB000->setObjectName(QStringLiteral("cmbTB000"));
    cmbTB000->setEditable(true);
    // NoInsert means typing never adds a row; FontNameTyped accepts only names already in the
    // list.
    cmbTB000->setInsertPolicy(QComboBox::NoInsert);
    cmbTB000->setMaxVisibleItems(24);
    cmbTB000->setMinimumWidth(150);
    cmbTB000->setToolTip(QStringLiteral("Font"));
    row->addWidget(cmbTB000);
    cmbTB001 = new QComboBox(ToolBar4);
    cmbTB001->setObjectName(QStringLiteral("cmbTB001"));
    cmbTB001->setEditable(true);
    cmbTB001->setInsertPolicy(QComboBox::NoInsert);
    cmbTB001->setMaxVisibleItems(16);
    cmbTB001->setMinimumWidth(50);
    cmbTB001->setToolTip(QStringLiteral("Font Size"));
    row->addWidget(cmbTB001);
    // activated fires only on a user's choice. The setCurrentIndex calls made by reselectFontRow
    // therefore do not re-enter these handlers.
    connect(cmbTB000, &QComboBox::activated, this, [this] { FontNameChange(); });
    // editingFinished covers a name or size typed into the edit line rather than picked from the
    // list.
    connect(cmbTB000->lineEdit(), &QLineEdit::editingFinished, this, [this] { FontNameTyped(); });
    connect(cmbTB001, &QComboBox::activated, this, [this] { FontSizeChange(); });
    connect(cmbTB001->lineEdit(), &QLineEdit::editingFinished, this, [this] { FontSizeChange(); });

    ToolButton27 = MakeTool(ToolBar4, "ToolButton27", "textcolor", QStringLiteral("Text Color"));
    PopupMenu4 = new QMenu(ToolButton27);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    ToolButton27->setMenu(PopupMenu4);
    ToolButton27->setPopupMode(QToolButton::MenuButtonPopup);
    connect(ToolButton27, &QToolButton::clicked, this, [this] { TextColourClick(); });
    // The drop-down has no entries: opening it does what a click on the button does.
    connect(PopupMenu4, &QMenu::aboutToShow, this, [this] {
        // Deferred by a zero-delay timer, so the menu finishes opening before it is closed and the
        // colour click runs.
        QTimer::singleShot(0, this, [this] {
            PopupMenu4->close();
            TextColourClick();
        });
    });
    row->addWidget(ToolButton27);
    AddSeparator(ToolBar4, row);
    ToolButton29 = MakeTool(ToolBar4, "ToolButton29", "bold", QStringLiteral("Bold"), true);
    ToolButton30 = MakeTool(ToolBar4, "ToolButton30", "italic", QStringLiteral("Italic"), true);
    ToolButton31 = MakeTool(ToolBar4, "ToolButton31", "underline", QStringLiteral("Underline"), true);
    // Each style tool toggles its own bit, independently of the other two.
    for (QToolButton *tool : {ToolButton29, ToolButton30, ToolButton31}) {
        row->addWidget(tool);
        connect(tool, &QToolButton::clicked, this, [this, tool] { StyleClick(tool); });
    }
    AddSeparator(ToolBar4, row);
    ToolButton33 = MakeTool(ToolBar4, "ToolButton33", "alignleft", QStringLiteral("Align Left"), true);
    ToolButton34 = MakeTool(ToolBar4, "ToolButton34", "aligncenter", QStringLiteral("Center"), true);
    ToolButton35 = MakeTool(ToolBar4, "ToolButton35", "alignright", QStringLiteral("Align Right"), true);
    // The exclusive group keeps at most one alignment checked.
    auto *alignGroup = new QButtonGroup(ToolBar4);
    alignGroup->setExclusive(true);
    KeepTabStopOnChecked(alignGroup);
    const std::pair<QToolButton *, std::uint8_t> aligns[3] = {
        {ToolButton33, taLeftJustify}, {ToolButton34, taCenter}, {ToolButton35, taRightJustify}};
    for (const auto &[tool, alignment] : aligns) {
        alignGroup->addButton(tool);
        row->addWidget(tool);
        // Copied into a plain local variable so the lambda captures an ordinary variable rather
        // than a structured binding.
        const std::uint8_t a = alignment;
        connect(tool, &QToolButton::clicked, this, [this, a] { AlignmentClick(a); });
    }
    // Matches the sampleAlignment_ default of taLeftJustify.
    ToolButton33->setChecked(true);
    AddSeparator(ToolBar4, row);
    ToolButton20 = MakeTool(ToolBar4, "ToolButton20", nullptr,
                            QStringLiteral("Set the format of this button to be the default for new buttons"));
    ToolButton20->setText(QStringLiteral("Set as Default"));
    ToolButton20->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(ToolButton20, &QToolButton::clicked, this, [this] { SetAsDefaultClick(); });
    row->addWidget(ToolButton20);
    ToolButton41 = MakeTool(ToolBar4, "ToolButton41", "help", QStringLiteral("Help Topics"));
    connect(ToolButton41, &QToolButton::clicked, this, [this] { HelpDropDown(); });
    row->addWidget(ToolButton41);
    row->addStretch(1);
    // Starts hidden; TabChange and ButtonTypeClick show it for the Windows and text types on the
    // Appearance tab.
    ToolBar4->hide();
}

void TfrmPropertiesCls::buildAppearance(QWidget *tab)
{
    ToolBar5 = new QFrame(tab);
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    ToolBar5->setGeometry(6, 6, 330, 28);
    auto *row = new QHBoxLayout(ToolBar5);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *caption = new QLabel(QStringLiteral("Button Type"), ToolBar5);
    caption->setObjectName(QStringLiteral("lblButtonType"));
    row->addWidget(caption);
    auto *group = new QButtonGroup(ToolBar5);
    group->setExclusive(true);
    KeepTabStopOnChecked(group);
    const char *const typeCaptions[3] = {"Graphical", "Windows", "Text"};
    for (int k = 0; k < 3; ++k) {
        auto *tool = new QToolButton(ToolBar5);
        // Index k is passed as the type and is also looked up as BtnType[ButtonTypeIndex]. The
        // order Graphical, Windows, Text must therefore follow the type values.
        tool->setObjectName(QStringLiteral("BtnType%1").arg(k, 2, 10, QLatin1Char('0')));
        tool->setText(QLatin1String(typeCaptions[k]));
        tool->setCheckable(true);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tool->setMinimumWidth(70);
        tool->setFocusPolicy(Qt::TabFocus);
        group->addButton(tool);
        row->addWidget(tool);
        connect(tool, &QToolButton::clicked, this, [this, k] {
            // Ignored until LoadButton has set the dialog from the button.
            if (PropertiesLoaded)
                ButtonTypeClick(k);
        });
        BtnType[k] = tool;
    }
    row->addStretch(1);

    buildTypePanels(tab);

    Label1 = new QLabel(QStringLiteral("Reading Properties..."), tab);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(350, 10, 200, 16);
    // Raised above the type panels built before it, so the note stays visible while loading.
    Label1->raise();
}

void TfrmPropertiesCls::buildTypePanels(QWidget *tab)
{
    // The three panels overlap in one rectangle, and panel k is shown for type k.
    for (int k = 0; k < 3; ++k) {
        auto *panel = new QWidget(tab);
        panel->setObjectName(QStringLiteral("Picture%1").arg(1000 + k));
        panel->setGeometry(4, 38, 550, 314);
        panel->setVisible(k == 0);
        TypePanels[k] = panel;
    }
    buildPicturePanel(TypePanels[0]);

    // Windows type.
    QWidget *win = TypePanels[1];
    const TCaptionAndSize winRows = BuildCaptionAndSize(win, {"Text4", "HScroll1", "VScroll1", "lblBtnDimen"});
    Text4 = winRows.caption;
    HScroll1 = winRows.width;
    VScroll1 = winRows.height;
    lblBtnDimen = winRows.dimensions;
    // The Windows sample sits on AppWorkspace. cmdSample is a real push button that takes no focus
    // and is not auto-default, so it is neither a Tab stop nor a target for Enter.
    QFrame *winSample = MakeSamplePanel(win, "Panel6", AppWorkspace);
    winSample->setGeometry(6, 96, 536, 140);
    cmdSample = new QPushButton(winSample);
    cmdSample->setObjectName(QStringLiteral("cmdSample"));
    cmdSample->setGeometry(8, 8, 89, 25);
    cmdSample->setFocusPolicy(Qt::NoFocus);
    cmdSample->setAutoDefault(false);
    MakeLabel(win,
              QStringLiteral("The color of the button and text placed on it are set by the user's computer settings."),
              QRect(6, 244, 536, 32), true);
    // Text4 and HScroll1/VScroll1 drive the samples; the text panel's controls only mirror into
    // them.
    connect(Text4, &QLineEdit::textChanged, this, [this] { CaptionChange(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { SizeChange(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { SizeChange(); });

    // Text type.
    QWidget *text = TypePanels[2];
    const TCaptionAndSize textRows = BuildCaptionAndSize(text, {"Edit1", "ScrollBar1", "ScrollBar2", "lblBtnDimen2"});
    Edit1 = textRows.caption;
    ScrollBar1 = textRows.width;
    ScrollBar2 = textRows.height;
    lblBtnDimen2 = textRows.dimensions;
    // Panel7 starts on sampleBackground_, which is white until UpdateColor or UpdateColorBack
    // changes it.
    Panel7 = MakeSamplePanel(text, "Panel7", sampleBackground_);
    Panel7->setGeometry(6, 96, 536, 140);
    Panel7->setFocusPolicy(Qt::TabFocus);   // Space or Enter choose its colour, as a right click does
    Panel7->installEventFilter(this);
    // A dotted outline (drawn inverted in the design; grey dots stay readable on light and dark
    // backgrounds alike).
    shpSampleOutline = new TOutline(Panel7, QPen(Qt::gray, 1, Qt::DotLine));
    shpSampleOutline->setObjectName(QStringLiteral("shpSampleOutline"));
    shpSampleOutline->setGeometry(8, 8, 89, 25);
    shpSampleOutline->installEventFilter(this);
    lblSample = new QLabel(Panel7);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setGeometry(8, 8, 89, 25);
    // A translucent background lets Panel7's colour show through behind the sample text.
    lblSample->setAttribute(Qt::WA_TranslucentBackground);
    lblSample->setTextFormat(Qt::PlainText);
    lblSample->installEventFilter(this);
    lblSample->raise();
    MakeLabel(text,
              QStringLiteral("The background color will automatically change to allow the sample text to be visible. "
                             "Alternatively you can right-click on the area to set the color manually. The background "
                             "color is used for the preview only."),
              QRect(6, 244, 536, 48), true);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { CaptionEdited(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { TextSizeBarChange(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { TextSizeBarChange(); });

    // Runs last because it touches Edit1, cmdSample and lblSample, which now all exist; it puts
    // Text4's starting text into them.
    CaptionChange();
}

// ---------------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::loadAppearance(int buttonCount)
{
    // An empty caption gets the page's button count as its number: on a page of 4 buttons it
    // becomes "Button &4".
    if (WorkingButton.Caption.isEmpty())
        WorkingButton.Caption = "Button &" + QByteArray::number(buttonCount);
    // The textChanged signal runs CaptionChange, which copies the caption into Edit1 and both
    // samples.
    Text4->setText(FromAnsi(WorkingButton.Caption));

    sampleFontName_ = WorkingButton.FontName;
    const QString name = FromAnsi(WorkingButton.FontName);
    // A stored name not in the list leaves row 0 selected. sampleFontName_ still keeps the stored
    // name.
    int row = 0;
    for (int k = 0; k < cmbTB000->count(); ++k) {
        if (cmbTB000->itemText(k) == name) {
            row = k;
            break;
        }
    }
    reselectFontRow(row);
    CheckFontBox();

    sampleFontSize_ = WorkingButton.FontSize;
    // The stored size is shown as it is; FontSizeChange does not check it here.
    fontSizeText_ = QString::number(WorkingButton.FontSize);
    cmbTB001->setEditText(fontSizeText_);
    // Only the bold, italic and underline bits are kept; any other bit is dropped.
    sampleFontStyle_ = WorkingButton.FontStyle & (fsBold | fsItalic | fsUnderline);
    ToolButton29->setChecked(sampleFontStyle_ & fsBold);
    ToolButton30->setChecked(sampleFontStyle_ & fsItalic);
    ToolButton31->setChecked(sampleFontStyle_ & fsUnderline);
    applySampleFont();

    sampleFontColour_ = WorkingButton.FontColour;
    // Any stored value above taCenter falls back to left alignment.
    sampleAlignment_ = WorkingButton.Alignment <= taCenter ? WorkingButton.Alignment : std::uint8_t(taLeftJustify);
    ToolButton33->setChecked(sampleAlignment_ == taLeftJustify);
    ToolButton35->setChecked(sampleAlignment_ == taRightJustify);
    ToolButton34->setChecked(sampleAlignment_ == taCenter);
    applySampleStyle();
}

void TfrmPropertiesCls::applySampleFont()
{
    const QFont font = MenuFont(sampleFontName_, sampleFontSize_, sampleFontStyle_);
    lblSample->setFont(font);
    cmdSample->setFont(font);
    // Re-run because the label's shown text depends on the italic bit, which belongs to the font.
    CaptionChange();
}

void TfrmPropertiesCls::applySampleStyle()
{
    // Both samples show the text colour: the label and the push button.
    lblSample->setPalette(PaletteWithTextColour(lblSample->palette(), sampleFontColour_));
    cmdSample->setPalette(PaletteWithTextColour(cmdSample->palette(), sampleFontColour_));
    lblSample->setAlignment(QtAlignmentFromStored(sampleAlignment_));
}

// ---------------------------------------------------------------------------------------------
// Type, caption, size
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::ButtonTypeClick(int type)
{
    // Values outside btGraphical..btText are ignored and change nothing.
    if (type < btGraphical || type > btText)
        return;
    ButtonTypeIndex = type;
    for (int k = 0; k < 3; ++k)
        TypePanels[k]->setVisible(k == type);
    const bool coloured = type != btWindows;
    if (!coloured)
        CaptionChange();
    // The text colour and alignment tools are disabled for the Windows type, whose sample uses the
    // computer's own colours.
    for (QToolButton *tool : {ToolButton27, ToolButton33, ToolButton34, ToolButton35})
        tool->setEnabled(coloured);
    // Tool bars change only while Appearance is open; on other tabs Panel9 stays in their place.
    if (TabControl1->currentIndex() == 0) {
        ToolBar1->setVisible(type == btGraphical);
        ToolBar4->setVisible(type != btGraphical);
    }
}

void TfrmPropertiesCls::CaptionEdited()
{
    // The inequality checks here and in CaptionChange stop the two textChanged handlers from
    // calling each other back and forth.
    if (Text4->text() != Edit1->text())
        Text4->setText(Edit1->text());
}

void TfrmPropertiesCls::CaptionChange()
{
    const QString text = Text4->text();
    if (Edit1->text() != text)
        Edit1->setText(text);
    cmdSample->setText(text);
    QString labelText = text;
    // The trailing space goes only into the label's text; cmdSample gets the caption unchanged.
    if (sampleFontStyle_ & fsItalic)
        labelText += QLatin1Char(' ');
    lblSample->setText(LabelShownText(labelText));
}

void TfrmPropertiesCls::SizeChange()
{
    // HScroll1 and VScroll1 hold the size. The text panel's bars only mirror them, and the
    // equality checks end the round trip through TextSizeBarChange.
    if (ScrollBar1->value() != HScroll1->value())
        ScrollBar1->setValue(HScroll1->value());
    if (ScrollBar2->value() != VScroll1->value())
        ScrollBar2->setValue(VScroll1->value());
    // All three samples share the origin (8, 8). A size of 120 x 30 also shows as "120 x 30" in
    // both labels.
    const QRect bounds(8, 8, HScroll1->value(), VScroll1->value());
    cmdSample->setGeometry(bounds);
    lblSample->setGeometry(bounds);
    shpSampleOutline->setGeometry(bounds);
    const QString size = QStringLiteral("%1 x %2").arg(HScroll1->value()).arg(VScroll1->value());
    lblBtnDimen->setText(size);
    lblBtnDimen2->setText(size);
}

void TfrmPropertiesCls::TextSizeBarChange()
{
    if (HScroll1->value() != ScrollBar1->value())
        HScroll1->setValue(ScrollBar1->value());
    if (VScroll1->value() != ScrollBar2->value())
        VScroll1->setValue(ScrollBar2->value());
}

// ---------------------------------------------------------------------------------------------
// Font, style, alignment
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::reselectFontRow(int row)
{
    // A row out of range (for example -1) falls back to row 0.
    if (row < 0 || row >= cmbTB000->count())
        row = 0;
    fontRow_ = row;
    cmbTB000->setCurrentIndex(row);
    // Needed because an editable box can still show typed text that differs from the selected row.
    cmbTB000->setEditText(cmbTB000->itemText(row));
}

void TfrmPropertiesCls::FontNameChange()
{
    int row = cmbTB000->currentIndex();
    // The separator row is not a font, so choosing it selects row 0.
    if (row < 0 || cmbTB000->itemText(row) == FontSeparator())
        row = 0;
    reselectFontRow(row);
    CheckFontBox();
    sampleFontName_ = ToAnsi(cmbTB000->itemText(row));
    applySampleFont();
}

void TfrmPropertiesCls::FontNameTyped()
{
    const QString typed = cmbTB000->currentText();
    // Confirming the text of the row already accepted changes nothing.
    if (typed == cmbTB000->itemText(fontRow_))
        return;
    int row = cmbTB000->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        row = cmbTB000->findText(typed, Qt::MatchFixedString);
    if (row < 0) {
        // A name that is not in the list is not taken: the badge needs a row.
        reselectFontRow(fontRow_);
        return;
    }
    cmbTB000->setCurrentIndex(row);
    FontNameChange();
}

void TfrmPropertiesCls::FontSizeChange()
{
    const QString typed = cmbTB001->currentText().trimmed();
    bool whole = false;
    const int size = typed.toInt(&whole, 10);
    // The text is trimmed, so " 12 " is taken as 12. Texts such as "12.5", "0" or "1000" are
    // refused and the last accepted size comes back. "012" is accepted and rewritten as "12".
    if (!whole || size < 1 || size > MaxTypedFontSize) {
        cmbTB001->setEditText(fontSizeText_);
        return;
    }
    fontSizeText_ = QString::number(size);
    if (cmbTB001->currentText() != fontSizeText_)
        cmbTB001->setEditText(fontSizeText_);
    sampleFontSize_ = size;
    applySampleFont();
}

void TfrmPropertiesCls::StyleClick(QToolButton *tool)
{
    // Any tool other than Bold or Italic is treated as Underline.
    const std::uint8_t bit = tool == ToolButton29 ? fsBold : tool == ToolButton30 ? fsItalic : fsUnderline;
    if (tool->isChecked())
        sampleFontStyle_ |= bit;
    else
        sampleFontStyle_ &= std::uint8_t(~bit);
    applySampleFont();
}

void TfrmPropertiesCls::AlignmentClick(int alignment)
{
    sampleAlignment_ = std::uint8_t(alignment);
    applySampleStyle();
}

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::UpdateColor()
{
    sampleFontColour_ = PickedColour;
    applySampleStyle();
    SetBoxColor(PickedColour);
    // A background picked by hand (PreviewColourSet 1) is kept; otherwise the background is chosen
    // from the text colour.
    if (PreviewColourSet == 1)
        return;
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(PickedColour));
    // The low byte is red and the third is blue. Yellow 0x0000FFFF gives (0.212671·255 +
    // 0.71516·255) / 255 ≈ 0.93, so a black background. Blue 0x00800000 gives 0.072169·128 / 255 ≈
    // 0.04, so a white background.
    const double red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
    const double luminance = (0.212671 * red + 0.71516 * green + 0.072169 * blue) / 255;
    sampleBackground_ = luminance >= 0.5 ? 0x00000000 : 0x00FFFFFF;
    QPalette p = Panel7->palette();
    p.setColor(QPalette::Window, QColorFromTColor(sampleBackground_));
    Panel7->setPalette(p);
}

void TfrmPropertiesCls::UpdateColorBack()
{
    sampleBackground_ = PickedColour;
    QPalette p = Panel7->palette();
    p.setColor(QPalette::Window, QColorFromTColor(sampleBackground_));
    Panel7->setPalette(p);
    // From now on UpdateColor leaves the background alone.
    PreviewColourSet = 1;
}

void TfrmPropertiesCls::SetBoxColor(TColor colour)
{
    // A function-local static is built on the first call and then shared by every later call and
    // every dialog.
    static const QImage icon = EditorIcon("textcolor").pixmap(16, 16).toImage();   // drawn once
    ToolButton27->setIcon(QIcon(QPixmap::fromImage(ColourBarIcon(icon, colour))));
}

void TfrmPropertiesCls::CheckFontBox()
{
    QStringList rows;
    rows.reserve(ListBox1->count());
    for (int k = 0; k < ListBox1->count(); ++k)
        rows << ListBox1->item(k)->text();
    // With no current row, index -1 becomes row 0. The percent is also kept in the badge's "Tag"
    // property.
    const int percent = FontPopularity(rows, cmbTB000->itemText(qMax(0, cmbTB000->currentIndex())));
    ToolButton19->setToolTip(FontPopularityHint(percent));
    ToolButton19->setProperty("Tag", percent);
    ToolButton19->setIcon(QIcon(QPixmap::fromImage(FontPopularityBadge(percent, FontBarTemplate(), FontRareSign()))));
}

void TfrmPropertiesCls::SetAsDefaultClick()
{
    // Written straight into the main form's defaults, not into WorkingButton. The size comes from
    // ScrollBar1/ScrollBar2, which mirror HScroll1/VScroll1.
    form_.DefaultFontName = sampleFontName_;
    form_.DefaultFontSize = sampleFontSize_;
    form_.DefaultFontStyle = sampleFontStyle_;
    form_.DefaultFontColour = sampleFontColour_;
    form_.DefaultAlignment = sampleAlignment_;
    form_.DefaultButtonWidth = ScrollBar1->value();
    form_.DefaultButtonHeight = ScrollBar2->value();
}
