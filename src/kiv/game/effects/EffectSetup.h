#pragma once

#include "kiv/serialization/IObjectDeserializable.h"

namespace kiv {

/// One type of effect.
struct EffectSetup : IObjectDeserializable {
    EffectSetup() = default;
    EffectSetup(std::optional<std::string> id, const Type* type, int depth = 0, Value configuration = {})
        : id(std::move(id)), type(type), depth(depth), configuration(std::move(configuration)) {}

    /// Reads the four fields from keys of the same names; the configuration is copied deeply.
    void deserializeFromObject(const Value& data, const Value& options = {}) override;

    /// The key of the effects' pool. Effects without one are never reused.
    std::optional<std::string> id;
    const Type* type = nullptr;
    int depth = 0;
    Value configuration;
};

} // namespace kiv
