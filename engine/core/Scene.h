#pragma once
// The scene: owns every GameObject, runs the lifecycle of their components and the frame loop.

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

class Scene {
  public:
    // The clock gives real time: a SteadyClock on desktop, a VirtualClock headless and in tests.
    explicit Scene(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Objects. A new object is active and a root unless a parent is given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks an object (and its children) or a single component for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Look-up. Find returns the first object with that name, active or not; FindByPath walks "/"-joined
    // names from a root ("Canvas/Garage/Buy").
    GameObject* Find(std::string_view name) const;
    GameObject* FindByPath(std::string_view path) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Lifecycle. Start runs the creation pass (Awake, OnEnable) over every active component, then the start
    // pass (Start), before the first frame. RunFrame starts the scene if needed.
    void Start();
    bool started() const { return started_; }
    void RunFrame();
    // Sends the app to the background (true) or brings it back (false): OnApplicationPause on components.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // Whether this frame is a covered one: a system reported something over the game (a full-screen
    // advert), so only what runs while covered advances (see RunFrame and GameObject::SetRunsWhileCovered).
    bool foregroundCovered() const { return covered_; }
    // Asks the loop to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit, then every object is destroyed. Called once by the owner of the loop.
    void Shutdown();

    // While a batch is open, new components wait with Awake until it closes, so a group of objects built
    // together can find each other in Awake. Batches nest.
    class [[nodiscard]] Batch {
      public:
        explicit Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }
        ~Batch() { scene_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Scene& scene_;
    };
    Batch BeginBatch() { return Batch(*this); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }
    MainThreadQueue& mainThreadQueue() { return queue_; }
    RoutineRunner& routines() { return routines_; }
    Services& services() { return services_; }
    Templates& templates() { return templates_; }

    // Systems take part in the frame; they live until the scene is destroyed. One added during a frame
    // joins the phases still to come.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    // The system of type T (or derived from it), or null when none was added.
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    // The system of type T for code that cannot work without it. Throws std::logic_error naming the
    // AddSystem call the start-up is missing.
    template <typename T>
    T& RequireSystem() const {
        if (T* t = GetSystem<T>()) return *t;
        ThrowMissingSystem(typeid(T));
    }
    // The system of type T, added (from args) when missing: for set-up code that any of several callers
    // may run first. Components never add systems.
    template <typename T, typename... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>(std::forward<Args>(args)...);
    }

  private:
    friend class GameObject;
    friend class Component;

    [[noreturn]] static void ThrowMissingSystem(const std::type_info& type);
    void Register(Component& component);
    // Brings a component's callbacks in line with its state: Awake once active, OnEnable/OnDisable as it
    // becomes active and enabled or stops being so.
    void Refresh(Component& component);
    void RefreshHierarchy(GameObject& object);
    void EndBatch();
    void RunPendingStarts();
    // Calls the hook on every started, enabled component of the hook's list (only those that run while
    // covered in a covered frame), and drops from the list those whose hook is the base's empty one.
    void RunComponentPass(std::vector<Component*>& list, void (Component::*hook)(), unsigned char baseHook);
    void DestroyQueued();
    void DestroyNow(GameObject& object);
    void NotifyDestroyed(Component& component);
    void MarkDestroyed(GameObject& object);

    std::unique_ptr<Clock> clock_;
    Time time_;
    MainThreadQueue queue_;
    RoutineRunner routines_;
    Services services_;
    Templates templates_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component in creation order; entries are only removed at the end of a frame, so the update
    // passes can iterate by index while components are added.
    std::vector<Component*> components_;
    // The same, less those found to keep the base's empty FixedUpdate, Update or LateUpdate.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> pendingAwakes_;
    bool destroyPending_ = false;  // something was marked since the last destruction pass
    bool loneDestroyed_ = false;   // a component was destroyed without its object
    int batchDepth_ = 0;
    bool started_ = false;
    bool shutDown_ = false;
    bool applicationPaused_ = false;
    bool covered_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
