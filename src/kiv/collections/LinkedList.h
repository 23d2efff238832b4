#pragma once

#include "kiv/IDisposable.h"

#include <utility>

namespace kiv {

template <class T>
class LinkedList;

/// One link of a `LinkedList`. Only the list changes `previous` and `next`.
template <class T>
class LinkedListNode {
public:
    explicit LinkedListNode(T value = {}) : value(std::move(value)) {}

    T value;
    LinkedListNode* previous = nullptr;
    LinkedListNode* next = nullptr;

private:
    friend class LinkedList<T>;

    LinkedListNode* _nextSpare = nullptr;
};

/// A doubly linked list that reuses its nodes, so it stops allocating at its working size.
///
/// Elements are pointers of some kind, and `T{}` stands for none. Walk from `firstNode` along `next`; to
/// remove the node underfoot, read its `next` first. A node that is linked nowhere is a `DetachedNode`.
template <class T>
class LinkedList final : public IDisposable {
public:
    using Node = LinkedListNode<T>;
    using DetachedNode = std::unique_ptr<Node>;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() override { dispose(); }

    int length() const { return _length; }
    Node* firstNode() const { return _first; }
    Node* lastNode() const { return _last; }

    /// The first node that holds the value, or null.
    Node* getNode(const T& value) const {
        Node* node = _first;
        while (node && node->value != value)
            node = node->next;
        return node;
    }
    bool contains(const T& value) const { return getNode(value) != nullptr; }

    /// The node released last, or a new one when none is spare.
    DetachedNode createNode(T value) {
        if (!_nodeCache)
            return std::make_unique<Node>(std::move(value));
        DetachedNode node(std::exchange(_nodeCache, _nodeCache->_nextSpare));
        node->value = std::move(value);
        return node;
    }

    /// Lets go of the node's element and, with `recycle`, keeps the node for `createNode`.
    void destroyNode(DetachedNode node, bool recycle = true) {
        node->value = T{};
        if (recycle) {
            node->_nextSpare = _nodeCache;
            _nodeCache = node.release();
        }
    }

    Node* push(T value) { return link(createNode(std::move(value)), _last, nullptr); }
    void pushNode(DetachedNode node) { link(std::move(node), _last, nullptr); }
    void unshift(T value) { link(createNode(std::move(value)), nullptr, _first); }
    /// Here and below, a node that is given by plain pointer must belong to this list.
    void insertBefore(DetachedNode node, Node* reference) {
        link(std::move(node), reference->previous, reference);
    }
    void insertAfter(DetachedNode node, Node* reference) {
        link(std::move(node), reference, reference->next);
    }

    void removeNode(Node* node) { destroyNode(unlink(node)); }

    /// Removes the first occurrence; false when there is none.
    bool remove(const T& value) {
        Node* node = getNode(value);
        if (node)
            removeNode(node);
        return node != nullptr;
    }

    template <class Predicate>
    void removeAll(Predicate accepts) {
        for (Node* next = _first; next;) {
            Node* node = std::exchange(next, next->next);
            if (accepts(node->value))
                removeNode(node);
        }
    }

    /// These four give none for an empty list. A node comes back with its element.
    DetachedNode popNode() { return _last ? unlink(_last) : nullptr; }
    DetachedNode shiftNode() { return _first ? unlink(_first) : nullptr; }
    T pop() { return takeValue(popNode()); }
    T shift() { return takeValue(shiftNode()); }

    /// Keeps the nodes for reuse.
    void clear() {
        while (_first)
            removeNode(_first);
    }

    void dispose() override {
        clear();
        while (_nodeCache)
            delete std::exchange(_nodeCache, _nodeCache->_nextSpare);
    }

private:
    Node* link(DetachedNode detached, Node* previous, Node* next) {
        Node* node = detached.release();
        node->previous = previous;
        node->next = next;
        (previous ? previous->next : _first) = node;
        (next ? next->previous : _last) = node;
        ++_length;
        return node;
    }

    DetachedNode unlink(Node* node) {
        (node->previous ? node->previous->next : _first) = node->next;
        (node->next ? node->next->previous : _last) = node->previous;
        node->previous = node->next = nullptr;
        --_length;
        return DetachedNode(node);
    }

    T takeValue(DetachedNode node) {
        if (!node)
            return T{};
        T value = std::move(node->value);
        destroyNode(std::move(node));
        return value;
    }

    Node* _first = nullptr;
    Node* _last = nullptr;
    Node* _nodeCache = nullptr;
    int _length = 0;
};

} // namespace kiv
