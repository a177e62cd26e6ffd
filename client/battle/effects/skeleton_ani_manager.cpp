/*
 * Instantiates the double-fish template and ties the copy's removal to the next completed
 * animation of its skeleton.
 */
#include "client/battle/effects/skeleton_ani_manager.h"

#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/root/game_app.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/scene/template.h"

SkeletonAniManager& SkeletonAniManager::getInstance() {
    static tf::Handle<SkeletonAniManager> instance;
    // The handle empties when the node is destroyed, so the next call makes a new manager.
    if (!instance) instance = tf::Node::Create("SkeletonAniManager").Add<SkeletonAniManager>();
    return *instance;
}

tf::Node* SkeletonAniManager::PlayDoubleFish() {
    const auto original = GameApp::App().AssetBundleMgr->LoadTemplate("eff_doublefish", "eff_doublefish");
    if (!original) return nullptr;
    tf::Node& show = original->Instantiate();
    const tf::Node* fish = show.Find("doublefish");
    tf::Skeleton* skeleton = fish ? fish->Get<tf::Skeleton>() : nullptr;
    if (skeleton) {
        skeleton->OnNextCompletion(show, "", [&show] { show.Destroy(); });
    } else {
        // Without a skeleton no completion would come to remove the show.
        show.Destroy();
    }
    return &show;
}
