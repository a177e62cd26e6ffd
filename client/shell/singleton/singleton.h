// Bases of the classes that have one instance. The instance belongs to the current world, and ends with it.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/scene/node.h"
#include "platform/scene/world.h"

// A plain object, made on first use. Main thread only.
template <class T>
class Singleton {
public:
    static T& Instance() {
        std::unique_ptr<T>& instance = tf::Use<Slot>().instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

    static void FreeInstance() { tf::Use<Slot>().instance.reset(); }

private:
    struct Slot final : tf::System {
        std::unique_ptr<T> instance;
    };
};

// Without its namespace.
std::string ClassName(const std::type_info& type);

// A component whose node survives scene loads, and goes when the component does. A second one removes itself.
template <class T>
class SingletonComponent : public tf::Component {
public:
    // The one in the world, or else a new one on a node named like the class.
    static T& Instance() {
        if (!instance_) instance_ = tf::World::Current().Root().GetInChildren<T>();
        if (!instance_) tf::Node::Create(ClassName(typeid(T))).Add<T>();
        return *instance_;
    }

    // Null when there is none: for code that runs while the world is being taken down.
    static T* Existing() { return instance_; }

protected:
    virtual void Init() {}
    virtual void Dispose() {}

    void OnCreate() final {
        if (!instance_) instance_ = static_cast<T*>(this);
        if (!IsTheInstance()) return Destroy();
        node().KeepAcrossScenes();
        Init();
    }

    void OnDestroy() final {
        if (!IsTheInstance()) return;
        Dispose();
        node().Destroy();
        instance_ = nullptr;
    }

private:
    bool IsTheInstance() const { return instance_.Get() == this; }

    static inline tf::Handle<T> instance_;
};
