// The menu and button records: the picture slots of a button and the button copy.
#include "MenuType.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

// Builds a w-by-h RGB32 image filled with one colour, so each test can choose a slot's size and
// first pixel.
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
    // There is one byte for each pixel of the 2x2 pictures stored below. A length that differs
    // from the pixel count is refused, as FourthBytesMustBeOneAPixel shows.
    const QByteArray four = QByteArray::fromHex("ff00ff01");
    struct Case {
        const char *what;
        std::function<void(TPictureSet &, const QImage &)> change;
        bool kept;
    };
    // The kept cases put back an image that still shares the stored image's data. A deep copy with
    // identical pixels loses the bytes, so the set goes by shared data and not by equal pixel
    // values.
    const Case cases[] = {
        {"nothing changed", [](TPictureSet &, const QImage &) {}, true},
        {"the same picture put back", [](TPictureSet &set, const QImage &) { set.set(psUp, 0, set.at(psUp, 0)); }, true},
        {"a copy put back", [](TPictureSet &set, const QImage &original) { set.set(psUp, 0, QImage(original)); }, true},
        {"a changed copy put back", [](TPictureSet &set, const QImage &) {
             // Writing one pixel detaches this copy from the stored data, so the bytes are dropped
             // even though only pixel (0,0) differs.
             QImage changed = set.at(psUp, 0);
             changed.setPixel(0, 0, 0xFF123456u);
             set.set(psUp, 0, changed);
         }, false},
        {"a deep copy put back", [](TPictureSet &set, const QImage &original) { set.set(psUp, 0, original.copy()); }, false},
        {"another picture", [](TPictureSet &set, const QImage &) { set.set(psUp, 0, Picture(2, 2, 0xFF000000u)); }, false},
        {"cleared", [](TPictureSet &set, const QImage &) { set.clear(psUp, 0); }, false},
        {"state cleared", [](TPictureSet &set, const QImage &) { set.clearState(psUp); }, false},
    };
    // Each case starts from a new set, so one case's change cannot carry into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPictureSet set;
        // The original stays alive outside the set, so a lambda can put back a QImage that still
        // shares its data.
        const QImage original = Picture(2, 2, 0xFF808080u);
        set.set(psUp, 0, original, four);
        // The psDown slot holds a separate picture with the same bytes, and it must keep them
        // whatever happens to psUp frame 0.
        set.set(psDown, 0, Picture(2, 2, 0xFF808080u), four);
        c.change(set, original);
        EXPECT_EQ(set.fourthBytes(psUp, 0), c.kept ? four : QByteArray());
        EXPECT_EQ(set.fourthBytes(psDown, 0), four) << "another slot keeps its own";
    }
}

// The fourth bytes must number exactly width times height: 2x2 is 4 pixels against 3 bytes, so
// they are dropped, while 3x1 is 3 pixels and they are kept.
TEST(PictureSet, FourthBytesMustBeOneAPixel)
{
    TPictureSet set;
    set.set(psActive, 3, Picture(2, 2, 0xFF808080u), QByteArray::fromHex("010203"));
    EXPECT_TRUE(set.fourthBytes(psActive, 3).isEmpty());
    set.set(psActive, 3, Picture(3, 1, 0xFF808080u), QByteArray::fromHex("010203"));
    EXPECT_EQ(set.fourthBytes(psActive, 3), QByteArray::fromHex("010203"));
    // An unset frame and an unset state number both read back as empty bytes rather than failing.
    EXPECT_TRUE(set.fourthBytes(psActive, 4).isEmpty());
    EXPECT_TRUE(set.fourthBytes(7, 0).isEmpty());
}

// Every one of the 22 stored values, each different from a fresh record's.
void FillValues(TAVButton &b)
{
    // Each value differs from the fresh record checked in ExpectFreshValues, for example -1
    // against 0 and btText against btGraphical, so a field that is not copied or not cleared shows
    // up.
    b.AnimationMode = amCycleLoop;
    b.Caption = "&Go";
    b.Arguments = "/s";
    b.Command = "setup.exe";
    b.Height = 31;
    b.Width = 97;
    b.ShortcutKey = "G";
    b.MinimizeMenu = -1;
    b.RestoreMenu = -1;
    b.AccessoryText = "Installs";
    b.ButtonType = btText;
    b.MaximizeWindow = 1;
    b.ExitMenu = -1;
    b.FontName = "Tahoma";
    b.FontSize = 14;
    b.FontStyle = fsBold | fsUnderline;
    b.FontColour = 0x00112233;
    b.Alignment = taCenter;
    b.RequireViewer = 1;
    b.RequiredViewer = "Acrobat Reader";
    b.RequiredVersion = "5.0";
    b.VersionOrLater = 1;
}

// Mirrors FillValues field for field; a new stored field needs a line in FillValues,
// ExpectFilledValues and ExpectFreshValues.
void ExpectFilledValues(const TAVButton &b)
{
    EXPECT_EQ(b.AnimationMode, amCycleLoop);
    EXPECT_EQ(b.Caption, "&Go");
    EXPECT_EQ(b.Arguments, "/s");
    EXPECT_EQ(b.Command, "setup.exe");
    EXPECT_EQ(b.Height, 31);
    EXPECT_EQ(b.Width, 97);
    EXPECT_EQ(b.ShortcutKey, "G");
    EXPECT_EQ(b.MinimizeMenu, -1);
    EXPECT_EQ(b.RestoreMenu, -1);
    EXPECT_EQ(b.AccessoryText, "Installs");
    EXPECT_EQ(b.ButtonType, btText);
    EXPECT_EQ(b.MaximizeWindow, 1);
    EXPECT_EQ(b.ExitMenu, -1);
    EXPECT_EQ(b.FontName, "Tahoma");
    EXPECT_EQ(b.FontSize, 14);
    EXPECT_EQ(b.FontStyle, fsBold | fsUnderline);
    EXPECT_EQ(b.FontColour, 0x00112233);
    EXPECT_EQ(b.Alignment, taCenter);
    EXPECT_EQ(b.RequireViewer, 1);
    EXPECT_EQ(b.RequiredViewer, "Acrobat Reader");
    EXPECT_EQ(b.RequiredVersion, "5.0");
    EXPECT_EQ(b.VersionOrLater, 1);
}

// These are the values of a new record: zero numbers, empty strings, amNone, btGraphical and
// taLeftJustify. clearValues must restore each of them.
void ExpectFreshValues(const TAVButton &b)
{
    EXPECT_EQ(b.AnimationMode, amNone);
    EXPECT_TRUE(b.Caption.isEmpty());
    EXPECT_TRUE(b.Arguments.isEmpty());
    EXPECT_TRUE(b.Command.isEmpty());
    EXPECT_EQ(b.Height, 0);
    EXPECT_EQ(b.Width, 0);
    EXPECT_TRUE(b.ShortcutKey.isEmpty());
    EXPECT_EQ(b.MinimizeMenu, 0);
    EXPECT_EQ(b.RestoreMenu, 0);
    EXPECT_TRUE(b.AccessoryText.isEmpty());
    EXPECT_EQ(b.ButtonType, btGraphical);
    EXPECT_EQ(b.MaximizeWindow, 0);
    EXPECT_EQ(b.ExitMenu, 0);
    EXPECT_TRUE(b.FontName.isEmpty());
    EXPECT_EQ(b.FontSize, 0);
    EXPECT_EQ(b.FontStyle, 0);
    EXPECT_EQ(b.FontColour, 0);
    EXPECT_EQ(b.Alignment, taLeftJustify);
    EXPECT_EQ(b.RequireViewer, 0);
    EXPECT_TRUE(b.RequiredViewer.isEmpty());
    EXPECT_TRUE(b.RequiredVersion.isEmpty());
    EXPECT_EQ(b.VersionOrLater, 0);
}

TEST(ButtonValues, CopiedWholeAndClearedWhole)
{
    // The controls are declared before the records, so they outlive the pointers the records hold.
    QPushButton win, key;
    QLabel image, label;
    TAVButton source;
    FillValues(source);
    TAVButton copied;
    // With false, CopyButton copies the values without taking any controls.
    CopyButton(source, copied, false);
    ExpectFilledValues(copied);

    // One assignment of the values takes all of them and nothing else.
    TAVButton assigned;
    assigned.WinBtn = &win;
    assigned.Pictures.set(psUp, 0, Picture(1, 1, 0xFF000000u));
    // values() gives the stored values as one assignable part, so assigning through it leaves
    // WinBtn and Pictures as they were, as the next two checks show.
    assigned.values() = source.values();
    ExpectFilledValues(assigned);
    EXPECT_EQ(assigned.WinBtn, &win);
    EXPECT_TRUE(assigned.Pictures.present(psUp, 0));

    // Clearing empties every value and picture and keeps the controls.
    TAVButton cleared;
    FillValues(cleared);
    cleared.WinBtn = &win;
    cleared.ImgBtn = &image;
    cleared.KeyBtn = &key;
    cleared.LblBtn = &label;
    cleared.Pictures.set(psDown, 2, Picture(1, 1, 0xFF000000u));
    // clearValues empties the values and every picture slot but leaves all four control pointers
    // in place.
    cleared.clearValues();
    ExpectFreshValues(cleared);
    EXPECT_TRUE(cleared.Pictures.empty());
    EXPECT_EQ(cleared.WinBtn, &win);
    EXPECT_EQ(cleared.ImgBtn, &image);
    EXPECT_EQ(cleared.KeyBtn, &key);
    EXPECT_EQ(cleared.LblBtn, &label);
}

TEST(CopyButton, FramesFollowTheSourceRunAndAreNotShared)
{
    TAVButton source, destination;
    for (int f = 0; f <= 4; ++f)
        source.Pictures.set(psUp, f, Picture(2, 1, 0xFF000000u | QRgb(f)));
    // This state has no frame 0, so its run from frame 0 is empty and nothing of it is copied.
    source.Pictures.set(psActive, 1, Picture(1, 1, 0xFF0000FFu));     // no frame 0: not copied
    source.Pictures.set(psDown, 0, Picture(1, 1, 0xFF00FF00u));
    // The run stops at the gap after frame 0, so only psDown frame 0 reaches the destination.
    source.Pictures.set(psDown, 2, Picture(1, 1, 0xFF00FF00u));       // after a gap: not copied
    // The destination starts with ten frames in two states, so the copy must replace each state's
    // frames whole rather than lay the source over them.
    for (int f = 0; f <= 9; ++f) {
        destination.Pictures.set(psUp, f, Picture(3, 3, 0xFFFFFFFFu));
        destination.Pictures.set(psActive, f, Picture(3, 3, 0xFFFFFFFFu));
    }
    CopyButton(source, destination, false);
    // runLength counts consecutive frames from 0, which is 5 here; the destination's old frames 5
    // to 9 must be gone.
    EXPECT_EQ(destination.Pictures.runLength(psUp), 5);
    for (int f = 5; f <= 9; ++f)
        EXPECT_FALSE(destination.Pictures.present(psUp, f)) << f;
    for (int f = 0; f <= 4; ++f) {
        EXPECT_EQ(destination.Pictures.at(psUp, f).pixel(0, 0), 0xFF000000u | QRgb(f)) << f;
        // Different pixel memory shows that each frame is deep-copied, so a later change to either
        // button leaves the other alone.
        EXPECT_NE(destination.Pictures.at(psUp, f).constBits(), source.Pictures.at(psUp, f).constBits()) << f;
    }
    for (int f = 0; f <= 9; ++f)
        EXPECT_FALSE(destination.Pictures.present(psActive, f)) << f;
    EXPECT_TRUE(destination.Pictures.present(psDown, 0));
    EXPECT_FALSE(destination.Pictures.present(psDown, 2));
}

TEST(CopyButton, ControlsAreTakenOnlyWhenAskedAndNeverTheKeyOrLabel)
{
    QPushButton sourceWin, sourceKey, ownWin, ownKey;
    QLabel sourceImage, sourceLabel, ownImage, ownLabel;
    TAVButton source;
    source.WinBtn = &sourceWin;
    source.ImgBtn = &sourceImage;
    source.KeyBtn = &sourceKey;
    source.LblBtn = &sourceLabel;
    // With false the destination keeps its own WinBtn and ImgBtn; with true it takes the source's.
    // KeyBtn and LblBtn stay its own both times.
    for (bool withControls : {false, true}) {
        TAVButton destination;
        destination.WinBtn = &ownWin;
        destination.ImgBtn = &ownImage;
        destination.KeyBtn = &ownKey;
        destination.LblBtn = &ownLabel;
        CopyButton(source, destination, withControls);
        EXPECT_EQ(destination.WinBtn, withControls ? &sourceWin : &ownWin);
        EXPECT_EQ(destination.ImgBtn, withControls ? &sourceImage : &ownImage);
        EXPECT_EQ(destination.KeyBtn, &ownKey);
        EXPECT_EQ(destination.LblBtn, &ownLabel);
    }
}

// A copy that emptied the destination before reading the source would wipe the button here,
// because both are the same object.
TEST(CopyButton, OntoItselfChangesNothing)
{
    TAVButton button;
    FillValues(button);
    // One byte suits the rule of one byte per pixel for a 1x1 picture.
    button.Pictures.set(psUp, 0, Picture(1, 1, 0xFF123456u), QByteArray::fromHex("01"));
    CopyButton(button, button, true);
    ExpectFilledValues(button);
    EXPECT_EQ(button.Pictures.at(psUp, 0).pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(button.Pictures.fourthBytes(psUp, 0), QByteArray::fromHex("01"));
}

TEST(CopyButton, CarriesTheFourthBytesOfEveryFrame)
{
    TAVButton source, destination;
    // Two bytes go with a 1x2 picture. Frame 1 has none in the source, so the destination's own
    // "77" on that frame must be dropped and not kept.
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
