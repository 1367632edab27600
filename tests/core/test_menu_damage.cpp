// Damaged menu files: every cut of a valid file, bad counts, lengths, sizes and indexes, wrong
// tags among the values and among the image records, the two picture policies, and the inputs
// the menu reader fuzzer once failed on (kept under fuzz/crashes/menu_reader_fuzzer/).
#include "layout_expect.h"
#include "layout_fixtures.h"

#include "CodecWorkers.h"
#include "MsgBoxProvider.h"
#include "mdlfilebin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace layout_fixtures;

namespace {

// What a damaged file must never do to the record: a button count beyond the controls made,
// pictures beyond the slots, or a bad count of records read.
struct TGuardedRead {
    TAVMenu menu;
    TMenuLook look;
    TReadOutcome out;
    // Button numbers, in the order BeforeButton was called; the read's ButtonCount must equal how
    // many there are.
    std::vector<int> begun;
    // Number of StorePicture calls, which must equal PicturesRead.
    int stored = 0;
    std::vector<std::tuple<int, int, int, QImage>> pictures;   // slot and picture, as stored
};

// Reads the bytes with the chosen picture policy and block kind, with callbacks and end checks
// that must hold for any input, whole or damaged. Sentinel values ("untouched", Placement 77) show
// what the reader left alone. At the end, ButtonCount must be within 0..MaxButtons and equal the
// buttons begun, and each read picture must be stored. Any bad picture means error 1, and under
// the editor policy exactly the pictures before the first bad one are read: FirstBadPicture 3
// gives 2 read.
void GuardedRead(const QByteArray &bytes, bool editorPolicy, bool raw, TGuardedRead &r)
{
    TMenuReadOptions options;
    options.StopAtFirstBadPicture = editorPolicy;
    options.RawPictures = raw;
    options.BeforeButton = [&r](int b) {
        EXPECT_GE(b, 1);
        EXPECT_LE(b, MaxButtons);
        r.begun.push_back(b);
        // Set before the reader fills the button, so a caption that the damage kept it from
        // reading stays "untouched".
        r.menu.Buttons[b].Caption = "untouched";
    };
    options.StorePicture = [&r](int b, int s, int f, const QImage &p) {
        // Button 0 is allowed, since a record for button 0 fills the menu's background.
        EXPECT_TRUE(b >= 0 && b <= MaxButtons && s >= 0 && s < PictureStates && f >= 0 && f <= MaxFrame)
            << b << "/" << s << "/" << f;
        EXPECT_FALSE(p.isNull());
        ++r.stored;
        r.pictures.emplace_back(b, s, f, p);
    };
    r.menu.MenuCaption = "untouched";
    r.menu.DefaultText = "untouched";
    r.menu.Placement = 77;
    r.out = ReadMenuBytes(bytes, r.menu, r.look, options);
    EXPECT_GE(r.menu.ButtonCount, 0);
    EXPECT_LE(r.menu.ButtonCount, MaxButtons);
    EXPECT_EQ(r.menu.ButtonCount, int(r.begun.size())) << "only buttons whose controls were made count";
    EXPECT_EQ(r.stored, r.out.result.PicturesRead);
    if (r.out.result.PictureCount > 0) {
        EXPECT_LE(r.out.result.PicturesRead, r.out.result.PictureCount);
        EXPECT_LE(r.out.result.FirstBadPicture, r.out.result.PictureCount);
    }
    if (r.out.result.FirstBadPicture > 0) {
        EXPECT_EQ(r.out.error, 1);
    }
    if (editorPolicy && r.out.result.FirstBadPicture > 0) {
        EXPECT_EQ(r.out.result.PicturesRead, r.out.result.FirstBadPicture - 1);
    }
}

// The fixture comes from TMenuFileTest, which provides dir and boxes.
class MenuDamage : public TMenuFileTest {};

// A small menu: background, two buttons, two frames and an accessory picture.
void MakeSmallMenu(TAVMenu &menu, TMenuLook &look)
{
    // Four pictures in all: one on Buttons[0], two frames of button 1's up state, and button 2's
    // accessory picture. A whole read must store all four.
    menu.MenuCaption = "Small";
    menu.ButtonCount = 2;
    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(6, 4, 1));
    menu.Buttons[1].Pictures.set(psUp, 0, MakePicture(3, 2, 2));
    menu.Buttons[1].Pictures.set(psUp, 1, MakePicture(3, 2, 3));
    menu.Buttons[2].Pictures.set(psAccessory, 0, MakePicture(2, 2, 4));
    menu.Buttons[2].Command = "go.exe";
    look.ButtonPos[2] = QPoint(3, 4);
}

// Every prefix of a written file, from empty to whole, is read under the editor policy. This
// happens once per thread count and once per block kind: compressed menu file and raw snapshot.
// Any prefix short of the last byte must fail, and only the whole file and the file minus its end
// byte read all four pictures.
TEST_F(MenuDamage, EveryCutOfAValidFileIsDamage)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSmallMenu(menu, look);
    // On one core and through the parallel codec alike.
    for (int threads : {1, 4})
    for (TMenuWriteKind kind : {TMenuWriteKind::MenuFile, TMenuWriteKind::Snapshot}) {
        TScopedCodecThreads codecThreads(threads);
        const bool raw = kind == TMenuWriteKind::Snapshot;
        const QByteArray bytes = WriteMenuBytes(dir, menu, look, kind);
        ASSERT_GT(bytes.size(), 100);
        for (qsizetype length = 0; length <= bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << (raw ? "snapshot" : "menu file") << " cut at " << length
                                            << " of " << bytes.size() << ", " << threads << " threads");
            TGuardedRead r;
            GuardedRead(bytes.left(length), true, raw, r);
            // The end byte is never read: only a cut before it shows.
            if (length < bytes.size() - 1) {
                ASSERT_EQ(r.out.error, 1);
            } else {
                ASSERT_EQ(r.out.error, 0);
                ASSERT_EQ(r.out.result.PicturesRead, 4);
                ASSERT_EQ(r.menu.Buttons[2].Command, "go.exe");
            }
            // Once all 11 header bytes are present, the header is accepted and the damage lies
            // further on.
            if (length >= 11 && length < bytes.size() - 1) {
                ASSERT_TRUE(r.out.headerAccepted);
            }
        }
        boxes.shown.clear();
    }
}

// --- one bad count, length, size or index at a time -------------------------------------------

struct TDamageCase {
    const char *name;
    bool version6;                         // raw pixel blocks
    std::function<void(TMenuBytes &)> records;   // the image records after the values (C = 1)
    // The button count written in the header. Above MaxButtons, DamageFile writes one button's
    // values after it.
    int buttons = 1;
    std::function<void(TMenuBytes &)> values{};  // the values, when they are the damage
    bool endsTheFile = false;              // damage only where the file ends (a block cut short)
};

// A raw record has no length field: after the record head come W, H and the pixel bytes, here
// pixelBytes of 0x40. For the cut-short case, 4 x 4 needs 64 bytes and gets 62 plus the file's end
// byte.
void RawBlock(TMenuBytes &f, std::int32_t w, std::int32_t h, qsizetype pixelBytes)
{
    f.imageRecord(0, 0, 0).i32(w).i32(h).raw(QByteArray(pixelBytes, '\x40'));
}

// Writes W, H, N and U exactly as given, so a case can make any one of them wrong.
void CompressedBlock(TMenuBytes &f, std::int32_t w, std::int32_t h, std::int32_t n, std::uint32_t u,
                     const QByteArray &stream)
{
    f.imageRecord(0, 0, 0).i32(w).i32(h).i32(n).u32(u).raw(stream);
}

// A zlib stream that inflates to exactly that many 0x11 bytes.
QByteArray Stream(qsizetype bytes) { return TMenuBytes::Deflate(QByteArray(bytes, '\x11')); }

// The value lists the reader expects before any image record: the menu's first, then those of
// buttons 1 to buttons in order.
void DefaultValues(TMenuBytes &f, bool version6, int buttons)
{
    f.values(SampleMenuValues(version6));
    for (int b = 1; b <= buttons; ++b)
        f.values(SampleButtonValues(b, version6));
}

// In the compressed cases, N is 4 plus the stream length unless N itself is the damage. Worked
// sizes: 0x10000 x 0x10000 is 2^32 pixels, which is 0 in 32 bits; 46341 x 46341 = 2147488281
// pixels, already above INT_MAX. A 2 x 2 block needs U = 16, so 20 and 0xFFFFFFF0 are wrong, and a
// 3 x 3 block needs 36, not 16. StreamShorterThanItsLength declares 64 for 4 x 4, but its stream
// inflates to only 32.
const TDamageCase DamageCases[] = {
    // Counts and lengths.
    {"ButtonCount101", false, [](TMenuBytes &) {}, 101, nullptr},
    {"ButtonCount255", false, [](TMenuBytes &) {}, 255, nullptr},
    {"CaptionLengthHuge", false, [](TMenuBytes &) {}, 1,
     [](TMenuBytes &f) { f.u8(TagString).u32(0x7FFFFFFF).raw("abc"); }},
    {"CaptionLengthBeyondTheFile", false, [](TMenuBytes &) {}, 1,
     [](TMenuBytes &f) { f.u8(TagString).u32(0x00100000).raw("abc"); }},
    {"ShapeLengthHuge", false, [](TMenuBytes &) {}, 1,
     [](TMenuBytes &f) {
         // The first 31 menu values are whole; the 32nd is a string whose length 0x7FFFFFF0 runs
         // far past the one byte that follows.
         auto v = SampleMenuValues(false);
         v.resize(31);
         f.values(v).u8(TagString).u32(0x7FFFFFF0).raw("y");
     }},
    // Raw pixel blocks (version 6).
    {"RawWidthZero", true, [](TMenuBytes &f) { RawBlock(f, 0, 5, 0); }},
    {"RawWidthMinusOne", true, [](TMenuBytes &f) { RawBlock(f, -1, 5, 64); }},
    {"RawHeightMinusOne", true, [](TMenuBytes &f) { RawBlock(f, 5, -1, 64); }},
    {"RawBothNegative", true, [](TMenuBytes &f) { RawBlock(f, -4, -4, 64); }},
    {"RawSizeOverflowsThirtyTwoBits", true, [](TMenuBytes &f) { RawBlock(f, 0x10000, 0x10000, 64); }},
    {"RawSizeOverflowsAtFourBytes", true, [](TMenuBytes &f) { RawBlock(f, 46341, 46341, 64); }},
    {"RawSizeHuge", true, [](TMenuBytes &f) { RawBlock(f, 0x7FFFFFFF, 0x7FFFFFFF, 64); }},
    {"RawPixelsCutShort", true, [](TMenuBytes &f) { RawBlock(f, 4, 4, 62); }, 1, nullptr, true},   // + the end byte: 63 of 64
    // Compressed pixel blocks.
    {"CompressedWidthZero", false, [](TMenuBytes &f) { CompressedBlock(f, 0, 2, 4 + Stream(0).size(), 0, Stream(0)); }},
    {"CompressedWidthMinusOne", false, [](TMenuBytes &f) { CompressedBlock(f, -1, 2, 4 + Stream(8).size(), 8, Stream(8)); }},
    {"CompressedSizeOverflow", false,
     [](TMenuBytes &f) { CompressedBlock(f, 0x10000, 0x10000, 4 + Stream(16).size(), 0, Stream(16)); }},
    {"CompressedSizeHuge", false,
     [](TMenuBytes &f) { CompressedBlock(f, 0x7FFFFFFF, 3, 4 + Stream(16).size(), 16, Stream(16)); }},
    {"CompressedLengthBeyondTheFile", false,
     [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 0x7FFFFFF0, 16, Stream(16)); }},
    {"CompressedLengthNegative", false, [](TMenuBytes &f) { CompressedBlock(f, 2, 2, -1, 16, Stream(16)); }},
    {"CompressedLengthBelowFour", false, [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 3, 16, Stream(16)); }},
    {"CompressedLengthZero", false, [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 0, 16, Stream(16)); }},
    {"UnpackedLengthNotFourTimesThePixels", false,
     [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 4 + Stream(20).size(), 20, Stream(20)); }},
    {"UnpackedLengthSmallerThanThePixels", false,
     [](TMenuBytes &f) { CompressedBlock(f, 3, 3, 4 + Stream(16).size(), 16, Stream(16)); }},
    {"UnpackedLengthZero", false, [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 4 + Stream(0).size(), 0, Stream(0)); }},
    {"UnpackedLengthHuge", false,
     [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 4 + Stream(16).size(), 0xFFFFFFF0u, Stream(16)); }},
    {"StreamShorterThanItsLength", false,
     [](TMenuBytes &f) { CompressedBlock(f, 4, 4, 4 + Stream(32).size(), 64, Stream(32)); }},
    {"StreamDamaged", false,
     [](TMenuBytes &f) {
         QByteArray s = Stream(64);
         // Bytes from index 2 on are flipped while the two-byte zlib header is kept, so the damage
         // is met inside the stream and not at its start.
         for (qsizetype i = 2; i < s.size(); ++i)
             s[i] = char(s[i] ^ 0x5A);
         CompressedBlock(f, 4, 4, std::int32_t(4 + s.size()), 64, s);
     }},
    {"StreamNotZlib", false, [](TMenuBytes &f) { CompressedBlock(f, 2, 2, 4 + 8, 16, QByteArray(8, '\x77')); }},
    // Image record indexes and tag.
    {"RecordButton101", false, [](TMenuBytes &f) { f.picture(101, 0, 0, MakePicture(2, 2, 1), false); }},
    {"RecordButton255", false, [](TMenuBytes &f) { f.picture(255, 0, 0, MakePicture(2, 2, 1), false); }},
    {"RecordState4", false, [](TMenuBytes &f) { f.picture(1, 4, 0, MakePicture(2, 2, 1), false); }},
    {"RecordState255", true, [](TMenuBytes &f) { f.picture(1, 255, 0, MakePicture(2, 2, 1), true); }},
    {"RecordFrameMinusOne", false, [](TMenuBytes &f) { f.picture(1, 0, -1, MakePicture(2, 2, 1), false); }},
    {"RecordFrame101", false, [](TMenuBytes &f) { f.picture(1, 0, 101, MakePicture(2, 2, 1), false); }},
    {"RecordFrameHuge", true, [](TMenuBytes &f) { f.picture(1, 0, 0x7FFFFFFF, MakePicture(2, 2, 1), true); }},
    {"RecordWrongTag", false, [](TMenuBytes &f) { f.u8(6).raw(QByteArray(40, '\x01')); }},
    {"RecordCutInItsHead", false, [](TMenuBytes &f) { f.u8(TagImage).u8(1).u8(0); }},
};

// Lets gtest print a case by its name.
void PrintTo(const TDamageCase &c, std::ostream *os) { *os << c.name; }

class MenuDamageTable : public MenuDamage, public ::testing::WithParamInterface<TDamageCase> {};

// The file of a case: its values and its damaged record, with `before` whole pictures ahead of
// that record and `after` whole ones behind it (of several sizes, so that a parallel reader
// finishes their blocks out of order).
TMenuBytes DamageFile(const TDamageCase &c, int before = 0, int after = 0)
{
    // The header declares 1 + before + after records, and the damaged one comes at position before
    // + 1, counting from 1.
    TMenuBytes file;
    file.header(c.version6 ? 6 : 7, c.buttons, 1 + before + after);
    if (c.values)
        c.values(file);
    else if (c.buttons <= MaxButtons)
        DefaultValues(file, c.version6, c.buttons);
    else
        DefaultValues(file, c.version6, 1);
    // Whole picture n goes to button n % 2, state n % 4 and frame n, so no two share a frame, and
    // its size varies with n. For n = 3: button 1, state 3, width 12 + 111 % 90 = 33, height 5 +
    // 33 % 40 = 38.
    auto whole = [&file, &c](int n) {
        file.picture(n % 2, n % 4, n, MakePicture(12 + (n * 37) % 90, 5 + (n * 11) % 40, std::uint32_t(n)), c.version6);
    };
    for (int n = 1; n <= before; ++n)
        whole(n);
    c.records(file);
    // Numbering resumes at before + 2, skipping the damaged record's number.
    for (int n = before + 2; n <= before + 1 + after; ++n)
        whole(n);
    // The end byte, which the reader never consumes.
    file.u8(0);
    return file;
}

// Each case is the file's only record and is read under both policies; the result must be error 1
// with nothing stored. A button count above MaxButtons stops the read after the 11 header bytes,
// and damaged values stop it before any record. Otherwise the buttons are read and record 1 is the
// first bad one.
TEST_P(MenuDamageTable, IsDamageAndLeavesTheRecordSafe)
{
    const TDamageCase &c = GetParam();
    const TMenuBytes file = DamageFile(c);

    for (bool editorPolicy : {true, false}) {
        SCOPED_TRACE(editorPolicy ? "editor" : "runtime");
        TGuardedRead r;
        GuardedRead(file.bytes, editorPolicy, false, r);
        // A button count above 100 may already be refused with the header.
        if (c.buttons <= MaxButtons) {
            ASSERT_TRUE(r.out.headerAccepted);
        }
        EXPECT_EQ(r.out.error, 1);
        EXPECT_EQ(r.stored, 0);
        EXPECT_EQ(r.out.result.PicturesRead, 0);
        EXPECT_TRUE(r.menu.Buttons[0].Pictures.empty());
        if (c.buttons > MaxButtons) {
            EXPECT_TRUE(r.begun.empty());
            EXPECT_EQ(r.menu.MenuCaption, "untouched") << "nothing is read after a bad button count";
            EXPECT_EQ(r.menu.ButtonCount, 0);
            EXPECT_EQ(r.out.left, file.bytes.size() - 11);
        } else if (c.values) {
            EXPECT_EQ(r.out.result.FirstBadPicture, 0) << "no record is read after damaged values";
        } else {
            EXPECT_EQ(r.out.result.FirstBadPicture, 1);
            EXPECT_EQ(r.menu.ButtonCount, c.buttons);
            EXPECT_EQ(r.menu.Buttons[1].Command, "setup1.exe");
        }
    }
}

// The same damage among whole pictures, first, in the middle and last: the parallel reader
// reports the same first damaged record and error, stops (editor) or reads on (runtime) as the
// one-core reader does, and stores the same pictures in the same slots in the same order.
TEST_P(MenuDamageTable, AmongWholePicturesReadsAsOnOneCore)
{
    const TDamageCase &c = GetParam();
    using TPlaces = std::vector<std::pair<int, int>>;   // whole pictures before and after it
    // A block cut short must end the file, so those cases put whole pictures only ahead of it. The
    // other cases put the damage first, in the middle and last.
    const TPlaces places = c.endsTheFile ? TPlaces{{3, 0}, {7, 0}} : TPlaces{{0, 7}, {3, 4}, {7, 0}};
    for (const auto &[before, after] : places) {
        const TMenuBytes file = DamageFile(c, before, after);
        for (bool editorPolicy : {true, false}) {
            SCOPED_TRACE(testing::Message() << (editorPolicy ? "editor" : "runtime") << ", damage after "
                                            << before << " whole pictures, before " << after);
            TGuardedRead oneCore, parallel;
            {
                // Each TScopedCodecThreads sets the codec thread count for its own block only: one
                // thread for the reference read and four for the parallel one.
                TScopedCodecThreads threads(1);
                GuardedRead(file.bytes, editorPolicy, false, oneCore);
            }
            {
                TScopedCodecThreads threads(4);
                GuardedRead(file.bytes, editorPolicy, false, parallel);
            }
            // The damage is where the case put it.
            EXPECT_EQ(oneCore.out.error, 1);
            if (c.buttons > MaxButtons || c.values) {
                EXPECT_EQ(oneCore.out.result.FirstBadPicture, 0);
                EXPECT_EQ(oneCore.stored, 0);
            } else {
                EXPECT_EQ(oneCore.out.result.FirstBadPicture, before + 1);
                EXPECT_GE(oneCore.stored, before) << "the whole pictures ahead of the damage are kept";
                // The editor stores nothing past the damage, while the runtime may store later
                // records too.
                if (editorPolicy) {
                    EXPECT_EQ(oneCore.stored, before);
                }
            }

            EXPECT_EQ(parallel.out.headerAccepted, oneCore.out.headerAccepted);
            EXPECT_EQ(parallel.out.error, oneCore.out.error);
            EXPECT_EQ(parallel.out.result.PictureCount, oneCore.out.result.PictureCount);
            EXPECT_EQ(parallel.out.result.FirstBadPicture, oneCore.out.result.FirstBadPicture);
            EXPECT_EQ(parallel.out.result.PicturesRead, oneCore.out.result.PicturesRead);
            // The runtime reads every record: both readers end at the same byte. (The editor's
            // parallel reader may have read a few records past a block that failed to inflate
            // before that failure came to its turn; it drops them unstored.)
            if (!editorPolicy) {
                EXPECT_EQ(parallel.out.left, oneCore.out.left);
            }
            EXPECT_EQ(parallel.begun, oneCore.begun);
            EXPECT_EQ(parallel.menu.ButtonCount, oneCore.menu.ButtonCount);
            EXPECT_EQ(parallel.menu.MenuCaption, oneCore.menu.MenuCaption);
            ASSERT_EQ(parallel.pictures.size(), oneCore.pictures.size());
            // Pictures must arrive in file order even when workers finish blocks out of order,
            // each in the same slot and with the same pixels.
            for (std::size_t k = 0; k < oneCore.pictures.size(); ++k) {
                const auto &[b, s, f, picture] = oneCore.pictures[k];
                const auto &[pb, ps, pf, parallelPicture] = parallel.pictures[k];
                EXPECT_EQ(std::tie(pb, ps, pf), std::tie(b, s, f)) << "picture " << k + 1;
                EXPECT_TRUE(SamePixels(parallelPicture, picture)) << "picture " << k + 1;
            }
        }
    }
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, MenuDamageTable, ::testing::ValuesIn(DamageCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The body reader checks the count itself, whatever header reader came before it.
TEST_F(MenuDamage, BodyRefusesAButtonCountAbove100)
{
    TMenuBytes file;
    file.header(7, 2, 0);
    DefaultValues(file, false, 2);
    file.u8(0);
    for (int count : {101, 200, 255}) {
        FileError = 0;
        MenuFileStream = TFileStream::fromBytes(file.bytes);
        ASSERT_TRUE(ReadMenuHeader());
        // FileButtonCount is overwritten after ReadMenuHeader has accepted the file, so only
        // ReadMenuBody's own check can refuse 101, 200 and 255. It must set FileError, read
        // nothing past the 11 header bytes, zero ButtonCount and never begin a button.
        FileButtonCount = std::uint8_t(count);
        TAVMenu menu;
        TMenuLook look;
        menu.ButtonCount = 5;
        menu.MenuCaption = "untouched";
        bool begun = false;
        TMenuReadOptions options;
        options.BeforeButton = [&begun](int) { begun = true; };
        TMenuReadResult result;
        ReadMenuBody(menu, look, options, result);
        EXPECT_EQ(FileError, 1) << count;
        EXPECT_EQ(MenuFileStream->pos(), 11) << "nothing further is read";
        EXPECT_EQ(menu.ButtonCount, 0);
        EXPECT_EQ(menu.MenuCaption, "untouched");
        EXPECT_FALSE(begun);
        CloseMenuFile();
    }
}

// --- wrong tags among the values ---------------------------------------------------------------

TEST_F(MenuDamage, WrongTagAmongMenuValuesStopsAllFurtherReading)
{
    auto values = SampleMenuValues(false);
    values[1] = S("not a number");   // value 2 should be a TagInt
    TMenuBytes file;
    // The header announces one picture, and PictureCount must report it even though no record is
    // read after the menu values fail.
    file.header(7, 2, 1).values(values).values(SampleButtonValues(1, false)).values(SampleButtonValues(2, false));
    file.picture(0, 0, 0, MakePicture(4, 4, 1), false).u8(0);

    for (bool editorPolicy : {true, false}) {
        TGuardedRead r;
        GuardedRead(file.bytes, editorPolicy, false, r);
        EXPECT_EQ(r.out.error, 1);
        EXPECT_EQ(r.menu.MenuCaption, "Sample Menu") << "what came before the damage is kept";
        EXPECT_EQ(r.menu.Placement, 77) << "the damaged value leaves the field as it was";
        EXPECT_EQ(r.menu.DefaultText, "untouched") << "nothing after the damage is read";
        EXPECT_TRUE(r.begun.empty());
        EXPECT_EQ(r.menu.ButtonCount, 0);
        EXPECT_EQ(r.stored, 0);
        EXPECT_EQ(r.out.result.PictureCount, 1);
    }
}

// Button 2's values fail at value 12. Buttons 1 and 2 are begun and counted, and the values before
// the damage are kept, but button 3 is never begun and no picture is read.
TEST_F(MenuDamage, WrongTagInAButtonEndsTheButtonsThere)
{
    auto second = SampleButtonValues(2, false);
    second[11] = L(btText);   // value 12 should be a TagInt
    TMenuBytes file;
    file.header(7, 3, 1).values(SampleMenuValues(false)).values(SampleButtonValues(1, false)).values(second)
        .values(SampleButtonValues(3, false));
    file.picture(0, 0, 0, MakePicture(4, 4, 1), false).u8(0);

    TGuardedRead r;
    GuardedRead(file.bytes, true, false, r);
    EXPECT_EQ(r.out.error, 1);
    EXPECT_EQ(r.begun, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.menu.ButtonCount, 2);
    EXPECT_EQ(r.menu.Buttons[1].FontName, "Courier New");
    EXPECT_EQ(r.menu.Buttons[2].RestoreMenu, -1) << "value 11 came before the damage";
    EXPECT_EQ(r.menu.Buttons[2].ButtonType, btGraphical);
    EXPECT_EQ(r.menu.Buttons[2].Caption, "untouched");
    EXPECT_EQ(r.stored, 0);
}

// In a version 6 file, a bad value 14 in button 1 ends the read with error 1, while the caption
// read before it is kept and the button still counts.
TEST_F(MenuDamage, WrongTagInAVersion6ButtonGetsNoDefaultsAfterIt)
{
    auto first = SampleButtonValues(1, true);
    first[13] = S("wide");   // value 14 should be a TagInt
    TMenuBytes file;
    file.header(6, 1, 0).values(SampleMenuValues(true)).values(first).u8(0);
    TGuardedRead r;
    GuardedRead(file.bytes, false, false, r);
    EXPECT_EQ(r.out.error, 1);
    EXPECT_EQ(r.menu.Buttons[1].Caption, "&Part 1");
    EXPECT_EQ(r.menu.ButtonCount, 1);
}

// --- the two picture policies -------------------------------------------------------------------

TEST_F(MenuDamage, EditorStopsAtTheFirstBadPictureRuntimeReadsOn)
{
    // Records 1, 3 and 4 are whole, and record 2 has tag 7. The editor stops at record 2, keeping
    // only the background. The runtime notes the damage and reads on, storing both frames of
    // button 1 and ending with only the end byte left.
    const QImage first = MakePicture(8, 6, 1), third = MakePicture(3, 3, 3), fourth = MakePicture(5, 2, 4);
    TMenuBytes file;
    file.header(7, 1, 4).values(SampleMenuValues(false)).values(SampleButtonValues(1, false));
    file.picture(0, 0, 0, first, false);
    file.u8(7).u8(0);   // a record with a wrong tag: the reader takes two bytes and goes on
    file.picture(1, 0, 0, third, false);
    file.picture(1, 0, 1, fourth, false);
    file.u8(0);

    {
        TAVMenu menu;
        TMenuLook look;
        TMenuReadOptions editor;
        editor.StopAtFirstBadPicture = true;
        const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, editor);
        EXPECT_EQ(out.error, 1);
        EXPECT_EQ(out.result.PictureCount, 4);
        EXPECT_EQ(out.result.FirstBadPicture, 2);
        EXPECT_EQ(out.result.PicturesRead, 1);
        EXPECT_TRUE(SamePixels(menu.background(), first));
        EXPECT_TRUE(menu.Buttons[1].Pictures.empty());
    }
    {
        TAVMenu menu;
        TMenuLook look;
        const TReadOutcome out = ReadMenuBytes(file.bytes, menu, look, TMenuReadOptions());
        EXPECT_EQ(out.error, 1);
        EXPECT_EQ(out.result.FirstBadPicture, 2);
        EXPECT_EQ(out.result.PicturesRead, 3);
        EXPECT_EQ(out.left, 1);
        EXPECT_TRUE(SamePixels(menu.background(), first));
        EXPECT_TRUE(SamePixels(menu.Buttons[1].Pictures.at(psUp, 0), third));
        EXPECT_TRUE(SamePixels(menu.Buttons[1].Pictures.at(psUp, 1), fourth));
    }
}

// Record 3 names frame 101. The editor keeps the two records before it and stores neither of the
// later ones.
TEST_F(MenuDamage, ThirdRecordDamagedKeepsTheFirstTwo)
{
    TMenuBytes file;
    file.header(7, 0, 5).values(SampleMenuValues(false));
    file.picture(0, 0, 0, MakePicture(8, 6, 1), false);
    file.picture(5, 1, 0, MakePicture(4, 4, 2), false);
    file.picture(5, 1, 101, MakePicture(4, 4, 3), false);
    file.picture(5, 1, 1, MakePicture(4, 4, 4), false);
    file.u8(0);
    TGuardedRead r;
    GuardedRead(file.bytes, true, false, r);
    EXPECT_EQ(r.out.result.FirstBadPicture, 3);
    EXPECT_EQ(r.out.result.PicturesRead, 2);
    EXPECT_EQ(r.stored, 2);
}

TEST_F(MenuDamage, AHugeImageCountEndsAtTheEndOfTheFile)
{
    // 32767 records are announced but only one is present. The second read runs into the end byte
    // and the end of the file, which makes record 2 the first bad one.
    TMenuBytes file;
    file.header(7, 0, 32767).values(SampleMenuValues(false));
    file.picture(0, 0, 0, MakePicture(8, 6, 1), false).u8(0);
    TGuardedRead r;
    GuardedRead(file.bytes, false, false, r);
    EXPECT_EQ(r.out.error, 1);
    EXPECT_EQ(r.out.result.PicturesRead, 1);
    EXPECT_EQ(r.out.result.FirstBadPicture, 2);
}

// All the blocks of one read share one budget of decoded pixels, taken before each block is
// inflated: a small file cannot make a reader take gigabytes. The first block declares nearly the
// whole budget (its stream is damaged, so nothing is inflated and the test stays small), the
// second fills it exactly, the third passes it.
TEST_F(MenuDamage, OneReadDecodesAtMostItsPixelBudget)
{
    // w x h = 16384 x 16383 = 268419072 pixels, which leaves 16384 = 128 x 128 of MenuPixelBudget.
    // U = 4 x w x h = 1073676288 still fits in 32 bits, and the stream is a thousandth of it.
    const std::int32_t w = 16384, h = 16383;
    const qint64 left = MenuPixelBudget - qint64(w) * h;
    ASSERT_EQ(left, 128 * 128);
    const std::uint32_t u = 4u * std::uint32_t(w) * std::uint32_t(h);
    const QByteArray damagedStream(qsizetype(u / 1000), '\x77');   // long enough to be believed
    const QImage fills = MakePicture(128, 128, 2), passes = MakePicture(1, 1, 3);
    TMenuBytes file;
    file.header(7, 3, 4).values(SampleMenuValues(false));
    for (int b = 1; b <= 3; ++b)
        file.values(SampleButtonValues(b, false));
    // N covers U and the whole stream, so a reader passes over it in one step even though it
    // cannot be inflated.
    file.imageRecord(0, 0, 0).i32(w).i32(h).i32(std::int32_t(4 + damagedStream.size())).u32(u).raw(damagedStream);
    file.picture(1, 0, 0, fills, false);
    file.picture(2, 0, 0, passes, false);
    file.picture(3, 0, 0, passes, false);
    file.u8(0);

    for (bool editorPolicy : {true, false}) {
        SCOPED_TRACE(editorPolicy ? "editor" : "runtime");
        TGuardedRead r;
        GuardedRead(file.bytes, editorPolicy, false, r);
        EXPECT_EQ(r.out.error, 1);
        EXPECT_EQ(r.out.result.FirstBadPicture, 1);
        // The editor stops at the first bad record; the remaining checks hold for the runtime
        // policy.
        if (editorPolicy)
            continue;
        EXPECT_EQ(r.out.result.PicturesRead, 1) << "the block that fills the budget exactly is read, no later one";
        EXPECT_EQ(r.out.left, 1) << "the blocks past the budget are still passed over whole";
    }
    // A read with default options puts only the 128 x 128 picture into a slot.
    TAVMenu menu;
    TMenuLook look;
    ReadMenuBytes(file.bytes, menu, look);
    EXPECT_TRUE(SamePixels(menu.Buttons[1].Pictures.at(psUp, 0), fills));
    EXPECT_FALSE(menu.Buttons[2].Pictures.present(psUp, 0));
    EXPECT_FALSE(menu.Buttons[3].Pictures.present(psUp, 0));
}

// A FileError of 1 set before ReadMenuBody is not cleared by it. Even so, the body reads all four
// pictures and reports no bad one, so an earlier error alone does not stop this file's reading.
TEST_F(MenuDamage, AnEarlierErrorStaysSetButThisFileIsStillRead)
{
    TAVMenu menu;
    TMenuLook look;
    MakeSmallMenu(menu, look);
    const QByteArray bytes = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    FileError = 0;
    MenuFileStream = TFileStream::fromBytes(bytes);
    ASSERT_TRUE(ReadMenuHeader());
    FileError = 1;   // a caller that did not clear it
    TAVMenu back;
    TMenuLook backLook;
    TMenuReadResult result;
    ReadMenuBody(back, backLook, TMenuReadOptions(), result);
    CloseMenuFile();
    EXPECT_EQ(FileError, 1);
    EXPECT_EQ(result.PicturesRead, 4);
    EXPECT_EQ(result.FirstBadPicture, 0);
    EXPECT_EQ(back.ButtonCount, 2);
}

// --- inputs the fuzzer once failed on ------------------------------------------------------------

QString CrashFixtureFolder()
{
    // The folder lies under the source tree, joined at compile time from the source-directory
    // macro.
    return QStringLiteral(VIRELDO_SOURCE_DIR "/fuzz/crashes/menu_reader_fuzzer");
}

// Each kept input is read under both policies and both block kinds, and GuardedRead's own checks
// are the test. When the folder holds no files, the test is skipped.
TEST_F(MenuDamage, KeptFuzzerCrashInputsReadSafely)
{
    const QDir folder(CrashFixtureFolder());
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no kept inputs in " << folder.path().toStdString();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (bool editorPolicy : {true, false})
            for (bool raw : {false, true}) {
                TGuardedRead r;
                GuardedRead(bytes, editorPolicy, raw, r);
            }
    }
}

} // namespace
