#pragma once

#include "kiv/game/graphics/GraphicSetup.h"
#include "kiv/game/graphics/IGraphic.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/support/TestApplication.h"

#include <gmock/gmock.h>

namespace kiv {

/// A ready draw context over the small pictures in the folder `assets` beside this file.
class RenderingTest : public testing::Test {
protected:
    static constexpr int SIZE = 64;
    static constexpr unsigned BLACK = 0, RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

    /// 20 × 20: red and green above blue and white. It shares its sheet with `LIGHTS` and `VEIL`.
    static inline const std::string QUADRANTS = "test.graphics.Quadrants";
    /// The same around the origin, and in no sheet.
    static inline const std::string CENTRED = "test.graphics.CentredQuadrants";
    /// 20 × 20 of half-transparent red.
    static inline const std::string VEIL = "test.graphics.Veil";
    /// Four frames of 10 × 10: red, green, blue and white.
    static inline const std::string LIGHTS = "test.graphics.Lights";
    /// Three frames, in a sheet of their own: a red post, then a green field with a blue child "actor".
    static inline const std::string SCENE = "test.graphics.Scene";

    struct Probe {
        int x, y;
        unsigned color;
    };

    explicit RenderingTest(bool draw = false);

    std::shared_ptr<DrawContext3D> newContext();

    /// An initialised graphic.
    template <class Graphic>
    std::shared_ptr<Graphic> make(const Value& configuration = {}, Point position = {}) {
        auto graphic =
            SceneGraphUtility::createGraphic({.type = typeOf<Graphic>(), .configuration = configuration});
        graphic->setDrawContext(context);
        graphic->initialize(ValueMap{{"position", position}});
        return as<Graphic>(graphic);
    }

    /// Runs one frame whose camera only zooms by the context's scale.
    template <class Draw>
    void frame(Draw draw) {
        context->beginDraw(Matrix().scale(context->scale(), context->scale()));
        draw();
        context->endDraw();
    }

    /// Whether the last frame has these colours, give or take rounding.
    testing::AssertionResult shows(std::initializer_list<Probe> probes);

    static Matrix at(double x, double y) { return {.tx = x, .ty = y}; }
    static std::vector<Point> box(double x, double y, double width, double height) {
        return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    }

    TestApplication app;
    std::shared_ptr<DrawContext3D> context;
};

/// Draws through real OpenGL ES.
class PixelTest : public RenderingTest {
protected:
    PixelTest() : RenderingTest(true) {}
};

} // namespace kiv
