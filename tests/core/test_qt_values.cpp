// The font substitution table and the conversions between stored menu values and Qt values.
// The fonts these tests expect are those scripts/install-deps.sh installs (Liberation, DejaVu,
// Carlito, Caladea); no Windows font is installed.
#include "FontSubstitution.h"
#include "PathText.h"
#include "QtValues.h"

#include "ZindleUtils.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool isPlainFaceOf(const QString &family, TFontKind kind)
{
    return PlainFontFamilies(kind).contains(family);
}

TEST(FontSubstitution, WindowsNamesBecomeTheirMetricTwinOrAPlainFaceOfTheirKind)
{
    struct Case { const char *name; const char *family; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"ARIAL", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},
        {"Impact", "Liberation Sans"},           // no twin: the first plain sans face
        {"Comic Sans MS", "Liberation Sans"},
        {"Wingdings", "Liberation Sans"},        // a symbol face is never imitated
        {"Monotype Corsiva", "Liberation Sans"}, // nor a script face
        {"Georgia", "Liberation Serif"},
        {"Lucida Console", "Liberation Mono"},
        {"Some Typewriter Face", "Liberation Mono"},   // unknown: its kind from its words
        {"Old Roman Book", "Liberation Serif"},
        {"Frobnicate", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"DejaVu Serif", "DejaVu Serif"},        // installed: used as it is
        {"dejavu sans mono", "DejaVu Sans Mono"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SubstituteFontFamily(QString::fromLatin1(c.name)), QString::fromLatin1(c.family)) << c.name;
}

TEST(FontSubstitution, EveryTableNameIsDrawnByALatinFaceThatQtReallyUses)
{
    int count = 0;
    const TFontSubstitute *table = FontSubstitutes(count);
    ASSERT_GT(count, 30);
    for (int i = 0; i < count; ++i) {
        const TFontSubstitute &row = table[i];
        const QString family = SubstituteFontFamily(QString::fromLatin1(row.windowsName));
        SCOPED_TRACE(row.windowsName);
        EXPECT_TRUE((row.metricTwin && family == QLatin1String(row.metricTwin)) || isPlainFaceOf(family, row.kind))
            << family.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) << family.toStdString();
        // What Qt draws with is the face chosen here, not a face of its own matching.
        const QFont font = MenuFont(QByteArray(row.windowsName), 12, 0);
        EXPECT_EQ(QFontInfo(font).family(), family);
    }
}

TEST(QtValues, PointSizesArePixelsAt96Dpi)
{
    struct Case { int points, pixels; };
    const Case cases[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {18, 24}, {36, 48}, {1, 1}, {0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(PixelsFromPoints(c.points), c.pixels) << c.points;
        EXPECT_EQ(PointsFromPixels(c.pixels), c.points) << c.pixels;
    }
    for (int points = 1; points <= 200; ++points)
        EXPECT_EQ(PointsFromPixels(PixelsFromPoints(points)), points);
}

TEST(QtValues, AMenuFontKeepsTheStoredNameSizeAndStyleThroughQt)
{
    struct Case { QByteArray name; int size; std::uint8_t style; };
    const Case cases[] = {
        {"Impact", 12, fsBold | fsItalic},
        {"arial", 10, 0},                      // the name's own spelling, not the twin's
        {"Caf\xe9 Script", 9, fsUnderline},    // a Windows-1252 letter in the name
        {"DejaVu Sans", 8, fsBold | fsItalic | fsUnderline},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.constData());
        const QFont font = MenuFont(c.name, c.size, c.style);
        EXPECT_EQ(font.pixelSize(), PixelsFromPoints(c.size));
        EXPECT_EQ(font.bold(), bool(c.style & fsBold));
        EXPECT_EQ(font.italic(), bool(c.style & fsItalic));
        EXPECT_EQ(font.underline(), bool(c.style & fsUnderline));
        EXPECT_EQ(QFontInfo(font).family(), SubstituteFontFamily(FromAnsi(c.name)));
        // What a save writes back.
        EXPECT_EQ(MenuFontName(font), c.name);
        EXPECT_EQ(MenuFontSize(font), c.size);
        EXPECT_EQ(FontStyleBits(font), c.style);
        const TFontValues values = FontValuesOf(font);
        EXPECT_EQ(values.Name, c.name);
        EXPECT_EQ(values.Size, c.size);
        // A copy made through the values is the same font.
        EXPECT_EQ(MenuFont(values), font);
    }
}

TEST(QtValues, AnEmptyNameOrSizeKeepsTheBaseFont)
{
    QFont base = MenuFont("Courier New", 14, 0);
    const QFont font = MenuFont(QByteArray(), 0, fsBold, base);
    EXPECT_EQ(font.families(), base.families());
    EXPECT_EQ(font.pixelSize(), 19);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(MenuFontName(font), "Courier New");
    // A form's design font given in pixels.
    const QFont tahoma = MenuFontOfPixels("Tahoma", 11);
    EXPECT_EQ(tahoma.pixelSize(), 11);
    EXPECT_EQ(MenuFontSize(tahoma), 8);
    EXPECT_EQ(MenuFontName(tahoma), "Tahoma");
    EXPECT_EQ(QFontInfo(tahoma).family(), "Liberation Sans");
}

TEST(QtValues, AnAskedFontNamesItsFaceAloneUntilItIsGivenTheSameFamilyAsMenuFont)
{
    const QFont base = MenuFontOfPixels("Tahoma", 11);
    struct Case { TFontValues values; QStringList asked; };
    const Case cases[] = {
        {{"Verdana", 14, true, false, false}, {"Verdana"}},            // missing: a plain face
        {{"Courier New", 12, false, true, false}, {"Courier New"}},    // missing: its metric twin
        {{"dejavu serif", 9, false, false, true}, {"dejavu serif"}},   // installed, another spelling
        {{"DejaVu Sans", 10, false, false, false}, {"DejaVu Sans"}},   // installed as it is
        {{"Wingdings", 10, false, false, false}, {"Wingdings"}},       // a symbol face
        {{"", 8, true, false, false}, base.families()},                // no name: the base's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.Name.constData());
        const QFont asked = AskedMenuFont(c.values, base);
        EXPECT_EQ(asked.families(), c.asked);
        EXPECT_EQ(MenuFontName(asked), c.values.Name.isEmpty() ? QByteArray("Tahoma") : c.values.Name);
        const QFont substituted = WithSubstitutedFamily(asked);
        EXPECT_EQ(substituted, MenuFont(c.values, base));
        EXPECT_EQ(QFontInfo(substituted).family(), SubstituteFontFamily(FromAnsi(MenuFontName(asked))));
        // Given its family once, a font keeps it.
        EXPECT_EQ(WithSubstitutedFamily(substituted), substituted);
    }
    EXPECT_EQ(WithSubstitutedFamily(AskedMenuFontOfPixels("Tahoma", 11)), base);
}

TEST(QtValues, ColoursResolveSystemColoursOfBothMarks)
{
    struct Case { TColor stored; QColor colour; };
    const Case cases[] = {
        {0x00332211, QColor(0x11, 0x22, 0x33)},
        {0x00FFFFFF, QColor(255, 255, 255)},
        {0x7F0000FF, QColor(255, 0, 0)},                 // a top byte without the mark is dropped
        {TColor(0x8000000F), QColor(240, 240, 240)},     // button face, older mark
        {TColor(0xFF00000F), QColor(240, 240, 240)},     // button face, newer mark
        {TColor(0x8000000D), QColor(51, 153, 255)},      // highlight
        {TColor(0xFF000008), QColor(0, 0, 0)},           // window text
        {TColor(0x800000FE), QColor(0, 0, 0)},           // no such system colour
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QColorFromTColor(c.stored), c.colour) << std::hex << c.stored;
        QPalette palette = PaletteWithTextColour(QPalette(), c.stored);
        EXPECT_EQ(palette.color(QPalette::WindowText), c.colour);
        EXPECT_EQ(palette.color(QPalette::ButtonText), c.colour);
        EXPECT_EQ(TextColourOf(palette), TColor(c.colour.red() | c.colour.green() << 8 | c.colour.blue() << 16));
    }
    EXPECT_EQ(TColorFromQColor(QColor(0x11, 0x22, 0x33)), 0x00332211);
}

TEST(QtValues, StoredAlignmentIsHorizontalAtTheTop)
{
    const Qt::Alignment current = Qt::AlignRight | Qt::AlignBottom;
    struct Case { int stored; Qt::Alignment alignment; std::uint8_t back; };
    const Case cases[] = {
        {taLeftJustify, Qt::AlignLeft | Qt::AlignTop, taLeftJustify},
        {taRightJustify, Qt::AlignRight | Qt::AlignTop, taRightJustify},
        {taCenter, Qt::AlignHCenter | Qt::AlignTop, taCenter},
        {3, current, taRightJustify},     // other values leave the label as it was
        {-1, current, taRightJustify},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QtAlignmentFromStored(c.stored, current), c.alignment) << c.stored;
        EXPECT_EQ(StoredAlignmentOf(QtAlignmentFromStored(c.stored, current)), c.back) << c.stored;
    }
}

TEST(QtValues, LabelTextsFollowTheAcceleratorRuleOfLabels)
{
    struct Case { const char *stored; const char *shown; };
    const Case cases[] = {
        {"Read me", "Read me"},
        {"&Start", "Start"},
        {"R&&D", "R&D"},                      // "&&" shows one "&"
        {"Tom && &Jerry", "Tom & Jerry"},
        {"&&&x", "&x"},
        {"end&", "end"},                      // a last "&" marks nothing and is not shown
        {"<b>&x</b>", "<b>x</b>"},            // nothing is read as markup
        {"&one\r\ntwo  three", "one\r\ntwo  three"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(LabelShownText(stored), QString::fromLatin1(c.shown));
        // A text button's label draws the stored text with its accelerator shown: what it draws
        // is the same text, the accelerator's underline aside (here left out).
        const auto drawn = [](const QString &text, int flags) {
            QImage picture(300, 60, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
            painter.setPen(Qt::black);
            painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop | flags, text);
            return picture;
        };
        EXPECT_EQ(drawn(stored, Qt::TextShowMnemonic | Qt::TextHideMnemonic), drawn(LabelShownText(stored), 0));
    }
}

} // namespace

namespace {

TEST(PathText, FolderAndFileNamePartsWithEitherSeparator)
{
    struct Case { const char *path, *folder, *name, *windowsFolder; };
    const Case cases[] = {
        {"/media/cd/Menu/main.mnu", "/media/cd/Menu/", "main.mnu", ""},
        {"D:\\Menu\\main.mnu", "D:\\Menu\\", "main.mnu", "D:\\Menu\\"},
        {"a/b\\c.mnu", "a/b\\", "c.mnu", "a/b\\"},
        {"D:setup.exe", "", "D:setup.exe", "D:"},
        {"main.mnu", "", "main.mnu", ""},
        {"/docs/", "/docs/", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(FolderPart(path), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(FileNamePart(path), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(WindowsFolderPart(path), QString::fromLatin1(c.windowsFolder)) << c.path;
    }
    EXPECT_EQ(WithTrailingSeparator("/media/cd"), "/media/cd/");
    EXPECT_EQ(WithTrailingSeparator("/media/cd/"), "/media/cd/");
    EXPECT_EQ(WithTrailingSeparator("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(WithTrailingSeparator(""), "");
}

} // namespace
