/*
 * Swaps whole scenes in and out. A load request only records an index; ProcessPendingLoad later
 * passes it to LoadSceneNow, which empties the active scene, creates its successor and runs the
 * builder through Assemble. A load does not unload the persistent scene, whose remaining roots go
 * when the manager is destroyed.
 */
#include "engine/core/SceneManager.h"

#include <cassert>

#include "engine/context/EngineContext.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager& SceneManager::Current() {
    return EngineContext::Require(&EngineContext::Scenes);
}

bool SceneManager::HasCurrent() {
    return EngineContext::Current().Scenes != nullptr;
}

SceneManager::SceneManager(Lifecycle& lifecycle)
    : _lifecycle(lifecycle),
      _active(std::make_unique<Scene>("Untitled", -1)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    Unload(*_active);
    Unload(*_persistent);
}

int SceneManager::AddScene(std::string name, Builder builder) {
    _builds.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(_builds.size()) - 1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    // Several requests before the load runs leave just the last one.
    _pending = buildIndex;
}

void SceneManager::ProcessPendingLoad() {
    if (_pending < 0) return;
    const int index = _pending;
    // Cleared before loading, so a LoadScene call made by a builder or hook is kept for the next
    // pass.
    _pending = -1;
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    if (!_startupDone) {
        _startupDone = true;
        for (StartupHook hook : _startupHooks) hook();
    }
    Unload(*_active);
    _active = std::make_unique<Scene>(_builds[buildIndex].Name, buildIndex);
    Scene& scene = *_active;
    const Builder& make = _builds[buildIndex].Make;
    Assemble([&] { make(scene); });
}

void SceneManager::Assemble(const std::function<void()>& build) {
    _lifecycle.HoldActivation(true);
    build();
    _lifecycle.HoldActivation(false);
    // A snapshot: Awake hooks may move roots between scenes (DontDestroyOnLoad) or add new ones,
    // which wake as they are created.
    std::vector<Handle<GameObject>> roots;
    // Handles rather than pointers, because an earlier root's Awake may destroy a later one, which
    // then reads as empty below.
    for (Scene* scene : {_active.get(), _persistent.get()})
        for (Transform* root : scene->RootTransforms()) roots.emplace_back(root->gameObject());
    for (const Handle<GameObject>& root : roots)
        if (GameObject* object = root.Get()) _lifecycle.Activate(*object);
}

void SceneManager::MakePersistent(GameObject& root) {
    if (&root.GetScene() == _persistent.get()) return;
    Scene& from = root.GetScene();
    auto& roots = from._roots;
    // The object must be a root of its scene, since the erase relies on finding it. MoveTree
    // changes ownership alone, so both root lists are edited here.
    roots.erase(std::find(roots.begin(), roots.end(), &root.transform()));
    from.MoveTree(root, *_persistent);
    _persistent->_roots.push_back(&root.transform());
}

void SceneManager::Unload(Scene& scene) {
    // Ends only because destroying a root takes it off the list, which is read afresh on each
    // pass.
    while (!scene.RootTransforms().empty())
        _lifecycle.DestroyImmediate(scene.RootTransforms().back()->gameObject());
}

}  // namespace engine
