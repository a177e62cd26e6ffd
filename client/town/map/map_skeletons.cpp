/*
 * Plays animations on items drawn by a skeleton, and ties a script's completion to their end.
 * PlayNamed records the request, then plays it or, during a load, leaves its name for the load
 * callback. PlayPending lets the subclass start the animation and waits for the end, which leads
 * to NotifyComplete; if nothing can play, GiveUp completes the request instead.
 */
#include "client/town/map/map_skeletons.h"

#include <stdexcept>
#include <utility>

#include "client/shell/log/log.h"
#include "client/town/map/layers.h"
#include "client/town/map/town_assets.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"

namespace {

// The handle guards against an item destroyed before the next frame, and the number against a
// newer request: if 5 was waiting and 6 has been made, the count is 6 and nothing is called.
tf::Routine CompleteLater(tf::Handle<SkeletonMapItem> item, uint64_t request) {
    co_await tf::NextFrame();
    if (item && item->Requests() == request) item->NotifyComplete();
}

}  // namespace

void SkeletonMapItem::Fields(tf::FieldList& fields) {
    MapItemBase::Fields(fields);
    fields("meshSlot", meshSlot);
}

void SkeletonMapItem::OnInit() {
    node().Add<CullingObject>().cullingTarget = this;
}

void SkeletonMapItem::SetColor(tf::Color color) {
    if (mesh_) mesh_->color = color;
}

void SkeletonMapItem::OnCulling(bool isCulling) {
    // A culled mesh makes IsEnable false, so no tint fade starts on it and a running one stops.
    if (mesh_) mesh_->SetEnabled(!isCulling);
}

void SkeletonMapItem::NotifyComplete() {
    request_.reset();
    // The member is emptied before the call, so the completion can make a new request without its
    // own completion being wiped afterwards.
    tf::CallCopy(std::exchange(onAnimationComplete_, nullptr));
}

void SkeletonMapItem::Load(const std::string& templateName, bool flipX, std::optional<int> layer) {
    isLoading_ = true;
    WhenTemplateLoaded(this, templateName, [this, flipX, layer](tf::Template* loaded) {
        if (loaded) {
            tf::Node& instance = loaded->Instantiate(meshSlot ? meshSlot.Get() : &node());
            // Without a layer the instance keeps that of its template.
            if (layer) instance.SetLayer(*layer);
            mesh_ = instance.Get<tf::Skeleton>();
            MakeHitArea(instance);
            if (mesh_) mesh_->SetFlipX(flipX);
        }
        // Cleared before the waiting name plays: a completion called from there may ask for
        // another animation, which would otherwise wait for a load that is already over.
        isLoading_ = false;
        // Runs after a failed load too; without a skeleton, PlayPending then gives up and the
        // waiting request still completes.
        if (!delayedAnimationName_.empty()) PlayPending(std::exchange(delayedAnimationName_, {}));
    });
}

void SkeletonMapItem::PlayNamed(const std::string& animationName, Action complete) {
    // The new count makes a CompleteLater of an older request stale, and the reset ends the wait
    // for the older animation.
    ++requests_;
    request_.reset();
    onAnimationComplete_ = std::move(complete);
    if (isLoading_) {
        delayedAnimationName_ = animationName;
    } else {
        PlayPending(animationName);
    }
}

void SkeletonMapItem::PlayPending(const std::string& animationName) {
    if (!mesh_) return GiveUp("no skeleton is loaded");
    try {
        const std::string last = StartAnimation(*mesh_, animationName);
        lastWarning_.clear();
        request_ = std::make_unique<tf::Scope>();
        mesh_->OnNextCompletion(request_.get(), last, [this] { NotifyComplete(); });
    } catch (const std::invalid_argument& error) {
        GiveUp(error.what());
    }
}

// A script may play on from each completion, as a butterfly does: on an item whose skeleton did not load, every
// request gives up, so the request that such a completion makes is completed on the next frame, where it would
// recurse without end. A reason is told once, until an animation plays.
void SkeletonMapItem::GiveUp(const std::string& reason) {
    if (std::exchange(lastWarning_, reason) != reason) Log::LogWarning(WarningLead() + reason);
    // The flag is set only while the call below runs a completion, so this request was made from
    // inside one.
    if (isGivingUp_) {
        tf::StartRoutine(*this, CompleteLater(tf::Handle(this), requests_));
        return;
    }
    // The completion may destroy this item, so the flag is written afterwards only if the handle
    // still finds it.
    const tf::Handle self(this);
    isGivingUp_ = true;
    NotifyComplete();
    if (self) isGivingUp_ = false;
}

void MapBox::OnInit() {
    ItemType = MapItemType::box;
    SkeletonMapItem::OnInit();
}

void MapBox::LoadRes(const std::string&, bool flipX) {
    Load(kTemplateName, flipX, kBuildingLayer);
}

std::string MapBox::StartAnimation(tf::Skeleton& mesh, const std::string& animationName) {
    if (animationName == "appear") {
        mesh.SetAnimation("close_breath", false);
    } else if (animationName == "disappear") {
        mesh.SetAnimation("open", false);
        mesh.QueueAnimation("over", false);
    }
    // In "disappear" this lets the end of "open" pass and waits for the queued "over".
    return "over";
}

void MapSkeleton::OnInit() {
    ItemType = MapItemType::skeleton;
    SkeletonMapItem::OnInit();
}

void MapSkeleton::PlayNamed(const std::string& animationName, Action complete) {
    // Taken out first, since the base PlayNamed would drop it uncalled.
    const Action replaced = std::exchange(onAnimationComplete_, nullptr);
    if (replaced) {
        if (mesh_) mesh_->ClearAnimations();
        replaced();
    }
    // The replaced completion may have made a request of its own, which this one replaces in turn.
    const Action nested = std::exchange(onAnimationComplete_, nullptr);
    SkeletonMapItem::PlayNamed(animationName, std::move(complete));
    // Called only after the new request is in place, so a request made by this completion replaces
    // the new one if it is still pending, and no completion is lost.
    tf::CallCopy(nested);
}

std::string MapSkeleton::StartAnimation(tf::Skeleton& mesh, const std::string& animationName) {
    mesh.SetAnimation(animationName, false);
    // The empty name accepts the end of any animation, and only one has been set.
    return {};
}
