/*
 * Loads templates and sprites by name and hands them to a callback or returns them. The waiting
 * calls hold their owner by a handle and test it on arrival, so a late load does nothing for an
 * object that has gone.
 */
#include "client/town/map/town_assets.h"

#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"

namespace {

// A load ends without an answer when its bundle is unknown or cannot be opened; whoever waits for it hears null then.
tf::Routine AnswerUnanswered(std::shared_ptr<AsyncAssetLoadRequest> request, AssetCallback arrive) {
    co_await tf::Until([&] { return request->isDone; });
    // Does nothing when the asset did arrive, because the callback was emptied by then.
    arrive(nullptr);
}

}  // namespace

tf::Node* InstantiateByName(const std::string& name, tf::Node* parent) {
    const std::shared_ptr<tf::Template> loaded = ResourceMgr::Current().LoadTemplate(name, name);
    return loaded ? &loaded->Instantiate(parent) : nullptr;
}

void WhenTemplateLoaded(const tf::Object* owner, const std::string& name, std::function<void(tf::Template*)> use) {
    // Shared, so that the load's copy of arrive and the routine's copy empty the same callback and
    // it runs at most once.
    auto once = std::make_shared<std::function<void(tf::Template*)>>(std::move(use));
    const AssetCallback arrive = [alive = tf::Handle(owner), once](const std::shared_ptr<tf::Asset>& asset) {
        if (alive && *once) std::exchange(*once, nullptr)(dynamic_cast<tf::Template*>(asset.get()));
    };
    const auto request = ResourceMgr::Current().AsyncLoad(name, name, false, nullptr, arrive);
    if (!request) return arrive(nullptr);
    if (!request->isDone) tf::StartRoutine(*owner, AnswerUnanswered(request, arrive));
}

void WhenSpriteLoaded(const tf::Object* owner, const std::string& name,
                      std::function<void(std::shared_ptr<tf::Sprite>)> use) {
    if (const auto sprite = SpriteMgr::Instance().GetCachedSprite(name)) return use(sprite);
    const std::optional<std::string> atlas = SpriteMgr::Instance().GetSpriteAtlasName(name);
    if (!atlas) return;
    const auto arrive = [alive = tf::Handle(owner), name, use = std::move(use)](const std::shared_ptr<tf::Asset>&) {
        if (!alive) return;
        // The loaded asset itself is ignored: the sprite is looked up again by name, and use is
        // not called if it is still not found.
        if (const auto sprite = SpriteMgr::Instance().GetCachedSprite(name)) use(sprite);
    };
    ResourceMgr::Current().AsyncLoadSprites(*atlas, *atlas, false, nullptr, arrive);
}
