#pragma once

#include "route-finder/Scene.h"

namespace routes {

/// Her measures and abilities, as far as a forecast needs them. Were they wrong, the finder would steer
/// badly but prove nothing false.
namespace Girl {
inline constexpr double HALF_WIDTH = 8;
inline constexpr double HEIGHT = 45;
/// From her position down to her feet.
inline constexpr double FEET = 52;
inline constexpr double TOP_SPEED = 250;
inline constexpr double JUMP_SPEED = 350;
inline constexpr double ACCELERATION = 1100;

/// Her acceleration on the ground.
inline double traction(double friction) {
    return ACCELERATION * (0.2 + 0.8 * friction / 3);
}
} // namespace Girl

/// Where and how fast her feet are, some seconds after the moment of a scene.
struct Launch {
    /// The same after jumping in the next update.
    Launch jumping() const;

    Point feet;
    Point velocity;
    double delay = 0;
};

/// What she is steered for.
struct Steering {
    /// Where to land: from -1 at the target's left end to 1 at its right.
    double aim = 0;
    /// How fast to be going then, over the target.
    double speed = 0;
    /// A key that she holds first, whatever the forecast says.
    int openingDirection = 0;
    int openingUpdates = 0;
    /// Brushing a ceiling or a corner may be the only way, though the forecast cannot follow it.
    bool ignoresObstacles = false;
};

/// One key for some updates, and then another until she lands.
struct Plan {
    int direction = 0;
    int updates = 0;
    /// By how many pixels she would miss the stop; 0 if she reaches it.
    double miss = Stop::FAR;
    double cost = Stop::FAR;
};

/// Her flight through a scene. Her height does not depend on the keys, so what lies in her way in each update
/// is worked out once, and trying a plan costs little.
class Forecast {
public:
    /// A person does not change keys faster.
    static constexpr int SHORTEST_PRESS = 4;

    Forecast(const Scene& scene, const Launch& launch, const Steering& steering = {});

    Plan bestPlan(int heldDirection) const;
    /// By how many pixels she misses the stop at best.
    double leastMiss() const;

private:
    /// Where a solid keeps her out during one update.
    struct Barrier {
        Span stretch;
        Outline outline;
        Point velocity;
        const Solid* solid;
    };
    struct Step {
        double feetY;
        double velocityY;
        double wind;
        Rectangle target;
        std::size_t firstBarrier;
        std::size_t barrierEnd;
    };
    /// A plan under way.
    struct Flight {
        double x;
        double velocityX;
        std::size_t step = 0;
        double miss = Stop::FAR;
        double cost = 0;
        bool hasEnded = false;
    };

    void addBarriers(const Scene& scene, double feetY, double seconds);
    double missAt(const Step& step, double horizontalMiss) const;
    void advance(Flight& flight, int direction) const;
    void collide(Flight& flight, const Step& step, const Barrier& barrier) const;
    void arrive(Flight& flight, const Step& step, const Barrier& barrier) const;
    Plan search(int heldDirection, bool anyWillDo) const;

    const Stop& _stop;
    Launch _launch;
    Steering _steering;
    std::vector<Step> _steps;
    std::vector<Barrier> _barriers;
};

/// The launches that a run over her ground offers, one for each update until she runs off it.
std::vector<Launch> forecastRun(const Scene& scene, Launch start, int direction, double friction);

} // namespace routes
