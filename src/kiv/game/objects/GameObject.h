#pragma once

#include "kiv/game/graphics/IGraphic.h"
#include "kiv/game/objects/SceneRef.h"
#include "kiv/util/BehaviorList.h"
#include "kiv/util/IBehaviorOwner.h"

namespace kiv {

struct GameObjectSetup;
struct GraphicSetup;

/// A thing in a level: graphics drawn under one transform, and the behaviours that bring it to life.
///
/// It is built once from its type's setup and then lives many lives through the scene graph's pool,
/// keeping its listeners and any graphics that were added.
class GameObject final : public SceneGraphObjectBase, public virtual IBehaviorOwner {
public:
    ~GameObject() override;

    /// The instance id of this life; most objects have none.
    const std::optional<std::string>& id() const { return _id; }
    void setID(std::optional<std::string> id) { _id = std::move(id); }
    /// Empty before `configure` and after `dispose`.
    const std::string& typeID() const;

    unsigned tagsMask() const { return _tagsMask; }
    void setTagsMask(unsigned tagsMask) { _tagsMask = tagsMask; }
    bool hasAnyTag(unsigned mask) const { return (_tagsMask & mask) != 0; }

    /// Applies after each graphic's own tint.
    const OptionalColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const OptionalColorTransform& tint) { _colorTransform = tint; }

    /// Builds the graphics and the behaviours, all inactive.
    void configure(std::shared_ptr<const GameObjectSetup> setup);
    /// Starts the graphics and then the behaviours. The object must be in a scene graph. It drops the
    /// tint, whatever the state says.
    void initialize(const Value& state = {}) override;
    /// Stops the behaviours and then the graphics, each last first.
    void deinitialize() override;
    void dispose() override;

    /// Behaviours first, then graphics.
    void update(double frameTime) override;
    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    /// Invisible graphics count too.
    Rectangle getBounds(const Matrix& matrix = {}) const override;

    /// Adds `graphics` and `behaviors`, each by id, and `colorTransform` unless it is neutral.
    Value getState() const override;
    void restoreState(const Value& state) override;
    /// Stops every behaviour, then starts those that their entry, or else their setup, marks `active`.
    void restoreBehaviors(const Value& state);

    const std::vector<std::shared_ptr<IBehavior>>& behaviors() const override { return _behaviors.items(); }
    int behaviorCount() const { return static_cast<int>(behaviors().size()); }

    /// From back to front.
    const std::vector<std::shared_ptr<IGraphic>>& graphics() const { return _graphics; }
    int graphicCount() const { return static_cast<int>(_graphics.size()); }
    std::shared_ptr<IGraphic> getGraphicByID(std::string_view id) const;
    /// Null also when the graphic is not a `T`.
    template <class T>
    std::shared_ptr<T> getGraphicByID(std::string_view id) const {
        return as<T>(getGraphicByID(id));
    }
    /// The first in draw order that is a `T`, or null.
    template <class T>
    std::shared_ptr<T> getGraphicByType() const {
        for (const auto& graphic : _graphics) {
            if (auto match = as<T>(graphic))
                return match;
        }
        return nullptr;
    }
    const GraphicSetup* getGraphicSetup(std::string_view id) const;

    /// The place in the draw order, or -1.
    int getGraphicDepth(const IGraphic& graphic) const;
    /// The index is counted in the list without the graphic.
    void setGraphicDepth(IGraphic& graphic, int index);
    /// A negative index appends. While the object is in the scene, the caller initialises the graphic.
    void addGraphic(std::shared_ptr<IGraphic> graphic, int index = -1);
    /// The caller deinitialises or disposes the graphic.
    void removeGraphic(IGraphic& graphic);

private:
    bool startsActive(const std::string& behaviorID) const;

    std::shared_ptr<const GameObjectSetup> _setup;
    std::optional<std::string> _id;
    unsigned _tagsMask = 0;
    OptionalColorTransform _colorTransform;
    std::vector<std::shared_ptr<IGraphic>> _graphics;
    BehaviorList _behaviors;
};

using GameObjectRef = SceneRef<GameObject>;

} // namespace kiv
