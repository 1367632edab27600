// AutoSeek's search: where a button's picture best matches the background.
#include "seek_fixtures.h"
#include "surfacegeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace seek_fixtures;
using surface::AutoSeekSearch;
using surface::SeekProgress;
using surface::TSeekResult;

namespace {

TEST(AutoSeekSearch, APictureCutFromTheBackgroundIsFoundWhereItWasCut)
{
    const TBmpArray background = NoiseBackground(400, 300);
    struct Row { const char *what; QPoint at; QSize size; };
    const Row rows[] = {
        {"inside", {120, 80}, {40, 20}},
        {"bottom right corner", {360, 280}, {40, 20}},
        {"last column", {360, 5}, {40, 20}},
        {"last row", {3, 280}, {40, 20}},
        {"top left", {0, 0}, {40, 20}},
        {"as wide as the background", {0, 140}, {400, 10}},
    };
    for (const Row &r : rows) {
        const TSeekResult found = AutoSeekSearch(background, Cut(background, r.at.x(), r.at.y(), r.size.width(), r.size.height()));
        EXPECT_EQ(found.position, r.at) << r.what;
        EXPECT_TRUE(found.exact) << r.what;
        EXPECT_TRUE(found.compared) << r.what;
        EXPECT_EQ(found.score, 0.0) << r.what;
    }
}

TEST(AutoSeekSearch, OneColourEverywhereMatchesAtTheFirstPosition)
{
    const TSeekResult found = AutoSeekSearch(Uniform(400, 300, Grey(100)), Uniform(40, 20, Grey(100)));
    EXPECT_EQ(found.position, QPoint(0, 0));
    EXPECT_TRUE(found.exact);
    EXPECT_EQ(found.positionsTried, 1);
}

TEST(AutoSeekSearch, ANearMatchIsTheBestPlaceAndScoresItsMeanDifference)
{
    const TBmpArray background = NoiseBackground(400, 300);
    // +3 on red for every pixel: the mean difference is 3 / 7.65 percent, and nothing matches
    // exactly, so the whole background is searched.
    const TSeekResult found = AutoSeekSearch(background, Cut(background, 250, 33, 40, 20, 3));
    EXPECT_EQ(found.position, QPoint(250, 33));
    EXPECT_FALSE(found.exact);
    EXPECT_DOUBLE_EQ(found.score, 3.0 / 7.65);
    EXPECT_EQ(found.positionsTried, 361 * 281);
}

// A black background with the same patch of noise at two places; the picture is the patch with
// +1 on red, so both places score the same.
TSeekResult SearchTwinPatches(QPoint first, QPoint second)
{
    const TBmpArray patch = NoiseBackground(20, 10, 777);
    const TBmpArray background = MakeArray(200, 100, [&](int x, int y) -> std::uint32_t {
        for (QPoint at : {first, second})
            if (x >= at.x() && x < at.x() + 20 && y >= at.y() && y < at.y() + 10)
                return patch.Pixels[std::size_t(x - at.x())][std::size_t(y - at.y())];
        return 0;
    });
    return AutoSeekSearch(background, Cut(patch, 0, 0, 20, 10, 1));
}

TEST(AutoSeekSearch, EqualScoresGoToTheFirstPositionColumnByColumn)
{
    struct Row { QPoint a, b, expected; };
    const Row rows[] = {
        {{30, 60}, {30, 10}, {30, 10}},   // same column: the upper one
        {{10, 60}, {50, 5}, {10, 60}},    // the left column first, although the other is higher
        {{120, 5}, {60, 80}, {60, 80}},
    };
    for (const Row &r : rows) {
        const TSeekResult found = SearchTwinPatches(r.a, r.b);
        EXPECT_EQ(found.position, r.expected) << r.a.x() << "," << r.a.y() << " and " << r.b.x() << "," << r.b.y();
        EXPECT_DOUBLE_EQ(found.score, 1.0 / 7.65);
    }
}

TEST(AutoSeekSearch, EqualSumsTieExactlyWhateverTheirSpread)
{
    // Column 1 and column 2 differ from the black picture by the same total (201 on blue) spread
    // differently; summed pixel by pixel as fractions they would not come out equal.
    const int spread[6] = {8, 36, 54, 51, 48, 4};
    const int even[6] = {36, 33, 33, 33, 33, 33};
    const TBmpArray background = MakeArray(3, 6, [&](int x, int y) -> std::uint32_t {
        if (x == 0)
            return 0x00FFFFFFu;
        return std::uint32_t(x == 1 ? spread[y] : even[y]);
    });
    const TSeekResult found = AutoSeekSearch(background, Uniform(1, 6, 0));
    EXPECT_EQ(found.position, QPoint(1, 0));
    EXPECT_DOUBLE_EQ(found.score, 201.0 / (7.65 * 6));
}

TEST(AutoSeekSearch, APositionWhoseRunningMeanPassesTheBestIsGivenUp)
{
    // Grey columns 50 + d[k] under a grey-50 picture of 10 x 10, so position x scores the mean
    // of d[x .. x+9]. Position 1 scores 8; position 2 would score 6, but its first six columns
    // are poor enough that its running mean at the seventh column and row (600 / 67) is above 8,
    // so it is given up and position 1 stays the best.
    const int d[13] = {200, 20, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 100};
    const TBmpArray background = MakeArray(13, 10, [&](int x, int) { return Grey(50 + d[x]); });
    const TSeekResult found = AutoSeekSearch(background, Uniform(10, 10, Grey(50)));
    EXPECT_EQ(found.position, QPoint(1, 0));
    EXPECT_DOUBLE_EQ(found.score, 24.0 / 7.65);
    EXPECT_EQ(found.positionsTried, 4);
}

TEST(AutoSeekSearch, NothingToCompareLeavesNoPosition)
{
    const TBmpArray background = NoiseBackground(100, 50);
    struct Row { const char *what; TBmpArray background, picture; };
    const Row rows[] = {
        {"picture wider", background, Uniform(101, 10, 0)},
        {"picture higher", background, Uniform(10, 51, 0)},
        {"no picture", background, TBmpArray{}},
        {"no background", TBmpArray{}, Uniform(10, 10, 0)},
        {"columns missing", background, [] { TBmpArray a = Uniform(10, 10, 0); a.Pixels.resize(5); return a; }()},
    };
    for (const Row &r : rows) {
        int calls = 0;
        const TSeekResult found = AutoSeekSearch(r.background, r.picture, [&calls](int) { ++calls; });
        EXPECT_FALSE(found.compared) << r.what;
        EXPECT_EQ(found.position, QPoint(0, 0)) << r.what;
        EXPECT_EQ(found.positionsTried, 0) << r.what;
        EXPECT_EQ(calls, 0) << r.what;
    }
}

TEST(AutoSeekSearch, NoPositionBelowTheWorstScoreGivesTheCorner)
{
    // White against black everywhere scores exactly 100: compared, but nothing replaces the start.
    const TSeekResult found = AutoSeekSearch(Uniform(50, 40, 0), Uniform(10, 10, 0x00FFFFFFu));
    EXPECT_TRUE(found.compared);
    EXPECT_EQ(found.position, QPoint(0, 0));
    EXPECT_EQ(found.score, 100.0);
}

TEST(AutoSeekSearch, ProgressValuesRoundHalfToEvenAndNeverDivideByZero)
{
    struct Row { int column, last, expected; };
    const Row rows[] = {
        {0, 300, 0}, {13, 300, 4}, {14, 300, 5}, {28, 300, 9}, {29, 300, 10}, {44, 300, 15},
        {300, 300, 100}, {14, 299, 5},
        {5, 200, 2}, {3, 200, 2}, {1, 8, 12}, {3, 8, 38},   // halves go to the even neighbour
        {0, 0, 100},                                         // only one column
    };
    for (const Row &r : rows)
        EXPECT_EQ(SeekProgress(r.column, r.last), r.expected) << r.column << " of " << r.last;
}

TEST(AutoSeekSearch, ProgressIsReportedInStepsOfFive)
{
    const TBmpArray background = NoiseBackground(400, 300);
    std::vector<int> reported;
    AutoSeekSearch(background, Cut(background, 10, 10, 100, 40, 3), [&reported](int p) { reported.push_back(p); });
    std::vector<int> expected;
    for (int p = 5; p <= 100; p += 5)
        expected.push_back(p);
    EXPECT_EQ(reported, expected);

    // A picture as wide as the background has one column, which is all of the search.
    reported.clear();
    AutoSeekSearch(background, Cut(background, 0, 10, 400, 20, 3), [&reported](int p) { reported.push_back(p); });
    EXPECT_EQ(reported, std::vector<int>{100});
}

} // namespace
