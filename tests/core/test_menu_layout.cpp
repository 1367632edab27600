// The menu file layout: value order, byte structure of written files, version-6 files, the
// picture walk of the writer and full round trips through the real primitives.
#include "layout_expect.h"
#include "layout_fixtures.h"

#include "MsgBoxProvider.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace layout_fixtures;

namespace {

// --- the structure of a written file, parsed independently of the core's readers -------------

struct TParsedRecord {
    // Filled from one image record: kind, button and state are single unsigned bytes; frame, width
    // and height are the record's three 32-bit fields.
    int kind = 0, button = 0, state = 0, frame = 0, width = 0, height = 0;
};

// ParseMenuFile fills this in file order and stops at the first failure. After a failure, the
// fields hold only what was read before it, and problem names the failing value or record by its
// 1-based number.
struct TParsedFile {
    QByteArray header;
    // One character per value in file order, so a whole file's tags can be compared with
    // MenuValueTags() and ButtonValueTags() strung together.
    std::string tags;                    // 'S', 'I', 'L' per tagged value
    std::vector<QByteArray> texts;       // per value (empty for numbers)
    std::vector<std::int32_t> numbers;   // per value (0 for texts)
    std::vector<TParsedRecord> records;
    // Stays -1 unless every record was read. A parse that stops early never reaches the count.
    qint64 trailing = -1;                // bytes after the last record
    QString problem;                     // empty when the file parsed
};

// Reads forward only, through a reference to the caller's array, so the array must outlive the
// cursor. Each read either takes all its bytes and advances, or takes none and leaves the position
// where it was.
class TByteCursor {
public:
    explicit TByteCursor(const QByteArray &b) : bytes_(b) {}
    bool take(qint64 n, QByteArray *out = nullptr)
    {
        // Lengths come from the file as signed 32-bit numbers. Rejecting a negative n keeps a bad
        // length from moving the cursor backwards. Asking for more than is left fails instead of
        // reading past the end.
        if (n < 0 || pos_ + n > bytes_.size())
            return false;
        // With no out array the bytes are skipped, which the record blocks below use to step over
        // pixel data.
        if (out)
            *out = bytes_.mid(pos_, n);
        pos_ += n;
        return true;
    }
    bool u8(int &v)
    {
        QByteArray b;
        if (!take(1, &b))
            return false;
        // Converting through uint8_t stops a byte such as 0xFF from sign-extending to -1; it
        // yields 255.
        v = std::uint8_t(b[0]);
        return true;
    }
    bool i32(std::int32_t &v)
    {
        QByteArray b;
        if (!take(4, &b))
            return false;
        std::uint32_t u = 0;
        // Little-endian: byte 3 is shifted in first, so byte 0 ends as the lowest. For example,
        // bytes 01 02 00 00 give 0x00000201, which is 513.
        for (int i = 3; i >= 0; --i)
            u = u << 8 | std::uint8_t(b[i]);
        // The unsigned word is taken as signed, so FF FF FF FF reads as -1, as the style flags in
        // the menu values need.
        v = std::int32_t(u);
        return true;
    }
    qint64 left() const { return bytes_.size() - pos_; }

private:
    const QByteArray &bytes_;
    qint64 pos_ = 0;
};

// Walks a written menu file without the core's readers, so writer output is checked against a
// second reading. The steps are the 11-byte header, then 50 menu values plus 26 per button, then
// as many image records as the header's count, then whatever bytes are left. rawBlocks picks
// between plain pixel blocks and length-prefixed compressed ones, which are skipped and never
// inflated.
TParsedFile ParseMenuFile(const QByteArray &bytes, bool rawBlocks)
{
    TParsedFile f;
    TByteCursor c(bytes);
    if (!c.take(11, &f.header)) {
        f.problem = "short header";
        return f;
    }
    // Header byte 8 holds the button count as one unsigned byte.
    const int buttons = std::uint8_t(f.header[8]);
    // Bytes 9 and 10 form a signed little-endian 16-bit count. FF FF gives -1, so the record loop
    // below runs no times, which is what a snapshot without pictures writes.
    const int images = std::int16_t(std::uint8_t(f.header[9]) | std::uint8_t(f.header[10]) << 8);
    // For example, 3 buttons give 50 + 78 = 128 tagged values.
    const int values = 50 + 26 * buttons;
    for (int i = 0; i < values; ++i) {
        int tag = 0;
        std::int32_t length = 0, number = 0;
        QByteArray text;
        // Every value starts with a tag byte and a 32-bit length, whatever its type.
        if (!c.u8(tag) || !c.i32(length)) {
            f.problem = QString("value %1 cut short").arg(i + 1);
            return f;
        }
        // For a text, the length is its byte count. A negative length, or one longer than what is
        // left, fails inside take.
        if (tag == TagString) {
            if (!c.take(length, &text)) {
                f.problem = QString("text %1 cut short").arg(i + 1);
                return f;
            }
            f.tags += 'S';
        } else if (tag == TagInt || tag == TagLong) {
            // The declared length is 2 for TagInt and 4 for TagLong. Either way, four bytes of
            // number follow, so an Int value takes 1 + 4 + 4 bytes in the file.
            if (length != (tag == TagInt ? 2 : 4) || !c.i32(number)) {
                f.problem = QString("number %1 malformed").arg(i + 1);
                return f;
            }
            f.tags += tag == TagInt ? 'I' : 'L';
        } else {
            f.problem = QString("value %1 has tag %2").arg(i + 1).arg(tag);
            return f;
        }
        // Both vectors grow for every value, so index i in texts, numbers and tags is always value
        // i + 1. For example, numbers[26] is value 27.
        f.texts.push_back(text);
        f.numbers.push_back(number);
    }
    for (int n = 0; n < images; ++n) {
        TParsedRecord r;
        int tag = 0;
        std::int32_t frame = 0, width = 0, height = 0;
        // A record is a TagImage byte, the kind, button and state bytes, then frame, width and
        // height as 32-bit numbers. The || chain stops at the first field that is short or wrong.
        if (!c.u8(tag) || tag != TagImage || !c.u8(r.kind) || !c.u8(r.button) || !c.u8(r.state)
            || !c.i32(frame) || !c.i32(width) || !c.i32(height)) {
            f.problem = QString("record %1 malformed").arg(n + 1);
            return f;
        }
        r.frame = frame;
        r.width = width;
        r.height = height;
        if (rawBlocks) {
            // A raw block is 4 bytes per pixel, computed in 64 bits so large sizes cannot overflow
            // int. A 40x30 picture needs 4800 bytes; a negative product fails in take.
            if (!c.take(qint64(4) * width * height)) {
                f.problem = QString("raw block %1 cut short").arg(n + 1);
                return f;
            }
        } else {
            std::int32_t following = 0, unpacked = 0;
            // following counts the 4-byte unpacked-size field plus the stream, so following - 4
            // stream bytes are skipped. The unpacked size must equal 4 * width * height. This
            // matches the block helper in the fourth-byte test.
            if (!c.i32(following) || !c.i32(unpacked) || std::uint32_t(unpacked) != 4u * width * height
                || !c.take(following - 4)) {
                f.problem = QString("compressed block %1 malformed").arg(n + 1);
                return f;
            }
        }
        f.records.push_back(r);
    }
    // The writers end a file with one end byte, so a complete file leaves 1 here.
    f.trailing = c.left();
    return f;
}

// Each int becomes one char, so the expected header can be written as a list of byte values and
// chars.
QByteArray HeaderBytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// Every test below passes the fixture's dir to the write helper.
class MenuLayout : public TMenuFileTest {};

// A menu with a background and the given number of graphical buttons, each with an up picture.
void MakeSimpleMenu(TAVMenu &menu, TMenuLook &look, int buttons)
{
    // Record 0's up picture at frame 0 is what menu.background() returns, as the page test further
    // down shows.
    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(40, 30, 1));
    menu.ButtonCount = buttons;
    // Each button gets a distinct 12x8 picture and the position (5b, 6b). Button 2 sits at (10,
    // 12), which the button-values test reads back as values 4 and 5 of that button.
    for (int b = 1; b <= buttons; ++b) {
        menu.Buttons[b].ButtonType = btGraphical;
        menu.Buttons[b].Pictures.set(psUp, 0, MakePicture(12, 8, 10 + b));
        look.ButtonPos[b] = QPoint(5 * b, 6 * b);
    }
}

// Gives (button, state, frame) per record in file order, so a test can compare the writer's walk
// with an expected list.
std::vector<std::tuple<int, int, int>> RecordSlots(const TParsedFile &f)
{
    std::vector<std::tuple<int, int, int>> slotList;
    for (const auto &r : f.records)
        slotList.emplace_back(r.button, r.state, r.frame);
    return slotList;
}

// ---------------------------------------------------------------------------------------------

TEST_F(MenuLayout, Version6FileReadsWithItsDefaults)
{
    // 8 buttons, 25 raw pictures: the background, then buttons 1..8 with up, active and down.
    TMenuBytes file;
    // Major version 6, 8 buttons and 25 pictures: the background plus 8 buttons times the three
    // states psUp..psDown.
    file.header(6, 8, 25).values(SampleMenuValues(true));
    // RawPictures stays off in the options below although every block here is written raw. The
    // checks pass only if the reader takes this file's blocks as raw by itself.
    for (int b = 1; b <= 8; ++b)
        file.values(SampleButtonValues(b, true));
    std::vector<QImage> pictures;
    pictures.push_back(MakePicture(32, 24, 100));
    file.picture(0, psUp, 0, pictures.back(), true);
    for (int b = 1; b <= 8; ++b)
        for (int s = psUp; s <= psDown; ++s) {
            // Sizes and seeds change with both button and state, so a picture stored in the wrong
            // slot fails the SamePixels checks below.
            pictures.push_back(MakePicture(6 + b, 4 + s, std::uint32_t(b * 10 + s)));
            file.picture(b, s, 0, pictures.back(), true);
        }
    file.u8(0x2A);   // the end byte: any value, never read
    // Offset 5 carries the major version 6, offset 8 the 8 buttons, and offsets 9 and 10 the count
    // 0x19 = 25 in little-endian order.
    ASSERT_EQ(file.bytes.left(11), HeaderBytes({0x4D, 0x45, 0x4E, 0x55, 0x01, 0x06, 0x00, 0x00, 0x08, 0x19, 0x00}));

    TAVMenu menu;
    TMenuLook look;
    std::vector<int> begun;
    TMenuReadOptions options;
    // FirstBadPicture must stay 0, so every block read without a bad one.
    options.StopAtFirstBadPicture = true;
    // BeforeButton runs once per button before its values. Every field set here differs from what
    // the checks below expect, so those checks prove the reader replaces them instead of keeping
    // what the set-up left.
    options.BeforeButton = [&](int b) {
        begun.push_back(b);
        // What the programs' control set-up leaves in a record before its values are read.
        TAVButton &button = menu.Buttons[b];
        button.FontName = "Times New Roman";
        button.FontSize = 33;
        button.FontStyle = fsBold | fsItalic | fsUnderline;
        button.FontColour = 0x0000FF;
        button.Alignment = taCenter;
        button.RequireViewer = 1;
        button.RequiredViewer = "Viewer";
        button.RequiredVersion = "9.9";
        button.VersionOrLater = -1;
    };
    const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, options);

    ASSERT_TRUE(out.headerAccepted);
    EXPECT_EQ(FileMajor, 6);
    EXPECT_EQ(FileButtonCount, 8);
    EXPECT_EQ(FileImageCount, 25);
    EXPECT_EQ(out.error, 0);
    // out.left counts the bytes not consumed, and only the end byte should remain.
    EXPECT_EQ(out.left, 1) << "everything but the end byte is read";
    EXPECT_EQ(begun, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(menu.ButtonCount, 8);
    EXPECT_EQ(out.result.PictureCount, 25);
    EXPECT_EQ(out.result.PicturesRead, 25);
    EXPECT_EQ(out.result.FirstBadPicture, 0);

    EXPECT_EQ(menu.MenuCaption, "Sample Menu");
    EXPECT_EQ(menu.ShadowOffset, 3);
    EXPECT_EQ(look.ShadowColour, 0x030201);
    for (int b = 1; b <= 8; ++b) {
        const TAVButton &button = menu.Buttons[b];
        SCOPED_TRACE(b);
        EXPECT_EQ(button.Command, "setup" + QByteArray::number(b) + ".exe");
        EXPECT_EQ(look.ButtonPos[b], QPoint(10 * b, 20 * b));
        EXPECT_EQ(button.Width, 120);
        EXPECT_EQ(button.Height, 40);
        EXPECT_EQ(button.FontName, "Arial");
        EXPECT_EQ(button.FontSize, 10);
        EXPECT_EQ(button.FontColour, 0);
        EXPECT_EQ(button.Alignment, taLeftJustify);
        EXPECT_EQ(button.FontStyle, 0);
        EXPECT_EQ(button.RequireViewer, 0);
        EXPECT_TRUE(button.RequiredViewer.isEmpty());
        EXPECT_TRUE(button.RequiredVersion.isEmpty());
        EXPECT_EQ(button.VersionOrLater, 0);
    }
    // n walks the pictures in the order they were written: the background first, then each
    // button's three states.
    int n = 0;
    EXPECT_TRUE(SamePixels(menu.background(), pictures[n++]));
    for (int b = 1; b <= 8; ++b)
        for (int s = psUp; s <= psDown; ++s)
            EXPECT_TRUE(SamePixels(menu.Buttons[b].Pictures.at(s, 0), pictures[n++])) << b << "/" << s;
    // The file stored no accessory picture, and none may appear.
    EXPECT_FALSE(menu.Buttons[1].Pictures.present(psAccessory, 0));
}

// Reading a hand-made file and writing it again as a snapshot gives the same bytes: every value
// sits in its place with its tag, and nothing is lost or added on the way.
TEST_F(MenuLayout, SnapshotOfAHandMadeFileIsByteForByteTheSame)
{
    const int buttons = 3;
    auto menuValues = SampleMenuValues(false);
    // Value 32 is the shape-string slot. A snapshot writes "null" there, so the hand-made file
    // carries the same text for the bytes to match.
    menuValues[31] = S("null");   // value 32 of a snapshot
    TMenuBytes file;
    file.header(ProgramMajor, buttons, 5, 1, ProgramMinor, ProgramRelease).values(menuValues);
    for (int b = 1; b <= buttons; ++b)
        file.values(SampleButtonValues(b, false));
    // In the order of the writer's walk.
    file.picture(0, psUp, 0, MakePicture(20, 10, 1), true);
    // Records follow the writer's walk: by button, then by state, then by frame. The header's
    // count of 5 matches these five pictures.
    file.picture(1, psUp, 0, MakePicture(5, 4, 2), true);
    file.picture(1, psUp, 1, MakePicture(5, 4, 3), true);
    file.picture(2, psAccessory, 0, MakePicture(7, 3, 4), true);
    file.picture(3, psDown, 0, MakePicture(2, 9, 5), true);
    file.u8(0);

    TAVMenu menu;
    TMenuLook look;
    TMenuReadOptions options;
    // Snapshot blocks are raw, so the reader must be told to take them that way.
    options.RawPictures = true;
    const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, options);
    ASSERT_TRUE(out.headerAccepted);
    ASSERT_EQ(out.error, 0);
    ASSERT_EQ(out.result.PicturesRead, 5);

    // Writing back as a snapshot must reproduce every tag, length and block of the hand-made
    // bytes.
    const QByteArray written = WriteMenuBytes(dir, menu, look, TMenuWriteKind::Snapshot);
    EXPECT_EQ(FileError, 0);
    EXPECT_TRUE(SameBytes(written, file.bytes));
}

TEST_F(MenuLayout, ZeroButtonsAndABackgroundWriteFiftyValuesAndOneRecord)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 0);
    // 12 lies in the 1..15 range the reader keeps, so the menu file gets a shape string built from
    // the background.
    menu.TransparentColour = 12;
    EXPECT_EQ(CountMenuPictures(menu), 1);

    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    ASSERT_EQ(FileError, 0);
    const TParsedFile f = ParseMenuFile(bytes, false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    // 0 buttons, then a picture count of 1 in little-endian 16 bits.
    EXPECT_EQ(f.header, HeaderBytes({'M', 'E', 'N', 'U', 1, ProgramMajor, ProgramMinor, ProgramRelease, 0, 1, 0}));
    // With no buttons, only the 50 menu values appear.
    EXPECT_EQ(f.tags, MenuValueTags());
    ASSERT_EQ(f.records.size(), 1u);
    EXPECT_EQ(f.records[0].kind, 1);
    EXPECT_EQ(RecordSlots(f)[0], std::make_tuple(0, 0, 0));
    EXPECT_EQ(f.records[0].width, 40);
    EXPECT_EQ(f.records[0].height, 30);
    EXPECT_EQ(f.trailing, 1) << "one end byte after the last record";

    QByteArray shape;
    // The shape string is rebuilt from the background and colour 12. It must equal value 32
    // (texts[31]), and value 27 (numbers[26]) holds the colour itself.
    MakeShapeString(menu.background(), 12, shape);
    EXPECT_EQ(f.texts[31], shape);
    EXPECT_EQ(f.numbers[26], 12);
    for (int v = 47; v <= 50; ++v)
        EXPECT_TRUE(f.texts[v - 1].isEmpty()) << v;
}

TEST_F(MenuLayout, ButtonValuesFollowInOrderWithTheirTags)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 2);
    menu.Buttons[2].FontStyle = fsItalic;
    menu.Buttons[2].Alignment = taCenter;
    menu.Buttons[2].FontColour = 0x00445566;
    // The writer stores -1 as value 27 and "NULL" in place of a shape string.
    menu.TransparentColour = 20;   // not a palette index: none
    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    const TParsedFile f = ParseMenuFile(bytes, false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    EXPECT_EQ(f.tags, std::string(MenuValueTags()) + ButtonValueTags() + ButtonValueTags());
    EXPECT_EQ(f.numbers[26], -1);
    EXPECT_EQ(f.texts[31], "NULL");
    // Button 1's 26 values occupy indices 50..75, so button 2 starts at 76.
    const int second = 50 + 26;   // index of button 2's value 1
    EXPECT_EQ(f.numbers[second + 3], 10);             // left
    EXPECT_EQ(f.numbers[second + 4], 12);             // top
    // A button colour goes out as one whole number, unlike the menu colours, which the next test
    // shows split into three parts.
    EXPECT_EQ(f.numbers[second + 17], 0x00445566);    // the whole colour
    EXPECT_EQ(f.numbers[second + 18], taCenter);
    EXPECT_EQ(f.numbers[second + 19], 0);             // bold
    // The flags are written as -1 when set and 0 when clear; only fsItalic is set here.
    EXPECT_EQ(f.numbers[second + 20], -1);            // italic
    EXPECT_EQ(f.numbers[second + 21], 0);             // underline
}

TEST_F(MenuLayout, ColoursAreWrittenAsRedGreenBlueOfTheirRgbValue)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 0);
    look.AccessoryColour = 0x00563412;
    look.ClockColour = QBColor(12);
    // A system colour is resolved through ColorToRGB before being split, so the expected parts
    // come from shadowRgb.
    look.ShadowColour = TColor(0x80000005);   // a system colour resolves to its RGB first
    const TColor shadowRgb = ColorToRGB(TColor(0x80000005));
    const TParsedFile f = ParseMenuFile(WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile), false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    // Takes a 1-based value number and returns that value and the next two as the red, green and
    // blue parts.
    auto rgb = [&](int first) {
        return std::make_tuple(f.numbers[first - 1], f.numbers[first], f.numbers[first + 1]);
    };
    // 0x00563412 splits into red 0x12 (low byte), green 0x34 and blue 0x56, written as values 9,
    // 10 and 11.
    EXPECT_EQ(rgb(9), std::make_tuple(0x12, 0x34, 0x56));
    const TColor clock = QBColor(12);
    // The clock colour is values 19..21 and the shadow colour values 44..46, both split the same
    // way.
    EXPECT_EQ(rgb(19), std::make_tuple(clock & 0xFF, clock >> 8 & 0xFF, clock >> 16 & 0xFF));
    EXPECT_EQ(rgb(44), std::make_tuple(shadowRgb & 0xFF, shadowRgb >> 8 & 0xFF, shadowRgb >> 16 & 0xFF));
}

TEST_F(MenuLayout, WindowsButtonPicturesAreNotStored)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 2);
    // A Windows button's pictures, including the active one added here, are left out of both the
    // count and the file. That leaves 2: the background and button 2's up picture.
    menu.Buttons[1].ButtonType = btWindows;
    menu.Buttons[1].Pictures.set(psActive, 0, MakePicture(12, 8, 77));
    menu.Buttons[2].ButtonType = btText;   // text buttons keep theirs
    EXPECT_EQ(CountMenuPictures(menu), 2);

    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    const TParsedFile f = ParseMenuFile(bytes, false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    EXPECT_EQ(RecordSlots(f), (std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(menu.Buttons[1].Pictures.present(psUp, 0)) << "the record in memory keeps them";

    TAVMenu back;
    TMenuLook backLook;
    const TReadOutcome out = ReadMenuBytes(bytes, back, backLook);
    ASSERT_EQ(out.error, 0);
    // The reader creates nothing for button 1, while its button type still round-trips.
    EXPECT_TRUE(back.Buttons[1].Pictures.empty());
    EXPECT_EQ(back.Buttons[1].ButtonType, btWindows);
    EXPECT_TRUE(SamePixels(back.Buttons[2].Pictures.at(psUp, 0), menu.Buttons[2].Pictures.at(psUp, 0)));
}

TEST_F(MenuLayout, RecordAboveTheButtonCountStillCarriesItsPictures)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 1);
    // Records 7 and 100 lie beyond ButtonCount 1 yet are counted: 1 + 1 + 2 + 1 = 5.
    menu.Buttons[7].Pictures.set(psUp, 0, MakePicture(9, 9, 70));
    menu.Buttons[7].Pictures.set(psDown, 0, MakePicture(9, 9, 72));
    menu.Buttons[100].Pictures.set(psAccessory, 0, MakePicture(3, 3, 73));
    EXPECT_EQ(CountMenuPictures(menu), 5);

    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    const TParsedFile f = ParseMenuFile(bytes, false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    // Button 100's accessory picture appears as state 3, last in the walk.
    EXPECT_EQ(RecordSlots(f), (std::vector<std::tuple<int, int, int>>{
                                  {0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {7, 2, 0}, {100, 3, 0}}));

    TAVMenu back;
    TMenuLook backLook;
    ASSERT_EQ(ReadMenuBytes(bytes, back, backLook).error, 0);
    // The button count comes from the header, yet the reader still places records for buttons 7
    // and 100.
    EXPECT_EQ(back.ButtonCount, 1);
    EXPECT_TRUE(SamePixels(back.Buttons[7].Pictures.at(psUp, 0), menu.Buttons[7].Pictures.at(psUp, 0)));
    EXPECT_TRUE(SamePixels(back.Buttons[7].Pictures.at(psDown, 0), menu.Buttons[7].Pictures.at(psDown, 0)));
    EXPECT_TRUE(SamePixels(back.Buttons[100].Pictures.at(psAccessory, 0),
                           menu.Buttons[100].Pictures.at(psAccessory, 0)));
}

TEST_F(MenuLayout, FramesAfterAGapAreNotWritten)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 1);
    // Up frames 0, 1 and 3 leave a gap at frame 2, so only frames 0 and 1 are written. The active
    // state's frame 0 is an empty image, so its frame 1 is dropped as well. The total is 1 + 2 =
    // 3.
    menu.Buttons[1].Pictures.set(psUp, 1, MakePicture(12, 8, 21));
    menu.Buttons[1].Pictures.set(psUp, 3, MakePicture(12, 8, 23));
    menu.Buttons[1].Pictures.set(psActive, 0, QImage());   // an empty slot is no picture
    menu.Buttons[1].Pictures.set(psActive, 1, MakePicture(12, 8, 24));
    EXPECT_EQ(CountMenuPictures(menu), 3);

    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    const TParsedFile f = ParseMenuFile(bytes, false);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    EXPECT_EQ(RecordSlots(f), (std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));

    TAVMenu back;
    TMenuLook backLook;
    ASSERT_EQ(ReadMenuBytes(bytes, back, backLook).error, 0);
    // runLength reports 2 frames for psUp, the ones before the gap.
    EXPECT_EQ(back.Buttons[1].Pictures.runLength(psUp), 2);
    EXPECT_FALSE(back.Buttons[1].Pictures.present(psUp, 3));
    EXPECT_FALSE(back.Buttons[1].Pictures.present(psActive, 1));
}

TEST_F(MenuLayout, ThreeButtonsWithThreeStatesAndABackgroundCountTen)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 3);
    for (int b = 1; b <= 3; ++b) {
        menu.Buttons[b].Pictures.set(psActive, 0, MakePicture(4, 4, 1));
        menu.Buttons[b].Pictures.set(psDown, 0, MakePicture(4, 4, 2));
    }
    // The count is 1 background + 3 buttons x 3 states.
    EXPECT_EQ(CountMenuPictures(menu), 10);
}

// --- a full round trip ---------------------------------------------------------------------

// Every value differs from a fresh record; buttons have pictures in all four states.
void FillEveryValue(TAVMenu &menu, TMenuLook &look)
{
    // \xe9 is a single 8-bit byte that must come back byte for byte.
    menu.MenuCaption = "Caf\xe9 Menu";   // 8-bit text goes through unchanged
    menu.Placement = plUpperMiddleRight;
    menu.DefaultText = "Welcome\r\nto the disc";
    menu.InitialButton = 3;
    menu.TransparentColour = 13;
    menu.AnimationRate = 250;
    menu.AnimateCaption = 1;
    menu.ShadowOffset = 4;
    look.AccessoryFont = {"Tahoma", 15, true, false, true};
    look.AccessoryColour = 0x00102030;
    look.AccessoryLeft = 11;
    look.AccessoryTop = 12;
    look.AccessoryWidth = 313;
    look.AccessoryHeight = 44;
    look.AccessoryAlignment = taRightJustify;
    look.TimeVisible = true;
    look.DateVisible = true;
    look.ClockColour = 0x00A0B0C0;
    look.TimeLeft = 501;
    look.TimeTop = 502;
    look.DateLeft = 503;
    look.DateTop = 504;
    look.AccessoryImageLeft = 505;
    look.AccessoryImageTop = 506;
    look.TimeFont = {"Verdana", 8, false, true, false};
    look.DateFont = {"Georgia", 22, true, true, true};
    look.ShadowColour = 0x00070809;

    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(64, 48, 1000));
    menu.ButtonCount = 4;
    for (int b = 1; b <= 4; ++b) {
        TAVButton &button = menu.Buttons[b];
        const QByteArray n = QByteArray::number(b);
        button.Command = "%CD%\\bin\\tool" + n + ".exe";
        button.Arguments = "-x " + n;
        button.AccessoryText = "About tool " + n;
        look.ButtonPos[b] = QPoint(100 + b, 200 + b);
        button.MinimizeMenu = -1;
        button.ExitMenu = -1;
        // Each button gets its own mode, so a swapped record would show in ExpectSameMenu.
        button.AnimationMode = b;   // 1..4
        button.ShortcutKey = QByteArray(1, char('A' + b));
        button.MaximizeWindow = -1;
        button.RestoreMenu = -1;
        button.ButtonType = b == 3 ? btText : btGraphical;
        button.Caption = "Tool &" + n;
        button.Width = 90 + b;
        button.Height = 30 + b;
        button.FontName = "Courier New " + n;
        button.FontSize = 11 + b;
        button.FontColour = 0x00010203 * b;
        // b = 1 gives taRightJustify, 2 gives taLeftJustify, 3 gives taCenter and 4 gives
        // taRightJustify again.
        button.Alignment = std::uint8_t(b % 3 == 0 ? taCenter : b % 3 == 1 ? taRightJustify : taLeftJustify);
        // b & 7 gives each button a different style byte: 1, 2, 3 and 4.
        button.FontStyle = std::uint8_t(b & 7);
        button.RequireViewer = 1;
        button.RequiredViewer = "Viewer " + n;
        button.RequiredVersion = n + ".5";
        button.VersionOrLater = 1;
        // Each state gets 1 + (b + s) % 3 frames, between 1 and 3. For example, b = 1 and s = 0
        // give 2 frames, and b = 2 and s = 1 give 1 frame. Size and seed change with button, state
        // and frame.
        for (int s = 0; s < PictureStates; ++s)
            for (int frame = 0; frame < 1 + (b + s) % 3; ++frame)
                button.Pictures.set(s, frame, MakePicture(10 + b, 6 + s, std::uint32_t(b * 100 + s * 10 + frame)));
    }
}

class MenuRoundTrip : public MenuLayout, public ::testing::WithParamInterface<TMenuWriteKind> {};

TEST_P(MenuRoundTrip, EveryValueAndEveryPixelComesBack)
{
    const TMenuWriteKind kind = GetParam();
    TAVMenu menu;
    TMenuLook look;
    FillEveryValue(menu, look);

    const QByteArray bytes = WriteMenuBytes(dir, menu, look, kind);
    ASSERT_EQ(FileError, 0);
    ASSERT_FALSE(bytes.isEmpty());

    TAVMenu back;
    TMenuLook backLook;
    std::vector<int> begun;
    TMenuReadOptions options;
    // A snapshot is read with raw blocks, a menu file with compressed ones.
    options.RawPictures = kind != TMenuWriteKind::MenuFile;
    options.BeforeButton = [&](int b) { begun.push_back(b); };
    const TReadOutcome out = ReadMenuBytes(bytes, back, backLook, options);
    ASSERT_TRUE(out.headerAccepted);
    EXPECT_EQ(out.error, 0);
    EXPECT_EQ(out.left, 1);
    EXPECT_EQ(begun, (std::vector<int>{1, 2, 3, 4}));
    // The reader's count must equal what CountMenuPictures finds in the menu that was written.
    EXPECT_EQ(out.result.PictureCount, CountMenuPictures(menu));
    EXPECT_EQ(out.result.PicturesRead, CountMenuPictures(menu));
    ExpectSameMenu(menu, look, back, backLook);

    // A snapshot stores "null" as its shape string. A menu file stores one built from the
    // background and colour 13.
    QByteArray shape = "null";
    if (kind == TMenuWriteKind::MenuFile)
        MakeShapeString(menu.background(), menu.TransparentColour, shape);
    EXPECT_EQ(backLook.ShapeString, shape);

    // A snapshot's pixel blocks are raw, a menu file's compressed.
    const TParsedFile f = ParseMenuFile(bytes, kind != TMenuWriteKind::MenuFile);
    EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuRoundTrip,
                         ::testing::Values(TMenuWriteKind::MenuFile, TMenuWriteKind::Snapshot),
                         [](const auto &info) {
                             // Gives each instance a readable name in test output.
                             return std::string(info.param == TMenuWriteKind::MenuFile ? "MenuFile" : "Snapshot");
                         });

TEST_F(MenuLayout, SnapshotWithoutPicturesKeepsThePagePictures)
{
    TAVMenu menu;
    TMenuLook look;
    FillEveryValue(menu, look);
    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::SnapshotWithoutPictures);
    ASSERT_EQ(FileError, 0);
    ASSERT_GE(bytes.size(), 11);
    // Offsets 9 and 10 hold FF FF, which reads as a picture count of -1, so no records follow.
    EXPECT_EQ(std::uint8_t(bytes[9]), 0xFF);
    EXPECT_EQ(std::uint8_t(bytes[10]), 0xFF);
    const TParsedFile f = ParseMenuFile(bytes, true);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    EXPECT_TRUE(f.records.empty());
    EXPECT_EQ(f.trailing, 1) << "the end byte follows the last button's values";

    // The page being reloaded has pictures of its own, also in a record beyond the buttons.
    TAVMenu page;
    // The page being reloaded already holds pictures, including one in record 50, beyond the
    // buttons. A file with a count of -1 must leave all of them alone.
    TMenuLook pageLook;
    const QImage kept = MakePicture(30, 20, 9);
    page.Buttons[0].Pictures.set(psUp, 0, kept);
    page.Buttons[50].Pictures.set(psDown, 2, kept);
    bool stored = false;
    TMenuReadOptions options;
    options.RawPictures = true;
    // No record is read, so StorePicture must never be called.
    options.StorePicture = [&](int, int, int, const QImage &) { stored = true; };
    const TReadOutcome out = ReadMenuBytes(bytes, page, pageLook, options);
    EXPECT_EQ(out.error, 0);
    EXPECT_EQ(out.result.PictureCount, -1);
    EXPECT_EQ(out.result.PicturesRead, 0);
    EXPECT_FALSE(stored);
    // The button count and values still come from the file.
    EXPECT_EQ(page.ButtonCount, 4);
    EXPECT_EQ(page.MenuCaption, menu.MenuCaption);
    EXPECT_TRUE(SamePixels(page.background(), kept));
    EXPECT_TRUE(SamePixels(page.Buttons[50].Pictures.at(psDown, 2), kept));
    EXPECT_TRUE(page.Buttons[1].Pictures.empty());
}

TEST_F(MenuLayout, StorePictureReceivesEveryRecordInFileOrder)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 2);
    // A fourth picture: button 2's accessory state, which shows up as state 3 in the walk.
    menu.Buttons[2].Pictures.set(psAccessory, 0, MakePicture(3, 3, 5));
    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);

    TAVMenu back;
    TMenuLook backLook;
    std::vector<std::tuple<int, int, int>> seen;
    TMenuReadOptions options;
    // Every record is passed here in file order, with its slot and picture, and each must match
    // the picture it was written from.
    options.StorePicture = [&](int b, int s, int f, const QImage &p) {
        seen.emplace_back(b, s, f);
        EXPECT_TRUE(SamePixels(p, menu.Buttons[b].Pictures.at(s, f)));
    };
    ASSERT_EQ(ReadMenuBytes(bytes, back, backLook, options).error, 0);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 3, 0}}));
    // With StorePicture set, the reader puts nothing in the menu itself, so even the background
    // slot stays empty.
    EXPECT_TRUE(back.Buttons[0].Pictures.empty()) << "StorePicture replaces the default store";
}

// Pixel words whose fourth byte is not 0 (files of other writers carry them) are shown as opaque
// pixels and written back as they were read, by a menu save and by a snapshot; the shape string
// never takes such a pixel for the transparent colour.
TEST_F(MenuLayout, FourthBytesOfStoredWordsSurviveReadAndWrite)
{
    // Light red (palette 12) as a pixel word, with fourth bytes 0, 0xFF and 1, then another
    // colour with 0x80: only the first pixel is transparent.
    const std::uint32_t red = SwapRedBlue(std::uint32_t(QBColor(12)));
    // Four pixel words of a 4x1 background. The first three are light red with fourth bytes 0,
    // 0xFF and 1, and the last is another colour with fourth byte 0x80.
    const QByteArray background = U32(red) + U32(red | 0xFF000000u) + U32(red | 0x01000000u) + U32(0x80123456u);
    // A button picture as 32-bit pictures with an opaque alpha byte come from other tools.
    const QByteArray button = U32(0xFF0000FFu) + U32(0xFF00FF00u) + U32(0xFFFF0000u) + U32(0xFF000000u);
    // Writes width and height, then either the words as they are, or the size field 4 + stream
    // size, the unpacked size and the deflated stream. This is the layout ParseMenuFile checks.
    auto block = [](TMenuBytes &f, const QByteArray &words, int w, int h, bool raw) {
        f.i32(w).i32(h);
        if (raw) {
            f.raw(words);
            return;
        }
        const QByteArray stream = TMenuBytes::Deflate(words);
        f.i32(std::int32_t(4 + stream.size())).u32(std::uint32_t(words.size())).raw(stream);
    };
    for (TMenuWriteKind kind : {TMenuWriteKind::MenuFile, TMenuWriteKind::Snapshot}) {
        const bool raw = kind == TMenuWriteKind::Snapshot;
        SCOPED_TRACE(raw ? "snapshot" : "menu file");
        auto menuValues = SampleMenuValues(false);
        menuValues[26] = I(12);                                        // value 27: light red
        // Value 32 must hold exactly what the writer would derive for this background, or the byte
        // comparison at the end fails.
        menuValues[31] = S(raw ? "null" : "0004" "0001" "0000" "0001");   // 32: only pixel 0
        TMenuBytes file;
        file.header(ProgramMajor, 1, 2, 1, ProgramMinor, ProgramRelease).values(menuValues);
        file.values(SampleButtonValues(1, false));
        // One record per picture: background first, then button 1's up picture, matching the count
        // of 2 in the header.
        file.imageRecord(0, psUp, 0);
        block(file, background, 4, 1, raw);
        file.imageRecord(1, psUp, 0);
        block(file, button, 2, 2, raw);
        file.u8(0);

        TAVMenu menu;
        TMenuLook look;
        TMenuReadOptions options;
        options.RawPictures = raw;
        const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, options);
        ASSERT_EQ(out.error, 0);
        ASSERT_EQ(out.result.PicturesRead, 2);
        // Shown as the opaque colours they are.
        EXPECT_EQ(menu.background().pixel(1, 0), 0xFF000000u | red);
        // Word 0xFF0000FF is shown unchanged as the pixel at (0, 0).
        EXPECT_EQ(menu.Buttons[1].Pictures.at(psUp, 0).pixel(0, 0), 0xFF0000FFu);
        // The original fourth byte of each word is kept in order (00, ff, 01, 80), which lets the
        // writer restore the words exactly.
        EXPECT_EQ(menu.Buttons[0].Pictures.fourthBytes(psUp, 0), QByteArray::fromHex("00ff0180"));

        const QByteArray written = WriteMenuBytes(dir, menu, look, kind);
        EXPECT_EQ(FileError, 0);
        // Both a menu save and a snapshot must give back the bytes that were read.
        EXPECT_TRUE(SameBytes(written, file.bytes));
    }
}

// A picture read without fourth bytes other than 0 carries none.
TEST_F(MenuLayout, PicturesWithOrdinaryWordsCarryNoFourthBytes)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSimpleMenu(menu, look, 1);
    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    TAVMenu back;
    TMenuLook backLook;
    ASSERT_EQ(ReadMenuBytes(bytes, back, backLook).error, 0);
    ASSERT_TRUE(back.Buttons[0].Pictures.present(psUp, 0));
    // Both pictures came from ordinary words, so neither keeps a fourth-byte array.
    EXPECT_TRUE(back.Buttons[0].Pictures.fourthBytes(psUp, 0).isEmpty());
    EXPECT_TRUE(back.Buttons[1].Pictures.fourthBytes(psUp, 0).isEmpty());
}

// --- how readers take the values -------------------------------------------------------------

struct TInterpretCase {
    const char *name;
    int menuValue;      // 1..50, or 0
    int buttonValue;    // 1..26 of button 1, or 0
    TValue stored;
    std::function<void(const TAVMenu &, const TMenuLook &)> check;
};

// Lets the test output name a parameter by its case name.
void PrintTo(const TInterpretCase &c, std::ostream *os) { *os << c.name; }

class MenuValueInterpretation : public MenuLayout, public ::testing::WithParamInterface<TInterpretCase> {};

TEST_P(MenuValueInterpretation, ReaderTakesTheValueAsTheProgramsDo)
{
    const TInterpretCase &c = GetParam();
    auto menuValues = SampleMenuValues(false);
    auto buttonValues = SampleButtonValues(1, false);
    if (c.menuValue)
        menuValues[c.menuValue - 1] = c.stored;
    if (c.buttonValue)
        buttonValues[c.buttonValue - 1] = c.stored;
    TMenuBytes file;
    // Version 7, one button and no picture records: the values are followed only by the end byte.
    file.header(7, 1, 0).values(menuValues).values(buttonValues).u8(0);

    TAVMenu menu;
    TMenuLook look;
    // 99 is preset so the case storing 7 shows the stored value replacing it.
    look.AccessoryAlignment = 99;
    TMenuReadOptions options;
    // These presets let the alignment cases show an out-of-range value leaving the field
    // untouched. They also let the bold case show each style flag being cleared or kept on its
    // own.
    options.BeforeButton = [&](int b) {
        menu.Buttons[b].Alignment = taCenter;
        menu.Buttons[b].FontStyle = fsBold | fsItalic | fsUnderline;
    };
    const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, options);
    ASSERT_EQ(out.error, 0);
    ASSERT_EQ(out.left, 1);
    c.check(menu, look);
}

// The colour cases keep only the low byte of each stored part. For example, 0x1FF as red gives
// 0xFF, and with the sample's green 0x34 and blue 0x56 the result is 0x5634FF. Value 27 keeps only
// 1..15; 0, 16 and negatives become -1. Style flags count as set only for -1. Button alignment
// takes 0 but leaves 3 and -1 alone. A bold value of 1 clears bold, and with the sample's italic 0
// only fsUnderline stays.
const TInterpretCase InterpretCases[] = {
    {"StyleFlagOneIsNotSet", 6, 0, I(1), [](auto &, auto &l) { EXPECT_FALSE(l.AccessoryFont.Bold); }},
    {"StyleFlagMinusOneIsSet", 7, 0, I(-1), [](auto &, auto &l) { EXPECT_TRUE(l.AccessoryFont.Italic); }},
    {"ColourTakesTheLowByteOfEachPart", 9, 0, I(0x1FF),
     [](auto &, auto &l) { EXPECT_EQ(l.AccessoryColour, 0x5634FF); }},
    {"NegativeColourPart", 20, 0, I(-1), [](auto &, auto &l) { EXPECT_EQ(l.ClockColour, 0xEFFFAB); }},
    {"AccessoryAlignmentIsKeptAsStored", 16, 0, I(7), [](auto &, auto &l) { EXPECT_EQ(l.AccessoryAlignment, 7); }},
    {"ClockVisibleForAnyNonZero", 17, 0, I(-5), [](auto &, auto &l) { EXPECT_TRUE(l.TimeVisible); }},
    {"DateHiddenForZero", 18, 0, I(0), [](auto &, auto &l) { EXPECT_FALSE(l.DateVisible); }},
    {"TransparentZeroIsNone", 27, 0, I(0), [](auto &m, auto &) { EXPECT_EQ(m.TransparentColour, -1); }},
    {"TransparentSixteenIsNone", 27, 0, I(16), [](auto &m, auto &) { EXPECT_EQ(m.TransparentColour, -1); }},
    {"TransparentNegativeIsNone", 27, 0, I(-7), [](auto &m, auto &) { EXPECT_EQ(m.TransparentColour, -1); }},
    {"TransparentFifteenIsKept", 27, 0, I(15), [](auto &m, auto &) { EXPECT_EQ(m.TransparentColour, 15); }},
    {"TransparentOneIsKept", 27, 0, I(1), [](auto &m, auto &) { EXPECT_EQ(m.TransparentColour, 1); }},
    {"AnimateCaptionAnyNonZero", 31, 0, I(-3), [](auto &m, auto &) { EXPECT_EQ(m.AnimateCaption, 1); }},
    {"AnimateCaptionZero", 31, 0, I(0), [](auto &m, auto &) { EXPECT_EQ(m.AnimateCaption, 0); }},
    {"ShapeStringAsStored", 32, 0, S("00020001"), [](auto &, auto &l) { EXPECT_EQ(l.ShapeString, "00020001"); }},
    {"MenuFontSizeIsALong", 34, 0, L(72), [](auto &, auto &l) { EXPECT_EQ(l.TimeFont.Size, 72); }},
    {"ButtonAlignmentOutOfRangeLeavesIt", 0, 19, I(3),
     [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].Alignment, taCenter); }},
    {"ButtonAlignmentNegativeLeavesIt", 0, 19, I(-1),
     [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].Alignment, taCenter); }},
    {"ButtonAlignmentLeft", 0, 19, I(0), [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].Alignment, taLeftJustify); }},
    {"ButtonBoldOneClearsIt", 0, 20, I(1),
     [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].FontStyle, fsUnderline); }},   // sample italic is 0
    {"RestoreOneIsStoredButNotSet", 0, 11, I(1),
     [](auto &m, auto &) {
         // RestoreMenu keeps the stored 1 yet does not count as set, while MaximizeWindow does
         // count 1 as set.
         EXPECT_EQ(m.Buttons[1].RestoreMenu, 1);
         EXPECT_FALSE(m.Buttons[1].restoreSet());
     }},
    {"MaximizeOneIsSet", 0, 10, I(1), [](auto &m, auto &) { EXPECT_TRUE(m.Buttons[1].maximizeSet()); }},
    {"ButtonFontSizeIsAnInt", 0, 17, I(28), [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].FontSize, 28); }},
    {"ButtonColourIsTheWholeValue", 0, 18, I(0x7F010203),
     [](auto &m, auto &) { EXPECT_EQ(m.Buttons[1].FontColour, 0x7F010203); }},
    {"ViewerFlagKeptAsStored", 0, 23, I(-1),
     [](auto &m, auto &) {
         // The stored -1 is kept as it is, yet requireViewerSet still reports false.
         EXPECT_EQ(m.Buttons[1].RequireViewer, -1);
         EXPECT_FALSE(m.Buttons[1].requireViewerSet());
     }},
};

// Names each instance after its case so a failure points at the value rule it broke.
INSTANTIATE_TEST_SUITE_P(Values, MenuValueInterpretation, ::testing::ValuesIn(InterpretCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- menus that cannot be stored ---------------------------------------------------------------

TEST_F(MenuLayout, MoreThan32767PicturesAreRefused)
{
    TAVMenu menu;
    const QImage tiny = MakePicture(1, 1, 1);
    // 101 records x 4 states x 81 frames = 32,724; three more records of 101 frames pass the limit.
    for (int b = 0; b <= MaxButtons; ++b)
        for (int s = 0; s < PictureStates; ++s)
            for (int f = 0; f < 81; ++f)
                menu.Buttons[b].Pictures.set(s, f, tiny);
    // 101 records x 4 states x 81 frames = 32,724, which is still accepted.
    EXPECT_EQ(CountMenuPictures(menu), 32724);
    EXPECT_TRUE(MenuSaveRefusal(menu, TMenuWriteKind::MenuFile).isEmpty());
    for (int f = 81; f <= MaxFrame; ++f)
        menu.Buttons[1].Pictures.set(psUp, f, tiny);
    // Button 1's up state gains 20 more frames, to 32,744, and button 2's another 20, to 32,764.
    EXPECT_EQ(CountMenuPictures(menu), 32744);
    for (int f = 81; f <= MaxFrame; ++f)
        menu.Buttons[2].Pictures.set(psUp, f, tiny);
    EXPECT_EQ(CountMenuPictures(menu), 32764);
    EXPECT_TRUE(MenuSaveRefusal(menu, TMenuWriteKind::Snapshot).isEmpty());
    for (int f = 81; f <= 84; ++f)
        menu.Buttons[3].Pictures.set(psUp, f, tiny);
    // Four more frames reach 32,768, one past the 32,767 limit. A menu file and a snapshot are
    // then refused, but a snapshot without pictures is not, since it writes no records.
    EXPECT_EQ(CountMenuPictures(menu), 32768);
    EXPECT_EQ(MenuSaveRefusal(menu, TMenuWriteKind::MenuFile),
              "This menu holds more than 32,767 pictures and cannot be saved.");
    EXPECT_FALSE(MenuSaveRefusal(menu, TMenuWriteKind::Snapshot).isEmpty());
    EXPECT_TRUE(MenuSaveRefusal(menu, TMenuWriteKind::SnapshotWithoutPictures).isEmpty());

    // Written anyway, the refusal keeps the old file as it was.
    const QString folder = dir.path() + QLatin1Char('/');
    {
        // Puts known contents in place so the test can show that a refused write leaves them
        // untouched.
        QFile old(folder + "menu.mnu");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // FileError is shared state that the file calls set, so it is cleared before the open and
    // write sequence.
    FileError = 0;
    ASSERT_TRUE(OpenMenuFile("menu.mnu", folder, TMenuFileAccess::Write));
    TMenuLook look;
    // WriteMenuBody runs despite the refusal. The failure shows up only as FileError 1 after
    // CloseMenuFile, and the old file keeps its bytes.
    WriteMenuBody(menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    EXPECT_EQ(FileError, 1);
    QFile old(folder + "menu.mnu");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");
}

TEST_F(MenuLayout, TransparentBackgroundBeyond9999PixelsIsRefused)
{
    // A refusal happens only for a menu file whose background is wider or higher than 9999 pixels
    // while the transparent colour is one the writer keeps. With -1 or 0 no shape string is
    // needed, and a snapshot stores "null", so those cases pass.
    struct Case {
        int width, height, transparent;
        TMenuWriteKind kind;
        bool refused;
    } cases[] = {
        {10000, 1, 12, TMenuWriteKind::MenuFile, true},
        {1, 10000, 9, TMenuWriteKind::MenuFile, true},
        {9999, 2, 12, TMenuWriteKind::MenuFile, false},
        {10000, 1, -1, TMenuWriteKind::MenuFile, false},     // no shape string needed
        {10000, 1, 0, TMenuWriteKind::MenuFile, false},
        {10000, 1, 12, TMenuWriteKind::Snapshot, false},     // snapshots store "null"
    };
    for (const Case &c : cases) {
        TAVMenu menu;
        menu.TransparentColour = c.transparent;
        menu.Buttons[0].Pictures.set(psUp, 0, QImage(c.width, c.height, QImage::Format_RGB32));
        const QString refusal = MenuSaveRefusal(menu, c.kind);
        // Each row reports its width, height and index, so a failing row can be told apart from
        // the others.
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.width << "x" << c.height << " index " << c.transparent;
        if (c.refused) {
            EXPECT_EQ(refusal, "The background picture is wider or higher than 9999 pixels, which a menu "
                               "with a transparent colour cannot store.");
        }
    }
}

} // namespace
