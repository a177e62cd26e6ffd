// The map items that are skeletons: treasure boxes and free animations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/town/map/culling_object.h"
#include "client/town/map/map_item.h"
#include "platform/motion/skeleton/skeleton.h"

// Its skeleton arrives in a later frame; the last animation that was asked for meanwhile plays then.
class SkeletonMapItem : public MapItemBase, public ICullingObject {
public:
    tf::Handle<tf::Node> meshSlot;

    void SetColor(tf::Color color) override;
    tf::Color GetColor() const override { return mesh_ ? mesh_->color : tf::Color(); }
    bool IsEnable() const override { return mesh_ && mesh_->Enabled(); }
    void OnCulling(bool isCulling) override;

    // Calls the pending completion and forgets it.
    void NotifyComplete();
    // Counts the requests to play, so that a completion meant for one is not given to a later one.
    uint64_t Requests() const { return requests_; }

    void Fields(tf::FieldList& fields) override;

protected:
    void OnInit() override;
    // Drops a pending completion without calling it.
    void PlayNamed(const std::string& animationName, Action complete) override;
    void Load(const std::string& templateName, bool flipX, std::optional<int> layer);

    // Answers the animation whose end completes the request, or the empty name for any. May throw.
    virtual std::string StartAnimation(tf::Skeleton& mesh, const std::string& animationName) = 0;
    virtual std::string WarningLead() const = 0;

    tf::Handle<tf::Skeleton> mesh_;
    Action onAnimationComplete_;

private:
    void PlayPending(const std::string& animationName);
    // Ends the pending request with its completion, and logs why.
    void GiveUp(const std::string& reason);

    bool isLoading_ = false;
    bool isGivingUp_ = false;
    uint64_t requests_ = 0;
    std::string lastWarning_;
    std::string delayedAnimationName_;
    std::unique_ptr<tf::Scope> request_;  // owns the wait for the skeleton's completion
};

// It knows "appear" and "disappear". Whatever was asked, the completion comes only when the box has opened and gone.
class MapBox final : public SkeletonMapItem {
public:
    static constexpr const char* kTemplateName = "map_box";

    // Every box looks the same, so the name is not used.
    void LoadRes(const std::string& resName, bool flipX) override;

private:
    void OnInit() override;
    std::string StartAnimation(tf::Skeleton& mesh, const std::string& animationName) override;
    std::string WarningLead() const override { return "map box animation ex: "; }
};

// Every completion is called once: that of a replaced request at the moment it is replaced.
class MapSkeleton final : public SkeletonMapItem {
public:
    void LoadRes(const std::string& skeltonResName, bool flipX) override { Load(skeltonResName, flipX, {}); }

private:
    void OnInit() override;
    void PlayNamed(const std::string& animationName, Action complete) override;
    std::string StartAnimation(tf::Skeleton& mesh, const std::string& animationName) override;
    std::string WarningLead() const override { return "map skeleton animation ex: "; }
};
