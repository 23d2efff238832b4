#pragma once

#include "kiv/resources/ClassResourceProvider.h"

namespace kiv {

/// Gives bitmap images and vector clips alike as display objects or as pixels.
class GraphicClassResourceProvider final : public ClassResourceProvider {
public:
    /// A clip without any extent has no pixels, and gives null.
    Value getResource(const std::string& id, ResourceKind kind, const Language& language = {}) override;
};

} // namespace kiv
