#include "QtMsgBox.h"

#include "QtBeep.h"
#include "QtFileDialog.h"
#include "QtFolderBrowser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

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

// A text's own line breaks are its only ones while its widest line fits the screen: the box
// would otherwise break every line wider than half the screen (or 500 pixels) again, leaving a
// word alone on a line. The text place is made at least as wide as the widest line; a line too
// wide for the screen is left to the box to break.
void KeepOwnLineBreaks(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !box.layout() || !screen)
        return;
    box.ensurePolished();
    const bool wrap = label->wordWrap();
    label->setWordWrap(false);
    const int widest = label->sizeHint().width();
    label->setWordWrap(wrap);
    label->setMinimumWidth(widest);
    box.layout()->activate();
    if (box.layout()->totalMinimumSize().width() > WidestBox(*screen))
        label->setMinimumWidth(0);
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

// A text taller than the screen allows (a long summary) goes into a scrolling area of the box's
// text place, so that the box and its buttons stay on the screen; the text stays whole.
void KeepOnScreen(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const int room = screen->availableGeometry().height() * 2 / 3;
    const QSize text = label->sizeHint();
    if (text.height() <= room)
        return;
    const int index = grid->indexOf(label);
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto *area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("TextArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(label);
    const int textWidth = qMax(text.width(), label->minimumWidth());
    area->setFixedSize(textWidth + area->verticalScrollBar()->sizeHint().width() + 4, room);
    grid->addWidget(area, row, column, rows, columns);
}

// The window a box opens over: the active window, else (none active, as just after the window
// that had the focus closed) the program's shown window, one without an owner first.
QWidget *BoxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    QWidget *owned = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || window->isMinimized() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (!window->parentWidget())
            return window;
        if (!owned)
            owned = window;
    }
    return owned;
}

} // namespace

int TQtMsgBox::show(const TMsgBoxRequest &request)
{
    QMessageBox box(BoxOwner());
    box.setIcon(KindIcon(request.kind));
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);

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
        QPushButton *button = box.addButton(QString::fromLatin1(def.text), QMessageBox::ActionRole);
        shown.push_back({button, def.bit, def.result});
    }
    if (shown.empty()) {
        // A box always has a way to close it: an empty set shows OK.
        QPushButton *button = box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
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
        box.setEscapeButton(escape);

    if (request.defaultButton >= 0) {
        for (size_t i = 0; i < shown.size(); ++i) {
            if (int(i) == request.defaultButton)
                box.setDefaultButton(shown[i].button);   // default and focused
            else
                shown[i].button->setDefault(false);
        }
    } else {
        QPushButton *own = find(4);
        if (!own) own = find(1);
        if (!own) own = shown.front().button;
        box.setDefaultButton(own);
    }

    KeepOwnLineBreaks(box);
    KeepCaptionWhole(box);
    KeepOnScreen(box);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    for (const TShown &s : shown)
        if (s.button == clicked)
            return s.result;
    // Closed without a button (cannot normally happen): the escape answer.
    for (const TShown &s : shown)
        if (s.button == escape)
            return s.result;
    return shown.front().result;
}

void InstallQtMsgBox()
{
    static TQtMsgBox box;
    SetMsgBoxProvider(&box);
    InstallQtFolderBrowser();
    InstallQtFileDialog();
    InstallQtBeeper();
}
