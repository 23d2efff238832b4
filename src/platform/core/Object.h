#pragma once

#include <memory>

namespace platform {

/// The parameter types of a constructor that `Type::create` calls.
template <class... Parameters>
struct Arguments {};

/// The root of everything with identity. Classes and interfaces derive from it virtually.
class Object : public std::enable_shared_from_this<Object> {
public:
    /// A base whose subclasses are created with arguments declares its own list.
    using ConstructorArguments = Arguments<>;

    Object() = default;
    Object(const Object& other) : enable_shared_from_this(other) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// A reference to hold across a call that may drop the last owner.
    /// Null while no `shared_ptr` owns the object: on the stack, or inside its constructor.
    [[nodiscard]] std::shared_ptr<const Object> keepAlive() const { return weak_from_this().lock(); }

private:
    friend class EventDispatcher;

    /// Expires with the object, however that is owned. Made when the object first listens to an event.
    std::shared_ptr<void> _lifetime;
};

/// The owning pointer to an object that a `shared_ptr` already owns; null for null.
template <class T>
std::shared_ptr<T> share(T* object) {
    return object ? std::shared_ptr<T>(object->shared_from_this(), object) : nullptr;
}

/// The object as another class or interface; null when it is not one.
template <class T, class From>
std::shared_ptr<T> as(const std::shared_ptr<From>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

template <class T, class From>
T* as(From* object) {
    return dynamic_cast<T*>(object);
}

} // namespace platform
