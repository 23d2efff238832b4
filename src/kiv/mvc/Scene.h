#pragma once

#include "kiv/Prelude.h"
#include "platform/display/Sprite.h"

namespace kiv {

/// Holds the views of one scene. A scene entry may name a subclass as its `type`.
class Scene : public Sprite {
public:
    using ConstructorArguments = Arguments<std::string>;

    explicit Scene(std::string id) : _id(std::move(id)) {}

    const std::string& id() const { return _id; }

private:
    std::string _id;
};

} // namespace kiv
