#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "kiv/support/TestLevel.h"

/// Parts of a level that write down what is done to them.
namespace kiv::probes {

using Lines = std::vector<std::string>;

inline Lines journal;

/// What was written since the last call.
inline Lines takeJournal() {
    return std::exchange(journal, {});
}

/// Writes a line whenever the event arrives.
template <class E>
[[nodiscard]] Subscription record(EventDispatcher& source, EventType<E> type,
                                  const std::string& prefix = {}) {
    return source.subscribe(type,
                            [prefix](E& event) { journal.push_back(prefix + std::string(event.type())); });
}

/// A persistent behaviour whose state is one number, and which runs the test's own steps.
template <class Base>
class Probe final : public Base, public virtual IUpdateable, public virtual IPersistent {
public:
    using Base::Base;

    void activate(const Value& state = {}) override {
        Base::activate(state);
        number = state.get("number", 0);
        note("activate", onActivate);
    }
    void deactivate() override {
        Base::deactivate();
        note("deactivate", onDeactivate);
    }
    void dispose() override {
        note("dispose");
        Base::dispose();
    }
    void update(double) override { note("update", onUpdate); }

    Value getState() const override { return ValueMap{{"active", true}, {"number", number}}; }
    void restoreState(const Value& state) override {
        number = state.get("number", 0);
        note("restore");
    }

    int number = 0;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<void()> onUpdate;

private:
    void note(const char* what, const std::function<void()>& step = {}) const {
        journal.push_back(this->id() + " " + what);
        if (step)
            step();
    }
};

using LevelProbe = Probe<LevelBehaviorBase>;
using ObjectProbe = Probe<GameObjectBehaviorBase>;

/// A graphic of 10 × 10 to the right of and below its origin.
class GraphicProbe final : public GraphicBase {
public:
    void update(double) override { journal.push_back(id() + " update"); }
    void draw(DrawContext3D&, const Matrix&, const OptionalColorTransform&) override {
        journal.push_back(id() + " draw");
    }
    Rectangle getBounds(const Matrix& matrix = {}) const override {
        return worldTransform(matrix).transformBounds({0, 0, 10, 10});
    }
};

/// An object type with one probe, named like the type.
inline GameObjectSetup probedType(const std::string& id, int depth = 0) {
    return {id, depth, 0, {{id, typeOf<ObjectProbe>()}}};
}

inline ObjectProbe& probeOf(const std::shared_ptr<GameObject>& object) {
    return *object->getBehaviorByType<ObjectProbe>(false);
}

inline constexpr const char* RED_SQUARE = "tolva.assets.graphics.RedSquare";
inline constexpr const char* STRIPES = "tolva.assets.graphics.Stripes";
inline constexpr const char* FOUR_BLINKS = "tolva.assets.graphics.FourBlinks";

/// A stage of 700 × 700 that knows the three graphics above.
inline HarnessOptions withArtwork(bool draw = false) {
    return {
        .width = 700, .height = 700, .draw = draw, .assetFolder = TOLVA_SOURCE_DIR "/tests/kiv/world/assets"};
}

} // namespace kiv::probes
