/*
 * Describes the rendering classes to the script binder, so that Lua code can reach their members
 * by name. BindRender is the one entry point and hands the same module to three helpers, for
 * assets, cameras and renderers. Most entries point straight at C++ members, so a script's access
 * runs the same code as the engine's; the orthographic size has a setter of its own that checks
 * the value.
 */
#include "platform/render/lua_render.h"

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/text_mesh.h"
#include "platform/script/binder.h"

namespace tf {
namespace {

void BindAssets(LuaModule& lua) {
    lua.Class<Texture, Asset>("Texture").Property("width", &Texture::Width).Property("height", &Texture::Height);
    // The sprite's own members are bound as read-only, and its bounds come from a method.
    lua.Class<Sprite, Asset>("Sprite")
        .ReadOnly("texture", &Sprite::texture)
        .ReadOnly("size", &Sprite::size)
        .ReadOnly("pivot", &Sprite::pivot)
        .Property("bounds", &Sprite::Bounds);
    lua.Class<Font, Asset>("Font");
    // Find can give null for a title that no shader has, a case that Material::Read checks for.
    lua.Class<Shader, Asset>("Shader").Static("Find", &Shader::Find).Property("title", &Shader::Title);
    // Named floats and colours are private to the material, so scripts go through its methods.
    // Reading a float that was never set gives 0, and no error.
    lua.Class<Material, Asset>("Material")
        .Constructor<std::shared_ptr<Shader>>()
        .Field("shader", &Material::shader)
        .Field("texture", &Material::texture)
        .Field("color", &Material::color)
        .Field("textureOffset", &Material::textureOffset)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor);
}

// Throws before it assigns, so a refused size such as 0 leaves the camera as it was.
void SetOrthographicSize(Camera& camera, float size) {
    if (size <= 0) throw ScriptError("expected a size above 0");
    camera.orthographicSize = size;
}

// A plain Field for orthographicSize would let scripts get round the check in SetOrthographicSize.
void BindCamera(LuaModule& lua) {
    lua.Class<Camera, Component>("Camera")
        .StaticProperty("main", &Camera::Main)
        .Field("depth", &Camera::depth)
        .Field("background", &Camera::background)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Property(
            "orthographicSize", [](Camera& camera) { return camera.orthographicSize; }, &SetOrthographicSize)
        .Property("aspect", &Camera::Aspect)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
}

void BindRenderers(LuaModule& lua) {
    lua.Enum<Blend>("Blend");
    lua.Enum<TextAnchor>("TextAnchor");
    lua.Class<SortingGroup, Component>("SortingGroup").Field("sortingOrder", &SortingGroup::sortingOrder);
    // Bound ahead of SpriteRenderer and TextMesh, which name it as their base.
    lua.Class<Renderer, Component>("Renderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material)
        .Method("OwnMaterial", &Renderer::OwnMaterial)
        .Event("visibilityChanged", &Renderer::VisibilityChanged);
    lua.Class<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("blend", &SpriteRenderer::blend);
    lua.Class<TextMesh, Renderer>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("bold", &TextMesh::bold)
        .Field("color", &TextMesh::color)
        .Field("alignment", &TextMesh::alignment)
        .Field("wrapWidth", &TextMesh::wrapWidth);
}

}  // namespace

void BindRender(LuaModule& lua) {
    BindAssets(lua);
    BindCamera(lua);
    BindRenderers(lua);
}

}  // namespace tf
