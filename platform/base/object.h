// Objects that can be referred to weakly, and the handle that does it.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace tf {

// A counted flag that an object shares with its handles. Main thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : state_(other.state_) {
        if (state_) ++state_->holders;
    }
    Lifeline(Lifeline&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Lifeline() {
        if (state_) Release();
    }

    bool Alive() const { return state_ && state_->alive; }
    // Equal for copies of one lifeline, and not reused while any of them exists.
    const void* Identity() const { return state_; }

private:
    friend class Object;
    struct State {
        int holders = 1;
        bool alive = true;
    };

    static Lifeline Make();
    void Cut();
    void Release();

    State* state_ = nullptr;
};

// Base of everything that a Handle can point to.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Handles taken between these two calls expire at the second. The node pool brackets each use of a node so.
    void BeginLease();
    void EndLease();

    // The lifeline of the current lease, or else the lasting one.
    const Lifeline& CurrentLifeline() const { return leased_ ? LeaseLifeline() : LastingLifeline(); }
    const Lifeline& LastingLifeline() const;

protected:
    // Makes every handle null for good, ahead of the destructor.
    void ExpireHandles();

private:
    const Lifeline& LeaseLifeline() const;

    mutable Lifeline life_;
    // Made when the lease's first handle is taken: most uses of a pooled node take none of its parts.
    mutable Lifeline lease_;
    bool leased_ = false;
};

// An owner and nothing else: the tweens, routines and listeners that name it end when it is destroyed.
class Scope final : public Object {};

[[noreturn]] void ThrowNullHandle();

// A pointer that reads as null once its target is gone. Going through a null one with -> or * throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), lifeline_(target ? target->CurrentLifeline() : Lifeline()) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other)
        : target_(other.Get()), lifeline_(other.lifeline_) {}

    // A handle that survives its target's return to a pool: for links inside one pooled tree made after OnCreate.
    static Handle Lasting(T* target) {
        Handle handle;
        handle.target_ = target;
        if (target) handle.lifeline_ = target->LastingLifeline();
        return handle;
    }

    T* Get() const { return lifeline_.Alive() ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!lifeline_.Alive()) ThrowNullHandle();
        return target_;
    }
    T& operator*() const { return *operator->(); }

    // True when it had a target and that is gone, as opposed to never having had one.
    bool Expired() const { return target_ && !lifeline_.Alive(); }

private:
    template <class>
    friend class Handle;

    T* target_ = nullptr;
    Lifeline lifeline_;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace tf
