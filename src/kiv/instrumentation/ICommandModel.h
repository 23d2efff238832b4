#pragma once

#include "kiv/mvc/IModel.h"

namespace kiv {

/// Takes the command word as it was typed and the words after it, and answers with a text.
using CommandHandler =
    std::function<std::string(const std::string& command, const std::vector<std::string>& arguments)>;

/// Turns a line of text into a call of a handler. Command names match without regard to case.
class ICommandModel : public virtual IModel {
public:
    /// Cuts the text at every run of white space. A blank text or an unknown command is an error.
    virtual std::string parseAndExecuteCommand(std::string_view text) = 0;
    /// Replaces a handler of the same name.
    virtual void addCommand(std::string_view name, CommandHandler handler) = 0;
};

} // namespace kiv
