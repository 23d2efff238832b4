#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/instrumentation/ICommandModel.h"

#include <map>

namespace kiv {

/// Keeps the command handlers, which come from its table entry or are added later.
class CommandModel final : public ICommandModel, public IConfigurable {
public:
    /// `commands` maps names to functions, each called with the command word and an array of arguments.
    void configure(const Value& configuration) override;

    std::string parseAndExecuteCommand(std::string_view text) override;
    void addCommand(std::string_view name, CommandHandler handler) override;

private:
    std::map<std::string, CommandHandler> _commands;
};

} // namespace kiv
