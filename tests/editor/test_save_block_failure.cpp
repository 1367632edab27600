// A picture block that fails to compress while the codec codes the blocks of a menu on several
// threads (as zlib fails without memory) fails the author's save exactly as a failure on one core
// does: the same message, the old file untouched, nothing left beside it, the page still modified.
#include "surface_test_support.h"

#include "BlockCodec.h"
#include "CodecWorkers.h"

using namespace surface_test;

namespace {

class SaveBlockFailure : public SurfaceTest {};

// Many blocks of several sizes, so that they are coded on the workers and finish out of order;
// button 1's up picture is the one of the size whose coding fails.
TSurfaceMenu ManyPictures()
{
    std::vector<TButtonSpec> buttons;
    buttons.emplace_back(btGraphical, QPoint(10, 10), QSize(7, 5));
    for (int b = 2; b <= 9; ++b)
        buttons.emplace_back(btGraphical, QPoint(10 + 30 * b, 40), QSize(20 + 3 * b, 10 + b));
    buttons.emplace_back(btWindows, QPoint(200, 150), QSize(70, 24), QByteArray(), QByteArrayLiteral("E&xit"));
    TSurfaceMenu m(QSize(420, 260), buttons);
    for (int b = 2; b <= 9; ++b)
        for (int state : {psActive, psDown})
            for (int frame = 0; frame < 2; ++frame)
                m.menu.Buttons[b].Pictures.set(state, frame, MakePicture(20 + 3 * b, 10 + b, std::uint32_t(b * 10 + state + frame)));
    m.menu.Buttons[10].Command.clear();   // the exit button
    m.menu.Buttons[10].ExitMenu = -1;
    return m;
}

TEST_F(SaveBlockFailure, AFailedBlockOnAnyThreadFailsTheSaveAndKeepsTheOldFile)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(ManyPictures());
    const QString file = folder_ + QStringLiteral("surface.mnu");
    const QByteArray original = FileBytes(file);
    ASSERT_FALSE(original.isEmpty());
    ASSERT_GT(CountMenuPictures(Page()), 30);
    Page().MenuCaption = "Changed";
    Page().Modified = 1;

    for (int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " codec threads");
        boxes.shown.clear();
        {
            TScopedCodecThreads codecThreads(threads);
            TScopedBlockCodingFailure failing(7, 5);
            ClickTool(w->ToolBar1, w->ToolButton4);   // Save
        }
        EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("A problem occured when saving the menu.")});
        EXPECT_EQ(FileBytes(file), original);
        EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("surface.mnu")})
            << "nothing is left beside the old file";
        EXPECT_EQ(Page().Modified, 1);
        ASSERT_TRUE(frmSaveCls);
        EXPECT_NE(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
    }

    // The same save on four threads without the failure writes the page whole.
    boxes.shown.clear();
    {
        TScopedCodecThreads codecThreads(4);
        ClickTool(w->ToolBar1, w->ToolButton4);
    }
    EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Page().Modified, 0);
    ASSERT_TRUE(frmSaveCls);
    EXPECT_EQ(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
    auto saved = std::make_unique<TAVMenu>();
    TMenuLook look;
    const TReadOutcome read = ReadMenuBytes(FileBytes(file), *saved, look);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(saved->MenuCaption, QByteArray("Changed"));
    EXPECT_EQ(read.result.PicturesRead, CountMenuPictures(Page()));
    EXPECT_TRUE(SamePixels(saved->Buttons[1].Pictures.at(psUp, 0), Page().Buttons[1].Pictures.at(psUp, 0)));
}

} // namespace
