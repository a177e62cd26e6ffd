#include "client/town/map/town_assets.h"

#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/scene/template.h"

tf::Node* InstantiateByName(const std::string& name, tf::Node* parent) {
    const std::shared_ptr<tf::Template> loaded = ResourceMgr::Current().LoadTemplate(name, name);
    return loaded ? &loaded->Instantiate(parent) : nullptr;
}

void WhenTemplateLoaded(const tf::Object* owner, const std::string& name, std::function<void(tf::Template*)> use) {
    const auto arrive = [alive = tf::Handle(owner), use = std::move(use)](const std::shared_ptr<tf::Asset>& asset) {
        if (alive) use(dynamic_cast<tf::Template*>(asset.get()));
    };
    ResourceMgr::Current().AsyncLoad(name, name, false, nullptr, arrive);
}

void WhenSpriteLoaded(const tf::Object* owner, const std::string& name,
                      std::function<void(std::shared_ptr<tf::Sprite>)> use) {
    if (const auto sprite = SpriteMgr::Instance().GetCachedSprite(name)) return use(sprite);
    const std::optional<std::string> atlas = SpriteMgr::Instance().GetSpriteAtlasName(name);
    if (!atlas) return;
    const auto arrive = [alive = tf::Handle(owner), name, use = std::move(use)](const std::shared_ptr<tf::Asset>&) {
        if (!alive) return;
        if (const auto sprite = SpriteMgr::Instance().GetCachedSprite(name)) use(sprite);
    };
    ResourceMgr::Current().AsyncLoadSprites(*atlas, *atlas, false, nullptr, arrive);
}
