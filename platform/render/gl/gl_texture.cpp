#include "platform/render/gl/gl_texture.h"

#include <span>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>
#include <malloc.h>

namespace tf {
namespace {

// Filtering premultiplied pixels leaves no dark fringe where a shape meets transparency.
void Premultiply(std::span<Color32> pixels) {
    for (Color32& pixel : pixels) pixel = pixel * Color32{pixel.a, pixel.a, pixel.a, 255};
}

std::vector<Color32> Premultiplied(const Picture& picture, int firstRow, int endRow) {
    const Color32* first = &picture.At(0, firstRow);
    std::vector<Color32> pixels(first, first + static_cast<size_t>(endRow - firstRow) * picture.width);
    Premultiply(pixels);
    return pixels;
}

}  // namespace

GlTexture::GlTexture() {
    glGenTextures(1, &name_);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &name_);
}

void GlTexture::Bind(const Texture& texture, bool repeats) {
    glBindTexture(GL_TEXTURE_2D, name_);
    if (std::exchange(repeats_, repeats) != repeats) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }

    int firstRow = std::exchange(texture.firstStaleRow_, 0);
    int endRow = std::exchange(texture.endOfStaleRows_, 0);
    if (!std::exchange(filled_, true)) {
        // No smaller copies: they would add a third to the driver's memory, and the art is drawn at no less than
        // about half its size (the logical screen in a window as tall as a desktop's), where sampling four pixels
        // gives the same picture as the copy of half the size would.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (texture.CanLetPixelsGo()) return Fill(texture);
        firstRow = 0;
        endRow = texture.Height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), endRow, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    if (firstRow == endRow) return;

    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), endRow - firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                    Premultiplied(texture.Pixels(), firstRow, endRow).data());
}

// The texture's own pixels are premultiplied where they lie, since they are let go once the driver has them.
void GlTexture::Fill(const Texture& texture) {
    std::vector<Color32> pixels = texture.TakePixels();
    Premultiply(pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    pixels = {};
    // The pixels lie among smaller allocations, whose pages the C library gives back only when asked to.
    malloc_trim(0);
}

}  // namespace tf
