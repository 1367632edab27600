#include "focusmark.h"

#include "frmmenu.h"

#include "ControlIndex.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTextOption>

namespace {

class TFocusMark : public QWidget {
public:
    explicit TFocusMark(QWidget *label) : QWidget(label)
    {
        setObjectName(QStringLiteral("FocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(label->rect());
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(parentWidget());
        option.rect = rect();
        // The mark shows the keyboard's place: styles that draw it only after keyboard use do too.
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        // The dotted rectangle is drawn in the colour opposite to the background colour given:
        // the one opposite to the label's text colour, so that the mark has the text's colour,
        // which the menu's author chose to show on the picture under the button.
        const QColor text = option.palette.color(QPalette::WindowText);
        option.backgroundColor = QColor(255 - text.red(), 255 - text.green(), 255 - text.blue());
        focusStyle()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

private:
    // The style of the desktop's label-like buttons: a dotted rectangle in a colour of its own,
    // which shows on any picture. The program's style draws its focus frame for its own light
    // window colours, where a menu's picture may hide it; it stands in when the other is missing.
    QStyle *focusStyle()
    {
        static QStyle *const dotted = QStyleFactory::create(QStringLiteral("Windows"));
        return dotted ? dotted : style();
    }
};

// Draws a text button's label in place of the label's own drawing: the stored caption, placed as
// the label places its text, and the accelerator's underline (DrawLabelCaption).
class TCaptionLook : public QObject {
public:
    explicit TCaptionLook(QLabel *label) : QObject(label), label_(label)
    {
        setObjectName(QStringLiteral("CaptionLook"));
        label->installEventFilter(this);
    }

    void setCaption(const QString &caption)
    {
        caption_ = caption;
        label_->update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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
        look.underline = label_->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, label_);
        painter.setPen(QPen(option.palette.brush(label_->foregroundRole()), painter.pen().widthF()));
        // The editor's design surface draws a text button's caption the same way.
        DrawLabelCaption(painter, look, caption_);
        return true;
    }

private:
    QLabel *label_;
    QString caption_;
};

TFocusMark *markOf(const QWidget *label)
{
    return label ? label->findChild<TFocusMark *>(QStringLiteral("FocusMark"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void ShowTextButtonCaption(QLabel *label, const QByteArray &stored)
{
    if (!label)
        return;
    ShowLabelText(label, stored);
    auto *look = label->findChild<TCaptionLook *>(QStringLiteral("CaptionLook"), Qt::FindDirectChildrenOnly);
    if (!look)
        look = new TCaptionLook(label);
    // Drawn with the accelerator shown, the stored text shows the characters of the label's text
    // (LabelShownText), the accelerator's letter underlined.
    look->setCaption(FromAnsi(stored));
}

void ShowFocusMark(QWidget *label, bool shown)
{
    if (!label)
        return;
    TFocusMark *mark = markOf(label);
    if (!mark) {
        if (!shown)
            return;
        mark = new TFocusMark(label);
    }
    mark->setVisible(shown);
    if (shown)
        mark->raise();
}

bool ShowsFocusMark(const QWidget *label)
{
    const TFocusMark *mark = markOf(label);
    return mark && !mark->isHidden();
}

void MarkTextButtonFocus(const TfrmMenuCls &window, const QObject *shortcutButton, bool focused)
{
    const int N = ControlIndexFromName(shortcutButton);
    if (N < 1 || N > window.Menu.ButtonCount)
        return;
    const TAVButton &button = window.Menu.Buttons[N];
    if (button.ButtonType == btText && static_cast<const QObject *>(button.KeyBtn) == shortcutButton)
        ShowFocusMark(button.LblBtn, focused);
}
