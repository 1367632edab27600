#include "QtMsgBox.h"

#include "DialogOwner.h"
#include "QtBeep.h"
#include "QtFileDialog.h"
#include "QtFolderBrowser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

#include <array>
#include <vector>

namespace {
struct TButtonDef {
    int bit;
    const char *text;
    int result;
};
// The buttons in the order they appear.
constexpr std::array<TButtonDef, 4> ButtonDefs = {{
    {1, "&Yes", 6}, {2, "&No", 7}, {4, "OK", 1}, {8, "Cancel", 2},
}};

QMessageBox::Icon KindIcon(int kind)
{
    switch (kind) {
    case 0: return QMessageBox::Warning;
    case 1: return QMessageBox::Critical;
    case 2: return QMessageBox::Information;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}
// The widest a message box may grow: the screen on a small one, else the screen less 480 pixels
// and no more than 1000 (QMessageBox's own limits; past them it breaks lines anywhere).
int WidestBox(const QScreen &screen)
{
    const int width = screen.availableGeometry().width();
    return width <= 1024 ? width : qMin(width - 480, 1000);
}

// The width the window's frame adds to the box's on the screen, as far as it can be known before
// the box shows (a window manager tells it only once the window is mapped): that of the frame
// the style draws round its windows.
int FrameWidth(const QMessageBox &box)
{
    return 2 * box.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &box);
}

// The box's text place: a read-only text view in place of the box's own label, which shows the
// text as the label would (plain, in the label's font and colours, selectable with the mouse)
// but also breaks a word too long for its line (a path without spaces) where the line ends,
// where the label would cut it off at the box's edge. The place is as wide as the text's widest
// own line, so that the text's own line breaks are its only ones, within the widest box; and as
// high as the whole text at that width, within two thirds of the screen: a taller text (a long
// summary) scrolls, so that the box and its buttons stay on the screen.
void ShowTextWhole(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    box.ensurePolished();
    auto *view = new QTextEdit(&box);
    view->setObjectName(QStringLiteral("MessageText"));
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setFont(label->font());
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, label->palette().color(QPalette::Window));
    palette.setColor(QPalette::Text, label->palette().color(QPalette::WindowText));
    view->setPalette(palette);
    view->viewport()->setAutoFillBackground(false);
    view->setTextInteractionFlags(label->textInteractionFlags()
                                  & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    view->setFocusPolicy(label->focusPolicy());
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextDocument *document = view->document();
    document->setDocumentMargin(0);
    view->setPlainText(box.text());
    view->ensurePolished();

    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    label->hide();
    grid->addWidget(view, row, column, rows, columns);

    // The text laid out as the view lays it out, measured apart: the view lays its own out anew
    // at its width whenever it likes. The widest own line, and the widest the place may be beside
    // the icon and the margins.
    QTextDocument measure;
    measure.setDefaultFont(document->defaultFont());
    measure.setDefaultTextOption(document->defaultTextOption());
    measure.setDocumentMargin(document->documentMargin());
    measure.setPlainText(box.text());
    measure.setTextWidth(-1);
    const int widest = qCeil(measure.idealWidth());
    view->setFixedSize(widest, 1);
    grid->activate();
    const int allowed = WidestBox(*screen) - FrameWidth(box) - (grid->totalMinimumSize().width() - widest);
    int width = qMax(1, qMin(widest, allowed));
    measure.setTextWidth(width);
    const int height = qCeil(measure.size().height());
    const int room = screen->availableGeometry().height() * 2 / 3;
    if (height <= room) {
        view->setFixedSize(width, height);
        return;
    }
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int bar = view->verticalScrollBar()->sizeHint().width();
    width = qMax(1, qMin(width, allowed - bar));
    view->setFixedSize(width + bar, room);
}

// The window manager draws the caption in its own title font beside the window's icon and its
// minimize, maximize and close buttons; QMessageBox leaves 50 pixels for all of that, so a short
// text under a long caption had its caption cut ("Autorun V...nu Editor"). The box is as wide as
// its caption needs, within the widest a box may be: the caption measured in the title font the
// platform offers, in bold as most title bars draw it (the manager's own font cannot be asked
// for, so this errs on the wide side), and a title bar's height of room for each of the icon,
// the three buttons and the margins. The text place keeps its own width: the room goes to the
// button row, which spans the box.
void KeepCaptionWhole(QMessageBox &box)
{
    auto *buttons = box.findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!buttons || !box.layout() || !screen || box.windowTitle().isEmpty())
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    QStyleOptionTitleBar bar;
    bar.fontMetrics = QFontMetrics(font);
    bar.titleBarFlags = box.windowFlags();
    const int room = 5 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar);
    const int needed = qMin(bar.fontMetrics.horizontalAdvance(box.windowTitle()) + room, WidestBox(*screen));
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

} // namespace

int TQtMsgBox::show(const TMsgBoxRequest &request)
{
    // The box lives on the heap, never on the stack: whatever happens to its owner while the box
    // runs its loop, the box is freed once, by whoever frees it first.
    QPointer<QMessageBox> box = new QMessageBox(DialogOwner());
    const auto freeBox = qScopeGuard([&box] { delete box.data(); });
    box->setIcon(KindIcon(request.kind));
    box->setWindowTitle(request.caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);

    struct TShown {
        QPushButton *button;
        int bit;
        int result;
    };
    std::vector<TShown> shown;
    for (const TButtonDef &def : ButtonDefs) {
        if (!(request.buttons & def.bit))
            continue;
        // One role for all, so that the button box keeps the order in which they are added.
        QPushButton *button = box->addButton(QString::fromLatin1(def.text), QMessageBox::ActionRole);
        shown.push_back({button, def.bit, def.result});
    }
    if (shown.empty()) {
        // A box always has a way to close it: an empty set shows OK.
        QPushButton *button = box->addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
        shown.push_back({button, 4, 1});
    }
    auto find = [&](int bit) -> QPushButton * {
        for (const TShown &s : shown)
            if (s.bit == bit)
                return s.button;
        return nullptr;
    };

    QPushButton *escape = find(8);
    if (!escape) escape = find(2);
    if (!escape) escape = find(4);
    if (escape)
        box->setEscapeButton(escape);
    // The answer of a box closed without a button: the escape answer.
    int escapeResult = shown.front().result;
    for (const TShown &s : shown)
        if (s.button == escape)
            escapeResult = s.result;

    if (request.defaultButton >= 0) {
        for (size_t i = 0; i < shown.size(); ++i) {
            if (int(i) == request.defaultButton)
                box->setDefaultButton(shown[i].button);   // default and focused
            else
                shown[i].button->setDefault(false);
        }
    } else {
        QPushButton *own = find(4);
        if (!own) own = find(1);
        if (!own) own = shown.front().button;
        box->setDefaultButton(own);
    }

    ShowTextWhole(*box);
    KeepCaptionWhole(*box);
    box->exec();
    if (!box)
        return escapeResult;   // it went with its owner
    const QAbstractButton *clicked = box->clickedButton();
    for (const TShown &s : shown)
        if (s.button == clicked)
            return s.result;
    return escapeResult;
}

void InstallQtMsgBox()
{
    static TQtMsgBox box;
    SetMsgBoxProvider(&box);
    InstallQtFolderBrowser();
    InstallQtFileDialog();
    InstallQtBeeper();
}
