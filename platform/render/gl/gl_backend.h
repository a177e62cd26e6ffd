// Draws a DrawList with OpenGL ES 2. All use of OpenGL is in this folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_texture.h"

namespace tf {

// Needs the same current context from its construction to its end.
class GlBackend {
public:
    // Throws std::runtime_error when the driver cannot build the standard shaders.
    GlBackend();
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // `viewport` is in pixels of the framebuffer; around it is black.
    void Draw(const DrawList& list, const Rect& viewport);
    Picture ReadPixels(const Rect& viewport) const;
    // Does its work once for each shader. One that does not compile is logged and draws plainly.
    const GlProgram& Compile(const std::shared_ptr<Shader>& shader);

private:
    // What the driver holds for each of our objects, dropped once the object has gone.
    template <class Key, class Value>
    using Cache = std::map<std::weak_ptr<const Key>, Value, std::owner_less<>>;

    // Along with the paints of its vertices.
    void Upload(const MeshView& triangles) const;
    void DrawBatch(const DrawList::Batch& batch, const DrawList::Pass& pass, const MeshView& triangles);
    const GlProgram& ProgramFor(const DrawList::State& state);

    GlProgram plain_;
    GlProgram mask_;
    Cache<Shader, std::optional<GlProgram>> programs_;  // Nothing for a shader that does not compile.
    Cache<Texture, GlTexture> textures_;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t paintBuffer_ = 0;
    std::vector<DrawList::VertexPaint> paints_;  // Kept to spare an allocation each frame.
};

}  // namespace tf
