// A picture block that fails to inflate while the codec inflates the blocks of a menu on several
// threads (as zlib fails without memory) is a damaged record in LoadMenu exactly as a failure on
// one core is: the same warning, the pictures after it still read, the menu shown.
#include "menu_package_fixture.h"

#include "BlockCodec.h"
#include "CodecWorkers.h"

#include <QStringList>

using namespace menufixture;

namespace {

class LoadBlockFailure : public TMenuWindowTest {};

TEST_F(LoadBlockFailure, ABlockThatFailsToInflateOnAnyThreadIsADamagedRecordAndTheMenuShows)
{
    auto menu = NewMenu(Filled(240, 160, qRgb(0, 0, 90)));
    menu->MenuCaption = "Main";
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    for (int i = 0; i < 8; ++i)
        AddPictureButton(*menu, look, 10, 10 + 18 * i, {2, 2, 2, 1});
    // Button 2's second active frame is the one block whose size fails.
    menu->Buttons[2].Pictures.set(psActive, 1, Filled(7, 5, PictureColour(2, psActive, 1)));
    const int pictures = CountMenuPictures(*menu);
    ASSERT_GT(pictures, 40);
    install({{"main.mnu", MenuFileBytes(*menu, look, folder)}});

    for (int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " codec threads");
        boxes.shown.clear();
        {
            TScopedCodecThreads codecThreads(threads);
            TScopedBlockCodingFailure failing(7, 5);
            window->LoadMenu("main.mnu");
        }
        QStringList texts;
        for (const TMsgBoxRequest &box : boxes.shown)
            texts << box.text;
        EXPECT_EQ(texts, QStringList{QStringLiteral("Error loading binary menu data.")});
        EXPECT_EQ(FileError, 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Main"));
        EXPECT_EQ(window->Menu.ButtonCount, 8);
        EXPECT_EQ(CountMenuPictures(window->Menu), pictures - 1) << "every other record is read";
        EXPECT_FALSE(window->HasButtonPicture(2, psActive, 1));
        EXPECT_EQ(window->FrameCount[2][psActive], 0) << "the frame that failed is not shown";
        EXPECT_EQ(window->FrameCount[2][psDown], 1);
        // The records after the failed one, to the last, are in their slots.
        for (int b = 3; b <= 8; ++b)
            for (int state = psUp; state <= psAccessory; ++state) {
                ASSERT_TRUE(window->HasButtonPicture(b, state, 0)) << b << "/" << state;
                EXPECT_EQ(window->Menu.Buttons[b].Pictures.at(state, 0).pixel(0, 0) | 0xFF000000u,
                          PictureColour(b, state, 0) | 0xFF000000u);
            }
        EXPECT_EQ(ShownColour(window->Menu.Buttons[8].ImgBtn), PictureColour(8, psUp, 0));
    }

    // Without the failure the menu reads whole on four threads, without a word.
    boxes.shown.clear();
    {
        TScopedCodecThreads codecThreads(4);
        window->LoadMenu("main.mnu");
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FileError, 0);
    EXPECT_EQ(CountMenuPictures(window->Menu), pictures);
    EXPECT_EQ(window->FrameCount[2][psActive], 1);
}

} // namespace
