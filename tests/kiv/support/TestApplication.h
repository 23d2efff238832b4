#pragma once

#include "harness/Harness.h"
#include "kiv/Managers.h"
#include "kiv/Prelude.h"
#include "platform/display/Sprite.h"

namespace kiv {

/// A harness on which the framework's managers run from a configuration table until it is destroyed.
///
///     TestApplication app(ValueMap{{"models", ValueArray{ValueMap{{"type", typeOf<LevelModel>()}}}}});
///     app.pressKey(Key::ESCAPE);
///
/// Each given section replaces that of `defaultConfiguration`, except that given `models` come before the
/// default ones, and so win any lookup. The view manager starts only when there is a `view` section.
class TestApplication : public Harness {
public:
    /// Sound (0.9) and music (0.2) settings in a local store, the three resource providers, a music fade
    /// of three seconds, and a `MenuInputModel` with the usual menu keys.
    static Value defaultConfiguration();

    explicit TestApplication(const Value& sections = {}, const HarnessOptions& options = {});

    /// The stage's only child. It holds the scene container and the hidden component container.
    Sprite& root() const { return *_root; }
    Sprite& sceneContainer() const { return *_sceneContainer; }

private:
    /// As a member it also acts when starting fails half way.
    struct ShutdownGuard {
        ~ShutdownGuard() { shutdownManagers(); }
    };

    std::shared_ptr<Sprite> _root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _sceneContainer = std::make_shared<Sprite>();
    ShutdownGuard _shutdownGuard;
};

} // namespace kiv
