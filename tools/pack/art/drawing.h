// One sprite as a self-contained SVG document, and how it becomes pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/pack/source.h"

// cairo's own tag names, declared here to keep its header out of ours.
struct _cairo;          // NOLINT(bugprone-reserved-identifier)
struct _cairo_surface;  // NOLINT(bugprone-reserved-identifier)

namespace pack {

struct Drawing {
    std::string name;
    Path file;
    std::string svg;
    int width = 0;
    int height = 0;
    std::array<double, 2> pivot{};
    std::array<double, 4> border{};
    double pixelsPerUnit = 0;
    bool alone = false;
};

// Straight alpha, rows from the top.
struct Picture {
    using Pixel = std::array<uint8_t, 4>;

    Picture(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}
    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::string ToPng() const;

    int width;
    int height;
    std::vector<Pixel> pixels;
};

// A transparent surface to draw on with cairo.
class Canvas {
public:
    Canvas(int width, int height);

    _cairo* Context() const { return context_.get(); }
    void Draw(const Drawing& drawing, int x, int y, double zoom);
    Picture ToPicture() const;

private:
    std::unique_ptr<_cairo_surface, void (*)(_cairo_surface*)> surface_;
    std::unique_ptr<_cairo, void (*)(_cairo*)> context_;
};

}  // namespace pack
