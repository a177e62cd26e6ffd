// A shader's code, compiled for the current context.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/material.h"

namespace tf {

class GlProgram {
public:
    enum Attribute : uint32_t { kPosition, kUv, kColor, kPaint };

    // `code` defines Shade, as shader.h describes. Throws std::runtime_error with the driver's complaint.
    explicit GlProgram(std::string_view code);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use(const Mat4& worldToClip) const;
    void SetProperties(const Material& material, const Rect& uvExtent) const;

private:
    uint32_t name_ = 0;
    int worldToClip_ = 0;
};

}  // namespace tf
