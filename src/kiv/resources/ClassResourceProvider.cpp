/*
 * Answers requests from a map of asset types that getResource fills as names are asked for.
 */
#include "kiv/resources/ClassResourceProvider.h"

namespace kiv {

void ClassResourceProvider::load() {
    // Set before the event, because a listener may check loaded() at once.
    _loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

Value ClassResourceProvider::getResource(const std::string& id, ResourceKind kind, const Language&) {
    auto found = _types.find(id);
    if (found == _types.end())
        found = _types.emplace(id, AssetType::find(id)).first;
    const auto& type = found->second;
    if (!type)
        return {};
    return kind == ResourceKind::AssetType ? Value(type) : Value(type->create());
}

} // namespace kiv
