#include "kiv/resources/ClassResourceProvider.h"

#include "kiv/resources/AssetType.h"

namespace kiv {

void ClassResourceProvider::load() {
    _loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

Value ClassResourceProvider::getResource(const std::string& id, ResourceKind kind, const Language&) {
    const auto type = AssetType::find(id);
    if (!type)
        return {};
    return kind == ResourceKind::AssetType ? Value(type) : Value(type->create());
}

} // namespace kiv
