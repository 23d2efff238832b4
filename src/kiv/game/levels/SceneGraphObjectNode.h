#pragma once

#include <iterator>
#include <list>
#include <memory>

namespace kiv {

class Effect;
class GameObject;
class SceneGraphObjectBase;
struct SceneGraphObjectNode;

/// Nodes are spliced between the scene and the pools, which allocates nothing.
using SceneGraphNodeList = std::list<SceneGraphObjectNode>;

/// One place in a scene graph, or in one of its pools.
struct SceneGraphObjectNode {
    /// The step of the object's removal that comes next.
    enum class Removal { TellObject, TellGraph, Deinitialize, Pool };

    std::shared_ptr<SceneGraphObjectBase> object;
    /// One of these two is the same object, so that no walk has to test types.
    GameObject* gameObject = nullptr;
    Effect* effect = nullptr;
    /// Where the node goes when it is removed.
    SceneGraphNodeList* pool = nullptr;
    Removal removal = Removal::TellObject;
};

/// Walks the objects of one kind in scene order, in a range-based `for` or by `hasNext` and `next`.
///
/// During the walk objects may be created and queued for removal, but not removed at once.
template <class T, T* SceneGraphObjectNode::*kind>
class SceneGraphIterator {
public:
    explicit SceneGraphIterator(const SceneGraphNodeList& nodes) { reset(nodes); }

    void reset(const SceneGraphNodeList& nodes) {
        _end = nodes.end();
        seek(nodes.begin());
    }

    bool hasNext() const { return _node != _end; }
    /// Null at the end.
    T* next() {
        if (!hasNext())
            return nullptr;
        T* object = &**this;
        ++*this;
        return object;
    }

    SceneGraphIterator begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    T& operator*() const { return *((*_node).*kind); }
    void operator++() { seek(std::next(_node)); }
    bool operator==(std::default_sentinel_t) const { return !hasNext(); }

private:
    void seek(SceneGraphNodeList::const_iterator from) {
        _node = from;
        while (_node != _end && !((*_node).*kind))
            ++_node;
    }

    SceneGraphNodeList::const_iterator _node;
    SceneGraphNodeList::const_iterator _end;
};

using GameObjectIterator = SceneGraphIterator<GameObject, &SceneGraphObjectNode::gameObject>;
using EffectIterator = SceneGraphIterator<Effect, &SceneGraphObjectNode::effect>;

} // namespace kiv
