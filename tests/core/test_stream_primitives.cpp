// The menu file stream and primitives: byte encodings, readers on sound and damaged input, and
// saving that never loses the previous file.
#include "core_fixtures.h"
#include "layout_fixtures.h"

#include "AtomicWrite.h"
#include "ZindleUtils.h"
#include "platform/MsgBoxProvider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <climits>
#include <sys/resource.h>

using namespace fixtures;

namespace {

// Exercises the menu file stream through its shared globals: MenuFileStream, FileError and the
// header fields such as FileMajor are used by every reader and writer, so each case resets them
// first. Writers are checked byte for byte through WrittenBytes. Readers are checked through
// OpenBytes on sound and damaged input, where damage must set FileError, leave the caller's target
// unchanged and stop the stream at a known position. Saving runs OpenMenuFile, then the Write*
// calls, then CloseMenuFile or AbandonMenuFile, and the previous file must stay byte for byte
// until a successful close replaces it. The fixture abandons any open stream before and after each
// case and sets FileMajor to 7, so image reads start from that layout.
class StreamPrimitives : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A stream left open by an earlier case is dropped without being written, so no case sees
        // another case's position or half-saved file.
        AbandonMenuFile();
        FileError = 0;
        // ReadMenuImage depends on FileMajor, and ReadMenuHeader overwrites it, so each case
        // starts from major 7 again.
        FileMajor = 7;
        MsgCaption = QStringLiteral("Vireldo Test Caption");
    }
    void TearDown() override { AbandonMenuFile(); }
    // Returns -1 when no stream is open, so "no stream" is never mistaken for "at the start".
    static qint64 Pos() { return MenuFileStream ? MenuFileStream->pos() : -1; }
};

QStringList FolderEntries(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary whose name starts with a dot still
    // counts against the expected entries.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// --- encodings -------------------------------------------------------------------------------

TEST_F(StreamPrimitives, TaggedValuesHaveTheirStoredBytes)
{
    // One writer call and the exact bytes it must produce; text is used only by the string tag.
    struct Case {
        const char *name;
        std::uint8_t tag;
        std::int32_t value;
        QByteArray text;
        QByteArray expected;
    };
    // "int 258": the tag is 2 and the length 2 is stored as four bytes, low byte first (2,0,0,0);
    // then 258 = 0x0102 follows as 2,1,0,0. So an int record carries four value bytes although its
    // length field says 2, while long says 4 and byte says 1. A string's length is its byte count.
    // An unknown tag writes only itself and sets no error.
    const Case cases[] = {
        {"int -1", TagInt, -1, {}, Bytes({2, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"int 258", TagInt, 258, {}, Bytes({2, 2, 0, 0, 0, 2, 1, 0, 0})},
        {"long min", TagLong, INT_MIN, {}, Bytes({3, 4, 0, 0, 0, 0, 0, 0, 0x80})},
        {"byte keeps low byte", TagByte, 0x1234, {}, Bytes({1, 1, 0, 0, 0, 0x34})},
        {"empty text", TagString, 0, {}, Bytes({4, 0, 0, 0, 0})},
        {"text", TagString, 99, QByteArray("Ab\xE9"), Bytes({4, 3, 0, 0, 0, 'A', 'b', 0xE9})},
        {"unknown tag alone", 9, 5, QByteArray("x"), Bytes({9})},
    };
    for (const Case &c : cases) {
        // FileError is never cleared by the writers, so each case resets it to judge its own
        // write.
        FileError = 0;
        const QByteArray written = WrittenBytes([&] { WriteTagged(c.tag, c.value, c.text); });
        // Comparing hex text makes a failing case print readable bytes.
        EXPECT_EQ(written.toHex(' '), c.expected.toHex(' ')) << c.name;
        EXPECT_EQ(FileError, 0) << c.name;
    }
}

TEST_F(StreamPrimitives, HeaderCarriesTheProgramsOwnVersionAndEndByteIsZero)
{
    // The header is MENU, format byte 1, the program's major 7, minor 1, release 0, the button
    // count as one byte, and the image count as two bytes, low first. -1 gives 0xFF 0xFF. The end
    // byte is a single 0.
    const QByteArray written = WrittenBytes([] {
        WriteMenuHeader(8, -1);
        WriteEndByte();
    });
    EXPECT_EQ(written.toHex(' '), Bytes({'M', 'E', 'N', 'U', 1, 7, 1, 0, 8, 0xFF, 0xFF, 0}).toHex(' '));
    const QByteArray another = WrittenBytes([] { WriteMenuHeader(0, 25); });
    // Count 25 gives 25,0, and no end byte follows because none was written.
    EXPECT_EQ(another.toHex(' '), Bytes({'M', 'E', 'N', 'U', 1, 7, 1, 0, 0, 25, 0}).toHex(' '));
}

TEST_F(StreamPrimitives, WrittenValuesReadBack)
{
    // Zero, both signs and both limits cover the whole four-byte range.
    const std::int32_t ints[] = {0, 1, -1, INT_MIN, INT_MAX};
    // A byte above 127, quotes and CR LF must come back unchanged, because strings are stored as
    // raw bytes.
    const QByteArray text("Men\xFC \"quoted\"\r\n");
    const QByteArray written = WrittenBytes([&] {
        for (std::int32_t v : ints)
            WriteTagged(TagInt, v);
        WriteTagged(TagLong, -123456);
        WriteTagged(TagByte, 200);
        WriteTagged(TagString, 0, text);
        WriteTagged(TagString, 0, QByteArray());
    });
    OpenBytes(written);
    for (std::int32_t v : ints)
        EXPECT_EQ(ReadTaggedInt(), v);
    EXPECT_EQ(ReadTaggedLong(), -123456);
    EXPECT_EQ(ReadTaggedByte(), 200);
    // The target is preloaded so that the reader must replace the old content, not append to it.
    QByteArray read("old");
    ReadTaggedString(read);
    EXPECT_EQ(read, text);
    read = "old";
    ReadTaggedString(read);
    EXPECT_EQ(read, QByteArray());
    EXPECT_EQ(FileError, 0);
    // Being at the end proves that every record was consumed exactly, with no stray or missing
    // bytes.
    EXPECT_TRUE(MenuFileStream->atEnd());
}

TEST_F(StreamPrimitives, TextLengthOfZeroOrBelowGivesEmptyTextAndConsumesNoTextBytes)
{
    for (int length : {0, -1, -5, INT_MIN}) {
        FileError = 0;
        // Tag 4, a four-byte length, then two bytes that must stay unread.
        OpenBytes(Bytes({4}) + LE32(length) + QByteArray("XY"));
        QByteArray text("old");
        ReadTaggedString(text);
        EXPECT_TRUE(text.isEmpty()) << length;
        // Position 5 is the tag plus the length, so "XY" was not consumed for any non-positive
        // length, INT_MIN included.
        EXPECT_EQ(Pos(), 5) << length;
        EXPECT_EQ(FileError, 0) << length;
    }
}

TEST_F(StreamPrimitives, WrongTagsAndShortReadsAreDamage)
{
    // consumed is where the stream must stop after the failed read.
    struct Case {
        const char *name;
        QByteArray bytes;
        int reader;        // 0 int, 1 long, 2 byte, 3 string
        qint64 consumed;
    };
    // Meeting a wrong tag consumes only that tag byte (consumed 1). A short read consumes whatever
    // bytes were there, for example 3 for a cut length. A text longer than the rest of the stream
    // consumes the tag and length (5) but no text bytes, even when the length is near 2^31.
    const Case cases[] = {
        {"int meets tag 4", Bytes({4, 1, 0, 0, 0, 'x'}), 0, 1},
        {"int meets tag 3", Bytes({3, 4, 0, 0, 0, 1, 0, 0, 0}), 0, 1},
        {"long meets tag 2", Bytes({2, 2, 0, 0, 0, 1, 0, 0, 0}), 1, 1},
        {"byte meets tag 2", Bytes({2, 2, 0, 0, 0, 1, 0, 0, 0}), 2, 1},
        {"string meets tag 2", Bytes({2, 2, 0, 0, 0, 1, 0, 0, 0}), 3, 1},
        {"int on empty stream", QByteArray(), 0, 0},
        {"string on empty stream", QByteArray(), 3, 0},
        {"int with short length", Bytes({2, 2, 0}), 0, 3},
        {"int with short value", Bytes({2, 2, 0, 0, 0, 0xFF, 0xFF}), 0, 7},
        {"long with short value", Bytes({3, 4, 0, 0, 0, 1}), 1, 6},
        {"byte with no value", Bytes({1, 1, 0, 0, 0}), 2, 5},
        {"text longer than the stream", Bytes({4, 10, 0, 0, 0, 'a', 'b', 'c'}), 3, 5},
        {"text length near 2^31", Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), 3, 5},
    };
    for (const Case &c : cases) {
        FileError = 0;
        OpenBytes(c.bytes);
        QByteArray text("old");
        std::int32_t result = 77;
        // Each reader is called on the same damaged bytes; the string reader has no result, so
        // result is set to 0 for it.
        switch (c.reader) {
        case 0: result = ReadTaggedInt(); break;
        case 1: result = ReadTaggedLong(); break;
        case 2: result = ReadTaggedByte(); break;
        default: ReadTaggedString(text); result = 0; break;
        }
        // Every numeric reader answers 0 on damage.
        EXPECT_EQ(result, 0) << c.name;
        // The target stays "old" only when the reader was not the string reader. The string reader
        // must clear its target to empty on damage.
        EXPECT_TRUE(text == "old" ? c.reader != 3 : text.isEmpty()) << c.name;
        EXPECT_EQ(FileError, 1) << c.name;
        EXPECT_EQ(Pos(), c.consumed) << c.name;
    }
}

TEST_F(StreamPrimitives, FileErrorIsStickyAcrossSoundReads)
{
    // The first read meets tag 4 and consumes one byte. The next read then starts at the following
    // 2, a sound int record of length 2 with value 5.
    OpenBytes(Bytes({4, 2, 2, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(ReadTaggedInt(), 0);   // meets tag 4
    EXPECT_EQ(FileError, 1);
    // A sound record is still read normally after damage.
    EXPECT_EQ(ReadTaggedInt(), 5);   // now in step again by chance: the value is read
    EXPECT_EQ(FileError, 1);         // but the error stays for the caller
}

// --- header ----------------------------------------------------------------------------------

TEST_F(StreamPrimitives, HeaderRefusalsShowTheBoxAndAcceptedMajorsFillTheGlobals)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        bool accepted;
        bool box;
    };
    // The layout is MENU, format, major, minor 3, release 4, buttons, then the image count as two
    // bytes.
    auto header = [](int format, int major, int buttons, int count0, int count1) {
        return Bytes({'M', 'E', 'N', 'U', format, major, 3, 4, buttons, count0, count1});
    };
    // Format bytes other than 1 and majors below 6 are refused with the information box. Majors
    // from 6 upward are accepted. 101 buttons is refused without a box, while the last case shows
    // that 100 is accepted and that the four magic bytes are not compared. A header cut anywhere,
    // even in the last count byte, is damage without a box.
    const Case cases[] = {
        {"format byte 2", header(2, 7, 1, 1, 0), false, true},
        {"format byte 0", header(0, 7, 1, 1, 0), false, true},
        {"major 5", header(1, 5, 1, 1, 0), false, true},
        {"major 0", header(1, 0, 1, 1, 0), false, true},
        {"major 6", header(1, 6, 8, 25, 0), true, false},
        {"major 7", header(1, 7, 8, 25, 0), true, false},
        {"major 200", header(1, 200, 0, 0, 0), true, false},
        {"101 buttons", header(1, 7, 101, 0, 0), false, false},
        {"cut after the magic", QByteArray("MENU"), false, false},
        {"empty file", QByteArray(), false, false},
        {"cut in the image count", header(1, 7, 2, 1, 0).left(10), false, false},
        {"magic not checked", Bytes({'X', 'Y', 'Z', 'W', 1, 7, 0, 0, 100, 0, 0}), true, false},
    };
    for (const Case &c : cases) {
        // The recorder captures each message box request for the scope of one case.
        TScopedMsgBoxRecorder boxes;
        FileError = 0;
        // With the sentinel -99, mrOk afterwards proves that the box's answer was stored in
        // LastMsgResult.
        LastMsgResult = -99;
        OpenBytes(c.bytes);
        EXPECT_EQ(ReadMenuHeader(), c.accepted) << c.name;
        EXPECT_EQ(FileError, c.accepted ? 0 : 1) << c.name;
        // ASSERT stops the case before shown[0] is read from an empty list.
        ASSERT_EQ(boxes.shown.size(), c.box ? 1u : 0u) << c.name;
        if (c.box) {
            const TMsgBoxRequest &box = boxes.shown[0];
            EXPECT_EQ(box.kind, mtInformation) << c.name;
            EXPECT_EQ(box.buttons, mbOK) << c.name;
            EXPECT_EQ(box.caption, MsgCaption) << c.name;
            EXPECT_EQ(box.text, QString::fromLatin1(OldFormatRefusal)) << c.name;
            EXPECT_EQ(LastMsgResult, mrOk) << c.name;
        }
    }
    // The accepted headers fill the globals.
    OpenBytes(header(1, 6, 8, 25, 0));
    // Read again outside the loop, so the globals are checked from one known header.
    ASSERT_TRUE(ReadMenuHeader());
    EXPECT_EQ(FileMajor, 6);
    EXPECT_EQ(FileMinor, 3);
    EXPECT_EQ(FileRelease, 4);
    EXPECT_EQ(FileButtonCount, 8);
    EXPECT_EQ(FileImageCount, 25);
    // An accepted header is exactly 11 bytes, and no end byte is read.
    EXPECT_EQ(Pos(), 11);
}

TEST_F(StreamPrimitives, RefusalTextNamesTheConversionAndVersionSix)
{
    const QString text = QString::fromLatin1(OldFormatRefusal);
    // The text is checked at its two ends only, so wording in between can change without failing
    // here.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "This is not an Autorun Vireldo Version 6 or above file. If you have created the menu in a "
        "previous version of Autorun Vireldo, you can use the Menu Conversion Wizard")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" to convert the file to Version 6 format.")));
}

TEST_F(StreamPrimitives, ImageCountsAreSignExtended)
{
    // The two count bytes are read as a signed 16-bit value, low byte first: 0xFF 0x7F is 32767
    // and 0x00 0x80 is -32768.
    const std::pair<QByteArray, int> cases[] = {
        {Bytes({0xFF, 0xFF}), -1}, {Bytes({0xFF, 0x7F}), 32767}, {Bytes({0x00, 0x80}), -32768}, {Bytes({0, 0}), 0}};
    for (const auto &[count, expected] : cases) {
        // Format 1, major 7, minor 1, release 0, zero buttons, then the count under test.
        OpenBytes(QByteArray("MENU") + Bytes({1, 7, 1, 0, 0}) + count);
        ASSERT_TRUE(ReadMenuHeader());
        EXPECT_EQ(FileImageCount, expected);
    }
    // A written -1 reads back as -1.
    OpenBytes(WrittenBytes([] { WriteMenuHeader(0, -1); }));
    ASSERT_TRUE(ReadMenuHeader());
    EXPECT_EQ(FileImageCount, -1);
    EXPECT_EQ(FileMajor, ProgramMajor);
}

// --- image records ---------------------------------------------------------------------------

TEST_F(StreamPrimitives, ImageRecordMeetingAnotherTagConsumesTwoBytesAndKeepsThePicture)
{
    const QImage before = SolidImage(3, 3, 0x123456);
    // Any tag other than 5 starts no image record, 0 included.
    for (int tag : {0, 4, 6, 255}) {
        FileError = 0;
        OpenBytes(Bytes({tag, 1, 2, 3, 4, 5, 6, 7}));
        QImage picture = before;
        ReadMenuImage(picture, false);
        EXPECT_EQ(FileError, 1) << tag;
        // The reader consumes the tag and one more byte before it gives up, so the position is 2,
        // not 1.
        EXPECT_EQ(Pos(), 2) << tag;
        // The caller's picture keeps its old pixels when the record is refused.
        EXPECT_EQ(picture, before) << tag;
    }
}

TEST_F(StreamPrimitives, ImageRecordsRoundTripRawAndCompressed)
{
    const QImage picture = PatternImage(17, 9, 3);
    const QByteArray written = WrittenBytes([&] {
        // With the fourth argument true the raw layout is written: an 8-byte head, eight further
        // bytes, then four bytes per pixel. The other two records use the false layout.
        WriteMenuImage(1, 100, 3, true, picture, 100);
        WriteMenuImage(1, 0, 0, false, picture, 0);
        WriteMenuImage(1, 7, 2, false, picture, 42);
        WriteEndByte();
    });
    ASSERT_EQ(FileError, 0);
    // Record heads: tag 5, kind, button, state, frame.
    EXPECT_EQ(written.left(8).toHex(' '), Bytes({5, 1, 100, 3, 100, 0, 0, 0}).toHex(' '));
    // The second record starts right after the first one: 8 + 8 + 4 × 17 × 9 = 628.
    EXPECT_EQ(written.at(8 + 8 + 4 * 17 * 9), char(5));
    EXPECT_EQ(written.right(1), Bytes({0}));

    OpenBytes(written);
    // Under major 7 the caller's flag chooses the layout, so the first read asks for raw and the
    // later ones do not.
    FileMajor = 7;
    QImage read;
    ReadMenuImage(read, true);
    EXPECT_EQ(FileError, 0);
    // Raw pixels come back as RGB32, whatever the source image format was.
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    EXPECT_TRUE(SamePixels(read, picture));
    // A successful read also fills the ImageKind, ImageButton, ImageState and ImageFrame globals
    // from the record head.
    EXPECT_EQ(ImageKind, 1);
    EXPECT_EQ(ImageButton, 100);
    EXPECT_EQ(ImageState, 3);
    EXPECT_EQ(ImageFrame, 100);
    for (int frame : {0, 42}) {
        QImage next;
        ReadMenuImage(next, false);
        EXPECT_EQ(FileError, 0);
        EXPECT_TRUE(SamePixels(next, picture));
        EXPECT_EQ(ImageFrame, frame);
    }
    // Only the end byte is left, so both layouts consumed exactly their own bytes.
    EXPECT_EQ(MenuFileStream->remaining(), 1);
}

TEST_F(StreamPrimitives, MajorSixReadsRawBlocksWhateverTheCallerAsks)
{
    const QImage picture = PatternImage(5, 4, 9);
    const QByteArray written = WrittenBytes([&] { WriteMenuImage(1, 1, 0, true, picture, 0); });
    OpenBytes(written);
    // Under major 6 the raw layout is read even though the caller passed false.
    FileMajor = 6;
    QImage read;
    ReadMenuImage(read, false);
    EXPECT_EQ(FileError, 0);
    EXPECT_TRUE(SamePixels(read, picture));
    // The same bytes read as a compressed block under major 7 are damage, not a crash.
    OpenBytes(written);
    FileMajor = 7;
    QImage untouched = SolidImage(1, 1, 0xABCDEF);
    const QImage before = untouched;
    // The same raw bytes decoded as the other layout under major 7 must be reported as damage and
    // not crash.
    ReadMenuImage(untouched, false);
    EXPECT_EQ(FileError, 1);
    EXPECT_EQ(untouched, before);
}

TEST_F(StreamPrimitives, ImageRecordsWithIndexesOutsideTheRecordsAreDamageButStayInStep)
{
    const QImage picture = SolidImage(2, 2, 0x00FF00);
    const QImage good = SolidImage(2, 2, 0x0000FF);
    struct Case {
        const char *name;
        int button, state, frame;
    };
    // The accepted ranges shown elsewhere are button up to 100, state up to 3 and frame 0 to 100,
    // so each case sits just outside one of them.
    const Case cases[] = {
        {"button 101", 101, 0, 0}, {"button 255", 255, 0, 0}, {"state 4", 1, 4, 0},
        {"frame -1", 1, 0, -1},    {"frame 101", 1, 0, 101},  {"frame INT_MIN", 1, 0, INT_MIN},
    };
    for (const Case &c : cases) {
        FileError = 0;
        const QByteArray written = WrittenBytes([&] {
            // The casts keep 255 as the stored byte; the frame is written as four bytes.
            WriteMenuImage(1, std::uint8_t(c.button), std::uint8_t(c.state), false, picture, c.frame);
            WriteMenuImage(1, 1, 1, false, good, 1);
        });
        OpenBytes(written);
        QImage target = SolidImage(1, 1, 0x010203);
        const QImage before = target;
        ReadMenuImage(target, false);
        EXPECT_EQ(FileError, 1) << c.name;
        // A record out of range is refused, but its whole body is still consumed.
        EXPECT_EQ(target, before) << c.name;
        // The next record is read from its own start.
        FileError = 0;
        // The second, sound record reads cleanly, which proves that the stream stayed in step
        // after the refused one.
        ReadMenuImage(target, false);
        EXPECT_EQ(FileError, 0) << c.name;
        EXPECT_TRUE(SamePixels(target, good)) << c.name;
    }
}

TEST_F(StreamPrimitives, CutImageRecordHeadsAreDamage)
{
    const QByteArray record = WrittenBytes([] { WriteMenuImage(1, 1, 0, true, SolidImage(1, 1, 0xFF0000), 0); });
    // Every prefix shorter than the whole record, from zero bytes upward, must fail and leave the
    // target unchanged.
    for (int cut = 0; cut < record.size(); ++cut) {
        FileError = 0;
        OpenBytes(record.left(cut));
        QImage target = SolidImage(1, 1, 0x0A0B0C);
        const QImage before = target;
        ReadMenuImage(target, true);
        EXPECT_EQ(FileError, 1) << cut;
        EXPECT_EQ(target, before) << cut;
    }
}

TEST_F(StreamPrimitives, ReadersWithoutAnOpenStreamReportDamage)
{
    // Closes any open stream so that every call below meets a null stream.
    AbandonMenuFile();
    EXPECT_EQ(ReadTaggedInt(), 0);
    EXPECT_EQ(FileError, 1);
    FileError = 0;
    QImage picture;
    ReadMenuImage(picture, false);
    EXPECT_EQ(FileError, 1);
    // The reader never touches a target it cannot fill, so the null image stays null.
    EXPECT_TRUE(picture.isNull());
    FileError = 0;
    EXPECT_FALSE(ReadMenuHeader());
    EXPECT_EQ(FileError, 1);
    FileError = 0;
    // Writers also report a missing stream through FileError instead of failing some other way.
    WriteTagged(TagInt, 1);
    EXPECT_EQ(FileError, 1);
    CloseMenuFile();   // nothing open: nothing happens
}

// --- opening, saving and replacing -----------------------------------------------------------

TEST_F(StreamPrimitives, ReadingAMissingFileRaisesTheStreamError)
{
    TempFolder folder;
    // Opening a missing file for reading throws instead of returning false.
    EXPECT_THROW(OpenMenuFile(QStringLiteral("absent.mnu"), folder.path(), TMenuFileAccess::Read), EFileStreamError);
    // No half-opened stream is left behind after the throw.
    EXPECT_FALSE(MenuFileStream);
    // Writing into a folder that does not exist throws too.
    EXPECT_THROW(OpenMenuFile(QStringLiteral("x.mnu"), folder.path() + QStringLiteral("no/such/"), TMenuFileAccess::Write),
                 EFileStreamError);
}

TEST_F(StreamPrimitives, OverwriteQuestionRefusedLeavesTheFile)
{
    TempFolder folder;
    const QByteArray old("old menu bytes");
    // A dot-named menu checks that hidden names take the same path.
    for (const QString &name : {QStringLiteral("menu.mnu"), QStringLiteral(".hidden.mnu")}) {
        ASSERT_TRUE(WriteWholeFile(folder.file(name), old));
        // Both No and Cancel refuse the overwrite: open returns false, FileError is 1 and no
        // stream exists.
        for (int answer : {mrNo, mrCancel}) {
            TScopedMsgBoxRecorder boxes;
            boxes.answer(answer);
            FileError = 0;
            EXPECT_FALSE(OpenMenuFile(name, folder.path(), TMenuFileAccess::Write, TOverwrite::Ask)) << name.toStdString();
            EXPECT_EQ(FileError, 1);
            EXPECT_FALSE(MenuFileStream);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("File exists, do you wish to overwrite it?"));
            EXPECT_EQ(boxes.shown[0].kind, mtConfirmation);
            EXPECT_EQ(boxes.shown[0].buttons, mbYesNoCancel);
            EXPECT_EQ(boxes.shown[0].caption, MsgCaption);
            // The confirmation shows no default button; -1 is what the recorder stores for that.
            EXPECT_EQ(boxes.shown[0].defaultButton, -1);
            EXPECT_EQ(ReadWholeFile(folder.file(name)), old);
        }
        // Yes: the new content replaces the old at close.
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrYes);
        FileError = 0;
        ASSERT_TRUE(OpenMenuFile(name, folder.path(), TMenuFileAccess::Write, TOverwrite::Ask));
        WriteTagged(TagInt, 5);
        // Until the close, the new bytes live elsewhere and the old file is still complete.
        EXPECT_EQ(ReadWholeFile(folder.file(name)), old);   // not before the close
        CloseMenuFile();
        EXPECT_EQ(FileError, 0);
        EXPECT_EQ(ReadWholeFile(folder.file(name)), Bytes({2, 2, 0, 0, 0, 5, 0, 0, 0}));
    }
    // Only the two menu files remain, so no temporary from either save is left.
    EXPECT_EQ(FolderEntries(folder.path()).size(), 2);   // no temporary files left behind
}

TEST_F(StreamPrimitives, NoQuestionWithoutConfirmationForAWritableFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.file(QStringLiteral("m.mnu")), "old"));
    TScopedMsgBoxRecorder boxes;
    // Without TOverwrite::Ask, an existing writable file is replaced silently.
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("m.mnu"), folder.path(), TMenuFileAccess::Write));
    WriteEndByte();
    CloseMenuFile();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadWholeFile(folder.file(QStringLiteral("m.mnu"))), Bytes({0}));
}

TEST_F(StreamPrimitives, ReadOnlyFileAsksEvenWithoutOverwriteConfirmation)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("ro.mnu"));
    const QByteArray old("read-only menu");
    ASSERT_TRUE(WriteWholeFile(path, old));
    // Read permission for everyone and no write permission.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    for (int answer : {mrNo, mrCancel}) {
        TScopedMsgBoxRecorder boxes;
        boxes.answer(answer);
        FileError = 0;
        // The read-only question comes even without TOverwrite::Ask.
        EXPECT_FALSE(OpenMenuFile(QStringLiteral("ro.mnu"), folder.path(), TMenuFileAccess::Write));
        EXPECT_EQ(FileError, 1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral(
            "The menu file is marked as Read Only, would you like to save to it anyway?"));
        EXPECT_EQ(boxes.shown[0].kind, mtConfirmation);
        EXPECT_EQ(boxes.shown[0].buttons, mbYesNoCancel);
        EXPECT_EQ(boxes.shown[0].caption, MsgCaption);
        EXPECT_EQ(ReadWholeFile(path), old);
        // The permission bits are unchanged after the refusal.
        EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, readOnly);
    }
    // With confirmation both questions come, overwrite first; Yes to both writes the file and
    // leaves it writable.
    TScopedMsgBoxRecorder boxes;
    boxes.answer(mrYes);
    // Two Yes answers are queued and used in order: the overwrite question first, then the
    // read-only one.
    boxes.answer(mrYes);
    FileError = 0;
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("ro.mnu"), folder.path(), TMenuFileAccess::Write, TOverwrite::Ask));
    WriteTagged(TagString, 0, "new");
    CloseMenuFile();
    EXPECT_EQ(FileError, 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("File exists, do you wish to overwrite it?"));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("Read Only")));
    EXPECT_EQ(ReadWholeFile(path), Bytes({4, 3, 0, 0, 0, 'n', 'e', 'w'}));
    // After a confirmed save the file is writable again.
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

TEST_F(StreamPrimitives, AbandonedSaveLeavesTheOldFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("keep.mnu"));
    ASSERT_TRUE(WriteWholeFile(path, "previous"));
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("keep.mnu"), folder.path(), TMenuFileAccess::Write));
    WriteMenuHeader(1, 1);
    // Abandoning drops what was written, so the previous bytes and the folder listing stay exactly
    // as they were.
    AbandonMenuFile();
    EXPECT_FALSE(MenuFileStream);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("previous"));
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("keep.mnu")});
    // A new file that is abandoned is never created.
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("fresh.mnu"), folder.path(), TMenuFileAccess::Write));
    WriteEndByte();
    AbandonMenuFile();
    // A save to a name that did not exist creates nothing when abandoned.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("fresh.mnu"))));
}

TEST_F(StreamPrimitives, FailedWriteLeavesTheOldFileByteForByte)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("big.mnu"));
    const QByteArray old = QByteArray(100000, 'o') + QByteArray("end of the old file");
    ASSERT_TRUE(WriteWholeFile(path, old));
    const QImage picture = PatternImage(300, 200, 5);
    {
        // The limit holds only inside this block, so the checks below are not under it.
        layout_fixtures::TFileSizeLimit limit(20000);
        ASSERT_TRUE(limit.ok());
        ASSERT_TRUE(OpenMenuFile(QStringLiteral("big.mnu"), folder.path(), TMenuFileAccess::Write));
        WriteMenuHeader(0, 1);
        // 16 + 4 × 300 × 200 = 240,016 bytes, which is far past the 20000-byte limit.
        WriteMenuImage(1, 0, 0, true, picture, 0);   // 240,016 bytes: beyond the limit
        WriteEndByte();
        // Close is still called after the failed writes, and it must report the failure instead of
        // replacing the file.
        CloseMenuFile();
    }
    EXPECT_EQ(FileError, 1);
    EXPECT_FALSE(MenuFileStream);
    // The old 100,019 bytes survive unchanged and no temporary remains.
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("big.mnu")});
}

TEST_F(StreamPrimitives, FailedReplaceLeavesTheOldFileByteForByte)
{
    TempFolder folder;
    const QByteArray old("the previous menu file");
    ASSERT_TRUE(WriteWholeFile(folder.file(QStringLiteral("a.mnu")), old));
    // The new content's temporary file is taken away before the save completes (where the file
    // system has no unnamed files): the replace cannot happen.
    TWriterSeams seams;
    // The seam forces a named temporary file, so the step hook can find it in the folder.
    seams.noUnnamedFiles = true;
    // At the Complete step every entry except the target is deleted, so the replace has nothing to
    // move in.
    seams.step = [&](TWriterStep step) {
        if (step != TWriterStep::Complete)
            return;
        for (const QString &entry : FolderEntries(folder.path()))
            if (entry != QStringLiteral("a.mnu"))
                QFile::remove(folder.file(entry));
    };
    // The seams apply only while scope lives.
    const TScopedWriterSeams scope(seams);
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("a.mnu"), folder.path(), TMenuFileAccess::Write));
    WriteMenuHeader(0, 0);
    WriteEndByte();
    CloseMenuFile();
    // A replace that cannot happen surfaces as FileError, and the old content and listing stay.
    EXPECT_EQ(FileError, 1);
    EXPECT_EQ(ReadWholeFile(folder.file(QStringLiteral("a.mnu"))), old);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{QStringLiteral("a.mnu")});
}

TEST_F(StreamPrimitives, ReaderSharesTheFileAndCloseIsIdempotent)
{
    TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.file(QStringLiteral("r.mnu")), Bytes({2, 2, 0, 0, 0, 9, 0, 0, 0})));
    ASSERT_TRUE(OpenMenuFile(QStringLiteral("r.mnu"), folder.path(), TMenuFileAccess::Read));
    // A second reader of the same file is allowed while the first is open.
    auto other = TFileStream::openRead(folder.file(QStringLiteral("r.mnu")));
    EXPECT_EQ(other->size(), 9);
    EXPECT_EQ(ReadTaggedInt(), 9);
    CloseMenuFile();
    // A second close with nothing open sets no error.
    CloseMenuFile();
    EXPECT_EQ(FileError, 0);
    EXPECT_FALSE(MenuFileStream);
}

TEST_F(StreamPrimitives, WriterCanSeekBackAndPatch)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.bin"));
    auto stream = TFileStream::createWrite(path);
    // The position follows the written bytes: 12 after 12 bytes.
    ASSERT_TRUE(stream->write("AAAAxxxxBBBB", 12));
    EXPECT_EQ(stream->pos(), 12);
    // Seeking back and writing overwrites bytes 4 to 7 in place, without inserting.
    ASSERT_TRUE(stream->seek(4));
    ASSERT_TRUE(stream->write("1234", 4));
    // Seeking to the end lets the next write append.
    ASSERT_TRUE(stream->seek(12));
    ASSERT_TRUE(stream->write("C", 1));
    // Nothing exists at the path until commit.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(stream->commit());
    // A repeated commit still answers true, and the content is not written twice.
    EXPECT_TRUE(stream->commit());
    EXPECT_EQ(ReadWholeFile(path), QByteArray("AAAA1234BBBBC"));
}
