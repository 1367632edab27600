// The programs' message box: a real QMessageBox driven with key and mouse events while it runs
// modally (offscreen).
#include "QtMsgBox.h"

#include "ZindleUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The box's push buttons in the order they appear (left to right).
QList<QPushButton *> Buttons(QMessageBox *box)
{
    QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](QPushButton *b) { return !b->isVisible(); }),
                  buttons.end());
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    return buttons;
}

QStringList Texts(const QList<QPushButton *> &buttons)
{
    QStringList texts;
    for (QPushButton *b : buttons)
        texts << b->text();
    return texts;
}

void Key(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void Click(QPushButton *button)
{
    const QPointF local = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

// Shows the request and lets `interact` work on the open box; returns the box's answer.
int RunBox(const TMsgBoxRequest &request, const std::function<void(QMessageBox *)> &interact)
{
    bool interacted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || interacted)
            return;
        interacted = true;
        poll.stop();
        interact(box);
        // a failed check must not leave the box open
        if (box->isVisible())
            box->done(0);
    });
    poll.start();
    const int result = TQtMsgBox().show(request);
    EXPECT_TRUE(interacted);
    return result;
}

// The box's text place.
QTextEdit *TextPlace(QMessageBox *box)
{
    return box->findChild<QTextEdit *>(QStringLiteral("MessageText"));
}

// The lines the text place shows the text in, and the widest of them.
int ShownLines(const QTextEdit *place)
{
    // The whole text laid out (a long one is laid out bit by bit as the view has time).
    place->document()->documentLayout()->blockBoundingRect(place->document()->lastBlock());
    int lines = 0;
    for (QTextBlock block = place->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}
qreal WidestShownLine(const QTextEdit *place)
{
    qreal widest = 0;
    for (QTextBlock block = place->document()->begin(); block.isValid(); block = block.next())
        for (int n = 0; n < block.layout()->lineCount(); ++n)
            widest = qMax(widest, block.layout()->lineAt(n).naturalTextWidth());
    return widest;
}

// Dark pixels (text) of a picture within an area, leaving out a part of it.
int Ink(const QImage &picture, const QRect &area, const QRect &leftOut)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!leftOut.contains(x, y) && qGray(picture.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

// The ink of a text drawn whole, each of its lines on one line, in a font and colours.
int WholeTextInk(const QString &text, const QFont &font, const QPalette &palette)
{
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    QImage picture(needed.size() + QSize(20, 20), QImage::Format_RGB32);
    picture.fill(palette.color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(10, 10), needed.size()), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return Ink(picture, picture.rect(), QRect());
}

TMsgBoxRequest Request(int buttons, int defaultButton, int kind = 3)
{
    TMsgBoxRequest r;
    r.text = QStringLiteral("Question?");
    r.kind = kind;
    r.buttons = buttons;
    r.caption = QStringLiteral("Confirm");
    r.defaultButton = defaultButton;
    return r;
}

} // namespace

TEST(QtMsgBox, ButtonsAppearInTheirOrderAndEachAnswersItsCode)
{
    const QStringList all = {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("OK"),
                             QStringLiteral("Cancel")};
    const int codes[] = {6, 7, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int result = RunBox(Request(15, -1), [&](QMessageBox *box) {
            const QList<QPushButton *> buttons = Buttons(box);
            ASSERT_EQ(Texts(buttons), all);
            Click(buttons[i]);
        });
        EXPECT_EQ(result, codes[i]);
    }
    RunBox(Request(11, -1), [](QMessageBox *box) {
        EXPECT_EQ(Texts(Buttons(box)), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
        Key(box, Qt::Key_Escape);
    });
    RunBox(Request(4, -1), [](QMessageBox *box) {
        EXPECT_EQ(Texts(Buttons(box)), QStringList{QStringLiteral("OK")});
        Key(box, Qt::Key_Escape);
    });
}

TEST(QtMsgBox, DefaultButtonByNumberIsDefaultAndFocused)
{
    const struct {
        int buttons, defaultButton;
        const char *expected;   // text of the default button
        int enterAnswer;
    } cases[] = {
        {11, 2, "Cancel", 2}, {11, 0, "&Yes", 6}, {11, 1, "&No", 7}, {3, 1, "&No", 7}, {15, 2, "OK", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        const int result = RunBox(Request(c.buttons, c.defaultButton), [&](QMessageBox *box) {
            for (QPushButton *b : Buttons(box)) {
                const bool chosen = b->text() == QLatin1String(c.expected);
                EXPECT_EQ(b->isDefault(), chosen) << b->text().toStdString();
                if (chosen) {
                    EXPECT_EQ(box->focusWidget(), b);
                }
            }
            Key(box, Qt::Key_Return);
        });
        EXPECT_EQ(result, c.enterAnswer);
    }
}

TEST(QtMsgBox, OwnDefaultAndEscapeWithoutAChosenDefault)
{
    const struct {
        int buttons;
        const char *own;     // the dialog's own default
        int enterAnswer, escapeAnswer;
    } cases[] = {
        {11, "&Yes", 6, 2}, {3, "&Yes", 6, 7}, {4, "OK", 1, 1}, {12, "OK", 1, 2}, {15, "OK", 1, 2}, {5, "OK", 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buttons);
        int result = RunBox(Request(c.buttons, -1), [&](QMessageBox *box) {
            for (QPushButton *b : Buttons(box))
                EXPECT_EQ(b->isDefault(), b->text() == QLatin1String(c.own)) << b->text().toStdString();
            Key(box, Qt::Key_Return);
        });
        EXPECT_EQ(result, c.enterAnswer);
        result = RunBox(Request(c.buttons, -1), [](QMessageBox *box) { Key(box, Qt::Key_Escape); });
        EXPECT_EQ(result, c.escapeAnswer);
        // closing by the title bar answers as Escape does
        result = RunBox(Request(c.buttons, -1), [](QMessageBox *box) { box->close(); });
        EXPECT_EQ(result, c.escapeAnswer);
    }
}

TEST(QtMsgBox, KindIconCaptionAndTextThroughMsgBox)
{
    IMsgBoxProvider *previous = &MsgBoxProvider();
    TQtMsgBox qtBox;
    SetMsgBoxProvider(&qtBox);
    const struct {
        int kind;
        QMessageBox::Icon icon;
        const char *caption;
    } cases[] = {
        {mtWarning, QMessageBox::Warning, "Warning"},
        {mtError, QMessageBox::Critical, "Error"},
        {mtInformation, QMessageBox::Information, "Information"},
        {mtConfirmation, QMessageBox::Question, "Confirm"},
    };
    for (const auto &c : cases) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || seen)
                return;
            seen = true;
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowTitle(), QString::fromLatin1(c.caption));
            EXPECT_EQ(box->text(), QStringLiteral("Line one\nLine two\nthree"));
            Click(Buttons(box).at(1));   // No
        });
        poll.start();
        EXPECT_EQ(MsgBox(QStringLiteral("Line one\r\nLine two\rthree"), c.kind, mbYesNo, QString()), mrNo);
        EXPECT_TRUE(seen);
    }
    SetMsgBoxProvider(previous);
}

// A text of more lines than the screen holds (AutoFill's summary of 300 frames) scrolls inside
// the box: the box and its buttons stay on the screen and the whole text is there.
TEST(QtMsgBox, ATextTallerThanTheScreenScrollsAndTheButtonsStayOnIt)
{
    QStringList lines;
    for (int n = 1; n <= 300; ++n)
        lines << QStringLiteral("Loaded up animation frame %1: btnu%1.bmp").arg(n);
    TMsgBoxRequest request = Request(4, -1, 2);
    request.text = lines.join(QLatin1Char('\n'));
    const int result = RunBox(request, [&](QMessageBox *box) {
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().height(), screen.height());
        const QList<QPushButton *> buttons = Buttons(box);
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_TRUE(screen.contains(QRect(buttons[0]->mapToGlobal(QPoint()), buttons[0]->size())));
        EXPECT_EQ(box->text(), request.text);
        const QTextEdit *place = TextPlace(box);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->toPlainText(), request.text);
        EXPECT_EQ(ShownLines(place), 300);
        EXPECT_GE(place->document()->size().height(), place->fontMetrics().lineSpacing() * 300);
        EXPECT_LE(place->height(), screen.height() * 2 / 3);
        EXPECT_TRUE(place->verticalScrollBar()->isVisible());
        EXPECT_GT(place->verticalScrollBar()->maximum(), 0);
        Click(buttons[0]);
    });
    EXPECT_EQ(result, 1);
    // A text that fits is shown as ever, without scrolling.
    RunBox(Request(4, -1, 2), [](QMessageBox *box) {
        const QTextEdit *place = TextPlace(box);
        ASSERT_NE(place, nullptr);
        EXPECT_FALSE(place->verticalScrollBar()->isVisible());
        EXPECT_EQ(place->verticalScrollBar()->maximum(), 0);
        Key(box, Qt::Key_Return);
    });
}

// A text whose own lines are wider than the box would make itself (half the screen) but fit the
// screen keeps exactly its own lines: no word is moved onto a line of its own. A line too wide
// for the screen is still broken, and the box stays on the screen.
TEST(QtMsgBox, ATextKeepsItsOwnLineBreaksWhileItFitsTheScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // A line of words that is `width` pixels wide or a little more.
    const auto lineOf = [&metrics](int width) {
        static const QStringList words = {QStringLiteral("parameters"), QStringLiteral("for"),
                                          QStringLiteral("you"), QStringLiteral("adjust"), QStringLiteral("any")};
        QString line;
        for (int n = 0; metrics.horizontalAdvance(line) < width; ++n)
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + words[n % words.size()];
        return line;
    };
    const int screenWidth = screen->availableGeometry().width();
    const struct {
        const char *what;
        int width;            // of the widest line
        bool ownLinesOnly;
    } cases[] = {
        {"wider than half the screen", screenWidth * 3 / 5, true},
        {"a little narrower than the screen less the icon", screenWidth - 140, true},
        {"short lines", 120, true},
        {"wider than the screen", screenWidth * 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TMsgBoxRequest request = Request(4, -1, 2);
        const QString widest = lineOf(c.width);
        request.text = QStringLiteral("First line.\n\n") + widest + QStringLiteral("\nlast line");
        RunBox(request, [&](QMessageBox *box) {
            const QTextEdit *place = TextPlace(box);
            ASSERT_NE(place, nullptr);
            EXPECT_LE(box->frameGeometry().width(), screenWidth);
            EXPECT_LE(WidestShownLine(place), place->viewport()->width());
            if (c.ownLinesOnly) {
                EXPECT_GE(place->viewport()->width(), QFontMetrics(place->font()).horizontalAdvance(widest));
                EXPECT_EQ(ShownLines(place), 4) << "the text was broken into more lines than its own four";
            } else {
                EXPECT_GT(ShownLines(place), 4);
            }
            Key(box, Qt::Key_Return);
        });
    }
}

// The window manager draws the caption in the title bar beside the window's icon and its three
// buttons: a box is at least as wide as they need with the caption in the title font the
// platform offers (bold, as title bars draw it), and no wider than the screen. A caption that
// fits changes nothing, and the text keeps its own lines.
TEST(QtMsgBox, TheBoxIsAsWideAsItsCaptionNeedsWithinTheScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenWidth = screen->availableGeometry().width();
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    QStyleOptionTitleBar bar;
    bar.fontMetrics = title;
    // The icon and the three buttons, each as wide as the title bar is high.
    const int beside = 4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar);
    QString tooWide;
    while (title.horizontalAdvance(tooWide) < 2 * screenWidth)
        tooWide += QStringLiteral("Autorun Vireldo Menu Editor ");

    // The box's width for this text and caption; checks that the text keeps its own lines.
    const auto shownWidth = [](const QString &text, const QString &caption) {
        TMsgBoxRequest request = Request(4, -1, 2);
        request.text = text;
        request.caption = caption;
        int width = 0;
        RunBox(request, [&](QMessageBox *box) {
            width = box->width();
            const QTextEdit *place = TextPlace(box);
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(ShownLines(place), text.count(QLatin1Char('\n')) + 1)
                << "the text was broken into more lines than its own";
            Key(box, Qt::Key_Return);
        });
        return width;
    };
    const QString longLine = QStringLiteral("The Command Wizard has now filled out the command parameters for you.");
    const struct {
        const char *what;
        QString text, caption;
        int least;   // the box is at least this wide
    } cases[] = {
        {"short text, long caption", QStringLiteral("Saved."), QStringLiteral("Autorun Vireldo Menu Editor"),
         title.horizontalAdvance(QStringLiteral("Autorun Vireldo Menu Editor")) + beside},
        {"long text, short caption", longLine, QStringLiteral("Confirm"),
         title.horizontalAdvance(QStringLiteral("Confirm")) + beside},
        {"caption wider than the screen", QStringLiteral("Saved."), tooWide, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int width = shownWidth(c.text, c.caption);
        EXPECT_GE(width, c.least);
        EXPECT_LE(width, screenWidth);
    }
    // A caption that fits leaves the box as wide as its text makes it.
    EXPECT_EQ(shownWidth(longLine, QStringLiteral("Confirm")), shownWidth(longLine, QString()));
}

// A box opens over the program's window. Shown while none of the program's windows is active
// (the one that had the focus has just closed, as a tool window does), it still has the shown
// window as its owner and opens over it, not in the middle of the screen.
TEST(QtMsgBox, ABoxShownWhileNoWindowIsActiveOpensOverTheProgramsWindow)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QWidget program;
    program.setWindowTitle(QStringLiteral("Program"));
    program.setGeometry(QRect(area.topLeft() + QPoint(20, 30), QSize(320, 220)));
    program.show();
    {
        QWidget tool(&program, Qt::Tool);
        tool.show();
        tool.activateWindow();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "the check needs a moment without an active window";
    RunBox(Request(4, -1, 2), [&](QMessageBox *box) {
        EXPECT_EQ(box->parentWidget(), &program);
        EXPECT_TRUE(program.geometry().contains(box->geometry().center()))
            << box->geometry().x() << "," << box->geometry().y();
        Key(box, Qt::Key_Return);
    });
}

// A file name too long for a line (a path without spaces, a name of hundreds of letters) is not
// cut off at the box's right edge: it breaks where the line ends, so that the whole text shows,
// and the box stays on the screen. Its own line breaks and the words of the text before it stay
// as they are.
TEST(QtMsgBox, ALongFileNameWrapsAndTheWholeTextShowsWithinTheScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QString folders = QStringLiteral("/media/cdrom");
    while (folders.size() < 400)
        folders += QStringLiteral("/Setup_Files_Of_The_Product_") + QString::number(folders.size());
    const QString letters = QString(300, QLatin1Char('x')) + QStringLiteral(".mnu");
    QString windowsPath = QStringLiteral("D:");
    while (windowsPath.size() < 300)
        windowsPath += QStringLiteral("\\Programme_") + QString::number(windowsPath.size());
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"a path of folders", QStringLiteral("File name too long:\n\n") + folders},
        {"a name without any break", QStringLiteral("Cannot find the specified file:\n\n") + letters},
        {"a stored path with backslashes", QStringLiteral("Cannot find the specified file:\n\n") + windowsPath
                                                + QStringLiteral("\\setup.exe")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TMsgBoxRequest request = Request(4, -1, 1);
        request.text = c.text;
        RunBox(request, [&](QMessageBox *box) {
            EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().width();
            // All of the text is drawn: as much ink as the text has, drawn on one line each
            // paragraph where nothing cuts it off (in the box's font and colours).
            const auto *buttons = box->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            QRect icon;
            for (const QLabel *label : box->findChildren<QLabel *>())
                if (label->isVisible() && !label->pixmap().isNull())
                    icon = label->geometry();
            ASSERT_FALSE(icon.isEmpty());
            const QImage shot = box->grab().toImage();
            const QRect textArea(0, 0, shot.width(), buttons->y());
            const int shown = Ink(shot, textArea, icon);
            const int whole = WholeTextInk(c.text, box->font(), box->palette());
            EXPECT_GE(shown, whole * 97 / 100) << "part of the text is not shown";
            // The whole text is in its place, each line within its width.
            const QTextEdit *place = TextPlace(box);
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->toPlainText(), c.text);
            EXPECT_LE(WidestShownLine(place), place->viewport()->width());
            EXPECT_GT(ShownLines(place), 4) << "the name was not broken";
            EXPECT_FALSE(place->verticalScrollBar()->isVisible());
            EXPECT_EQ(place->height(), qCeil(place->document()->size().height()));
            // The first line keeps its words together.
            const QTextBlock first = place->document()->begin();
            EXPECT_EQ(first.layout()->lineCount(), 1);
            Key(box, Qt::Key_Return);
        });
    }
}

// A window that goes while a box it owns is open takes the box with it: the box was never the
// caller's to free, and the call answers as Escape would.
TEST(QtMsgBox, ABoxWhoseOwnerGoesWhileItIsOpenAnswersAsEscapeDoes)
{
    auto *owner = new QWidget;
    owner->setWindowTitle(QStringLiteral("Owner"));
    owner->resize(300, 200);
    owner->show();
    owner->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == owner; }, 5000));
    QPointer<QMessageBox> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = box;
        EXPECT_EQ(box->parentWidget(), owner);
        owner->deleteLater();
        poll.stop();
    });
    poll.start();
    EXPECT_EQ(TQtMsgBox().show(Request(11, -1)), 2);   // Cancel
    EXPECT_TRUE(seen.isNull()) << "the box outlived its owner";
}
