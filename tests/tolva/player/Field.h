#pragma once

#include "tolva/data/HiddenSkin.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/support/Playground.h"

namespace tolva {

struct Ground {
    double friction = GameObjects::SPRING_PLATFORM_FRICTION;
    double restitution = 0;
    std::optional<MaterialType> material;
};

/// A playground in which the girl stands at rest on a wide floor that can be set moving.
class Field : public Playground {
public:
    static constexpr Point START{350, 400};

    explicit Field(const Ground& ground = {}, PlaygroundSetup setup = {})
        : Playground(withFloor(ground, std::move(setup))), floor(create("floor", START)) {
        addPlayer(START);
        step(30);
    }

    template <class Behavior>
    Behavior& her() const {
        return behaviorOf<Behavior>(player());
    }

    Point velocity() const { return bodyOf(player()).velocity(); }

    /// Leaves her high above the floor, and no longer standing.
    void throwHer(Point velocity = {}) {
        movePlayer({START.x, -4000});
        step(3);
        bodyOf(player()).setVelocity(velocity);
    }

    /// Steps until she has hit the floor, which she does at exactly this velocity.
    void dropHer(Point velocity) {
        throwHer();
        movePlayer(START - Point{0, 20}, velocity);
        stepUntil([&] {
            if (!movement().contactingGround())
                bodyOf(player()).setVelocity(velocity);
            return movement().contactingGround();
        });
    }

    void type(std::string_view letters) {
        for (const char letter : letters) {
            keyDown(letter);
            keyUp(letter);
        }
    }

    void switchSkin() { type("KIVSECRETS"); }

    /// From back to front. Graphics that were added without an id show as "+".
    std::string outfit() const {
        std::string ids;
        for (const auto& graphic : player().graphics())
            ids += (ids.empty() ? "" : " ") + (graphic->id().empty() ? "+" : graphic->id());
        return ids;
    }

    const ObjectPointer floor;

private:
    static PlaygroundSetup withFloor(const Ground& ground, PlaygroundSetup setup) {
        using namespace objectTypes;
        kiv::ShapeSettings surface = platformSurface(ground.friction);
        surface.restitution = ground.restitution;
        Behaviors behaviors{
            physicsBehavior({rectangleShape({-4000, 0, 8000, 100}, surface)}, KINEMATIC_BODY)};
        if (ground.material)
            behaviors.push_back(material(*ground.material));
        setup.objects.emplace_back("floor", Depths::PLATFORMS, PLATFORM_TAGS, behaviors);
        setup.configuration = ValueMap{{"models", ValueArray{secretsModelEntry()}}};
        return setup;
    }
};

} // namespace tolva
