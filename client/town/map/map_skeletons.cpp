#include "client/town/map/map_skeletons.h"

#include <stdexcept>
#include <utility>

#include "client/shell/log/log.h"
#include "client/town/map/layers.h"
#include "client/town/map/town_assets.h"
#include "platform/scene/template.h"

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
    if (mesh_) mesh_->SetEnabled(!isCulling);
}

void SkeletonMapItem::NotifyComplete() {
    request_.reset();
    tf::CallCopy(std::exchange(onAnimationComplete_, nullptr));
}

void SkeletonMapItem::Load(const std::string& templateName, bool flipX, std::optional<int> layer) {
    isLoading_ = true;
    WhenTemplateLoaded(this, templateName, [this, flipX, layer](tf::Template* loaded) {
        if (loaded) {
            tf::Node& instance = loaded->Instantiate(meshSlot ? meshSlot.Get() : &node());
            if (layer) instance.SetLayer(*layer);
            mesh_ = instance.Get<tf::Skeleton>();
            MakeHitArea(instance);
            if (mesh_) mesh_->SetFlipX(flipX);
        }
        isLoading_ = false;
        if (!delayedAnimationName_.empty()) PlayPending(std::exchange(delayedAnimationName_, {}));
    });
}

void SkeletonMapItem::PlayNamed(const std::string& animationName, Action complete) {
    request_.reset();
    onAnimationComplete_ = std::move(complete);
    if (isLoading_) {
        delayedAnimationName_ = animationName;
    } else {
        PlayPending(animationName);
    }
}

void SkeletonMapItem::PlayPending(const std::string& animationName) {
    const auto giveUp = [this](const std::string& reason) {
        Log::LogWarning(WarningLead() + reason);
        NotifyComplete();
    };
    if (!mesh_) return giveUp("no skeleton is loaded");
    try {
        const std::string last = StartAnimation(*mesh_, animationName);
        request_ = std::make_unique<tf::Scope>();
        mesh_->OnNextCompletion(request_.get(), last, [this] { NotifyComplete(); });
    } catch (const std::invalid_argument& error) {
        giveUp(error.what());
    }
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
    return "over";
}

void MapSkeleton::OnInit() {
    ItemType = MapItemType::skeleton;
    SkeletonMapItem::OnInit();
}

void MapSkeleton::PlayNamed(const std::string& animationName, Action complete) {
    const Action replaced = std::exchange(onAnimationComplete_, nullptr);
    if (replaced) {
        if (mesh_) mesh_->ClearAnimations();
        replaced();
    }
    // The replaced completion may have made a request of its own, which this one replaces in turn.
    const Action nested = std::exchange(onAnimationComplete_, nullptr);
    SkeletonMapItem::PlayNamed(animationName, std::move(complete));
    tf::CallCopy(nested);
}

std::string MapSkeleton::StartAnimation(tf::Skeleton& mesh, const std::string& animationName) {
    mesh.SetAnimation(animationName, false);
    return {};
}
