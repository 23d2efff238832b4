/*
 * Converts routes between text and hops, one line per hop: the stop, a bar, the window, a bar,
 * then the keys in run-length form. Parsing throws on the first malformed line instead of
 * returning part of a route, and the writer emits the same grammar that the parser reads.
 */
#include "routes/Route.h"

#include "platform/core/Error.h"

#include <iomanip>
#include <sstream>

namespace routes {
namespace {

constexpr std::string_view DIRECTION_LETTERS = "L-R";
constexpr char JUMP_MARK = '^';
constexpr int STOP_COLUMN_WIDTH = 28;

// A jump mark applies only to the first update of its group: "^R3" becomes one update with right
// and jump, then two with right alone.
void readKeys(std::istream& words, std::vector<Keys>& keys) {
    for (char letter = 0; words >> letter;) {
        const bool jump = letter == JUMP_MARK;
        if (jump)
            words >> letter;
        const std::size_t index = DIRECTION_LETTERS.find(letter);
        int updates = 0;
        if (index == std::string_view::npos || !(words >> updates) || updates < 1)
            throw Error("Malformed keys in a route");
        // The position in the letters less one is the direction: L gives -1, the dash 0, R 1.
        const auto direction = static_cast<std::int8_t>(static_cast<int>(index) - 1);
        keys.push_back({direction, jump});
        keys.insert(keys.end(), updates - 1, {direction});
    }
}

void writeKeys(std::ostream& text, const std::vector<Keys>& keys) {
    for (auto first = keys.begin(); first != keys.end();) {
        // A group runs on only while updates keep the direction without a jump, so a second jump
        // in a row opens its own group.
        const auto end =
            std::find_if(first + 1, keys.end(), [&](Keys next) { return next != Keys{first->direction}; });
        text << ' ';
        if (first->jump)
            text << JUMP_MARK;
        text << DIRECTION_LETTERS[first->direction + 1] << end - first;
        first = end;
    }
}

} // namespace

Route parseRoute(const std::string& text) {
    Route route;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream columns(line);
        Hop& hop = route.emplace_back();
        char bar = 0;
        if (!(std::getline(columns, hop.stop, '|') >> hop.window >> bar) || bar != '|')
            throw Error("Malformed line in a route: " + line);
        // Removes the padding that aligns the bars.
        hop.stop.erase(hop.stop.find_last_not_of(' ') + 1);
        readKeys(columns, hop.keys);
    }
    return route;
}

std::string routeText(const Route& route) {
    std::ostringstream text;
    for (const Hop& hop : route) {
        text << std::left << std::setw(STOP_COLUMN_WIDTH) << hop.stop << " | " << std::right << std::setw(2)
             << hop.window << " |";
        writeKeys(text, hop.keys);
        text << '\n';
    }
    return text.str();
}

} // namespace routes
