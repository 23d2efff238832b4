#pragma once

#include <string_view>
#include <vector>

namespace budgets {

/// Many readings of one figure. It is an error to ask about none.
class Samples {
public:
    void add(double value) { _values.push_back(value); }

    /// The least reading that this share of them does not exceed.
    double quantile(double share) const;
    double median() const { return quantile(0.5); }
    double max() const { return quantile(1); }

private:
    std::vector<double> _values;
};

/// Prints figures beside their budgets.
class Report {
public:
    void heading(std::string_view text) const;
    void atMost(std::string_view what, double figure, double budget, std::string_view unit = "");
    void atLeast(std::string_view what, double figure, double budget, std::string_view unit = "");
    /// A figure that has no budget.
    void note(std::string_view what, double figure, std::string_view unit = "") const;

    bool allMet() const { return _allMet; }

private:
    void judge(std::string_view what, double figure, std::string_view unit, std::string_view budget,
               bool met);

    bool _allMet = true;
};

} // namespace budgets
