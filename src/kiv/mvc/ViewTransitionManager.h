#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/ui/transitions/ITransition.h"

#include <deque>

namespace kiv {

class TransitionEvent;

/// Chooses the transitions with which scenes and views enter and leave, and steps them by one frame time
/// on each frame. A transition ends, and its steps run, in the frame after it completed.
class ViewTransitionManager final : public IConfigurable {
public:
    using Target = std::shared_ptr<DisplayObject>;
    /// Receives the scene or view concerned. Any step may be left empty.
    using Step = std::function<void(const Target&)>;

    /// The root's frames step the transitions, and its stage gives the frame rate.
    explicit ViewTransitionManager(std::shared_ptr<DisplayObject> root);

    /// Reads `initialTransition`, `sceneDefaults`, `viewDefaults`, `scenes` and `views`.
    void configure(const Value& table) override;

    /// Brings the very first scene in.
    void transitionSceneIn(const std::string& sceneID, const Target& scene, Step onEnded = {});
    /// Ends every running transition and exchanges two scenes. `onInScene` must put the new scene on
    /// the screen: it runs right before that scene's transition is created.
    void transitionScenes(const std::string& outSceneID, const Target& outScene, const std::string& inSceneID,
                          const Target& inScene, Step onOutEnded = {}, Step onInScene = {},
                          Step onInEnded = {});
    void transitionViewIn(const std::string& viewID, const std::string& sceneID, const Target& view,
                          Step onEnded = {});
    void transitionViewOut(const std::string& viewID, const std::string& sceneID, const Target& view,
                           Step onEnded = {});

    /// Stops every transition where it stands, and runs its steps as if it had completed.
    void endCurrentTransitions();

    /// A transition of the entry's `type`, set up from its `configuration`.
    static std::shared_ptr<ITransition> createTransition(const Value& entry, const Target& target,
                                                         TransitionDirection direction);

private:
    enum class TransitionType { ViewIn, ViewOut, SceneIn, SceneOut };

    /// The second half of a scene exchange.
    struct Arrival {
        Value entry;
        Target scene;
        Step onInScene;
        Step onEnded;
    };

    struct Record {
        std::shared_ptr<ITransition> transition;
        TransitionType type;
        /// The transition forgets its own target when it completes.
        Target target;
        Step onEnded;
        std::optional<Arrival> arrival;
    };

    /// The rule of the table that decides `key`; the defaults when no other does.
    Value findViewRule(const char* key, const std::string& viewID, const std::string& sceneID) const;
    Value findSceneRule(const char* key, const std::string& outSceneID, const std::string& inSceneID) const;
    void bringIn(const Arrival& arrival);
    /// Without an entry there is no transition, and `onEnded` runs at once.
    void startTransition(const Value& entry, TransitionType type, const Target& target, Step onEnded,
                         std::optional<Arrival> arrival = {});
    void endTransition(const Record& record);
    void endAll(std::deque<Record>& records);
    static void announce(EventType<TransitionEvent> type, const Record& record);
    void onEnterFrame();

    std::shared_ptr<DisplayObject> _root;
    Value _initialTransition;
    Value _sceneDefaults;
    Value _viewDefaults;
    ValueArray _sceneTransitions;
    ValueArray _viewTransitions;
    std::deque<Record> _currentTransitions;
    std::deque<Record> _endedTransitions;
    unsigned _exchangeCount = 0;
};

} // namespace kiv
