// Everything that runs: the tree of nodes, the systems beside it, and the order of a frame.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace tf {

class Scene;

// The steps of a frame. In each, the components' hook runs first and then the systems, oldest first.
// Destruction and a requested scene load follow the last.
enum class Phase {
    Input,       // pointer events, results from other threads; then OnStart
    Update,      // OnUpdate
    Routines,    //
    Animation,   // OnAnimate; tweens
    Physics,     // OnFixedUpdate; once for each fixed step that is due, so perhaps not at all
    LateUpdate,  // OnStart of what was enabled meanwhile, OnLateUpdate
    Layout,      // whatever must settle before drawing
    Draw,
    EndOfFrame,
};

// Times are seconds.
struct FrameTime {
    long frame = 0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double now = 0.0;
    double unscaledNow = 0.0;
    float scale = 1.0f;  // takes effect from the next frame
    float fixedDelta = 0.02f;
};

// State that exists once in a world, made by the first Use<T>() and destroyed after the world's nodes, newest first.
// Keeping process-wide state in a system is what lets a new world start clean.
class System : public Object {
public:
    virtual void Run(Phase /*phase*/) {}
};

// There is one world at a time; making it makes it the current one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        if (!current_) ThrowNoWorld();
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

    // Runs one frame that took `seconds`.
    void Step(float seconds);

    // Destroys the nodes that are not kept, brings the scene's to life and raises sceneLoaded: at once between
    // frames, otherwise at the end of this one. Between frames nothing is freed, since whoever asked may be inside
    // anything: the nodes that go end their lives at once and are freed as the next frame begins, and the rest of
    // what was destroyed waits for the end of that frame.
    void LoadScene(std::shared_ptr<const Scene> scene);
    const std::string& SceneName() const { return sceneName_; }

    // The unnamed node above the top of the world, for walking and searching it. Do not change it.
    Node& Root() const { return *root_; }

    template <class T>
    T& Use() {
        if (T* existing = Existing<T>()) return *existing;
        return static_cast<T&>(Install(SystemIndex<T>(), std::make_unique<T>()));
    }

    template <class T>
    T* Existing() const {
        return SystemIndex<T>() < systemByIndex_.size() ? static_cast<T*>(systemByIndex_[SystemIndex<T>()]) : nullptr;
    }

    FrameTime time;
    Event<const std::string&> sceneLoaded;

private:
    friend class Component;
    friend class Node;

    static inline World* current_ = nullptr;
    [[noreturn]] static void ThrowNoWorld();

    template <class T>
    static size_t SystemIndex() {
        static const size_t index = NextSystemIndex();
        return index;
    }
    static size_t NextSystemIndex();
    System& Install(size_t index, std::unique_ptr<System> system);

    void SetListed(Component& component, bool listed);
    void Unlist(Component& component, size_t tick);
    // Takes a finished component out of the lists of those to start, before it is freed.
    void Unqueue(Component& component);
    void RunStarts();
    template <void (Component::*kHook)()>
    void RunHook(Component::Tick tick);
    void RunSystems(Phase phase);
    void DestroyDoomed();
    void FreeUnloaded();
    void LoadRequestedScene();
    // Between frames: ends the lives of the nodes at the top that are not kept and leaves them for FreeUnloaded.
    void EndTopLives();
    void BringIn(const Scene& scene);

    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemByIndex_;
    // The running components of each per-frame hook, in the order they were enabled; null where one has left.
    std::array<std::vector<Component*>, Component::kTickCount> ticking_;
    // How many slots of each list are null, so that a list without any is not searched for them.
    std::array<size_t, Component::kTickCount> holes_{};
    // Enabled and not yet started, in that order. Plain pointers, for a board that bursts enables hundreds of
    // components in a frame: one that is finished first is taken out (Unqueue), and none is freed before it is.
    std::vector<Component*> unstarted_;
    std::vector<Component*> starting_;  // the batch that RunStarts works through; both keep their room
    std::vector<Handle<Component>> doomedComponents_;
    std::vector<Handle<Node>> doomedNodes_;
    std::vector<Node*> unloaded_;  // destroyed by a scene load between frames, and not yet freed
    std::shared_ptr<const Scene> requestedScene_;
    std::string sceneName_;
    float unsimulatedTime_ = 0.0f;
    bool busy_ = false;
};

template <class T>
T& Use() {
    return World::Current().Use<T>();
}

inline FrameTime& Time() {
    return World::Current().time;
}

}  // namespace tf
