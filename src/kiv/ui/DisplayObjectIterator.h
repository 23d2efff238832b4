#pragma once

#include "kiv/Prelude.h"
#include "platform/display/DisplayObjectContainer.h"

namespace kiv {

/// Walks a container's children by index, so it stays safe while children come and go.
class DisplayObjectIterator {
public:
    explicit DisplayObjectIterator(const DisplayObjectContainer& parent) : _parent(parent) {}

    bool hasNext() const { return _index < _parent.numChildren(); }
    std::shared_ptr<DisplayObject> next() { return _parent.getChildAt(_index++); }

private:
    const DisplayObjectContainer& _parent;
    int _index = 0;
};

} // namespace kiv
