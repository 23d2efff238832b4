#pragma once

#include "kiv/game/levels/LevelObjectSetup.h"
#include "platform/geometry/Rectangle.h"
#include "routes/Trip.h"

namespace routes {

/// A piece that she must land on, or something that she must touch.
struct Stop {
    enum class Kind { Landing, CheckPoint, Door, Bobbers, Win };

    static constexpr double FAR = 1e6;

    bool isLanding() const { return kind == Kind::Landing; }

    Kind kind = Kind::Landing;
    /// As the guide has it.
    std::string name;
    /// Null for the win.
    const kiv::LevelObjectSetup* placement = nullptr;
    /// Where it is when the level begins.
    Rectangle bounds;
    /// Where her feet must be for a landing to count; none for anywhere.
    std::optional<Rectangle> region;
    /// The window to look for.
    int window = 0;
    /// Whether the moment at which she sets off for it decides a later jump.
    bool isTimed = false;
};

/// The placements of a level.
const std::vector<kiv::LevelObjectSetup>& placementsOf(const std::string& levelID);
Point positionOf(const kiv::LevelObjectSetup& placement);

/// The files of routes/guides. A mistake in one is an error that names the line, and comes up only when its
/// leg is asked for.
class Guides {
public:
    Guides();

    /// The legs in the guide of this name; none if there is no such guide.
    std::vector<int> legsOf(const std::string& guide) const;
    /// Including those that are understood.
    std::vector<Stop> stopsOfLeg(int leg) const;
    std::vector<Stop> stopsOfSecret() const;

private:
    struct Line {
        std::string place;
        std::string text;
        int window;
    };
    struct Section {
        std::string guide;
        std::vector<Line> lines;
    };

    void read(const std::filesystem::path& file);
    std::vector<Stop> stopsOf(const std::string& heading) const;

    /// By heading: "leg 3" or "secret".
    std::map<std::string, Section> _sections;
};

} // namespace routes
