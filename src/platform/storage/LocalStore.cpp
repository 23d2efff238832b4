#include "platform/storage/LocalStore.h"

#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/system/Application.h"
#include "platform/system/Environment.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

/// The file's name with ".corrupt", then with ".corrupt.2" and so on.
fs::path asideName(const fs::path& file, int number) {
    return fs::path(file).concat(number == 1 ? ".corrupt" : ".corrupt." + std::to_string(number));
}

/// Whether a path is a link, or a chain of them, to a file that is not there yet: a save makes that file.
bool leadsToNoFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored)) &&
           fs::status(path, ignored).type() == fs::file_type::not_found;
}

void moveAside(const fs::path& file) {
    // What is set aside is the content, so that a link stays and later saves still reach its target. A loop
    // of links has no content, and is set aside itself.
    fs::path content = file;
    try {
        content = endOfLinks(file);
    } catch (const Error&) {
    }
    int number = 1;
    while (isPresent(asideName(content, number)))
        ++number;
    fs::rename(content, asideName(content, number));
    report("Set aside as " + asideName(content, number).string());
}

void copyAsideOnce(const fs::path& file) {
    const std::string bytes = readFile(file);
    int number = 1;
    for (; isPresent(asideName(file, number)); ++number) {
        std::error_code ignored;
        const fs::path earlier = asideName(file, number);
        if (fs::file_size(earlier, ignored) == bytes.size() && readFile(earlier) == bytes)
            return;
    }
    writeFile(asideName(file, number), bytes);
    report("Kept a copy of what could not be loaded as " + asideName(file, number).string());
}

} // namespace

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
    return Application::current().store(name);
}

LocalStore::LocalStore(fs::path file) : _file(std::move(file)) {
    try {
        if (isPresent(_file) && !leadsToNoFile(_file))
            read();
    } catch (const std::runtime_error& error) {
        report("The store " + _file.string() + " is unreadable: " + error.what());
        _rescue = Rescue::Move;
        trySetAside();
    }
    _storedText = toJson(_properties);
}

bool LocalStore::flush() {
    try {
        std::string text = toJson(_properties);
        if (text != _storedText) {
            // Nothing is written that the next start would refuse to read.
            if (text.size() + 1 > MAX_FILE_SIZE)
                throw Error("Cannot write " + _file.string() + ": It would be larger than the " +
                            std::to_string(MAX_FILE_SIZE >> 20) + " MiB that a store may hold");
            setAside();
            writeFile(_file, text + "\n");
            _storedText = std::move(text);
        }
        _error.clear();
        return true;
    } catch (const std::runtime_error& error) {
        _error = error.what();
        report("Not saved: " + _error);
        return false;
    }
}

void LocalStore::copyAside() {
    if (_rescue == Rescue::None)
        _rescue = Rescue::Copy;
    trySetAside();
}

void LocalStore::read() {
    if (fs::is_regular_file(_file) && fs::file_size(_file) > MAX_FILE_SIZE)
        throw Error("The file is too large");
    Value content = parseJson(readFile(_file));
    if (!content.isMap())
        throw Error("It holds no JSON object");
    _properties = std::move(content);
}

void LocalStore::setAside() {
    if (_rescue != Rescue::None && isPresent(_file))
        (_rescue == Rescue::Move ? moveAside : copyAsideOnce)(_file);
    _rescue = Rescue::None;
}

void LocalStore::trySetAside() {
    try {
        setAside();
    } catch (const std::runtime_error& error) {
        report(error.what());
    }
}

} // namespace platform
