// The current context's copy of a texture.
#pragma once

#include <cstdint>

#include "platform/render/texture.h"

namespace tf {

class GlTexture {
public:
    GlTexture();
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Brings the copy up to date first.
    void Bind(const Texture& texture, bool repeats);

private:
    // Makes the driver's copy of a texture that lets its pixels go.
    void Fill(const Texture& texture);

    uint32_t name_ = 0;
    bool filled_ = false;
    bool repeats_ = true;  // As OpenGL starts.
};

}  // namespace tf
