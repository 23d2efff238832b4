#pragma once

#include "kiv/game/physics/ContactListener.h"
#include "kiv/util/IBehavior.h"

namespace kiv {

/// A level's physics world, in pixels. Adding and asking need the behaviour to be active; removing what
/// is not there does nothing, also after the world has gone. The level sends a `CollectionEvent` for each
/// body that is added or removed.
class IPhysicsLevelBehavior : public virtual IBehavior {
public:
    /// A query goes on while its callback answers true. The callback must not change the world.
    using PointCallback = std::function<bool(IPhysicsShape& shape)>;
    using LineCallback = std::function<bool(IPhysicsShape& shape, Point point, Point normal)>;

    static constexpr std::string_view PROPERTY_BODIES = "physicsBodies";

    /// In pixels per second squared. A new value acts from the next step, and wakes nothing.
    virtual Point gravity() const = 0;
    virtual void setGravity(Point gravity) = 0;

    /// A dynamic body without owner or shapes, not yet in the world.
    virtual std::shared_ptr<IPhysicsBody> createBody() const = 0;
    /// The world shares the body's ownership until it is removed.
    virtual void addBody(IPhysicsBody& body) = 0;
    /// The body's contacts and joints end with it; its contact listeners stay.
    virtual void removeBody(IPhysicsBody& body) = 0;
    /// Always null: the world does not list its bodies.
    Value bodies() const { return {}; }

    /// A shape without a body, for `ICircleShape`, `IRectangleShape` or `IPolygonShape`.
    virtual std::shared_ptr<IPhysicsShape> createShape(const Type* type) const = 0;
    template <class Shape>
    std::shared_ptr<Shape> createShape() const {
        return as<Shape>(createShape(typeOf<Shape>()));
    }

    /// `addContactListener(*body, {this, &Me::onContact})`; adding it twice does nothing.
    ///
    /// After every step the listener hears each contact of the body, newest first, provided that one of
    /// the two bodies had a listener when it began. A body's newest listener is called first. Listeners
    /// may change anything, and hear no more of a contact that they end.
    virtual void addContactListener(IPhysicsBody& body, const ContactListener& listener) = 0;
    virtual void removeContactListener(const IPhysicsBody& body, const ContactListener& listener) = 0;

    virtual void getShapesAtPoint(const PointCallback& callback, Point point) const = 0;
    /// Reports where the segment enters each shape, in no particular order.
    virtual void getShapesOnLine(const LineCallback& callback, Point start, Point end) const = 0;
};

} // namespace kiv
