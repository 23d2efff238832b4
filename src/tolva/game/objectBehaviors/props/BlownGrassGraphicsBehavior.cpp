/*
 * Simulates a tuft as chains of points and shows each chain through one sprite series. Blades are
 * either grown at random or read from saved state, then the object's graphics are matched to them
 * one to one by index. Every update eases each blade's bend towards what the wind asks for and
 * lays its segments out again from the root. The wind speed is only stored when it is given, and
 * takes effect at the next update.
 */
#include "tolva/game/objectBehaviors/props/BlownGrassGraphicsBehavior.h"

#include "kiv/game/graphics/SpriteSeriesGraphic.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/math/MathUtility.h"
#include "kiv/ui/ColorUtility.h"
#include "platform/system/Environment.h"

namespace tolva {

namespace {

using namespace kiv::ColorUtility;
using kiv::MathUtility::randomFloat;

// The keys must stay the same as those that bladeOf() reads.
Value recordOf(const GrassBlade& blade) {
    return ValueMap{
        {"vertices", blade.vertices},   {"segmentLength", blade.segmentLength},
        {"baseWidth", blade.baseWidth}, {"color", blade.color},
        {"curve", blade.curve},         {"prevCurve", blade.prevCurve},
    };
}

GrassBlade bladeOf(const Value& record) {
    return {.vertices = record.get<std::vector<Point>>("vertices"),
            .segmentLength = record.get<double>("segmentLength"),
            .baseWidth = record.get<double>("baseWidth"),
            .color = record.get<unsigned>("color"),
            .curve = record.get<double>("curve"),
            .prevCurve = record.get<double>("prevCurve")};
}

// Zero multipliers drop the picture's own colours and the offsets put the blade's in their place,
// so one picture serves blades of every colour.
ColorTransform silhouette(std::uint32_t color) {
    return {.redMultiplier = 0,
            .greenMultiplier = 0,
            .blueMultiplier = 0,
            .redOffset = static_cast<double>(red(color)),
            .greenOffset = static_cast<double>(green(color)),
            .blueOffset = static_cast<double>(blue(color))};
}

} // namespace

void BlownGrassGraphicsBehavior::configure(const Value& configuration) {
    _graphicConfiguration = configuration["graphic"];
    _minBlades = configuration.get<int>("minBlades");
    _maxBlades = configuration.get<int>("maxBlades");
    _minWidth = configuration.get<int>("minWidth");
    _maxWidth = configuration.get<int>("maxWidth");
    _minLength = configuration.get<int>("minLength");
    _maxLength = configuration.get<int>("maxLength");
    _vertexCount = configuration.get<int>("vertexCount");
    _segmentLength = configuration.get<int>("segmentLength");
    _baseSegmentWidth = configuration.get<int>("baseSegmentWidth");
    _stiffness = configuration.get<double>("stiffness");
    _maxCurve = configuration.get<double>("maxCurve");
    _windEasing = configuration.get<double>("windEasing");
    _gravity = configuration.get<Point>("gravity");
    _color1 = configuration.get<unsigned>("color1");
    _color2 = configuration.get<unsigned>("color2");
}

void BlownGrassGraphicsBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    restoreState(state);
}

void BlownGrassGraphicsBehavior::deactivate() {
    _blades.clear();
    _bladeGraphics.clear();
    GameObjectBehaviorBase::deactivate();
}

Value BlownGrassGraphicsBehavior::getState() const {
    ValueArray records;
    for (const GrassBlade& blade : _blades)
        records.push_back(recordOf(blade));
    return ValueMap{{"blades", std::move(records)}};
}

void BlownGrassGraphicsBehavior::restoreState(const Value& state) {
    _blades.clear();
    if (const Value& records = state["blades"]; records.isNull())
        growBlades();
    else
        std::ranges::transform(records.array(), std::back_inserter(_blades), bladeOf);

    // Must come before the layout, which looks up a graphic for each blade by index.
    fitGraphicsToBlades();
    _windVelocity = 0;
    // A time of zero places the segments without bending the blades or applying gravity, so the
    // tuft is in place before the first update.
    updateBladePositions(0);
}

void BlownGrassGraphicsBehavior::update(double frameTime) {
    updateBladePositions(frameTime);
}

GrassBlade BlownGrassGraphicsBehavior::randomBlade() const {
    GrassBlade blade;
    blade.baseWidth = randomFloat(_minWidth, _maxWidth);
    // There is one segment fewer than vertices, so the vertex count must be at least 2: a length
    // of 80 over 5 vertices gives segments of 20.
    blade.segmentLength = randomFloat(_minLength, _maxLength) / (_vertexCount - 1);
    blade.curve = blade.prevCurve = randomFloat(-_maxCurve, _maxCurve);
    blade.color = lerpColor(_color1, _color2, randomReal());
    return blade;
}

// The first loop moves x left by half the total width, so the tuft is centred on the object.
// Widths of 4, 6 and 10 start it at -10 and put the roots at -10, -6 and 0. The blades stand
// straight at first, and the layout bends them.
void BlownGrassGraphicsBehavior::growBlades() {
    double x = 0;
    for (int count = kiv::MathUtility::random(_minBlades, _maxBlades); count > 0; --count)
        x -= _blades.emplace_back(randomBlade()).baseWidth / 2;

    for (GrassBlade& blade : _blades) {
        for (int vertex = 0; vertex < _vertexCount; ++vertex)
            blade.vertices.push_back({x, -vertex * blade.segmentLength});
        x += blade.baseWidth;
    }
}

void BlownGrassGraphicsBehavior::fitGraphicsToBlades() {
    // Has to be a reference: the loops below end only because it shows what is added to and
    // removed from the object.
    const auto& graphics = gameObject()->graphics();
    while (graphics.size() < _blades.size())
        addBladeGraphic();
    while (graphics.size() > _blades.size()) {
        // Holds its own share of the graphic, which therefore outlives its removal from the list.
        const auto spare = graphics.back();
        spare->deinitialize();
        gameObject()->removeGraphic(*spare);
    }

    _bladeGraphics.clear();
    for (std::size_t index = 0; index < _blades.size(); ++index) {
        graphics[index]->setColorTransform(silhouette(_blades[index].color));
        _bladeGraphics.push_back(as<kiv::SpriteSeriesGraphic>(graphics[index]));
    }
}

void BlownGrassGraphicsBehavior::addBladeGraphic() {
    const auto graphic = std::make_shared<kiv::SpriteSeriesGraphic>();
    graphic->setDrawContext(sceneGraph()->drawContext());
    graphic->configure(_graphicConfiguration);
    graphic->initialize();
    gameObject()->addGraphic(graphic);
}

void BlownGrassGraphicsBehavior::updateBladePositions(double frameTime) {
    for (std::size_t index = 0; index < _blades.size(); ++index) {
        if (frameTime > 0)
            bend(_blades[index], frameTime);
        layOut(_blades[index], *_bladeGraphics[index], frameTime);
    }
}

// Wind weaker than the blade's natural curve only chooses the side. With a curve of 3, a goal of
// -1 becomes -3, a goal of 5 stays, and still air gives 3. The bend then covers a part of the way:
// from 0 towards 5, at easing 2 and a frame of 0.1, it reaches 1. The random factor is drawn anew
// each frame, so the blade trembles.
void BlownGrassGraphicsBehavior::bend(GrassBlade& blade, double frameTime) const {
    double goal = (1 + randomReal()) * _windVelocity * frameTime;
    if (std::abs(goal) < std::abs(blade.curve))
        goal = goal == 0 ? blade.curve : std::copysign(blade.curve, goal);
    blade.prevCurve += _windEasing * frameTime * (goal - blade.prevCurve);
}

// Each segment starts from the direction of the one before, so the bend grows towards the tip.
// With length 10, stiffness 1 and a pull of (10, 0), the first segment (0, -10) is followed by
// about (7.1, -7.1) and then (9.2, -3.8). A greater stiffness weakens the pull. Normalizing keeps
// the length, and vertex 0 is never written, so the root holds.
void BlownGrassGraphicsBehavior::layOut(GrassBlade& blade, kiv::SpriteSeriesGraphic& graphic,
                                        double frameTime) const {
    const Point scale{blade.segmentLength / _segmentLength, blade.baseWidth / _baseSegmentWidth};
    const Point pull = _gravity * frameTime + Point{blade.prevCurve, 0};
    Point segment{0, -blade.segmentLength};
    // Adding to the index, rather than subtracting from the unsigned size, keeps a blade without
    // vertices from running past the end.
    for (std::size_t index = 0; index + 1 < blade.vertices.size(); ++index) {
        const Point start = blade.vertices[index];
        graphic.setFrameTransform(static_cast<int>(index), start.x, start.y, std::atan2(segment.y, segment.x),
                                  scale.x, scale.y);
        blade.vertices[index + 1] = start + segment;
        segment = (segment * _stiffness + pull).normalized(blade.segmentLength);
    }
}

} // namespace tolva
