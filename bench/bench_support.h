// What the ratio benchmarks share: a reporter that keeps the median time of each benchmark, a
// run with interleaved repetitions, and the line that sets one median against another.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// Keeps the median time per iteration of each benchmark for the ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                samples[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    bool median(const std::string &name, double &value) const
    {
        auto it = samples.find(name);
        if (it == samples.end() || it->second.empty())
            return false;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        value = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        return true;
    }
    std::map<std::string, std::vector<double>> samples;
};

// Runs the benchmarks named on the command line (all by default) into the reporter. Repetitions
// run interleaved, so that a busy machine slows the benchmark and its baseline alike. False when
// the command line holds an argument the library does not know.
inline bool RunInterleaved(int argc, char **argv, TRatioReporter &reporter)
{
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// How a ratio line shows the names and times.
struct TRatioFormat {
    int whatWidth = 0;   // names padded to these widths (0: not padded)
    int baseWidth = 0;
    int msDecimals = 2;  // decimals of the times in milliseconds
};

// Prints "<what> <ms> ms / <base> <ms> ms = <ratio> (target <= <target>) met|MISSED<suffix>" when
// both benchmarks have a median; the target is met when the ratio is at most the target.
inline void PrintRatio(const TRatioReporter &reporter, const char *what, const char *base, double target,
                       const TRatioFormat &format = {}, const std::string &suffix = {})
{
    double a = 0, b = 0;
    if (!reporter.median(what, a) || !reporter.median(base, b))
        return;
    const double r = a / b;
    std::printf("%-*s %8.*f ms / %-*s %8.*f ms = %.3f (target <= %.2f) %s%s\n", format.whatWidth, what,
                format.msDecimals, a, format.baseWidth, base, format.msDecimals, b, r, target,
                r <= target ? "met" : "MISSED", suffix.c_str());
}

} // namespace bench_support
