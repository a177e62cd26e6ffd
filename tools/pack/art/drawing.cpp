/*
 * Renders SVG through librsvg onto a cairo surface, and turns the result into straight-alpha
 * pixels and PNG bytes. A Canvas can take several drawings, each at its own place and zoom;
 * ToPicture then copies the pixels out, so the Picture does not depend on the Canvas afterwards.
 */
#include "tools/pack/art/drawing.h"

#include <cstring>

#include <librsvg/rsvg.h>
#include <png.h>

namespace pack {
namespace {

// Takes over the error and frees it once its message is in the exception.
[[noreturn]] void Fail(const Drawing& drawing, GError* raw) {
    const std::unique_ptr<GError, decltype(&g_error_free)> error(raw, g_error_free);
    throw std::runtime_error(drawing.file.string() + ": " + drawing.name + ": " + error->message);
}

// cairo keeps a pixel as one number, alpha highest, with the colours multiplied by alpha.
Picture::Pixel StraightPixel(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        // Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. Alpha 0 has returned before this, as it cannot be divided by.
        return static_cast<uint8_t>((((argb >> shift) & 255) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

std::string Picture::ToPng() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the buffer; the write sets `size` to the bytes used, and the text is cut
    // to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot make a PNG: ") + image.message);
    }
    png.resize(size);
    return png;
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      context_(cairo_create(surface_.get()), cairo_destroy) {
    // A context made for a failed surface carries the error too, so one check covers both.
    if (cairo_status(Context()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("the picture is too large");
}

void Canvas::Draw(const Drawing& drawing, int x, int y, double zoom) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(drawing.svg.data()), drawing.svg.size(), &error),
        g_object_unref);
    if (!document) Fail(drawing, error);

    const RsvgRectangle area{static_cast<double>(x), static_cast<double>(y), drawing.width * zoom,
                             drawing.height * zoom};
    cairo_save(Context());
    cairo_rectangle(Context(), area.x, area.y, area.width, area.height);
    // Keeps a drawing from spilling over its neighbours on a shared page.
    cairo_clip(Context());
    if (!rsvg_handle_render_document(document.get(), Context(), &area, &error)) Fail(drawing, error);
    cairo_restore(Context());
}

Picture Canvas::ToPicture() const {
    cairo_surface_t* surface = surface_.get();
    cairo_surface_flush(surface);
    Picture picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* row = cairo_image_surface_get_data(surface);
    // Rows are a stride apart, which may be more than the width times four.
    for (int y = 0; y < picture.height; ++y, row += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t argb = 0;
            std::memcpy(&argb, row + x * sizeof argb, sizeof argb);
            picture.At(x, y) = StraightPixel(argb);
        }
    }
    return picture;
}

}  // namespace pack
