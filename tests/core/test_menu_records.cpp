// The menu and button records: the picture slots of a button and the button copy.
#include "MenuType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QImage Picture(int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The fourth bytes of stored pixel words go with the picture they were read with, and only with
// it: a picture put back unchanged keeps them, any other picture has none.
TEST(PictureSet, FourthBytesStayOnlyWithTheirPicture)
{
    const QByteArray four = QByteArray::fromHex("ff00ff01");
    struct Case {
        const char *what;
        std::function<void(TPictureSet &, const QImage &)> change;
        bool kept;
    };
    const Case cases[] = {
        {"nothing changed", [](TPictureSet &, const QImage &) {}, true},
        {"the same picture put back", [](TPictureSet &set, const QImage &) { set.set(psUp, 0, set.at(psUp, 0)); }, true},
        {"a copy put back", [](TPictureSet &set, const QImage &original) { set.set(psUp, 0, QImage(original)); }, true},
        {"a changed copy put back", [](TPictureSet &set, const QImage &) {
             QImage changed = set.at(psUp, 0);
             changed.setPixel(0, 0, 0xFF123456u);
             set.set(psUp, 0, changed);
         }, false},
        {"a deep copy put back", [](TPictureSet &set, const QImage &original) { set.set(psUp, 0, original.copy()); }, false},
        {"another picture", [](TPictureSet &set, const QImage &) { set.set(psUp, 0, Picture(2, 2, 0xFF000000u)); }, false},
        {"cleared", [](TPictureSet &set, const QImage &) { set.clear(psUp, 0); }, false},
        {"state cleared", [](TPictureSet &set, const QImage &) { set.clearState(psUp); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPictureSet set;
        const QImage original = Picture(2, 2, 0xFF808080u);
        set.set(psUp, 0, original, four);
        set.set(psDown, 0, Picture(2, 2, 0xFF808080u), four);
        c.change(set, original);
        EXPECT_EQ(set.fourthBytes(psUp, 0), c.kept ? four : QByteArray());
        EXPECT_EQ(set.fourthBytes(psDown, 0), four) << "another slot keeps its own";
    }
}

TEST(PictureSet, FourthBytesMustBeOneAPixel)
{
    TPictureSet set;
    set.set(psActive, 3, Picture(2, 2, 0xFF808080u), QByteArray::fromHex("010203"));
    EXPECT_TRUE(set.fourthBytes(psActive, 3).isEmpty());
    set.set(psActive, 3, Picture(3, 1, 0xFF808080u), QByteArray::fromHex("010203"));
    EXPECT_EQ(set.fourthBytes(psActive, 3), QByteArray::fromHex("010203"));
    EXPECT_TRUE(set.fourthBytes(psActive, 4).isEmpty());
    EXPECT_TRUE(set.fourthBytes(7, 0).isEmpty());
}

TEST(CopyButton, CarriesTheFourthBytesOfEveryFrame)
{
    TAVButton source, destination;
    source.Pictures.set(psUp, 0, Picture(1, 2, 0xFF010203u), QByteArray::fromHex("0a0b"));
    source.Pictures.set(psUp, 1, Picture(1, 1, 0xFF010203u));
    source.Pictures.set(psDown, 0, Picture(1, 1, 0xFF010203u), QByteArray::fromHex("ff"));
    destination.Pictures.set(psUp, 1, Picture(1, 1, 0xFF000000u), QByteArray::fromHex("77"));
    CopyButton(source, destination, false);
    EXPECT_EQ(destination.Pictures.fourthBytes(psUp, 0), QByteArray::fromHex("0a0b"));
    EXPECT_TRUE(destination.Pictures.fourthBytes(psUp, 1).isEmpty());
    EXPECT_EQ(destination.Pictures.fourthBytes(psDown, 0), QByteArray::fromHex("ff"));
}

} // namespace
