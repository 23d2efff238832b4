/*
 * Makes tweens through a table of factories by type, and steps a list of running ones. `update`
 * walks a copy, since completion handlers and its own calls to `remove` change the list meanwhile.
 * It drops completed tweens through the virtual `remove`, so a subclass can tidy up after them
 * too.
 */
#include "kiv/ui/tweens/TweenManager.h"

#include "kiv/ui/tweens/AlphaTween.h"
#include "kiv/ui/tweens/NumberTextTween.h"

#include <map>
#include <utility>

namespace kiv {

struct TweenManager::Factories {
    // The table is made on first use, so a type can be registered while other static objects are
    // still being set up.
    static std::map<const Type*, Factory>& byType() {
        static std::map<const Type*, Factory> factories = {
            {typeOf<AlphaTween>(), &callCreate<AlphaTween>},
            {typeOf<NumberTextTween>(), &callCreate<NumberTextTween>},
        };
        return factories;
    }
};

std::shared_ptr<TweenBase> TweenManager::createTween(const Type* type, const Value& configuration) {
    return factoryOf(type)(configuration, nullptr);
}

TweenManager::Factory TweenManager::factoryOf(const Type* type) {
    const auto found = Factories::byType().find(type);
    if (found == Factories::byType().end())
        throw Error("Type does not have create method: " + Value(type).toString());
    return found->second;
}

void TweenManager::registerFactory(const Type* type, Factory factory) {
    Factories::byType()[type] = factory;
}

bool TweenManager::contains(const std::shared_ptr<TweenBase>& tween) const {
    return std::ranges::find(_tweens, tween) != _tweens.end();
}

void TweenManager::reserve(std::size_t count) {
    _tweens.reserve(count);
    _spareList.reserve(count);
}

void TweenManager::add(std::shared_ptr<TweenBase> tween) {
    if (!contains(tween))
        _tweens.push_back(std::move(tween));
}

void TweenManager::remove(std::shared_ptr<TweenBase> tween) {
    if (!tween->complete())
        tween->stop();
    std::erase(_tweens, tween);
}

void TweenManager::update(double step) {
    const auto self = keepAlive();
    // Taking the spare storage out leaves an empty list behind, so an update called from within a
    // handler fills its own copy and not this one. The assignment then reuses the capacity that
    // was taken.
    auto stepped = std::exchange(_spareList, {});
    stepped = _tweens;
    for (const auto& tween : stepped) {
        // One that a handler has removed meanwhile would start all over again.
        if (!contains(tween))
            continue;
        tween->update(step);
        if (tween->complete())
            remove(tween);
    }
    // Lets go of the tweens but keeps the capacity for the next update.
    stepped.clear();
    _spareList = std::move(stepped);
}

void TweenManager::dispose() {
    _tweens.clear();
}

} // namespace kiv
