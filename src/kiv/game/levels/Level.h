#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/util/BehaviorList.h"
#include "kiv/util/IBehaviorOwner.h"
#include "kiv/util/TimeSpan.h"

namespace kiv {

class LevelSceneGraph;
struct LevelSetup;

/// A running level: its rules, its scene and its clock, and the channel for level-wide events.
///
/// It may be disposed from inside its own update, which then ends early.
class Level final : public virtual IBehaviorOwner,
                    public virtual IDisposable,
                    public virtual IInitializable,
                    public virtual IPersistent,
                    public virtual IUpdateable {
public:
    Level();
    Level(const Level&) = delete;
    ~Level() override;

    const std::string& id() const { return _id; }
    /// Never null: after `dispose` it is empty.
    LevelSceneGraph* sceneGraph() const { return _sceneGraph.get(); }
    /// The sum of all steps so far.
    const TimeSpan& elapsedTime() const { return _elapsedTime; }
    const std::vector<std::shared_ptr<IBehavior>>& behaviors() const override { return _behaviors.items(); }

    /// Builds the behaviours, all inactive, and the camera.
    void configure(const LevelSetup& setup);
    /// Starts the behaviours if the state has `behaviors`, and then the camera.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    /// The scene goes first, so that its objects can still use the level's behaviours as they stop.
    void dispose() override;

    /// Sends `TimeEvent::UPDATING`, runs the behaviours and then the scene, and sends `TimeEvent::UPDATE`.
    void update(double frameTime) override;

    /// A new map whose `behaviors` holds an entry for each behaviour.
    Value getState() const override;
    void restoreState(const Value& state) override { restoreBehaviors(state); }
    /// Switches each behaviour as its entry's `active` says, and starts one that has no entry. One that
    /// another switches during the pass is left as it is.
    void restoreBehaviors(const Value& state);

private:
    std::string _id;
    TimeSpan _elapsedTime;
    BehaviorList _behaviors;
    std::shared_ptr<LevelSceneGraph> _sceneGraph;
    bool _disposed = false;
};

} // namespace kiv
