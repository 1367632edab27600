// Button controls on the design surface: the three controls of every button, its pictures,
// the page's background and frame.
#include "mdiform1.h"

#include "frmclrtrans.h"
#include "mdiform1_surface.h"
#include "module1.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>

namespace {
// Builds a control's name from a prefix and two numbers padded to three digits: prefix "LblBtn",
// page 1, button 7 gives "LblBtn001007". The event filter routes a control's events by the prefix,
// and handlers read the numbers from the trailing digits.
QString ButtonName(const char *prefix, int page, int button)
{
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(prefix))
        .arg(page, 3, 10, QLatin1Char('0'))
        .arg(button, 3, 10, QLatin1Char('0'));
}

// A label shows its caption with one space after it when the style holds italic, so that the
// slanted last letter is not cut.
QString LabelCaption(const TAVButton &button)
{
    QString text = FromAnsi(button.Caption);
    if (button.FontStyle & fsItalic)
        text += QLatin1Char(' ');
    return text;
}

// A text button's label draws its caption as the disc draws it (DrawLabelCaption): the stored
// caption (surface_widgets::LabelStoredText) with its accelerator's letter underlined, in place of
// the label's own drawing of the shown text.
class TCaptionLook : public QObject {
public:
    // The filter object takes the label as its parent, so it is destroyed together with the label,
    // and it installs itself on that label at once.
    explicit TCaptionLook(QLabel *label) : QObject(label), label_(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every event other than the label's paint returns false, so the label still handles it.
        // Returning true for paint replaces the label's own drawing completely.
        if (watched != label_ || event->type() != QEvent::Paint)
            return false;
        QPainter painter(label_);
        QStyleOption option;
        option.initFrom(label_);
        TLabelCaption look;
        look.contents = label_->contentsRect();
        look.margin = label_->margin();
        look.indent = label_->indent();
        look.alignment = QStyle::visualAlignment(label_->layoutDirection(), label_->alignment());
        look.wordWrap = label_->wordWrap();
        // Whether the accelerator letter is underlined follows the current style's shortcut hint
        // for this label.
        look.underline = label_->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, label_);
        // The pen takes the brush of the label's foreground role and keeps the painter's existing
        // pen width, so the caption uses the text colour set on the label.
        painter.setPen(QPen(option.palette.brush(label_->foregroundRole()), painter.pen().widthF()));
        DrawLabelCaption(painter, look, surface_widgets::LabelStoredText(label_));
        return true;
    }

private:
    QLabel *label_;
};

// A null picture empties the label. Otherwise the label is resized to the picture's exact size, so
// the whole picture shows and no more.
void ShowPicture(QLabel *image, const QImage &picture)
{
    if (picture.isNull()) {
        image->clear();
        return;
    }
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size());
}
} // namespace

// The pointers are reset after deletion because other code, such as RefreshButtons, checks each
// control for null before touching it. Deleting a null pointer does nothing, so calling this twice
// is harmless.
void TMDIForm1Cls::DeleteButtonControls(TAVButton &button)
{
    delete button.ImgBtn;
    delete button.WinBtn;
    delete button.LblBtn;
    button.ImgBtn = nullptr;
    button.WinBtn = nullptr;
    button.LblBtn = nullptr;
}

void TMDIForm1Cls::ApplyDefaultButtonFormat(TAVButton &button) const
{
    button.VersionOrLater = -1;
    button.FontName = DefaultFontName;
    button.FontSize = DefaultFontSize;
    button.FontStyle = DefaultFontStyle;
    button.FontColour = DefaultFontColour;
    button.Alignment = DefaultAlignment;
}

// Nothing is created when no page is current or b lies outside 1..MaxButtons. Three controls are
// made hidden: a caption label, a push button and an image label. Each has the form as its event
// filter and a named prefix that eventFilter routes on. RefreshButtons later decides which one
// shows.
void TMDIForm1Cls::CreateButtonControls(int b)
{
    if (CurrentMenu < 1 || b < 1 || b > MaxButtons)
        return;
    TAVMenu &page = CurrentPage();
    TAVButton &button = page.Buttons[b];
    QWidget *canvas = page.MenuPanel;

    // The record's format is reset first, so the defaults applied to the label's font, colour and
    // alignment below match what the record holds.
    ApplyDefaultButtonFormat(button);

    auto *label = new QLabel(canvas);
    label->setObjectName(ButtonName("LblBtn", CurrentMenu, b));
    label->installEventFilter(this);
    label->setMouseTracking(true);
    label->hide();
    label->setFont(MenuFont(DefaultFontName, DefaultFontSize, DefaultFontStyle));
    surface_widgets::SetLabelTextColour(label, DefaultFontColour);
    label->setAlignment(QtAlignmentFromStored(DefaultAlignment));
    label->setAttribute(Qt::WA_TranslucentBackground);
    button.Width = DefaultButtonWidth;
    button.Height = DefaultButtonHeight;
    label->setGeometry(200, 60, 97, 25);
    // For b = 3 the caption is "Button &3"; the '&' marks the accelerator letter that TCaptionLook
    // underlines.
    button.Caption = "Button &" + QByteArray::number(b);
    surface_widgets::ShowLabelText(label, LabelCaption(button));
    new TCaptionLook(label);
    label->raise();
    button.LblBtn = label;

    auto *push = new QPushButton(canvas);
    push->setObjectName(ButtonName("WinBtn", CurrentMenu, b));
    push->installEventFilter(this);
    push->setMouseTracking(true);
    push->setFocusPolicy(Qt::StrongFocus);
    push->hide();
    push->setFont(MenuFont(DefaultFontName, DefaultFontSize, DefaultFontStyle));
    button.Width = DefaultButtonWidth;
    button.Height = DefaultButtonHeight;
    button.Caption = "Button &" + QByteArray::number(b);
    push->setGeometry(200, 60, 97, 25);
    push->setText(FromAnsi(button.Caption));
    push->raise();
    button.WinBtn = push;

    auto *image = new QLabel(canvas);
    image->setObjectName(ButtonName("ImgBtn", CurrentMenu, b));
    image->installEventFilter(this);
    image->setMouseTracking(true);
    image->hide();
    button.ImgBtn = image;

    button.AnimationMode = amNone;
    button.ShortcutKey = "none";

    // The three controls are stacked at the same offset in x and y. The label then takes the push
    // button's current size, 97 by 25 from its geometry above, so all three cover the same
    // rectangle.
    image->move(NextButtonOffset, NextButtonOffset);
    push->move(NextButtonOffset, NextButtonOffset);
    label->setGeometry(NextButtonOffset, NextButtonOffset, push->width(), push->height());
}

// The valid index range here is 0..ButtonRecords-1. The stored copy has its own pixel data, so
// later changes to the caller's image do not reach the page.
void TMDIForm1Cls::SetButtonPicture(int button, int state, int frame, const QImage &picture)
{
    if (CurrentMenu < 1 || button < 0 || button >= ButtonRecords)
        return;
    CurrentPage().Buttons[button].Pictures.set(state, frame, picture.copy());
}

bool TMDIForm1Cls::GetButtonPicture(int button, int state, int frame, bool copyToShared)
{
    if (CurrentMenu < 1 || button < 0 || button >= ButtonRecords)
        return false;
    const QImage &slot = CurrentPage().Buttons[button].Pictures.at(state, frame);
    // A picture with zero width or zero height counts as absent. In that case the method returns
    // false and leaves SharedPicture unchanged.
    if (slot.isNull() || slot.width() == 0 || slot.height() == 0)
        return false;
    // With copyToShared false, the call only tests whether a picture exists.
    if (copyToShared)
        SharedPicture = slot.copy();
    return true;
}

void TMDIForm1Cls::ApplyMenuToPage()
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    KeepAccessoryPictureOfItsButton();
    const QImage &background = page.background();
    // Without a background, the picture and both frame widgets are hidden. The method also returns
    // before the default texts and the transparency colour are updated.
    if (background.isNull()) {
        page.BackgroundImage->hide();
        page.FramePanel->hide();
        page.FrameShape->hide();
        return;
    }
    surface_widgets::ShowLabelText(page.AccessoryLabel, FromAnsi(page.DefaultText));
    surface_widgets::ShowLabelText(page.ShadowLabel, FromAnsi(page.DefaultText));
    surface_widgets::SetTag(page.AccessoryLabel, 0);   // the next hover over a button shows its own
    ShowPicture(page.BackgroundImage, background);
    page.BackgroundImage->move(0, 0);
    // Lowering the background places it beneath the button controls on the same canvas.
    page.BackgroundImage->lower();

    // The frame is 4 pixels larger than the picture. A 640 by 480 background gives a 644 by 484
    // panel at 8,8 and a shape at 11,11. The scroll surface's minimum size becomes 663 by 503,
    // which keeps the shape plus an 8 pixel margin in view.
    const int w = background.width() + 4, h = background.height() + 4;
    page.FramePanel->setGeometry(8, 8, w, h);
    page.FrameShape->setGeometry(11, 11, w, h);
    if (QWidget *surface = page.PageScrollBox ? page.PageScrollBox->widget() : nullptr)
        surface->setMinimumSize(11 + w + 8, 11 + h + 8);

    page.BackgroundImage->show();
    page.FramePanel->show();
    page.FrameShape->show();

    // The transparent colour's swatch and the choice a pop-up starts from follow the page.
    TransparentIndex = page.TransparentColour;
    PickedColour = QBColor(TransparentIndex);
    DrawColourSwatch(TransparencySwatchColour(TransparentIndex), 3);
}

// Two passes run over buttons 1..count, with count capped at MaxButtons. The first pass updates
// captions, sizes, fonts and pictures. The second shows exactly one control per button: the push
// button for btWindows, the image for btGraphical, and the caption label for any other type.
void TMDIForm1Cls::RefreshButtons()
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    const int count = std::min(page.ButtonCount, MaxButtons);
    for (int b = 1; b <= count; ++b) {
        TAVButton &button = page.Buttons[b];
        if (button.ButtonType == btGraphical) {
            if (button.ImgBtn)
                ShowPicture(button.ImgBtn, button.Pictures.at(psUp, 0));
            continue;
        }
        if (button.WinBtn) {
            button.WinBtn->setText(FromAnsi(button.Caption));
            button.WinBtn->resize(button.Width, button.Height);
            button.WinBtn->setFont(MenuFont(button.FontName, button.FontSize, button.FontStyle));
        }
        if (button.LblBtn) {
            surface_widgets::ShowLabelText(button.LblBtn, LabelCaption(button));
            button.LblBtn->resize(button.Width, button.Height);
            button.LblBtn->setFont(MenuFont(button.FontName, button.FontSize, button.FontStyle));
            surface_widgets::SetLabelTextColour(button.LblBtn, button.FontColour);
            button.LblBtn->setAlignment(QtAlignmentFromStored(button.Alignment, button.LblBtn->alignment()));
        }
    }
    for (int b = 1; b <= count; ++b) {
        TAVButton &button = page.Buttons[b];
        const int type = button.ButtonType;
        if (button.WinBtn)
            button.WinBtn->setVisible(type == btWindows);
        if (button.ImgBtn)
            button.ImgBtn->setVisible(type == btGraphical);
        if (button.LblBtn)
            button.LblBtn->setVisible(type != btWindows && type != btGraphical);
    }
    // The accessory picture is re-applied after visibility changes, just as ApplyMenuToPage does
    // before it draws the background.
    KeepAccessoryPictureOfItsButton();
}
