/*
 * Picks an entry from the configured rules for each scene or view that enters or leaves, makes a
 * transition of it and steps it until it completes. startTransition puts a record into the current
 * list, onEnterFrame moves it to the ended list once it has completed, and the next frame runs its
 * steps. In a scene exchange the record of the leaving scene can carry the arrival of the new one,
 * so that ending the first half starts the second. Steps and listeners may call back into the
 * manager at nearly every point, which is why records are copied and looked up again.
 */
#include "kiv/mvc/ViewTransitionManager.h"

#include "kiv/ui/transitions/TransitionEvent.h"
#include "kiv/util/ObjectUtility.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace kiv {
namespace {

using Target = ViewTransitionManager::Target;

constexpr const char* IN_TRANSITION = "inTransition";
constexpr const char* OUT_TRANSITION = "outTransition";

// The test is needed because calling an empty std::function throws std::bad_function_call.
void run(const ViewTransitionManager::Step& step, const Target& target) {
    if (step)
        step(target);
}

/// The first entry that is accepted and has the key, even holding null; null when there is none.
template <class Predicate>
const Value* findEntry(const ValueArray& entries, const char* key, Predicate accepts) {
    // Table order decides between entries that both fit. An accepted entry whose key holds null
    // still wins over the defaults, and so switches the transition off.
    const auto found =
        std::ranges::find_if(entries, [&](const Value& entry) { return entry.has(key) && accepts(entry); });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

ViewTransitionManager::ViewTransitionManager(std::shared_ptr<DisplayObject> root) : _root(std::move(root)) {}

// Without `scenes` or `views` the lists are empty, and the defaults decide everything.
void ViewTransitionManager::configure(const Value& table) {
    _initialTransition = table["initialTransition"];
    _sceneDefaults = table["sceneDefaults"];
    _viewDefaults = table["viewDefaults"];
    _sceneTransitions = table.get<ValueArray>("scenes", {});
    _viewTransitions = table.get<ValueArray>("views", {});
}

// There is no leaving scene that a pair rule could match, so the entry does not depend on the
// scene's ID.
void ViewTransitionManager::transitionSceneIn(const std::string&, const Target& scene, Step onEnded) {
    endCurrentTransitions();
    startTransition(_initialTransition, TransitionType::SceneIn, scene, std::move(onEnded));
}

void ViewTransitionManager::transitionScenes(const std::string& outSceneID, const Target& outScene,
                                             const std::string& inSceneID, const Target& inScene,
                                             Step onOutEnded, Step onInScene, Step onInEnded) {
    endCurrentTransitions();
    ++_exchangeCount;

    const Value outRule = findSceneRule(OUT_TRANSITION, outSceneID, inSceneID);
    const Value& outEntry = outRule[OUT_TRANSITION];
    // The two halves are looked up separately, so they may come from different rules: one pair
    // rule can give the out transition while the in transition falls back to the defaults.
    // `simultaneous` counts only in the rule that gave the out transition.
    Arrival arrival{findSceneRule(IN_TRANSITION, outSceneID, inSceneID)[IN_TRANSITION], inScene,
                    std::move(onInScene), std::move(onInEnded)};

    // A null out entry must take this branch. startTransition returns early without an entry and
    // never stores the arrival, so in the other branch the new scene would not be brought in.
    if (outEntry.isNull() || outRule.get("simultaneous", false)) {
        startTransition(outEntry, TransitionType::SceneOut, outScene, std::move(onOutEnded));
        bringIn(arrival);
    } else {
        // The arrival waits in the record, and endTransition brings it in after `onOutEnded` has
        // run.
        startTransition(outEntry, TransitionType::SceneOut, outScene, std::move(onOutEnded),
                        std::move(arrival));
    }
}

void ViewTransitionManager::transitionViewIn(const std::string& viewID, const std::string& sceneID,
                                             const Target& view, Step onEnded) {
    // Views do not end what is already running, so several view transitions can run side by side.
    startTransition(findViewRule(IN_TRANSITION, viewID, sceneID)[IN_TRANSITION], TransitionType::ViewIn, view,
                    std::move(onEnded));
}

void ViewTransitionManager::transitionViewOut(const std::string& viewID, const std::string& sceneID,
                                              const Target& view, Step onEnded) {
    startTransition(findViewRule(OUT_TRANSITION, viewID, sceneID)[OUT_TRANSITION], TransitionType::ViewOut,
                    view, std::move(onEnded));
}

void ViewTransitionManager::endCurrentTransitions() {
    // Ending these can bring in a waiting scene, whose transition joins the current list and is
    // then ended by the next call. The listener goes last because such a start adds it again.
    endAll(_endedTransitions);
    endAll(_currentTransitions);
    _root->removeEventListeners(this);
}

std::shared_ptr<ITransition> ViewTransitionManager::createTransition(const Value& entry, const Target& target,
                                                                     TransitionDirection direction) {
    const auto type = entry.get<const Type*>("type");
    if (!type)
        throw Error("Transition type not set");

    auto transition = type->create<ITransition>(target, direction);
    // A configurable transition interprets the whole map itself; for others each entry is copied
    // to the property of the same name.
    if (const Value& configuration = entry["configuration"]; !configuration.isNull()) {
        if (const auto configurable = as<IConfigurable>(transition))
            configurable->configure(configuration);
        else
            ObjectUtility::copyProperties(configuration, transition);
    }
    return transition;
}

Value ViewTransitionManager::findViewRule(const char* key, const std::string& viewID,
                                          const std::string& sceneID) const {
    // The first pass wants the exact scene, the second a rule without a scene. For scene "game", a
    // rule naming "game" beats a general one listed before it, but if it lacks the key the general
    // one is used.
    for (const Value& scene : {Value(sceneID), Value()}) {
        const auto fits = [&](const Value& rule) { return rule["view"] == viewID && rule["scene"] == scene; };
        if (const Value* rule = findEntry(_viewTransitions, key, fits))
            return *rule;
    }
    return _viewDefaults;
}

Value ViewTransitionManager::findSceneRule(const char* key, const std::string& outSceneID,
                                           const std::string& inSceneID) const {
    // Both IDs must match; unlike for views, there is no second pass for rules that leave a scene
    // out.
    const Value* rule = findEntry(_sceneTransitions, key, [&](const Value& pair) {
        return pair["outScene"] == outSceneID && pair["inScene"] == inSceneID;
    });
    return rule ? *rule : _sceneDefaults;
}

void ViewTransitionManager::bringIn(const Arrival& arrival) {
    // If `onInScene` calls transitionScenes, the count goes from, say, 4 to 5. That inner call
    // could not end this scene's transition, which has no record yet, so a null entry is passed
    // below and `onEnded` runs at once.
    const unsigned exchange = _exchangeCount;
    run(arrival.onInScene, arrival.scene);

    // A scene that asked for the next one as it started is already on its way out.
    const bool superseded = exchange != _exchangeCount;
    startTransition(superseded ? Value() : arrival.entry, TransitionType::SceneIn, arrival.scene,
                    arrival.onEnded);
}

void ViewTransitionManager::startTransition(const Value& entry, TransitionType type, const Target& target,
                                            Step onEnded, std::optional<Arrival> arrival) {
    if (entry.isNull())
        return run(onEnded, target);

    const bool entering = type == TransitionType::ViewIn || type == TransitionType::SceneIn;
    const auto transition =
        createTransition(entry, target, entering ? TransitionDirection::In : TransitionDirection::Out);
    const Record record{transition, type, transition->target(), std::move(onEnded), std::move(arrival)};

    _root->addEventListener(Event::ENTER_FRAME, this, &ViewTransitionManager::onEnterFrame);
    // Stored before the start, so that a listener that ends all transitions finds this one too.
    // The local record stays valid for the announcement even if the list has changed by then.
    _currentTransitions.push_back(record);
    transition->start();
    announce(TransitionEvent::STARTED, record);
}

// The order matters: `onEnded` runs before listeners hear of the completion, and the next scene
// comes in only after both.
void ViewTransitionManager::endTransition(const Record& record) {
    record.transition->stop();
    run(record.onEnded, record.target);
    announce(TransitionEvent::COMPLETE, record);
    if (record.arrival)
        bringIn(*record.arrival);
}

void ViewTransitionManager::endAll(std::deque<Record>& records) {
    // Ending a transition may start others or end them all, so each leaves the list first.
    while (!records.empty()) {
        const Record record = std::move(records.front());
        records.pop_front();
        endTransition(record);
    }
}

// A view hears of its own transition, whereas for a scene its direct children are told and not the
// scene itself. The children are held in a local list, so listeners may add or remove some.
void ViewTransitionManager::announce(EventType<TransitionEvent> type, const Record& record) {
    std::vector<Target> receivers;
    if (record.type == TransitionType::ViewIn || record.type == TransitionType::ViewOut)
        receivers = {record.target};
    else if (const auto scene = as<DisplayObjectContainer>(record.target))
        receivers = scene->children();

    for (const Target& receiver : receivers)
        receiver->dispatchEvent(TransitionEvent(type, record.transition->direction()));
}

void ViewTransitionManager::onEnterFrame() {
    // Runs before the updates, so a transition that completes in frame 10 has its steps run in
    // frame 11. A scene brought in here gets its first update in this same frame.
    endAll(_endedTransitions);

    // A fixed time in seconds, 0.02 at 50 frames per second, and not the time measured; slow
    // frames therefore lengthen a transition.
    const double step = 1 / _root->stage()->frameRate();
    for (std::size_t index = 0; index < _currentTransitions.size();) {
        const auto transition = _currentTransitions[index].transition;
        transition->update(step);

        // The update may have run listeners that changed the list, so the record is searched for
        // again by its transition, which the local pointer keeps alive.
        const auto record = std::ranges::find(_currentTransitions, transition, &Record::transition);
        if (record == _currentTransitions.end())
            break; // One of its listeners ended every transition.
        if (transition->complete()) {
            _endedTransitions.push_back(std::move(*record));
            // The index stays: when B of A, B, C is erased at 1, C moves to 1 and is updated next.
            _currentTransitions.erase(record);
        } else {
            ++index;
        }
    }

    // A completed transition still needs one more frame for its steps, so the ended list must be
    // empty too.
    if (_currentTransitions.empty() && _endedTransitions.empty())
        _root->removeEventListeners(this);
}

} // namespace kiv
