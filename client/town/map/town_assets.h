// How town objects get their pictures and effects. A template lies in the bundle of its own name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/node.h"

namespace tf {
class Sprite;
class Template;
}  // namespace tf

// Null when there is no such template.
tf::Node* InstantiateByName(const std::string& name, tf::Node* parent);

// Neither calls back once `owner` is gone. A template that cannot be loaded arrives as null, at once when no bundle
// has its name.
void WhenTemplateLoaded(const tf::Object* owner, const std::string& name, std::function<void(tf::Template*)> use);
// At once when the sprite is cached, and never when no atlas has it.
void WhenSpriteLoaded(const tf::Object* owner, const std::string& name,
                      std::function<void(std::shared_ptr<tf::Sprite>)> use);
