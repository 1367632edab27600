// Helpers of the document and undo tests: an editor window without its start-up sequence, menu
// files written by the core's own writer, the file dialogs answered, and a write failure made
// real with the file size limit (root ignores permissions, not this limit).
#pragma once

#include "editor_test_support.h"

#include "FileDialog.h"
#include "frmsave.h"
#include "MsgBoxProvider.h"
#include "ZindleUtils.h"
#include "tests/core/layout_fixtures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <csignal>
#include <functional>
#include <utility>
#include <sys/resource.h>

namespace files_test {

using namespace editor_test;
using namespace layout_fixtures;

// A menu with every kind of value set: a background, a graphical button with two frames of up,
// active and down pictures and an accessory picture, a text button and a standard push button
// that exits the menu.
struct TSampleMenu {
    TAVMenu menu;
    TMenuLook look;

    TSampleMenu()
    {
        menu.MenuCaption = "Summer Sale";
        menu.Placement = plUpperMiddleLeft;
        menu.DefaultText = "Pick a \xe9t\xe9 offer";   // Windows-1252 text
        menu.InitialButton = 2;
        menu.TransparentColour = -1;
        menu.AnimationRate = 150;
        menu.AnimateCaption = 1;
        menu.ShadowOffset = 2;
        menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(160, 120, 1));
        menu.ButtonCount = 3;

        TAVButton &g = menu.Buttons[1];
        g.ButtonType = btGraphical;
        g.Command = "setup.exe";
        g.Arguments = "/quiet";
        g.AccessoryText = "Installs the program";
        g.Caption = "&Install";
        g.ShortcutKey = "I";
        g.AnimationMode = amCycleLoop;
        g.MinimizeMenu = -1;
        g.RestoreMenu = -1;
        g.Width = 40;
        g.Height = 16;
        g.FontName = "Verdana";
        g.FontSize = 12;
        g.FontStyle = fsBold | fsUnderline;
        g.FontColour = 0x00336699;
        g.Alignment = taCenter;
        g.RequireViewer = 1;
        g.RequiredViewer = "Acrobat Reader";
        g.RequiredVersion = "5.0";
        g.VersionOrLater = 1;
        for (int s = psUp; s <= psDown; ++s)
            for (int f = 0; f < 2; ++f)
                g.Pictures.set(s, f, MakePicture(40, 16, std::uint32_t(10 + s * 2 + f)));
        g.Pictures.set(psAccessory, 0, MakePicture(30, 30, 77));

        TAVButton &t = menu.Buttons[2];
        t.ButtonType = btText;
        t.Command = "readme.txt";
        t.Caption = "Read me";
        t.ShortcutKey = "none";
        t.Width = 90;
        t.Height = 20;
        t.FontName = "Georgia";
        t.FontSize = 11;
        t.FontStyle = fsItalic;
        t.FontColour = 0x000000FF;
        t.Alignment = taRightJustify;

        TAVButton &x = menu.Buttons[3];
        x.ButtonType = btWindows;
        x.ExitMenu = -1;
        x.Caption = "E&xit";
        x.ShortcutKey = "none";
        x.Width = 70;
        x.Height = 24;
        x.FontName = "Arial";
        x.FontSize = 10;

        look.AccessoryFont = {"Tahoma", 14, true, false, true};
        look.AccessoryColour = 0x00563412;
        look.AccessoryLeft = 21;
        look.AccessoryTop = 22;
        look.AccessoryWidth = 100;
        look.AccessoryHeight = 40;
        look.AccessoryAlignment = taCenter;
        look.TimeVisible = true;
        look.DateVisible = false;
        look.ClockColour = 0x00EFCDAB;
        look.TimeLeft = 100;
        look.TimeTop = 10;
        look.DateLeft = 100;
        look.DateTop = 30;
        look.AccessoryImageLeft = 120;
        look.AccessoryImageTop = 80;
        look.TimeFont = {"Verdana", 9, false, true, false};
        look.DateFont = {"Georgia", 11, true, true, true};
        look.ShadowColour = 0x00030201;
        look.ButtonPos[1] = QPoint(10, 20);
        look.ButtonPos[2] = QPoint(10, 50);
        look.ButtonPos[3] = QPoint(60, 90);
    }

    QByteArray write(const QTemporaryDir &dir, const QString &name) const
    {
        return WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile, name);
    }
};

// Answers the next file dialog with a path (empty: Cancel); later dialogs are cancelled.
// whileChoosing, when set, runs while the dialog is open, before its answer arrives.
class TFileDialogAnswer {
public:
    explicit TFileDialogAnswer(const QString &path)
    {
        if (path.isEmpty())
            dialog.answerCancel();
        else
            dialog.answer(QFileInfo(path).absoluteFilePath());
    }
    struct TRecorder : TScopedFileDialogRecorder {
        std::function<void()> meanwhile;
        bool choose(const TFileDialogRequest &request, QString &chosen) override
        {
            if (meanwhile)
                std::exchange(meanwhile, nullptr)();
            return TScopedFileDialogRecorder::choose(request, chosen);
        }
    };
    TRecorder dialog;
    std::function<void()> &whileChoosing = dialog.meanwhile;
};

class FilesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QLatin1Char('/');
        // Editors of earlier tests in this process may have left snapshots of their pages.
        QDir snapshots(TMDIForm1Cls::UndoFolder());
        for (const QString &name : snapshots.entryList(QDir::Files))
            snapshots.remove(name);
    }

    // The main window without its start-up sequence (no splash, no start dialog).
    TMDIForm1Cls *Editor()
    {
        TMDIForm1Cls *w = NewEditor();
        w->Timer2->setInterval(0);
        MenuPageCount = 0;
        w->CurrentMenu = -1;
        return w;
    }

    static QStringList Texts(const TMsgBoxRecorder &boxes)
    {
        QStringList texts;
        for (const TMsgBoxRequest &r : boxes.shown)
            texts << r.text;
        return texts;
    }

    static int OpenPages(TMDIForm1Cls *w) { return w->PageControl1->count(); }

    QTemporaryDir dir_;
    QString folder_;
};

} // namespace files_test
