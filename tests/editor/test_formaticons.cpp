// The tool icons that show a value: the colour bar of the text colour tool and the font
// popularity badge, pixel by pixel.
#include "formaticons.h"

#include "QtValues.h"

#include <gtest/gtest.h>

TEST(FormatIcons, ColourBarOverTheBottomRowsWithAMaskThatNeverHidesIt)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int x = 4; x < 12; ++x)
        icon.setPixel(x, 5, qRgb(10, 20, 30));
    for (TColor colour : {TColor(0x000000FF), TColor(0x0000FF00), TColor(0x00FF00FF), TColor(0x80000008)}) {
        const QImage bar = ColourBarIcon(icon, colour);
        const QRgb expected = QColorFromTColor(colour).rgb();
        for (int y = 12; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(bar.pixel(x, y), expected) << x << "," << y << " colour " << std::hex << colour;
        EXPECT_EQ(bar.pixel(4, 5), qRgb(10, 20, 30));
        EXPECT_EQ(qAlpha(bar.pixel(0, 0)), 0);   // the mask became transparent
    }
}

// The colour tools' own icons ("A", "S", the clock, the transparency grid) with a colour applied:
// above the bar the glyphs' soft edges keep the artwork's colours, none takes on the mask colour
// (green, or magenta for a green bar), and the glyphs are still there.
TEST(FormatIcons, ColourBarLeavesNoMaskColourAroundTheGlyphs)
{
    const auto greenish = [](QRgb p) { return qGreen(p) - qMax(qRed(p), qBlue(p)) > 40; };
    const auto magentaish = [](QRgb p) { return qMin(qRed(p), qBlue(p)) - qGreen(p) > 40; };
    const struct {
        const char *name;
        bool softEdges;   // letters and the clock's circle; the grid is drawn on whole pixels
    } icons[] = {{"textcolor", true}, {"shadowcolor", true}, {"datetimecolor", true}, {"transparent", false}};
    for (const auto &[name, softEdges] : icons) {
        const QImage icon = EditorIcon(name).pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << name;
        for (TColor colour : {TColor(0x000000FF), TColor(0x0000FF00), TColor(0x00FF0000)}) {
            SCOPED_TRACE(std::string(name) + " colour " + std::to_string(colour));
            const QImage bar = ColourBarIcon(icon, colour).convertToFormat(QImage::Format_ARGB32);
            int ink = 0, soft = 0;
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb p = bar.pixel(x, y);
                    if (qAlpha(p) == 0)
                        continue;
                    ASSERT_FALSE(greenish(p) || magentaish(p))
                        << x << "," << y << " shows " << std::hex << p << " in the icon's glyph";
                    ink += qAlpha(p) == 255 && qGray(p) < 200;
                    soft += qAlpha(p) < 255;
                }
            }
            EXPECT_GT(ink, 5);    // the glyph is drawn
            if (softEdges) {
                EXPECT_GT(soft, 0);   // with its soft edges, transparent in part
            }
        }
    }
}

TEST(FormatIcons, PopularityBadgeBarHeightAndColour)
{
    QImage barTemplate(16, 16, QImage::Format_ARGB32);
    barTemplate.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 3; x <= 12; ++x)
            barTemplate.setPixel(x, y, qRgb(255, 255, y == 15 ? 128 : 255));
    const QImage rare(16, 16, QImage::Format_ARGB32);
    const struct {
        int percent;
        int topRow;     // first row of the bar
        QRgb colour;    // at full template intensity
        int dimRed;     // red at the template's blue byte 128: trunc(red x 128 / 255)
    } cases[] = {
        {99, 0, qRgb(5, 192, 0), 2},
        {50, 8, qRgb(255, 192, 0), 128},
        {10, 14, qRgb(255, 38, 0), 128},
        {64, 5, qRgb(183, 192, 0), 92},   // red 36 x 5.1 = 183.6
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        const QImage badge = FontPopularityBadge(c.percent, barTemplate, rare);
        // Above the bar the template shows as it is.
        if (c.topRow > 0) {
            EXPECT_EQ(badge.pixel(7, c.topRow - 1), qRgb(255, 255, 255));
        }
        EXPECT_EQ(badge.pixel(7, c.topRow), c.colour);
        EXPECT_EQ(qAlpha(badge.pixel(2, 15)), 0);
        // The template's blue byte scales the colour: 128 / 255 on the last row.
        EXPECT_EQ(qRed(badge.pixel(3, 15)), c.dimRed);
    }
    EXPECT_EQ(FontPopularity({"Arial|99", "Georgia|95", "Georgia|12"}, QStringLiteral("Georgia")), 95);
    EXPECT_EQ(FontPopularity({"Arial|99"}, QStringLiteral("arial")), 0);
    EXPECT_EQ(FontPopularityHint(9), QStringLiteral("Less than 10% popularity"));
    EXPECT_EQ(FontPopularityHint(10), QStringLiteral("10% popularity"));
}

TEST(FormatIcons, BelowTenPercentTheBadgeIsTheNotListedSign)
{
    QImage barTemplate(16, 16, QImage::Format_ARGB32);
    barTemplate.fill(qRgb(255, 255, 255));
    // A sign with a red mark, a magenta pixel (the mask colour) and transparent ground.
    QImage sign(16, 16, QImage::Format_ARGB32);
    sign.fill(Qt::transparent);
    sign.setPixel(5, 14, qRgb(200, 10, 10));
    sign.setPixel(6, 14, qRgb(255, 0, 255));
    for (int percent : {0, 9}) {
        SCOPED_TRACE(percent);
        const QImage badge = FontPopularityBadge(percent, barTemplate, sign);
        ASSERT_EQ(badge.size(), QSize(16, 16));
        EXPECT_EQ(badge.pixel(5, 14), qRgb(200, 10, 10));
        EXPECT_EQ(qAlpha(badge.pixel(6, 14)), 0);
        EXPECT_EQ(qAlpha(badge.pixel(7, 15)), 0);   // no bar, although the template is white there
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
    }
    // From 10 % on it is the bar, not the sign.
    EXPECT_EQ(FontPopularityBadge(10, barTemplate, sign).pixel(7, 15), qRgb(255, 38, 0));
}

TEST(FormatIcons, TheFontBoxOffersFamiliesWithoutTheirFoundries)
{
    const struct {
        QStringList families;
        QStringList names;
    } cases[] = {
        {{"Foo [Bar]", "Foo [Baz]", "Sans"}, {"Foo", "Sans"}},
        {{"Zeta", "Foo", "Alpha [Acme]", "Foo [Bar]"}, {"Zeta", "Foo", "Alpha"}},
        // Only the last bracketed part is the foundry.
        {{"Grid [Mono] Sans [Acme]", "Grid [Mono] Sans"}, {"Grid [Mono] Sans"}},
        // Brackets that are no foundry stay.
        {{"[Odd]", "Plain]", "Open [Mid"}, {"[Odd]", "Plain]", "Open [Mid"}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.families.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(FontFamilyNames(c.families), c.names);
    }
}
