// AutoSeek's search: where a button's picture best matches the background.
#include "seek_fixtures.h"
#include "surfacegeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace seek_fixtures;
using surface::AutoSeekSearch;
using surface::SeekProgress;
using surface::TSeekBandOrder;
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

// The same patch of noise, with addRed on its red channel, at the given places of a black
// background.
struct TPlaced { QPoint at; int addRed = 0; };
TBmpArray Patches(QSize patchSize, std::initializer_list<TPlaced> places, QSize size = {200, 100})
{
    const TBmpArray patch = NoiseBackground(patchSize.width(), patchSize.height(), 777);
    return MakeArray(size.width(), size.height(), [&](int x, int y) -> std::uint32_t {
        for (const TPlaced &p : places)
            if (x >= p.at.x() && x < p.at.x() + patchSize.width() && y >= p.at.y() && y < p.at.y() + patchSize.height()) {
                const std::uint32_t w = patch.Pixels[std::size_t(x - p.at.x())][std::size_t(y - p.at.y())];
                return w + (std::uint32_t(p.addRed) << 16);   // the noise's red stays below 255
            }
        return 0;
    });
}
TBmpArray TwinPatches(QSize patchSize, QPoint first, QPoint second) { return Patches(patchSize, {{first}, {second}}); }

TBmpArray Patch(QSize size, int addRed) { return Cut(NoiseBackground(size.width(), size.height(), 777), 0, 0, size.width(), size.height(), addRed); }

// A black background with the same patch of noise at two places; the picture is the patch with
// +1 on red, so both places score the same.
TSeekResult SearchTwinPatches(QPoint first, QPoint second)
{
    return AutoSeekSearch(TwinPatches({20, 10}, first, second), Patch({20, 10}, 1));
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

// ---- The search on worker threads against the rule on one thread --------------------------------

namespace parallel {

// A background of grey columns 50 + d under a grey-50 picture of 10 x 10: every position in
// column x scores the mean of d[x .. x + 9] (times 3, one for each channel), the same on each
// row. Columns not named are 100 (far from anything).
TBmpArray GreyColumns(int width, std::initializer_list<std::pair<int, std::vector<int>>> runs)
{
    std::vector<int> d(std::size_t(width), 100);
    for (const auto &[at, levels] : runs)
        for (std::size_t k = 0; k < levels.size(); ++k)
            d[std::size_t(at) + k] = levels[k];
    return MakeArray(width, 12, [&](int x, int) { return Grey(50 + d[std::size_t(x)]); });
}

TEST(AutoSeekSearchOnWorkers, GivesTheOneThreadAnswerWhereverTiesAndMatchesFall)
{
    const TBmpArray noise = NoiseBackground(300, 200);
    struct Row { const char *what; TBmpArray background, picture; QPoint expected; };
    const Row rows[] = {
        // Equal means far apart: the leftmost, although a worker on the right may meet it first.
        {"a tie in the first and the last columns", TwinPatches({20, 10}, {185, 10}, {3, 80}), Patch({20, 10}, 1), {3, 80}},
        {"a tie in neighbouring columns", TwinPatches({20, 10}, {91, 2}, {90, 70}), Patch({20, 10}, 1), {90, 70}},
        {"a tie in one column", TwinPatches({20, 10}, {120, 70}, {120, 4}), Patch({20, 10}, 1), {120, 4}},
        // Perfect matches: the first ends the search, wherever the other workers are.
        {"two perfect matches far apart", TwinPatches({20, 10}, {150, 5}, {20, 60}), Patch({20, 10}, 0), {20, 60}},
        {"a perfect match right of a near one", Patches({20, 10}, {{{10, 10}, 1}, {{170, 40}, 0}}), Patch({20, 10}, 0), {170, 40}},
        {"a perfect match below a near one", Patches({20, 10}, {{{60, 10}, 1}, {{60, 75}, 0}}), Patch({20, 10}, 0), {60, 75}},
        // Position 100 ends with a mean of 7 below the best of 8 (position 20), but its running
        // mean at the seventh column is 10: the rule gives it up, so position 150 (7.5) wins.
        {"a better mean given up on its way", GreyColumns(200, {{20, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
                                                               {100, {10, 10, 10, 10, 10, 10, 10, 0, 0, 0}},
                                                               {150, {8, 8, 8, 8, 8, 7, 7, 7, 7, 7}}}),
         Uniform(10, 10, Grey(50)), {150, 0}},
        // A running mean equal to the best is not above it: position 120 goes on and wins (6.8),
        // and so does not let position 170 (7) in.
        {"a running mean equal to the best", GreyColumns(200, {{20, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
                                                              {120, {8, 8, 8, 8, 8, 8, 8, 4, 4, 4}},
                                                              {170, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}}}),
         Uniform(10, 10, Grey(50)), {120, 0}},
        {"a near match in noise", noise, Cut(noise, 250, 150, 40, 20, 3), {250, 150}},
        {"a picture too small to be given up", TwinPatches({5, 4}, {170, 50}, {30, 20}), Patch({5, 4}, 2), {30, 20}},
        {"one colour everywhere", Uniform(120, 60, Grey(90)), Uniform(30, 12, Grey(91)), {0, 0}},
    };
    for (const Row &r : rows) {
        const TSeekResult rule = surface::AutoSeekSearchOneThread(r.background, r.picture);
        EXPECT_EQ(rule.position, r.expected) << r.what;
        for (TSeekBandOrder order : {TSeekBandOrder::FromTheLeft, TSeekBandOrder::FromTheRight, TSeekBandOrder::FromTheMiddle}) {
            for (int threads : {1, 2, 3, 8}) {
                const TSeekResult found = AutoSeekSearch(r.background, r.picture, {}, threads, order);
                const std::string how = std::string(r.what) + " on " + std::to_string(threads) + " threads" +
                                        (order == TSeekBandOrder::FromTheRight    ? ", bands from the right"
                                         : order == TSeekBandOrder::FromTheMiddle ? ", bands from the middle"
                                                                                  : "");
                EXPECT_EQ(found.position, rule.position) << how;
                EXPECT_EQ(found.score, rule.score) << how;
                EXPECT_EQ(found.exact, rule.exact) << how;
                EXPECT_EQ(found.positionsTried, rule.positionsTried) << how;
            }
        }
    }
}

// The progress bar follows the columns the rule has searched: the workers report exactly the
// steps the one-thread search reports, also when it ends early at a perfect match, where the
// columns other workers searched right of the match must not move the bar on.
TEST(AutoSeekSearchOnWorkers, ReportsTheOneThreadProgressStepsWhereverTheSearchEnds)
{
    const TBmpArray noise = NoiseBackground(400, 300);   // 40 x 20 pictures: columns 0 .. 360
    const auto steps = [](int first, int last) {
        std::vector<int> values;
        for (int p = first; p <= last; p += 5)
            values.push_back(p);
        return values;
    };
    // The matches end the search one column before the bar would show its next step, in the
    // last column of a band of the workers (on 2 threads and on 8), so that any column searched
    // further right would show that step.
    struct Row { const char *what; TBmpArray picture; std::vector<int> expected; };
    const Row rows[] = {
        // Ends in column 17: 16 columns searched in full are 4 %; 17 would be 5.
        {"a perfect match early", Cut(noise, 17, 50, 40, 20), {}},
        // Ends in column 179: 178 columns searched in full are 49 %; 179 would be 50.
        {"a perfect match in the middle", Cut(noise, 179, 100, 40, 20), steps(5, 45)},
        {"no perfect match", Cut(noise, 250, 150, 40, 20, 3), steps(5, 100)},
    };
    for (const Row &r : rows) {
        std::vector<int> rule;
        surface::AutoSeekSearchOneThread(noise, r.picture, [&rule](int p) { rule.push_back(p); });
        EXPECT_EQ(rule, r.expected) << r.what;
        for (TSeekBandOrder order : {TSeekBandOrder::FromTheLeft, TSeekBandOrder::FromTheRight}) {
            for (int threads : {1, 2, 8}) {
                std::vector<int> reported;
                AutoSeekSearch(noise, r.picture, [&reported](int p) { reported.push_back(p); }, threads, order);
                EXPECT_EQ(reported, rule) << r.what << " on " << threads << " threads"
                                          << (order == TSeekBandOrder::FromTheRight ? ", bands from the right" : "");
            }
        }
    }
}

} // namespace parallel
