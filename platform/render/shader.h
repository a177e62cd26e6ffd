// How the pixels of a triangle get their colour. A ".shader" file is GLSL ES with a title, and optionally a blending:
//
//     // title: Custom/Grey
//     // blend: Alpha
//     uniform float _Amount;
//     vec4 Shade(vec4 color) { return mix(color, color.ggga, _Amount); }
//
// Shade gets the texture's colour times the vertices', and both it and the result are premultiplied. It may use `uv`,
// `tint`, Sample(uv), and Place(), which runs from (0, 0) to (1, 1) across the mesh. Uniforms of type float and vec4
// are the material's floats and colours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/enum_names.h"

namespace tf {

enum class Blend : uint8_t { Alpha, Additive };

constexpr auto NamesOf(Blend) {
    return std::to_array<EnumName<Blend>>({{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}});
}

class Shader : public Asset {
public:
    static constexpr std::string_view kExtension = ".shader";
    static std::shared_ptr<Shader> Decode(const AssetSource& source);

    // "Sprites/Default", "Sprites/Additive", or the title of a shader of an open bundle, whose file is named like the
    // last part of its title. Null when there is none.
    static std::shared_ptr<Shader> Find(std::string_view title);

    Shader(std::string title, Blend blend, std::string code = {})
        : title_(std::move(title)), blend_(blend), code_(std::move(code)) {}

    const std::string& Title() const { return title_; }
    Blend Blending() const { return blend_; }
    // Empty for the built-in shaders.
    const std::string& Code() const { return code_; }

private:
    std::string title_;
    Blend blend_;
    std::string code_;
};

// Shaders to compile ahead of their first use. A ".shaders" file is a JSON list of "@name".
class ShaderCollection : public Asset {
public:
    static constexpr std::string_view kExtension = ".shaders";
    static std::shared_ptr<ShaderCollection> Decode(const AssetSource& source);

    // They are compiled before the next picture is drawn.
    void WarmUp() const;

private:
    std::vector<std::shared_ptr<Shader>> shaders_;
};

}  // namespace tf
