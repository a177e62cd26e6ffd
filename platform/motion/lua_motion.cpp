/*
 * Makes tweens, animators, skeletons and particle systems available to Lua. BindMotion is the way
 * in and calls one function for each group. The tween functions share one scope, held by the
 * closures that are registered, and build a short-lived Tweens on it for each call. The other
 * groups keep no state here: they forward to the component a script calls them on.
 */
#include "platform/motion/animator/animator.h"
#include "platform/motion/motion.h"
#include "platform/motion/particles/particle_system.h"
#include "platform/motion/skeleton/skeleton_views.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/node.h"
#include "platform/script/binder.h"

namespace tf {
namespace {

// Owns the tweens of one Lua state: its binding functions hold it, so it goes when the state closes.
using ScriptScope = std::shared_ptr<const Scope>;

// Turns a member function of Tweens that moves a node towards a target into a function for Lua.
// `To` is deduced from the member where there is just one of that name; Scale is overloaded, so
// its uses below must spell the type out.
template <class To>
auto OnNode(const ScriptScope& scope, Tween (Tweens::*make)(Handle<Node>, To, float) const) {
    // `scope` is a reference, but [=] copies the shared_ptr behind it, so the closure keeps the
    // scope alive after BindTweens has returned.
    return [=](Node& node, To to, float seconds) { return (Tweens(*scope).*make)(node, to, seconds); };
}

template <class T>
auto OnValue(const ScriptScope& scope) {
    return [=](T from, T to, float seconds, std::function<void(T)> step) {
        // Checked when the tween is made, so the error appears in the script's own call and not
        // later, when the first step is due.
        if (!step) throw ScriptError("a value tween needs a function");
        return Tweens(*scope).Value(from, to, seconds, std::move(step));
    };
}

void BindTweens(LuaModule& lua) {
    // Made anew in each call, so Lua states that are bound separately do not share a scope. The
    // last closure to go releases it.
    const auto scope = std::make_shared<const Scope>();
    lua.Enum<Ease>("Ease");
    // The statics that make a tween go through the scope, while IsTweening and KillAll are called
    // without it. Scale and Value are registered twice under one name, for a number and for a
    // Vec3, and KillAll for an id and for a target object. The overloads of KillTweens are wrapped
    // in lambdas to tell them apart.
    lua.Class<Tween>("Tween")
        .Static("After",
                [=](float seconds, Tween::Callback call) { return Tweens(*scope).After(seconds, std::move(call)); })
        .Static("Sequence", [=] { return Tweens(*scope).Sequence(); })
        .Static("Move", OnNode(scope, &Tweens::Move))
        .Static("MoveY", OnNode(scope, &Tweens::MoveY))
        .Static("LocalMove", OnNode(scope, &Tweens::LocalMove))
        .Static("LocalMoveX", OnNode(scope, &Tweens::LocalMoveX))
        .Static("LocalMoveY", OnNode(scope, &Tweens::LocalMoveY))
        .Static("Scale", OnNode<float>(scope, &Tweens::Scale))
        .Static("Scale", OnNode<Vec3>(scope, &Tweens::Scale))
        .Static("Tint", OnNode(scope, &Tweens::Tint))
        .Static("Fade", OnNode(scope, &Tweens::Fade))
        .Static("Path", [=](Node& node, std::vector<Vec3> points,
                            float seconds) { return Tweens(*scope).Path(node, std::move(points), seconds); })
        .Static("Value", OnValue<float>(scope))
        .Static("Value", OnValue<Vec3>(scope))
        .Static("IsTweening", &IsTweening)
        .Static("KillAll", [](int id) { return KillTweens(id); })
        .Static("KillAll", [](const Object& target) { return KillTweens(target); })
        .Method("SetEase", &Tween::SetEase)
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetLoops", &Tween::SetLoops)
        .Method("SetId", &Tween::SetId)
        .Method("SetTarget", [](const Tween& tween, const Object& target) { return tween.SetTarget(target); })
        .Method("Relative", &Tween::Relative)
        .Method("Unscaled", &Tween::Unscaled)
        .Method("KeepAlive", &Tween::KeepAlive)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("Append", &Tween::Append)
        .Method("Join", &Tween::Join)
        .Method("Insert", &Tween::Insert)
        .Method("Wait", &Tween::Wait)
        .Method("Call", &Tween::Call)
        .Method("IsActive", &Tween::IsActive)
        .Method("Restart", &Tween::Restart)
        .Method("Kill", &Tween::Kill);
}

void BindAnimator(LuaModule& lua) {
    lua.Class<AnimatorController, Asset>("AnimatorController");
    // Play may be called without a time and then starts at 0. The state and the normalized time
    // have getters only, so a script changes state through Play or the parameters. The controller
    // goes through its setter, while speed is a plain field.
    lua.Class<Animator, Component>("Animator")
        .Method("Play", [](Animator& animator, std::string_view state,
                           std::optional<float> time) { animator.Play(state, time.value_or(0.0f)); })
        .Method("SetBool", [](Animator& animator, std::string_view name, bool on) { animator.SetBool(name, on); })
        .Method("SetFloat", &Animator::SetFloat)
        .Property("controller", &Animator::Controller, &Animator::SetController)
        .Property("state", &Animator::StateName)
        .Property("normalizedTime", &Animator::NormalizedTime)
        .Field("speed", &Animator::speed);
}

void BindSkeleton(LuaModule& lua) {
    // The current animation has no setter: scripts change it with SetAnimation or QueueAnimation.
    // Flipping goes through a setter, whereas color is written straight to the field, the same one
    // that ColorField in node_look.cpp hands out.
    lua.Class<Skeleton, Component>("Skeleton")
        .Method("SetAnimation", &Skeleton::SetAnimation)
        .Method("QueueAnimation", &Skeleton::QueueAnimation)
        .Method("ClearAnimations", &Skeleton::ClearAnimations)
        .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
        .Method("OnNextCompletion",
                [](Skeleton& skeleton, std::string animation, Tween::Callback call) {
                    // The skeleton is passed as its own first argument too, so a script gives only
                    // the animation and the function.
                    skeleton.OnNextCompletion(skeleton, std::move(animation), std::move(call));
                })
        .Property("animation", &Skeleton::CurrentAnimation)
        .Property("flipX", &Skeleton::FlipX, &Skeleton::SetFlipX)
        .Field("color", &Skeleton::color)
        .Event("completed", &Skeleton::completed)
        .Event("eventRaised", &Skeleton::eventRaised);
    lua.Class<SkeletonRenderer, Renderer>("SkeletonRenderer");
    // Leads from the graphic to its skeleton, which has the methods that play animations; the
    // graphic itself gets none here.
    lua.Class<SkeletonGraphic, Graphic>("SkeletonGraphic").Property("skeleton", &SkeletonGraphic::skeleton);
}

}  // namespace

// Call it once for each Lua state, as every call makes a new scope for tweens.
void BindMotion(LuaModule& lua) {
    BindTweens(lua);
    BindAnimator(lua);
    BindSkeleton(lua);
    // isStopped is only read; Play and Stop change it. The tint is the field that ColorOf and
    // SetColorOf fall back on for a node with particles.
    lua.Class<ParticleSystem, Renderer>("ParticleSystem")
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Property("isStopped", &ParticleSystem::IsStopped)
        .Field("tint", &ParticleSystem::tint);
}

}  // namespace tf
