// The search window of a missing file's walk over the whole medium, driven by the keyboard: it
// holds the keys while it shows, and its keys end the walk as its Cancel button does.
#include "launch.h"

#include "frmsearch.h"
#include "menu_package_fixture.h"

#include "PathResolver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace menufixture;

namespace {

class SearchWindow : public TMenuWindowTest {
protected:
    void SetUp() override
    {
        TMenuWindowTest::SetUp();
        root = QFileInfo(dir.path()).canonicalFilePath() + "/Disc";
        QDir().mkpath(root + "/Menu");
        folder = root + "/Menu/";
        SetMediumRoot(root);
        // Enough folders that the walk shows its window and goes on well after it.
        for (int i = 0; i < 80; ++i)
            QDir().mkpath(root + QString("/Walk/f%1").arg(i, 2, 10, QLatin1Char('0')));
        auto menu = NewMenu(Filled(200, 150, qRgb(1, 2, 3)));
        TMenuLook look = NewLook();
        AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
        AddPushButton(*menu, look, 10, 60, btWindows, "&Copy");   // the menu's Alt+C
        AddPushButton(*menu, look, 10, 90, btWindows, "&Escape");
        showMenu(*menu, look);
        window->activateWindow();
    }

    void TearDown() override
    {
        SetMediumRoot(QString());
        TMenuWindowTest::TearDown();
    }

    QString root;
};

TEST_F(SearchWindow, ItsKeysEndTheWalkAsCancelDoes)
{
    struct TCase {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const TCase cases[] = {
        {"Alt+C, the accelerator of \"&Cancel\"", Qt::Key_C, Qt::AltModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Space on the focused Cancel", Qt::Key_Space, Qt::NoModifier},
        {"Return on the focused Cancel", Qt::Key_Return, Qt::NoModifier},
        {"Enter on the focused Cancel", Qt::Key_Enter, Qt::NoModifier},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool pressed = false;
        bool focusOnCancel = false;
        QString captionAfter;
        QTimer presser;
        presser.setInterval(0);
        QObject::connect(&presser, &QTimer::timeout, [&] {
            // Once the window shows and has taken the keyboard, the key is typed into it.
            if (pressed || !frmSearchCls || QApplication::activeWindow() != frmSearchCls)
                return;
            pressed = true;
            focusOnCancel = QApplication::focusWidget() == frmSearchCls->Command1;
            // The menu's accelerators stay with the menu: typed here, they run nothing.
            QTest::keyClick(frmSearchCls->windowHandle(), Qt::Key_E, Qt::AltModifier);
            QTest::keyClick(frmSearchCls->windowHandle(), Qt::Key(c.key), c.modifiers);
            // A button's accelerator shows the button pressed for a moment before it clicks it;
            // the walk goes on meanwhile.
            QElapsedTimer clock;
            clock.start();
            while (SearchCancelled != 1 && clock.elapsed() < 2000)
                QCoreApplication::processEvents();
            captionAfter = frmSearchCls->Command1->text();
        });
        presser.start();
        const QString answer = SearchFolderTree("missing.pdf", true, "D:\\");
        presser.stop();
        EXPECT_TRUE(pressed) << "the search window never became the active window";
        EXPECT_TRUE(focusOnCancel) << "the keyboard focus was not on Cancel";
        EXPECT_EQ(answer.toStdString(), "missing.pdf") << "the walk was not cancelled";
        EXPECT_EQ(SearchCancelled, 1);
        EXPECT_EQ(captionAfter.toStdString(), "Wait...");
        EXPECT_EQ(frmSearchCls, nullptr);
        EXPECT_TRUE(commands.empty()) << "a menu button ran from the search window";
        commands.clear();
    }
}

} // namespace
