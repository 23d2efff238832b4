/*
 * Walks a tree of nested maps, one key at a step, to read a value or to store one.
 */
#include "kiv/configuration/ObjectConfigurationProvider.h"

#include <span>

namespace kiv {

void ObjectConfigurationProvider::onLoaded() {
    // Set before the event, because its listeners may read values at once.
    _loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

Value ObjectConfigurationProvider::getValue(const KeyPath& keyPath) const {
    Value node = _config;
    for (const std::string& key : keyPath)
        node = node[key];
    return node;
}

void ObjectConfigurationProvider::setValue(const KeyPath& keyPath, Value value) {
    if (keyPath.empty())
        throw Error("Key path cannot be empty");

    // Relies on copies of a `Value` sharing their map, so that `set` on `node` changes the tree
    // itself. For `build`, `version` the loop makes a missing `build`, and the last line sets
    // `version` in it.
    Value node = _config;
    for (const std::string& key : std::span(keyPath).first(keyPath.size() - 1)) {
        if (node[key].isNull())
            node.set(key, ValueMap{});
        node = node[key];
    }
    node.set(keyPath.back(), std::move(value));
}

} // namespace kiv
