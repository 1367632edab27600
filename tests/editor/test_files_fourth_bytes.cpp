// Pixel words whose fourth byte is not 0 (other writers store them) go through the editor as
// they came: opened with Open, saved with Save, and through an undo step, the file's bytes are
// those it was read from.
#include "files_test_support.h"
#include "tests/core/layout_expect.h"

#include "pageedit.h"

#include <QAction>

using namespace files_test;

namespace {

// The fourth bytes the file below stores, one a pixel.
const QByteArray BackgroundFourth = QByteArray::fromHex("00ff0180");
const QByteArray ButtonFourth = QByteArray::fromHex("ffffffff");

// A menu file made byte by byte: a 4 x 1 background of light red (the transparent colour) with
// fourth bytes 0, 0xFF and 1, then another colour with 0x80, so that only its first pixel is
// transparent; a button whose up picture has the opaque alpha byte 32-bit pictures of other tools
// carry, and a larger active picture with a different fourth byte in every pixel. Pictures are
// stored compressed, as a menu file stores them.
QByteArray MenuWithFourthBytes(QByteArray &activeFourth)
{
    auto block = [](TMenuBytes &f, const QByteArray &words, int w, int h) {
        const QByteArray stream = TMenuBytes::Deflate(words);
        f.i32(w).i32(h).i32(std::int32_t(4 + stream.size())).u32(std::uint32_t(words.size())).raw(stream);
    };
    const std::uint32_t red = SwapRedBlue(std::uint32_t(QBColor(12)));
    const QByteArray background =
        U32(red) + U32(red | 0xFF000000u) + U32(red | 0x01000000u) + U32(0x80123456u);
    const QByteArray up = U32(0xFF0000FFu) + U32(0xFF00FF00u) + U32(0xFFFF0000u) + U32(0xFF000000u);
    QByteArray active = PixelWords(MakePicture(24, 16, 9));
    activeFourth.clear();
    for (qsizetype at = 3, n = 0; at < active.size(); at += 4, ++n) {
        active[at] = char((n * 37 + 5) & 0xFF);
        activeFourth.append(active[at]);
    }

    auto menuValues = SampleMenuValues(false);
    menuValues[26] = I(12);                          // value 27: light red is transparent
    menuValues[31] = S("0004" "0001" "0000" "0001");  // 32: only pixel 0 of the background
    TMenuBytes file;
    file.header(ProgramMajor, 1, 3, 1, ProgramMinor, ProgramRelease).values(menuValues);
    file.values(SampleButtonValues(1, false));
    file.imageRecord(0, psUp, 0);
    block(file, background, 4, 1);
    file.imageRecord(1, psUp, 0);
    block(file, up, 2, 2);
    file.imageRecord(1, psActive, 0);
    block(file, active, 24, 16);
    file.u8(0);
    return file.bytes;
}

class FourthBytesTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        original_ = MenuWithFourthBytes(activeFourth_);
        ASSERT_TRUE(WriteBytes(Path(), original_));
    }
    QString Path() const { return folder_ + QStringLiteral("other.mnu"); }

    // The editor with the menu opened through the File menu's Open.
    TMDIForm1Cls *OpenThroughTheDialog()
    {
        TMDIForm1Cls *w = Editor();
        TFileDialogAnswer answer(Path());
        w->mnuOpen->trigger();
        EXPECT_EQ(OpenPages(w), 1);
        return w;
    }
    void ExpectPageKeepsTheFourthBytes(TMDIForm1Cls *w) const
    {
        const TAVMenu &page = w->CurrentPage();
        EXPECT_EQ(page.Buttons[0].Pictures.fourthBytes(psUp, 0), BackgroundFourth);
        EXPECT_EQ(page.Buttons[1].Pictures.fourthBytes(psUp, 0), ButtonFourth);
        EXPECT_EQ(page.Buttons[1].Pictures.fourthBytes(psActive, 0), activeFourth_);
    }

    QByteArray original_;
    QByteArray activeFourth_;
};

TEST_F(FourthBytesTest, OpenAndSaveWriteTheFileAsItWasRead)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThroughTheDialog();
    ASSERT_EQ(OpenPages(w), 1);
    ExpectPageKeepsTheFourthBytes(w);
    // Shown as the opaque colours they are: only the first background pixel is transparent.
    const QImage &background = w->CurrentPage().background();
    const std::uint32_t red = SwapRedBlue(std::uint32_t(QBColor(12)));
    EXPECT_EQ(background.pixel(1, 0), 0xFF000000u | red);
    EXPECT_EQ(background.pixel(2, 0), 0xFF000000u | red);

    ASSERT_TRUE(WriteBytes(Path(), "replaced by the save"));
    w->mnuSave->trigger();
    EXPECT_EQ(w->CurrentPage().Modified, 0);
    EXPECT_TRUE(SameBytes(FileBytes(Path()), original_));
}

// An edit's snapshot (with or without the pictures) and the undo that reads it back keep the
// fourth bytes: the page saved after the undo is the file it was opened from.
TEST_F(FourthBytesTest, AnEditUndoneKeepsThemInTheSavedFile)
{
    const struct {
        const char *what;
        TSnapshot snapshot;
    } cases[] = {{"snapshot with pictures", TSnapshot::WithPictures},
                 {"snapshot without pictures", TSnapshot::WithoutPictures}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedMsgBoxRecorder boxes;
        ASSERT_TRUE(WriteBytes(Path(), original_));
        TMDIForm1Cls *w = OpenThroughTheDialog();
        ASSERT_EQ(OpenPages(w), 1);
        {
            TPageEdit edit(*w, c.snapshot);
            edit.page().MenuCaption = "Edited";
            edit.page().Buttons[1].ImgBtn->move(33, 44);
        }
        ASSERT_EQ(w->CurrentPage().UndoDepth, 1);
        w->mnuUndo->trigger();
        EXPECT_EQ(w->CurrentPage().UndoDepth, 0);
        EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("Sample Menu"));
        ExpectPageKeepsTheFourthBytes(w);
        EXPECT_TRUE(Texts(boxes).filter(QStringLiteral("undo")).isEmpty());

        w->mnuSave->trigger();
        EXPECT_TRUE(SameBytes(FileBytes(Path()), original_));
        DeleteUndoFilesOfOpenPages(w);
    }
}

} // namespace
