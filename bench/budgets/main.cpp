/*
 * Runs the one measurement named on the command line and gives the outcome as the exit status:
 * success only when the report says that all was met, failure for a missed limit or a standard
 * exception.
 */
#include "budgets/Measurements.h"
#include "platform/core/Error.h"
#include "platform/system/Environment.h"

namespace {

using routes::Trip;

constexpr const char* USAGE = "Usage: budgets window | resize | climb | flood | secret | deaths | size | LEG";

// A word of digits alone is a leg number: "12" measures leg 12, while "-1" ends in the usage
// error. A number too big for `int` makes `std::stoi` throw, which `main` reports like the other
// errors.
void measure(budgets::Report& report, const std::string& what) {
    if (what == "window")
        budgets::measureWindow(report);
    else if (what == "resize")
        budgets::measureResizes(report);
    else if (what == "climb" || what == "flood")
        budgets::measureTrip(report, Trip::ofClimb(what == "flood" ? Trip::Mode::Flood : Trip::Mode::Normal));
    else if (what == "secret")
        budgets::measureTrip(report, Trip::ofSecret());
    else if (what == "deaths")
        budgets::measureDeaths(report);
    else if (what == "size")
        budgets::measureSize(report);
    else if (!what.empty() && what.find_first_not_of("0123456789") == std::string::npos)
        budgets::measureTrip(report, Trip::ofLeg(std::stoi(what)));
    else
        throw platform::Error(USAGE);
}

} // namespace

int main(int count, char** arguments) {
    try {
        budgets::Report report;
        measure(report, count == 2 ? arguments[1] : "");
        return report.allMet() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        platform::report(error.what());
        return EXIT_FAILURE;
    }
}
