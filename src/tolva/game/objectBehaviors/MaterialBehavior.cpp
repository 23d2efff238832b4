#include "tolva/game/objectBehaviors/MaterialBehavior.h"

namespace tolva {

void MaterialBehavior::configure(const Value& configuration) {
    _materialType = configuration.get<MaterialType>("materialType");
}

} // namespace tolva
