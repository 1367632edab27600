// Helpers of the design-surface tests: a menu file with a background and buttons made on the
// fly, opened in an editor window large enough to show it, and real mouse and key events sent
// to that window at the points where the controls are.
#pragma once

#include "files_test_support.h"

#include "Beep.h"
#include "frmfutip.h"
#include "pageedit.h"
#include "propertydialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace surface_test {

using namespace files_test;

struct TButtonSpec {
    TButtonSpec(int type_, QPoint at_, QSize size_, const QByteArray &command_ = {}, const QByteArray &caption_ = {},
                std::uint32_t seed_ = 1)
        : type(type_), at(at_), size(size_), command(command_), caption(caption_), seed(seed_)
    {
    }
    int type = btGraphical;
    QPoint at;
    QSize size;                 // the picture of a graphical button, Width x Height of the others
    QByteArray command;         // empty: "program<n>.exe"
    QByteArray caption;         // empty: "Button <n>"
    std::uint32_t seed = 1;     // the picture's pattern
};

// A menu: a background of the given size and the buttons, with the accessory label at
// (40, 120) sized 120 x 45 unless told otherwise.
struct TSurfaceMenu {
    TAVMenu menu;
    TMenuLook look;

    TSurfaceMenu(QSize background, const std::vector<TButtonSpec> &buttons, std::uint32_t seed = 5)
    {
        menu.DefaultText = "Choose one";
        menu.TransparentColour = -1;
        menu.AnimationRate = 100;
        menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(background.width(), background.height(), seed));
        menu.ButtonCount = int(buttons.size());
        for (int b = 1; b <= menu.ButtonCount; ++b) {
            const TButtonSpec &spec = buttons[std::size_t(b - 1)];
            TAVButton &button = menu.Buttons[b];
            button.ButtonType = spec.type;
            button.Command = spec.command.isEmpty() ? "program" + QByteArray::number(b) + ".exe" : spec.command;
            button.Caption = spec.caption.isEmpty() ? "Button " + QByteArray::number(b) : spec.caption;
            button.ShortcutKey = "none";
            button.FontName = "Arial";
            button.FontSize = 10;
            button.Width = spec.size.width();
            button.Height = spec.size.height();
            if (spec.type == btGraphical)
                button.Pictures.set(psUp, 0, MakePicture(spec.size.width(), spec.size.height(), spec.seed + std::uint32_t(b)));
            look.ButtonPos[b] = spec.at;
        }
        look.AccessoryFont = {"Arial", 10, false, false, false};
        look.AccessoryLeft = 40;
        look.AccessoryTop = 120;
        look.AccessoryWidth = 120;
        look.AccessoryHeight = 45;
        look.TimeVisible = true;
        look.DateVisible = true;
        look.TimeLeft = 20;
        look.TimeTop = 170;
        look.DateLeft = 95;
        look.DateTop = 170;
        look.TimeFont = {"Arial", 8, false, false, false};
        look.DateFont = {"Arial", 8, false, false, false};
    }
};

// Answers each first-use tip that comes up: notes its number, ticks "Do not show this message
// again." when tick is set, and presses OK, as the author does.
class TTipAnswers {
public:
    TTipAnswers()
    {
        watcher_.on<TfrmFUTipCls>([this](TfrmFUTipCls *tip) {
            shown.push_back(TipNumber);
            if (tick)
                Click(tip->Check1);
            Click(tip->Command1);
        });
    }
    bool tick = false;
    std::vector<int> shown;

private:
    TModalWatcher watcher_;
};

class SurfaceTest : public FilesTest {
protected:
    // The editor started as the author starts it, with the menu file as its argument (the
    // start-up sequence makes the size handles and tab-order badges and reads the settings), in
    // a window large enough for the whole canvas. Tips in tipsSeen_ count as seen.
    TMDIForm1Cls *Open(const TSurfaceMenu &m, const QString &name = QStringLiteral("surface.mnu"))
    {
        WriteMenuBytes(dir_, m.menu, m.look, TMenuWriteKind::MenuFile, name);
        TMDIForm1Cls *w = NewEditor(folder_ + name);
        EXPECT_TRUE(WaitForStartup(w));
        EXPECT_EQ(w->CurrentMenu, 1);
        for (int tip : tipsSeen_)
            TipFlags[std::size_t(tip)] = 1;
        w->resize(1400, 1000);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // Shortcuts (Ctrl+C, Del, F2 ...) reach only the active window.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Pump(10);
        return w;
    }

    std::vector<int> tipsSeen_;

    TAVMenu &Page() { return window_->CurrentPage(); }
    TAVButton &Button(int b) { return Page().Buttons[b]; }
    QPoint ImagePos(int b) { return Button(b).ImgBtn->pos(); }
    QPoint PushPos(int b) { return Button(b).WinBtn->pos(); }

    // The point of a control, local to it, in the window's coordinates.
    QPoint At(QWidget *control, QPoint local) { return control->mapTo(window_.get(), local); }
    QWindow *Handle() { return window_->windowHandle(); }

    void Press(QWidget *control, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Handle(), button, {}, At(control, local));
    }
    // Moves the held mouse to a point given in the coordinates of control as it is now.
    void MoveTo(QWidget *control, QPoint local) { QTest::mouseMove(Handle(), At(control, local)); }
    void Release(QWidget *control, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Handle(), button, {}, At(control, local));
    }
    void ClickAt(QWidget *control, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(control, local, button);
        Release(control, local, button);
    }
    // A drag by the mouse: pressed at local in control, moved by (dx, dy) in steps, released.
    void Drag(QWidget *control, QPoint local, QPoint by, int steps = 4)
    {
        const QPoint start = At(control, local);
        QTest::mousePress(Handle(), Qt::LeftButton, {}, start);
        for (int k = 1; k <= steps; ++k)
            QTest::mouseMove(Handle(), start + by * k / steps);
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, start + by);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Handle(), Qt::Key(key), modifiers); }

    // A tool button of a tool bar, clicked by the mouse.
    void ClickTool(QToolBar *bar, QAction *action)
    {
        QWidget *tool = bar->widgetForAction(action);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->isEnabled()) << action->objectName().toStdString();
        ASSERT_TRUE(tool->isVisible()) << action->objectName().toStdString();
        QTest::mouseClick(Handle(), Qt::LeftButton, {}, tool->mapTo(window_.get(), tool->rect().center()));
    }
};

} // namespace surface_test
