#pragma once
// Shared by every benchmark: medians of repeated timings, the items of a realistic menu, and the one
// report format (the program's figure, the baseline's figure, their ratio, then a RATIO line that
// bench/run collects).
#include "menu/ItemModel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#define NAVWRIGHT_BENCH_HAS_RUSAGE 1
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time this process has used, in seconds. The single-threaded core benchmarks count this
// instead of the wall clock: a machine shared with other work then takes turns away from the process
// without adding them to its figures. Time spent in the kernel on its behalf (page faults, writes) counts.
inline double processorSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Pages the process has had to be given fresh (minor page faults) so far; 0 where the system does not
// tell. Fresh memory is the one cost a copy into a ready buffer never pays.
inline long freshPages()
{
#if NAVWRIGHT_BENCH_HAS_RUSAGE
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#else
    return 0;
#endif
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Keeps the optimiser from dropping work whose result nobody reads.
template <typename T> inline void keep(const T& value)
{
#if defined(__GNUC__)
    asm volatile("" : : "g"(&value) : "memory");
#else
    static const volatile void* sink;
    sink = &value;
#endif
}

struct Sample
{
    double seconds;
    long freshPages;
};

// Runs `work` once and measures it. What it returns is destroyed only after the clock has stopped:
// releasing a result is not part of making it.
template <typename Work> Sample measureOnce(Work& work)
{
    const long pages = freshPages();
    const double start = processorSeconds();
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        return {processorSeconds() - start, freshPages() - pages};
    } else {
        const auto result = work();
        const Sample sample{processorSeconds() - start, freshPages() - pages};
        keep(result);
        return sample;
    }
}

struct Timing
{
    double program;  // median seconds
    double baseline; // median seconds
    double programPages;
    double baselinePages;
};

// Runs `program` and `baseline` alternately `runs` times each (so whatever else the machine does hits
// both alike) and returns the medians of their processor times and fresh pages.
template <typename Program, typename Baseline>
Timing timeBoth(int runs, Program&& program, Baseline&& baseline)
{
    std::vector<double> programTimes, baselineTimes, programPages, baselinePages;
    for (int run = 0; run < runs; ++run) {
        const Sample a = measureOnce(program);
        const Sample b = measureOnce(baseline);
        programTimes.push_back(a.seconds);
        programPages.push_back(static_cast<double>(a.freshPages));
        baselineTimes.push_back(b.seconds);
        baselinePages.push_back(static_cast<double>(b.freshPages));
    }
    return {median(programTimes), median(baselineTimes), median(programPages), median(baselinePages)};
}

// A note under a comparison: how many fresh pages each side needed per call, where each timed run made
// `callsPerRun` calls.
inline void reportFreshPages(const std::string& name, const Timing& timing, int callsPerRun = 1)
{
    std::printf("%-32s fresh pages per call: program %.0f, baseline %.0f\n", name.c_str(),
                timing.programPages / callsPerRun, timing.baselinePages / callsPerRun);
}

// Prints one comparison; `unit` names what the figures count ("ms", "MB"). A target of 0 means the
// figures are shown for information only and give no RATIO line.
inline void report(const std::string& name, const std::string& what, double program,
                   const std::string& baselineWhat, double baseline, const char* unit, double target)
{
    const double ratio = baseline > 0 ? program / baseline : 0.0;
    std::printf("%-32s program  %-52s %12.3f %s\n", name.c_str(), what.c_str(), program, unit);
    std::printf("%-32s baseline %-52s %12.3f %s\n", name.c_str(), baselineWhat.c_str(), baseline, unit);
    if (target > 0) {
        std::printf("%-32s ratio %.3f (target %.2f)%s\n", name.c_str(), ratio, target,
                    ratio <= target ? "" : "  MISSED");
        std::printf("RATIO %s %.3f %.2f\n", name.c_str(), ratio, target);
    } else {
        std::printf("%-32s ratio %.3f (no target at this size)\n", name.c_str(), ratio);
    }
    std::fflush(stdout);
}

// A small deterministic generator, so every run and every machine measures the same menu.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

private:
    std::uint64_t m_state;
};

// A menu as people build them: a top-level item followed by up to six sub-items, captions of one to
// four words (about 5 to 30 characters), site-relative links of two or three path segments (about 20 to
// 60 characters), some with a query.
inline menu::ItemList realisticItems(std::size_t count, std::uint64_t seed = 0x5eed)
{
    static const char* const words[] = {
        "Home",     "Products", "Services", "About",    "Contact",   "News",     "Support", "Downloads",
        "Company",  "Careers",  "Pricing",  "Partners", "Customers", "Overview", "Gallery", "Events",
        "Training", "Blog",     "Press",    "Team",     "History",   "FAQ",      "Forum",   "Documentation",
        "Shop",     "Cart",     "Account",  "Login",    "Sitemap",   "Privacy",  "Terms",   "Solutions"};
    constexpr std::size_t wordCount = sizeof words / sizeof words[0];
    Random random(seed);
    menu::ItemList items;
    items.reserve(count);
    std::size_t subItemsLeft = 0;
    for (std::size_t i = 0; i < count; ++i) {
        menu::Item item;
        const std::size_t captionWords = 1 + random.below(4);
        for (std::size_t w = 0; w < captionWords; ++w) {
            if (w)
                item.caption += w == 1 && captionWords > 2 ? " & " : " ";
            item.caption += words[random.below(wordCount)];
        }
        item.link.push_back('/');
        const std::size_t segments = 2 + random.below(2);
        for (std::size_t s = 0; s < segments; ++s) {
            std::string segment = words[random.below(wordCount)];
            for (char& c : segment)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c == ' ' ? '-' : c);
            item.link += segment;
            item.link += s + 1 == segments ? ".html" : "/";
        }
        if (random.below(5) == 0)
            item.link += "?id=" + std::to_string(i);
        if (subItemsLeft == 0) {
            item.kind = std::string(menu::kTopLevelKind);
            subItemsLeft = random.below(7);
        } else {
            item.kind = std::string(menu::kSubItemKind);
            --subItemsLeft;
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace bench
