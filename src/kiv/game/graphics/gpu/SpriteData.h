#pragma once

#include "kiv/Prelude.h"

namespace platform {
class Texture;
}

namespace kiv {

/// Where a picture or a frame lies in its graphic's space, and in its texture from 0 to 1.
struct SpriteFrame {
    Rectangle bounds;
    Rectangle textureBounds;
};

/// A picture on the GPU. An empty picture has no texture.
struct SpriteData {
    std::shared_ptr<Texture> texture;
    Rectangle spriteBounds;
    Rectangle textureBounds;
};

/// The frames of a clip on the GPU.
struct AnimationData {
    std::shared_ptr<Texture> texture;
    std::vector<SpriteFrame> frames;
};

} // namespace kiv
