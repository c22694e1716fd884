#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class Lifecycle;

// The build's scenes by index, the active scene and the scene of objects that survive loads.
// A scene is assembled by a builder function (the authored wiring). While a builder runs, Awake and
// OnEnable wait; when it returns they run object by object in hierarchy order, so every authored
// reference is in place before any component wakes.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using StartupHook = void (*)();

    explicit SceneManager(Lifecycle& lifecycle);
    ~SceneManager();

    // The running engine's scenes.
    static SceneManager& Current();
    static bool HasCurrent();

    // Registers the next build index.
    int AddScene(std::string name, Builder builder);
    int SceneCount() const { return static_cast<int>(_builds.size()); }
    // Runs once, before the first scene of this engine loads.
    void AddStartupHook(StartupHook hook) { _startupHooks.push_back(hook); }

    // Deferred to the end of the current frame. Unknown indices are an error line and ignored.
    void LoadScene(int buildIndex);
    // Loads at once; for start-up and tests, never from inside a frame hook.
    void LoadSceneNow(int buildIndex);
    bool HasPendingLoad() const { return _pending >= 0; }
    void ProcessPendingLoad();

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    void MakePersistent(GameObject& root);

    // Builds objects with activation held back, as a scene load does.
    void Assemble(const std::function<void()>& build);

    // First component of a class in the loaded scenes, hierarchy order, active scene first.
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (const Scene* scene : {_active.get(), _persistent.get()})
            for (Transform* root : scene->RootTransforms())
                if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive);
                    found && (includeInactive || found->gameObject().ActiveInHierarchy()))
                    return found;
        return nullptr;
    }

private:
    void Unload(Scene& scene);

    struct Build {
        std::string Name;
        Builder Make;
    };
    Lifecycle& _lifecycle;
    std::vector<Build> _builds;
    std::vector<StartupHook> _startupHooks;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    int _pending = -1;
    bool _startupDone = false;
};

}  // namespace engine
