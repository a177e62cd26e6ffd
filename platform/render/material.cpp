/*
 * Builds materials from JSON, copies them and looks up their named values. Decode parses a file
 * and passes it to Read, which the field codec also calls for a material written out in place.
 */
#include "platform/render/material.h"

namespace tf {

std::shared_ptr<Material> Material::Decode(const AssetSource& source) {
    return Read(Json::Parse(source.bytes, source.file));
}

std::shared_ptr<Material> Material::Read(const Json& json) {
    // Lists each member that is read below, so a new one has to be added in both places.
    json.AllowOnly({"shader", "texture", "color", "textureOffset", "floats", "colors"});
    auto material = std::make_shared<Material>();
    if (const auto shader = json.Find("shader")) {
        const std::string& title = shader->AsString();
        // A title starting with "@" names a shader asset; any other is looked up among the shaders
        // by title.
        material->shader = title.starts_with('@') ? ReadAsset<Shader>(*shader) : Shader::Find(title);
        if (!material->shader) shader->Fail("there is no shader " + title);
    }
    if (const auto texture = json.Find("texture")) material->texture = ReadAsset<Texture>(*texture);
    if (const auto color = json.Find("color")) material->color = color->AsColor();
    if (const auto offset = json.Find("textureOffset")) material->textureOffset = offset->AsVec2();
    if (const auto floats = json.Find("floats")) {
        for (const auto& [property, value] : floats->Members()) material->SetFloat(property, value.AsFloat());
    }
    if (const auto colors = json.Find("colors")) {
        for (const auto& [property, value] : colors->Members()) material->SetColor(property, value.AsColor());
    }
    return material;
}

// The copy has its own values but shares the shader and texture. A new member must be added here
// too.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(shader);
    copy->texture = texture;
    copy->color = color;
    copy->textureOffset = textureOffset;
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    return copy;
}

// GlProgram::SetProperties asks for every float uniform by name, so a missing one is ordinary.
float Material::GetFloat(const std::string& property) const {
    const auto found = floats_.find(property);
    return found == floats_.end() ? 0 : found->second;
}

Color Material::GetColor(const std::string& property) const {
    const auto found = colors_.find(property);
    return found == colors_.end() ? Color{} : found->second;
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& json, std::shared_ptr<Material>& value, Node&) {
    // Null clears the field, a string refers to an asset, and anything else is read as a new
    // material.
    value = json.IsNull() ? nullptr : json.IsString() ? ReadAsset<Material>(json) : Material::Read(json);
}

}  // namespace tf
