/*
 * Turns readings into printed rows and remembers whether a budget was missed. `atMost` and
 * `atLeast` compare the figure, with equality allowed, and pass the verdict to `judge`.
 */
#include "budgets/Report.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace budgets {
namespace {

std::string row(std::string_view what, double figure, std::string_view unit) {
    // Whole figures get no decimals, small ones three and the rest one: 25, 2.345, 12.3.
    const int decimals = figure == std::floor(figure) ? 0 : std::abs(figure) < 10 ? 3 : 1;
    return fmt::format("  {:<58}{:>9.{}f} {:<5}", what, figure, decimals, unit);
}

} // namespace

double Samples::quantile(double share) const {
    if (_values.empty())
        throw platform::Error("Nothing was measured");
    std::vector<double> sorted = _values;
    std::ranges::sort(sorted);
    // The share must be above 0. Of 500 readings, 0.99 gives rank 495, so index 494, and 1 gives
    // the last.
    return sorted[static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size()))) - 1];
}

void Report::heading(std::string_view text) const {
    fmt::print("\n{}\n", text);
}

void Report::atMost(std::string_view what, double figure, double budget, std::string_view unit) {
    judge(what, figure, unit, fmt::format("<= {}", budget), figure <= budget);
}

void Report::atLeast(std::string_view what, double figure, double budget, std::string_view unit) {
    judge(what, figure, unit, fmt::format(">= {}", budget), figure >= budget);
}

void Report::note(std::string_view what, double figure, std::string_view unit) const {
    fmt::print("{}\n", row(what, figure, unit));
}

void Report::judge(std::string_view what, double figure, std::string_view unit, std::string_view budget,
                   bool met) {
    fmt::print("{}{:<9}{}\n", row(what, figure, unit), budget, met ? "met" : "MISSED");
    // One miss keeps this false for good.
    _allMet &= met;
}

} // namespace budgets
