#pragma once

#include "kiv/resources/ClassResourceProvider.h"

namespace kiv {

/// Prefers compressed audio that is stored as named bytes to a sound asset of the same name.
class SoundClassResourceProvider final : public ClassResourceProvider {
public:
    /// Named bytes have no asset type, and asking for it is an error.
    Value getResource(const std::string& id, ResourceKind kind, const Language& language = {}) override;
};

} // namespace kiv
