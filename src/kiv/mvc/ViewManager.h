#pragma once

#include "kiv/mvc/IController.h"

namespace platform {
class DisplayObjectContainer;
}

namespace kiv {

/// Puts the screens together from the scenes and views under `view` in the configuration.
///
/// A controller is initialised once, when its view is on the screen, and deinitialised when the view
/// starts to leave. The view is disposed after its out transition. Controllers may call all of this
/// from their own handlers.
class ViewManager {
public:
    ViewManager() = delete;

    /// Loads the default scene into a container that is already on the stage.
    static void initialize(std::shared_ptr<DisplayObjectContainer> sceneContainer);
    /// Deinitialises the controllers, ends the transitions and disposes the views.
    static void shutdown();

    /// The scene being shown or brought in; null before the first.
    static const std::shared_ptr<DisplayObjectContainer>& currentScene();
    static const std::string& currentSceneID();

    /// Replaces the scene, first finishing a change that is still under way. Each new controller gets
    /// one shared map of `previousScene` and the members of `state`.
    static void loadScene(std::string sceneID, const Value& state = {});
    /// Takes the scene off the screen at once, without disposing its views.
    static void clearScene();

    /// Brings a view in over the current scene, or inside `container`. One added to a scene that has not
    /// reached the screen yet starts together with that scene.
    static std::shared_ptr<DisplayObject> addView(const std::string& viewID, const Value& state = {},
                                                  DisplayObjectContainer* container = nullptr);
    /// Does nothing for a view without a current controller.
    static void removeView(const DisplayObject* view);
    static void removeView(const std::shared_ptr<DisplayObject>& view) { removeView(view.get()); }
    static void removeViewByID(const std::string& viewID);

    /// Builds, places and configures a view and its controller. The caller initialises the controller,
    /// unless the scene is still on its way in and will do so.
    static std::shared_ptr<IController> addController(const std::string& viewID, const Value& entry,
                                                      DisplayObjectContainer* container = nullptr);
    static void removeController(const std::shared_ptr<IController>& controller);
    /// The first current controller with the ID, or null.
    static std::shared_ptr<IController> getController(const std::string& viewID);

    static bool sceneExists(const std::string& sceneID);
    /// The configured entry, or null.
    static Value getSceneSetup(const std::string& sceneID);
    static Value getViewSetup(const std::string& viewID);
};

} // namespace kiv
