/*
 * Reads shaders and lists of shaders from asset files, and finds a shader by its title. Title and
 * blend come from comment lines in the code, which is kept whole. Warming up only queues shaders
 * with the RenderSystem.
 */
#include "platform/render/shader.h"

#include <stdexcept>

#include "platform/base/text.h"
#include "platform/render/render_system.h"
#include "platform/scene/fields.h"

namespace tf {
namespace {

// What follows `label` on its line.
std::string_view ValueAfter(std::string_view code, std::string_view label, std::string_view fallback = {}) {
    // The first occurrence counts. The fallback serves only when the label is absent, not when
    // nothing follows it. On a last line without a line break, find gives npos and substr takes
    // all that is left.
    const size_t start = code.find(label);
    if (start == std::string_view::npos) return fallback;
    const std::string_view rest = code.substr(start + label.size());
    return Trim(rest.substr(0, rest.find('\n')));
}

}  // namespace

std::shared_ptr<Shader> Shader::Decode(const AssetSource& source) {
    const std::string_view title = ValueAfter(source.bytes, "// title:");
    if (title.empty()) throw std::runtime_error(source.file + ": the line \"// title:\" is missing");
    const auto blend = EnumNamed<Blend>(ValueAfter(source.bytes, "// blend:", "Alpha"));
    if (!blend) throw std::runtime_error(source.file + ": the blend must be Alpha or Additive");
    return std::make_shared<Shader>(std::string(title), *blend, source.bytes);
}

std::shared_ptr<Shader> Shader::Find(std::string_view title) {
    // Made at the first call and compared before any asset, so a shader file with one of these
    // titles is not reached by it.
    static const std::shared_ptr<Shader> builtIn[] = {std::make_shared<Shader>("Sprites/Default", Blend::Alpha),
                                                      std::make_shared<Shader>("Sprites/Additive", Blend::Additive)};
    for (const auto& shader : builtIn) {
        if (shader->Title() == title) return shader;
    }
    // "Custom/Grey" is looked up as "Grey". The full title is then compared, since a file of that
    // name may hold "Other/Grey".
    const auto shader = FindAsset<Shader>(Split(title, '/').back());
    return shader && shader->Title() == title ? shader : nullptr;
}

std::shared_ptr<ShaderCollection> ShaderCollection::Decode(const AssetSource& source) {
    auto collection = std::make_shared<ShaderCollection>();
    for (const Json& item : Json::Parse(source.bytes, source.file).Items()) {
        collection->shaders_.push_back(ReadAsset<Shader>(item));
    }
    return collection;
}

void ShaderCollection::WarmUp() const {
    auto& waiting = Use<RenderSystem>().shadersToWarmUp;
    waiting.insert(waiting.end(), shaders_.begin(), shaders_.end());
}

}  // namespace tf
