// The beep and file dialog seams: scoped recorders stack and restore, and the recorder answers
// from its script in order, then Cancel.
#include "Beep.h"
#include "DebugTrace.h"
#include "FileDialog.h"

#include <gtest/gtest.h>

TEST(BeepSeam, ScopedRecordersCountTheirOwnBeepsAndRestoreTheOuterOne)
{
    TScopedBeepRecorder outer;
    Beep();
    {
        TScopedBeepRecorder inner;
        Beep();
        Beep();
        EXPECT_EQ(inner.count, 2);
    }
    Beep();
    EXPECT_EQ(outer.count, 2);
    EXPECT_TRUE(DebugTraceLines().contains(QStringLiteral("Beep")));
}

TEST(FileDialogSeam, RecorderAnswersItsScriptInOrderThenCancel)
{
    TScopedFileDialogRecorder dialog;
    dialog.answer(QStringLiteral("/media/cd/a.mnu"));
    dialog.answerCancel();
    TFileDialogRequest request;
    request.title = QStringLiteral("Open Menu...");
    QString chosen = QStringLiteral("unchanged");
    EXPECT_TRUE(FileDialog().choose(request, chosen));
    EXPECT_EQ(chosen, QStringLiteral("/media/cd/a.mnu"));
    chosen = QStringLiteral("unchanged");
    EXPECT_FALSE(FileDialog().choose(request, chosen));
    EXPECT_FALSE(FileDialog().choose(request, chosen));
    EXPECT_EQ(chosen, QStringLiteral("unchanged"));
    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0].title, QStringLiteral("Open Menu..."));
}

// What a program installs stays installed around a test's recorder; nullptr gives the built-in
// recorder back.
TEST(BeepSeam, ARecorderPutsBackWhatWasInstalledAndNullGivesTheBuiltInBack)
{
    IBeeper &builtIn = Beeper();
    struct TRealBeeper : IBeeper {
        void beep() override { ++beeps; }
        int beeps = 0;
    } real;
    SetBeeper(&real);
    {
        TScopedBeepRecorder recorder;
        EXPECT_EQ(&Beeper(), static_cast<IBeeper *>(&recorder));
        Beep();
        EXPECT_EQ(recorder.count, 1);
    }
    EXPECT_EQ(&Beeper(), static_cast<IBeeper *>(&real));
    Beep();
    EXPECT_EQ(real.beeps, 1);
    SetBeeper(nullptr);
    EXPECT_EQ(&Beeper(), &builtIn);
    {
        TScopedBeepRecorder recorder;
    }
    EXPECT_EQ(&Beeper(), &builtIn);
}
