#include "kiv/instrumentation/CommandModel.h"

#include "kiv/util/StringUtility.h"

namespace kiv {
namespace {

/// White space at either end leaves an empty word there.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find_first_of(StringUtility::WHITE_SPACE, start);
        words.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return words;
        start = std::min(text.find_first_not_of(StringUtility::WHITE_SPACE, end), text.size());
    }
}

} // namespace

void CommandModel::configure(const Value& configuration) {
    const Value& commands = configuration["commands"];
    if (commands.isNull())
        return;
    for (const auto& [name, handler] : commands.map()) {
        addCommand(name, [function = handler.function()](const auto& command, const auto& arguments) {
            return function({command, arguments}).toString();
        });
    }
}

std::string CommandModel::parseAndExecuteCommand(std::string_view text) {
    if (StringUtility::isBlank(text))
        throw Error("No command");

    const auto words = splitWords(text);
    const auto found = _commands.find(StringUtility::toLowerCase(words.front()));
    if (found == _commands.end())
        throw Error("Command not found: " + words.front());

    // A copy, because a handler may replace itself.
    const CommandHandler handler = found->second;
    return handler(words.front(), {words.begin() + 1, words.end()});
}

void CommandModel::addCommand(std::string_view name, CommandHandler handler) {
    _commands[StringUtility::toLowerCase(name)] = std::move(handler);
}

} // namespace kiv
