// A shader with values for it. As a ".material" file or written out in a component's field, all members are optional:
//
//     {"shader": "Sprites/Additive", "texture": "@stripes", "color": "#ffd040", "textureOffset": [0, 0.5],
//      "floats": {"_Width": 0.2}, "colors": {"_FlashColor": "#ffffff"}}
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/fields.h"

namespace tf {

class Material : public Asset {
public:
    static constexpr std::string_view kExtension = ".material";
    static std::shared_ptr<Material> Decode(const AssetSource& source);
    static std::shared_ptr<Material> Read(const Json& json);

    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader(std::move(shader)) {}

    std::shared_ptr<Material> Copy() const;

    // A float that was never set is 0, and such a colour is white.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }

    std::shared_ptr<Shader> shader;    // Null draws as "Sprites/Default".
    std::shared_ptr<Texture> texture;  // For what has no texture of its own.
    Color color;
    // Added to the texture coordinates. The whole texture repeats, so a scrolling sprite needs one to itself.
    Vec2 textureOffset{0};

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

// A field takes "@name", or the material written out.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const Json& json, std::shared_ptr<Material>& value, Node& owner);
};

}  // namespace tf
