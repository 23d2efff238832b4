#pragma once

#include "kiv/IDisposable.h"
#include "kiv/ui/tweens/TweenBase.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Steps a list of tweens, and drops each one when it completes.
class TweenManager : public virtual IDisposable {
public:
    /// Makes a tween through the static `create` of a type that `registerTweenType` has named.
    /// The framework's own tweens are known from the start.
    static std::shared_ptr<TweenBase> createTween(const Type* type, const Value& configuration);

    /// `Tween::create` takes the configuration and, if it acts on one, the display object.
    template <class Tween>
    static void registerTweenType() {
        registerFactory(typeOf<Tween>(), &callCreate<Tween>);
    }

    const std::vector<std::shared_ptr<TweenBase>>& tweens() const { return _tweens; }
    int tweenCount() const { return static_cast<int>(_tweens.size()); }
    bool contains(const std::shared_ptr<TweenBase>& tween) const;

    /// Makes room for this many tweens at once, so that adding and stepping them allocates nothing.
    virtual void reserve(std::size_t count);
    /// Adding a tween twice does nothing.
    virtual void add(std::shared_ptr<TweenBase> tween);
    /// Also stops the tween, listed or not.
    virtual void remove(std::shared_ptr<TweenBase> tween);
    /// Handlers of a completion may add and remove tweens, or dispose the manager.
    virtual void update(double step);
    /// The tweens stay as they are.
    void dispose() override;

protected:
    using Factory = std::shared_ptr<TweenBase> (*)(const Value&, const std::shared_ptr<DisplayObject>&);

    /// A type without one is an error.
    static Factory factoryOf(const Type* type);

private:
    struct Factories;

    template <class Tween>
    static std::shared_ptr<TweenBase> callCreate(const Value& configuration,
                                                 const std::shared_ptr<DisplayObject>& target) {
        if constexpr (requires { Tween::create(configuration, target); })
            return Tween::create(configuration, target);
        else
            return Tween::create(configuration);
    }

    static void registerFactory(const Type* type, Factory factory);

    std::vector<std::shared_ptr<TweenBase>> _tweens;
    /// Empty storage for the copy that `update` walks, so that a frame allocates nothing.
    std::vector<std::shared_ptr<TweenBase>> _spareList;
};

} // namespace kiv
