#pragma once

#include "platform/core/Value.h"

#include <filesystem>

namespace platform {

/// Named properties that outlive the application, kept as one JSON file.
/// A file that cannot be read is set aside as `<name>.json.corrupt`, and the store starts empty. Behind a
/// symbolic link it is the link's target that is set aside under its own name and then written, and a link
/// to no file yet is an empty store whose first save makes that file.
class LocalStore final : public virtual Object {
public:
    /// The largest file that is read or written, in bytes: room for some 90,000 saved games.
    static constexpr std::uintmax_t MAX_FILE_SIZE = std::uintmax_t{1} << 25;

    /// The running application's one store of this name. It is flushed when the application ends.
    static std::shared_ptr<LocalStore> open(std::string_view name);

    explicit LocalStore(std::filesystem::path file);

    bool empty() const { return _properties.map().empty(); }
    bool has(std::string_view property) const { return _properties.has(property); }
    /// Null for a missing property.
    const Value& get(std::string_view property) const { return _properties[property]; }
    void set(std::string_view property, Value value) { _properties.set(property, std::move(value)); }
    void erase(std::string_view property) { _properties.map().erase(property); }

    /// Writes the store if it has changed. On failure, such as a store beyond the largest size, it says why
    /// on standard error and in `error`, and returns false; the properties stay in memory and the file stays
    /// as it was.
    bool flush();
    /// Why the last flush failed.
    const std::string& error() const { return _error; }

    /// For a caller that cannot make sense of a property: keeps a copy of the file beside it, as for an
    /// unreadable one. No flush replaces the file before that has succeeded.
    void copyAside();

private:
    void read();
    void setAside();
    void trySetAside();

    std::filesystem::path _file;
    Value _properties = ValueMap{};
    /// The properties as they were last read or written.
    std::string _storedText;
    /// What must happen to the file before it may be replaced.
    enum class Rescue { None, Copy, Move } _rescue = Rescue::None;
    std::string _error;
};

} // namespace platform
