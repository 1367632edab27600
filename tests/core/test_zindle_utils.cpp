// The small utilities: message box requests, palette, colour swap, integer text, trace, system
// colours, the folder picker and Windows-1252 text.
#include "ZindleUtils.h"

#include "DebugTrace.h"
#include "FolderBrowser.h"
#include "MsgBoxProvider.h"

#include <gtest/gtest.h>

#include <limits>

// QBColor maps the sixteen palette indices to colours in $00BBGGRR order, so index 12 gives
// 0x0000FF and SwapRedBlue turns it into 0xFF0000; indices outside 0 to 15, negative ones too,
// give 0, as index 0 does.
TEST(ZindleUtils, PaletteAndRedBlueSwap)
{
    EXPECT_EQ(QBColor(0), 0);
    EXPECT_EQ(QBColor(16), 0);
    EXPECT_EQ(QBColor(-1), 0);
    EXPECT_EQ(QBColor(12), 0x0000FF);
    EXPECT_EQ(SwapRedBlue(std::uint32_t(QBColor(12))), 0xFF0000u);
    const struct {
        int index;
        TColor colour;
    } table[] = {{1, 0x800000}, {2, 0x008000}, {3, 0x808000}, {4, 0x000080}, {5, 0x800080},
                 {6, 0x008080}, {7, 0xC0C0C0}, {8, 0x808080}, {9, 0xFF0000}, {10, 0x00FF00},
                 {11, 0xFFFF00}, {13, 0xFF00FF}, {14, 0x00FFFF}, {15, 0xFFFFFF}};
    for (const auto &t : table)
        EXPECT_EQ(QBColor(t.index), t.colour) << t.index;
    // SwapRedBlue drops the top byte and exchanges the low and third bytes: 0x12345678 loses 0x12,
    // 0x78 moves up, 0x34 moves down and 0x56 stays, giving 0x00785634; applied twice it gives
    // back any value whose top byte is 0.
    EXPECT_EQ(SwapRedBlue(0x12345678u), 0x00785634u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEFu)), 0x00ABCDEFu);
}

// Each QBColor call leaves a trace line with its index, and DebugLog writes its text, or the
// number when the text is empty, between the same star marks; clearing the trace first keeps
// earlier tests' lines out of the count of three.
TEST(ZindleUtils, QBColorAndDebugLogTrace)
{
    ClearDebugTrace();
    QBColor(5);
    DebugLog(QString(), 42);
    DebugLog(QStringLiteral("loading"), 42);
    const QStringList lines = DebugTraceLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("**** QBColor Called for: 5 **** "));
    EXPECT_EQ(lines[1], QStringLiteral("**** 42 **** "));
    EXPECT_EQ(lines[2], QStringLiteral("**** loading **** "));
}

// Leading spaces are accepted but trailing spaces and tabs are not; hexadecimal needs a $, 0x or x
// prefix after the sign, so a bare 1F fails; decimal must fit a signed 32-bit value, while
// hexadecimal may use all 32 bits, up to $FFFFFFFF.
TEST(ZindleUtils, IsNumeric)
{
    const struct {
        const char *text;
        bool numeric;
    } cases[] = {
        {" 42", true},         {"-7", true},          {"$1F", true},        {"0x1F", true},
        {"0X1f", true},        {"x1F", true},         {"X1F", true},        {"+5", true},
        {"-$10", true},        {"  -0", true},        {"0", true},          {"2147483647", true},
        {"-2147483648", true}, {"$FFFFFFFF", true},   {"007", true},
        {"", false},           {"42 ", false},        {"4.2", false},       {"3000000000", false},
        {"2147483648", false}, {"-2147483649", false}, {"$100000000", false}, {"$", false},
        {"0x", false},         {"-", false},          {" ", false},         {"1F", false},
        {"$1G", false},        {"\t42", false},       {"- 4", false},       {"+-4", false},
        {"0x-1", false},       {"99999999999999999999", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.numeric) << '"' << c.text << '"';
}

// Hexadecimal wraps into the signed range before the sign applies: $FFFFFFFF reads as -1,
// $80000000 as the minimum, and -$FFFFFFFF negates -1 to give 1.
TEST(ZindleUtils, NumericValueReadsWhatIsNumericAccepts)
{
    const struct {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {" 42", 42},          {"-7", -7},   {"+5", 5},      {"$1F", 31},     {"0x1F", 31},
        {"x1f", 31},          {"-$10", -16}, {"  -0", 0},   {"007", 7},      {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$FFFFFFFF", -1},    {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"-$FFFFFFFF", 1},
    };
    for (const auto &c : cases) {
        std::int32_t value = 12345;
        EXPECT_TRUE(NumericValue(QString::fromLatin1(c.text), value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Only the false result is checked for rejected text, not what the output holds afterwards.
    for (const char *text : {"", "4.2", "2147483648", "$", "1F", " "}) {
        std::int32_t value = 12345;
        EXPECT_FALSE(NumericValue(QString::fromLatin1(text), value)) << text;
    }
}

// A set top bit marks a system colour chosen by the low byte, and an unknown one gives 0; without
// that bit the top byte is masked off, so 0x1FFFFFFF gives 0x00FFFFFF.
TEST(ZindleUtils, ColorToRGBResolvesSystemColours)
{
    EXPECT_EQ(ColorToRGB(TColor(0x8000000F)), 0xF0F0F0);   // button face
    EXPECT_EQ(ColorToRGB(TColor(0x80000005)), 0xFFFFFF);   // window
    EXPECT_EQ(ColorToRGB(TColor(0x80000008)), 0x000000);   // window text
    EXPECT_EQ(ColorToRGB(TColor(0x8000000D)), 0xFF9933);   // highlight 51,153,255 as $00BBGGRR
    EXPECT_EQ(ColorToRGB(TColor(0x800000FF)), 0);          // no such system colour
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456);
    EXPECT_EQ(ColorToRGB(0x1FFFFFFF), 0x00FFFFFF);
    EXPECT_EQ(ColorToRGB(TColor(0xFF00000F)), 0xF0F0F0);   // newer files mark system colours $FF
    // With the $FF mark the two middle bytes are ignored: 0xFF010203 picks system colour 3 from
    // its low byte alone.
    EXPECT_EQ(ColorToRGB(TColor(0xFF010203)), 0xDBCDBF);   // low byte 3: inactive caption
}

// An empty caption is replaced by the name of the message kind, while a given caption is shown as
// it is; each request also records its buttons and default button, and the scripted answer is
// returned.
TEST(ZindleUtils, MsgBoxSendsTheRequestAndReturnsTheAnswer)
{
    TScopedMsgBoxRecorder recorder;
    const struct {
        int kind;
        const char *caption;
        const char *shownCaption;
    } cases[] = {
        {mtWarning, "", "Warning"},
        {mtError, "", "Error"},
        {mtInformation, "", "Information"},
        {mtConfirmation, "", "Confirm"},
        {mtError, "My Disc", "My Disc"},
    };
    for (const auto &c : cases) {
        recorder.answer(mrNo);
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.kind, mbYesNoCancel, QString::fromLatin1(c.caption), 2), mrNo);
        ASSERT_FALSE(recorder.shown.empty());
        const TMsgBoxRequest &r = recorder.shown.back();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.caption, QString::fromLatin1(c.shownCaption));
        EXPECT_EQ(r.buttons, 11);
        EXPECT_EQ(r.defaultButton, 2);
    }
    // Line breaks: "\r\n" and a lone "\r" both become "\n".
    MsgBox(QStringLiteral("one\r\ntwo\rthree\nfour"), mtInformation, mbOKOnly, QString());
    EXPECT_EQ(recorder.shown.back().text, QStringLiteral("one\ntwo\nthree\nfour"));
    // Leaving out the default button records -1.
    EXPECT_EQ(recorder.shown.back().defaultButton, -1);
    // 8-bit stored text is read as Windows-1252.
    MsgBox(QByteArray("Price \x80 5\rLine\xB6"), mtWarning, mbOKOnly, QString());
    EXPECT_EQ(recorder.shown.back().text, QString::fromUtf8("Price \u20AC 5\nLine\u00B6"));
    // Without a scripted answer the first button answers.
    EXPECT_EQ(MsgBox(QStringLiteral("q"), mtConfirmation, mbYesNo, QString()), mrYes);
}

// A message box leaves two trace lines: the kind name with the text after its line breaks are
// turned into "\n", then the answer as a number.
TEST(ZindleUtils, MsgBoxIsTraced)
{
    TScopedMsgBoxRecorder recorder;
    ClearDebugTrace();
    recorder.answer(mrCancel);
    MsgBox(QStringLiteral("Disc\r\nmissing"), mtError, mbYesNoCancel, QString());
    const QStringList lines = DebugTraceLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("MsgBox: Error: Disc\nmissing"));
    EXPECT_EQ(lines[1], QStringLiteral("MsgBox answer: 2"));
}

// Cancelling, or choosing an item with no file-system path, returns false and leaves path as it
// was; the picker always starts at the current path.
TEST(ZindleUtils, BrowseForFolder)
{
    TScopedFolderBrowserRecorder browser;
    QString path = QStringLiteral("C:\\start");

    browser.answerCancel();
    EXPECT_FALSE(BrowseForFolder(nullptr, QStringLiteral("Pick"), path));
    EXPECT_EQ(path, QStringLiteral("C:\\start"));
    ASSERT_EQ(browser.shown.size(), 1u);
    EXPECT_EQ(browser.shown[0].title, QStringLiteral("Pick"));
    EXPECT_EQ(browser.shown[0].initialPath, QStringLiteral("C:\\start"));

    browser.answer(QString());   // an item without a file-system path
    EXPECT_FALSE(BrowseForFolder(nullptr, QStringLiteral("Pick"), path));
    EXPECT_EQ(path, QStringLiteral("C:\\start"));

    // A trailing separator is dropped unless the path is a root such as "D:\\" or "/", which stays
    // whole.
    const struct {
        const char *chosen, *path;
    } cases[] = {
        {"D:\\menus", "D:\\menus"}, {"D:\\menus\\", "D:\\menus"}, {"D:\\", "D:\\"},
        {"/home/a/menus/", "/home/a/menus"}, {"/", "/"},
    };
    for (const auto &c : cases) {
        browser.answer(QString::fromLatin1(c.chosen));
        EXPECT_TRUE(BrowseForFolder(nullptr, QStringLiteral("Pick"), path));
        EXPECT_EQ(path, QString::fromLatin1(c.path));
    }
    // After the loop the last request started at the path the case before it chose, with its
    // separator already dropped.
    EXPECT_EQ(browser.shown.back().initialPath, QStringLiteral("/home/a/menus"));
}

// Each of the 256 bytes becomes exactly one character, so text indices match byte values.
TEST(ZindleUtils, Windows1252RoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));   // euro sign
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x8C], QChar(0x0152));
    EXPECT_EQ(text[0xB6], QChar(0x00B6));   // pilcrow
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    // ToAnsi reverses FromAnsi for all 256 bytes, including the five that the code page leaves
    // undefined.
    EXPECT_EQ(ToAnsi(text), all);            // every byte survives, the undefined five included
    EXPECT_EQ(ToAnsi(QString::fromUtf8("\u20AC \u2122 \u00B6")), QByteArray("\x80 \x99 \xB6"));
    // Characters the code page lacks become '?', one per character.
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a\u0416b\U0001F600c")), QByteArray("a?b?c"));
}

// Only "\r" is rewritten, so "\n\r" keeps its "\n" and turns the "\r" into a second one, giving
// "c\n\nd"; an empty string stays empty.
TEST(ZindleUtils, MessageText)
{
    EXPECT_EQ(MessageText(QStringLiteral("a\r\nb\rc\n\rd")), QStringLiteral("a\nb\nc\n\nd"));
    EXPECT_EQ(MessageText(QString()), QString());
}
