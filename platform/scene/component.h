// Behaviour and data attached to a node, with hooks that the world calls through its life.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/object.h"

namespace tf {

class Component;
class FieldList;
class Node;
class Routine;
class RunningRoutine;

using ComponentFactory = std::unique_ptr<Component> (*)();

// A component is default-constructible, and its constructor and destructor touch nothing outside it: the components
// of a template are made too, but get no hooks. An exception in a hook is logged and the frame goes on.
class Component : public Object {
public:
    Node& node() const { return *node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and on a node that is active in the world: from OnEnable to OnDisable.
    bool IsRunning() const { return running_; }

    // Takes effect at the end of the frame.
    void Destroy();

    // The routine ends when the node is deactivated or the component destroyed; on an inactive node it does not start.
    Handle<RunningRoutine> StartRoutine(Routine routine);
    void StopRoutines();

    // Lists what templates may set and what instantiating copies (see fields.h). An override calls its base's first.
    virtual void Fields(FieldList& /*fields*/) {}

    // A message sent to the node by name. Answers whether this component knows `method`.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*argument*/) { return false; }

protected:
    // Inside Add or Instantiate, on inactive nodes too, once the fields are set and the whole tree exists.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first of the per-frame hooks.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Also when the world ends. Every handle into the tree being destroyed is still good.
    virtual void OnDestroy() {}
    // The node, or one above it, got another parent. `stayed`: it was this node, and it kept its world transform.
    virtual void OnParentChanged(bool /*stayed*/) {}
    // After its node's layer has changed.
    virtual void OnLayerChanged() {}

private:
    friend class KindTable;
    friend class Node;
    friend class TreeCopier;
    friend class World;

    enum class Tick { Update, Animate, FixedUpdate, LateUpdate };
    static constexpr size_t kTickCount = 4;
    static constexpr int kUnlisted = -1;

    // The per-frame hooks, in frame order. One that is not overridden takes the component off that hook's list.
    virtual void OnUpdate() { Ignore(Tick::Update); }
    virtual void OnAnimate() { Ignore(Tick::Animate); }
    virtual void OnFixedUpdate() { Ignore(Tick::FixedUpdate); }
    virtual void OnLateUpdate() { Ignore(Tick::LateUpdate); }

    void Ignore(Tick tick);
    // An exception is logged with the node's path and goes no further. Inline, so that a hook known where it is
    // called is called directly.
    void Call(void (Component::*hook)()) {
        try {
            (this->*hook)();
        } catch (const std::exception& error) {
            LogFailure(error);
        }
    }
    void LogFailure(const std::exception& error) const;
    void Create();
    void UpdateRunning();
    void Finish();

    Node* node_ = nullptr;
    ComponentFactory factory_ = nullptr;
    std::unique_ptr<Scope> routines_;
    std::array<int, kTickCount> slots_ = {kUnlisted, kUnlisted, kUnlisted, kUnlisted};
    std::array<bool, kTickCount> ignored_ = {};
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool queued_ = false;  // named in the world's list of components to start
    // Set as the component is attached, once it is made whole (kinds.h); 0 on no node and while it is destroyed.
    uint32_t classNumber_ = 0;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

}  // namespace tf
