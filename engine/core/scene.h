// Scenes: the objects one builder creates, the registry of builders by name and build
// index, and the manager that loads them (replacing, additive, or in the background).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {

// ---- a loaded scene ----------------------------------------------------------------------------
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Depth-first over every object in scene order; stops when f returns false.
  template <class F> bool visit(bool includeInactive, F&& f) const {
    for (GameObject* r : roots_)
      if (!r->visit(includeInactive, f)) return false;
    return true;
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

// ---- builders ----------------------------------------------------------------------------------
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  void add(std::string name, int buildIndex, SceneBuilder builder);
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  const Entry* byName(std::string_view name) const;
  const Entry* byIndex(int buildIndex) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// ---- loading ---------------------------------------------------------------------------------------
enum class LoadSceneMode { Single, Additive };

// A background load: progress holds at exactly 0.9 until activation is allowed.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int framesLoading_ = 0;
  const SceneRegistry::Entry* entry_ = nullptr;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

// What game code asks of the active scene.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  // Take effect at the end of the frame. An unregistered name or index logs an error and
  // changes nothing; both return false then.
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
};

// Keeps a root object (and its subtree) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// ---- whole-game searches in scene order ----------------------------------------------------------
namespace detail {
// Every loaded scene in order, then the objects kept across loads.
void visitAllScenes(bool includeInactive, const std::function<bool(GameObject&)>& f);
}  // namespace detail

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  detail::visitAllScenes(false, [&](GameObject& g) {
    for (auto& c : g.components())
      if (!c->destroyPending_)
        if (auto p = dynamic_cast<T*>(c.get())) {
          if constexpr (std::is_base_of_v<Behaviour, T>)
            if (!p->enabled()) continue;
          found = p;
          return false;
        }
    return true;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  detail::visitAllScenes(false, [&](GameObject& g) {
    for (T* p : g.GetComponents<T>()) out.push_back(p);
    return true;
  });
  return out;
}

}  // namespace eng
