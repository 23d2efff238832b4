/*
 * Describes a body and its shapes as data and reads them from a map. `deserializeFromObject` takes
 * the plain settings and then passes each shape entry to `readShape`, which finds the entry's type
 * in the table from `shapeKinds` and reads the entry into the configuration class beside it.
 */
#include "kiv/game/physics/PhysicsBodyConfiguration.h"

#include "kiv/game/physics/engine/Shapes.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {
namespace {

// Pairs the shape class that the data names with the configuration class that its entry is read
// into.
struct ShapeKind {
    const Type* type;
    const Type* configurationType;
};

std::array<ShapeKind, 3> shapeKinds() {
    return {{{typeOf<CircleShape>(), CircleShape::configurationType()},
             {typeOf<PolygonShape>(), PolygonShape::configurationType()},
             {typeOf<RectangleShape>(), RectangleShape::configurationType()}}};
}

TypeResolver typeResolverOf(const Value& options) {
    const Value& resolver = options["typeResolver"];
    if (resolver.isNull())
        return {};
    // Captures the value by copy, so the function does not depend on the reference into the
    // options staying valid.
    return [resolver](std::string_view name) { return resolver.function()({name}).as<const Type*>(); };
}

ShapeConfiguration readShape(const Value& entry, const Value& options) {
    // An entry that is already a configuration object is used as it stands, shared with the data
    // and not copied.
    if (auto record = entry.object<PhysicsShapeConfigurationBase>())
        return record;

    const auto kinds = shapeKinds();
    const Type* type = ObjectSerializationUtility::deserializeType(entry["type"], typeResolverOf(options));
    // A `type` that resolves to `CircleShape` finds the first row, so the entry is read as
    // `CircleShape::configurationType()`. A type outside the three rows throws.
    const auto kind = std::ranges::find(kinds, type, &ShapeKind::type);
    if (kind == kinds.end())
        throw Error("Unknown shape type: " + entry["type"].toString());

    const Value resolved = entry.map();
    resolved.set("type", type);
    return ObjectSerializationUtility::deserializeValue(resolved, kind->configurationType, options)
        .as<ShapeConfiguration>();
}

} // namespace

PhysicsBodyConfiguration::PhysicsBodyConfiguration(ShapeConfigurations shapes, BodySettings settings)
    : BodySettings(settings), shapes(std::move(shapes)) {
    // The serialiser knows only the types that have been named.
    typeOf<PhysicsBodyConfiguration>();
    shapeKinds();
}

void PhysicsBodyConfiguration::describe(Description<PhysicsBodyConfiguration>& description) {
    description.field("shapes", &PhysicsBodyConfiguration::shapes);
    description.field("isStatic", &BodySettings::isStatic);
    description.field("isKinematic", &BodySettings::isKinematic);
    description.field("allowSleep", &BodySettings::allowSleep);
    description.field("fixedRotation", &BodySettings::fixedRotation);
    description.field("linearDamping", &BodySettings::linearDamping);
    description.field("angularDamping", &BodySettings::angularDamping);
}

void PhysicsBodyConfiguration::deserializeFromObject(const Value& data, const Value& options) {
    isStatic = data.get("isStatic", false);
    isKinematic = data.get("isKinematic", false);
    // Differs from the default in `BodySettings`, which is true: a body built in code may sleep,
    // while one read from a map without this key may not.
    allowSleep = data.get("allowSleep", false);
    fixedRotation = data.get("fixedRotation", false);
    linearDamping = data.get("linearDamping", 0.0);
    angularDamping = data.get("angularDamping", 0.0);

    // Reading into a record that already has shapes replaces them; without this the new ones would
    // be added to the old.
    shapes.clear();
    for (const Value& entry : data.get("shapes", ValueArray{}))
        shapes.push_back(readShape(entry, options));
}

} // namespace kiv
