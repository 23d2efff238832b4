#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"

/// Small classes of every sort that can be copied and serialised.
namespace kiv::records {

enum class Paint { None, Tinted };
inline EnumTags describeEnum(Paint) {
    return {"NONE", {"TINTED", 1}};
}

inline Value tinted(Value tint) {
    return EnumValue{typeOf<Paint>(), 1, std::make_shared<ValueArray>(1, tint)};
}

struct IFlat : virtual Object {};

struct Figure : EventDispatcher, IFlat {
    static void describe(Description<Figure>& description) {
        description.extends<EventDispatcher>();
        description.field("type", &Figure::type);
        description.property("friction", &Figure::friction, &Figure::setFriction);
    }

    double friction() const { return _friction; }
    void setFriction(double friction) { _friction = friction; }

    const Type* type = nullptr;
    int undescribed = 1;

private:
    double _friction = 0.5;
};

struct Outline : Figure {
    static void describe(Description<Outline>& description) {
        description.extends<Figure>();
        description.field("points", &Outline::points);
        description.field("extra", &Outline::extra);
    }

    std::vector<Point> points;
    Value extra;
};

/// Carries no definition.
class Holder : public Object {
public:
    static void listMembers(Description<Holder>& members) {
        members.field("_figure", &Holder::_figure);
        members.field("paint", &Holder::paint);
    }

    const std::shared_ptr<Figure>& figure() const { return _figure; }

    Value paint = Paint::None;

private:
    std::shared_ptr<Figure> _figure = typeOf<Outline>()->create<Figure>();
};

} // namespace kiv::records
