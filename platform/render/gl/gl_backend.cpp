/*
 * Turns a DrawList into OpenGL calls, and can read the result back as a Picture. Draw drops what
 * the driver holds for textures and shaders that have gone, clears to black, uploads the vertices,
 * paints and indices of the whole list, then goes through the passes batch by batch. DrawBatch
 * sets the stencil and colour writes, picks a program and gives it its uniforms, binds the
 * textures and draws a range of the shared index buffer. Mask steps change the stencil alone, and
 * ordinary batches are tested against it.
 */
#include "platform/render/gl/gl_backend.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include <GLES2/gl2.h>
#include <glm/common.hpp>
#include <glm/ext/vector_int4.hpp>

#include "platform/base/log.h"

namespace tf {
namespace {

using MaskStep = DrawList::MaskStep;

// The stencil buffer counts the masks that a pixel is inside, and has one bit for hidden pixels.
constexpr GLuint kDepthBits = 0x7F;
// Lies above the seven count bits, so either can change without the other: 0x82 is a hidden pixel
// inside two masks.
constexpr GLuint kHiddenBit = 0x80;

constexpr std::string_view kPlainCode = "vec4 Shade(vec4 color) { return color; }";
// A discarded pixel leaves the stencil as it was, so a mask has the shape of its texture where
// alpha is at least 0.5. The vertex colour's alpha does not count.
constexpr std::string_view kMaskCode = "vec4 Shade(vec4 color) { if (Sample(uv).a < 0.5) discard; return color; }";

void SetColorWrites(bool on) {
    glColorMask(on, on, on, on);
}

void ClearColor(const Color& color) {
    // glClear obeys the colour mask, which a mask step drawn earlier may have left off.
    SetColorWrites(true);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ClearStencil(GLuint bits) {
    // glClear obeys the stencil mask too, so the bits left out here keep their values.
    glStencilMask(bits);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void SetStencil(GLenum test, GLint reference, GLuint testedBits, GLenum change, GLuint changedBits) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(test, reference, testedBits);
    glStencilOp(GL_KEEP, GL_KEEP, change);
    glStencilMask(changedBits);
}

void ApplyMasking(const DrawList::State& state) {
    SetColorWrites(state.maskStep == MaskStep::None);
    switch (state.maskStep) {
        // Test and change work together, so overlapping triangles of one mask count once: at
        // maskDepth 0 the first turns 0 into 1, and the second finds 1 and fails.
        case MaskStep::Push: return SetStencil(GL_EQUAL, state.maskDepth, kDepthBits, GL_INCR, kDepthBits);
        // Here maskDepth includes the mask being removed: at 1, a pixel goes from 1 back to 0.
        case MaskStep::Pop: return SetStencil(GL_EQUAL, state.maskDepth, kDepthBits, GL_DECR, kDepthBits);
        // Testing no bits lets every pixel through whatever its count, and the count is kept.
        case MaskStep::Hide: return SetStencil(GL_ALWAYS, kHiddenBit, 0, GL_REPLACE, kHiddenBit);
        case MaskStep::EndHiding: return ClearStencil(kHiddenBit);
        case MaskStep::None:
            if (state.maskDepth == 0 && !state.hiding) return glDisable(GL_STENCIL_TEST);
            // One comparison checks both: at maskDepth 2 the value 0x02 passes, while 0x01
            // (outside one mask) and 0x82 (hidden) fail.
            return SetStencil(GL_EQUAL, state.maskDepth, kDepthBits | kHiddenBit, GL_KEEP, 0);
    }
}

bool UsesStencil(const DrawList::Pass& pass) {
    return std::ranges::any_of(pass.batches, [](const auto& batch) { return batch.state.maskStep != MaskStep::None; });
}

Rect UvExtent(const DrawList::Batch& batch, const MeshView& triangles) {
    // The first vertex replaces these inverted bounds. Without indices they would remain, but
    // DrawBatch returns before it gets here with such a batch.
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    for (uint32_t index : triangles.indices.subspan(batch.firstIndex, batch.indexCount)) {
        low = glm::min(low, triangles.vertices[index].uv);
        high = glm::max(high, triangles.vertices[index].uv);
    }
    return Rect::Between(low, high);
}

void SetAttribute(GlProgram::Attribute attribute, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    // GL takes an offset into the bound buffer as a pointer.
    glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

// Fractions are dropped, so 10.7 becomes 10. Draw and ReadPixels share this and so agree on the
// area.
glm::ivec4 WholePixels(const Rect& area) {
    return {area.x, area.y, area.width, area.height};
}

}  // namespace

GlBackend::GlBackend() : plain_(kPlainCode), mask_(kMaskCode) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &paintBuffer_);
}

GlBackend::~GlBackend() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &paintBuffer_);
}

void GlBackend::Draw(const DrawList& list, const Rect& viewport) {
    // Erasing an entry deletes its GL object, so the context must be current here.
    const auto isGone = [](const auto& entry) { return entry.first.expired(); };
    std::erase_if(textures_, isGone);
    std::erase_if(programs_, isGone);

    // The scissor limits glClear as well. With it off the black covers the whole framebuffer; once
    // it is on again, a pass's background stays inside the viewport.
    glDisable(GL_SCISSOR_TEST);
    ClearColor({0, 0, 0, 1});
    const glm::ivec4 area = WholePixels(viewport);
    glViewport(area[0], area[1], area[2], area[3]);
    glScissor(area[0], area[1], area[2], area[3]);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Shaders give premultiplied colours, with alpha 0 where they add; see DrawList::VertexPaint.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Upload sends paints_, so they must be filled before it.
    list.PaintVertices(paints_);
    Upload(list.Triangles());
    for (const DrawList::Pass& pass : list.Passes()) {
        if (pass.background) ClearColor(*pass.background);
        // Counts left by an earlier pass do not matter to batches with depth 0 and no hiding,
        // since those turn the test off.
        if (UsesStencil(pass)) ClearStencil(kDepthBits | kHiddenBit);
        for (const DrawList::Batch& batch : pass.batches) DrawBatch(batch, pass, list.Triangles());
    }
}

Picture GlBackend::ReadPixels(const Rect& viewport) const {
    const glm::ivec4 area = WholePixels(viewport);
    Picture picture(area[2], area[3]);
    glReadPixels(area[0], area[1], area[2], area[3], GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL gives the bottom row first. Of 5 rows, 0 swaps with 4 and 1 with 3, and the middle one
    // stays.
    for (int row = 0; row < picture.height / 2; ++row) {
        Color32* upper = &picture.At(0, row);
        std::swap_ranges(upper, upper + picture.width, &picture.At(0, picture.height - 1 - row));
    }
    for (Color32& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

void GlBackend::Upload(const MeshView& triangles) const {
    glBindBuffer(GL_ARRAY_BUFFER, paintBuffer_);
    glBufferData(GL_ARRAY_BUFFER, std::span(paints_).size_bytes(), paints_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(GlProgram::kPaint);
    // Not normalised, so a texture unit of 2 reaches the shader as 2.0, which its comparisons with
    // 0.5, 1.5 and so on rely on.
    glVertexAttribPointer(GlProgram::kPaint, 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(DrawList::VertexPaint), nullptr);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, triangles.vertices.size_bytes(), triangles.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, triangles.indices.size_bytes(), triangles.indices.data(), GL_STREAM_DRAW);
    SetAttribute(GlProgram::kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    SetAttribute(GlProgram::kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    SetAttribute(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void GlBackend::DrawBatch(const DrawList::Batch& batch, const DrawList::Pass& pass, const MeshView& triangles) {
    const DrawList::State& state = batch.state;
    // Comes before the check for indices, because EndHiding does its work without any triangles.
    ApplyMasking(state);
    if (batch.indexCount == 0) return;

    const GlProgram& program = ProgramFor(state);
    // Uniforms go to the program in use, so this must come before SetProperties.
    program.Use(pass.worldToClip);
    if (state.shaded) program.SetProperties(*state.shaded, UvExtent(batch, triangles));

    for (uint8_t unit = 0; unit < batch.textureCount; ++unit) {
        const Texture& texture = *batch.textures[unit];
        glActiveTexture(GL_TEXTURE0 + unit);
        textures_[texture.weak_from_this()].Bind(texture, state.repeats);
    }
    // 32-bit indices are an extension of ES 2 that every desktop driver has.
    // GL takes an offset into the bound buffer as a pointer.
    const void* first =
        reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t));  // NOLINT(performance-no-int-to-ptr)
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT, first);
}

const GlProgram& GlBackend::ProgramFor(const DrawList::State& state) {
    if (state.maskStep != MaskStep::None) return mask_;
    return state.shaded ? Compile(state.shaded->shader) : plain_;
}

const GlProgram& GlBackend::Compile(const std::shared_ptr<Shader>& shader) {
    // The entry is made empty before compiling. If that throws, it stays empty, so later calls
    // neither try nor log again and get plain_.
    const auto [entry, isNew] = programs_.try_emplace(shader);
    try {
        if (isNew) entry->second.emplace(shader->Code());
    } catch (const std::runtime_error& error) {
        LogError("shader \"" + shader->Title() + "\": " + error.what());
    }
    return entry->second ? *entry->second : plain_;
}

}  // namespace tf
