#include "platform/storage/LocalStore.h"

#include "platform/storage/LocalStoreParts.h"
#include "platform/system/Environment.h"

#include <utility>

namespace platform {

using namespace localStore;

namespace localStore {

fs::path otherCopyName(const fs::path& file, int number) {
    return fs::path(file).concat(number == 1 ? ".from-another-copy"
                                             : ".from-another-copy." + std::to_string(number));
}

} // namespace localStore

bool LocalStore::anotherCopyHasLeftAFile() const {
    const FileIdentity found = FileIdentity::of(_otherCopyName);
    if (!found.exists())
        return false;
    const auto seen = _otherCopies.find(_otherCopyName);
    // Where the first is as it was, a later one is looked for by the save itself.
    return seen == _otherCopies.end() || !(seen->second == found) ||
           isPresent(otherCopyName(_file, static_cast<int>(_otherCopies.size()) + 1));
}

bool LocalStore::takeInOtherCopies() {
    // Without the first, no other is looked for.
    if (!FileIdentity::of(_otherCopyName).exists())
        return false;
    bool taken = false;
    scanNames([&](int number) { return otherCopyName(_file, number); },
              [&](const fs::path& name) {
                  const FileIdentity found = FileIdentity::of(name);
                  FileIdentity& seen = _otherCopies[name];
                  if (seen == found)
                      return false;
                  seen = found;
                  try {
                      const Value theirs = readProperties(name, seen).json.value;
                      for (const auto& [key, value] : theirs.map()) {
                          const auto merge = _merges.find(key);
                          if (merge != _merges.end() && merge->second) {
                              if (Value merged = merge->second(value); !merged.isNull())
                                  _properties.set(key, std::move(merged));
                          } else if (!_properties.has(key)) {
                              _properties.set(key, value);
                          }
                      }
                      taken = true;
                      // Kept aside once it is saved, so that a later start does not take it in again: the
                      // games in it that have been played on since would come back as games of their own.
                      _takenIn.emplace_back(name, seen);
                  } catch (const std::runtime_error& error) {
                      report("Another copy of the game ran on these stores at the same time and kept what it "
                             "could not "
                             "save in " +
                             name.string() + ", which cannot be taken in: " + error.what() +
                             ". It is left as it is: mend it and start the game again, or remove it");
                  }
                  return false;
              });
    return taken;
}

bool LocalStore::keepForAnotherCopy(const std::string& text) {
    if (text == _storedText || text == _ownCopyText) {
        _error.clear();
        return true;
    }
    // A file of that name that this process has not written is another's, and is never written over.
    const bool ours = !_ownCopy.empty() && FileIdentity::of(_ownCopy) == _otherCopies[_ownCopy];
    if (!ours) {
        _ownCopy = otherCopyName(_file, scanNames([&](int number) { return otherCopyName(_file, number); },
                                                  [](const fs::path&) { return false; }));
    }
    try {
        writeFile(_ownCopy, text, LockedFolder::Ignore);
        _ownCopyText = text;
        _otherCopies[_ownCopy] = FileIdentity::of(_ownCopy);
        if (!ours)
            report(
                "What this copy holds of " + _file.string() + " is kept in " + _ownCopy.string() +
                " instead, which the other copy takes in at its next save, or the next copy to start does");
        _error.clear();
        return true;
    } catch (const std::runtime_error& error) {
        _ownCopy.clear();
        // Said once for as long as it lasts.
        if (_error != error.what())
            report("Not saved: " + std::string(error.what()) +
                   ". What this copy holds is lost when it ends: close it and go on in the other");
        _error = error.what();
        return false;
    }
}

void LocalStore::keepTakenInAside() {
    for (const auto& [name, identity] : std::exchange(_takenIn, {})) {
        const std::string said =
            "Another copy of the game ran on these stores at the same time and kept what "
            "it could not save in " +
            name.string() + ". This copy has taken that in beside its own and saved it into " +
            _file.string();
        // Written again since it was read, it is taken in again at the next save.
        if (!(FileIdentity::of(name) == identity))
            continue;
        const fs::path aside = freeAsideName(_file);
        std::error_code failed;
        fs::rename(name, aside, failed);
        if (!failed) {
            _otherCopies.erase(name);
            report(said + ". The file it kept is kept as " + aside.string() +
                   ": once you have looked, it may be "
                   "removed");
        } else {
            report(said + "; then " + name.string() + " may be removed");
        }
    }
}

} // namespace platform
