/*
 * Decodes PNG and JPEG bytes into RGBA pictures, and encodes pictures as PNG. DecodePicture reads
 * the size and the matching loader from the header, refuses large sizes, and only then lets
 * SDL_image decode. Failures are thrown as std::runtime_error, and surfaces are freed by their
 * owner on every path.
 */
#include "platform/render/picture.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>

namespace tf {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Header {
    SDL_Surface* (*load)(SDL_RWops*);
    uint32_t width;
    uint32_t height;
};

// The bytes 01 02 give 258. The cast keeps bytes from 0x80 up from turning negative and spoiling
// the higher bits.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
    if (at + count > bytes.size()) throw std::runtime_error("the picture is cut short");
    uint32_t value = 0;
    for (char byte : bytes.substr(at, count)) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

Header ReadJpegHeader(std::string_view bytes) {
    // Starts after the two opening bytes. A segment's length counts its own two bytes but not the
    // marker: one at 2 with length 16 leads to 20. Running off the end throws in BigEndian, which
    // ends the loop.
    for (size_t at = 2;; at += 2 + BigEndian(bytes, at + 2, 2)) {
        // Any number of fill bytes may stand before a marker; the decoder skips them too.
        while (BigEndian(bytes, at, 2) == 0xFFFF) ++at;
        const uint32_t marker = BigEndian(bytes, at, 2);
        if (marker < 0xFFC0 || (marker >= 0xFFD0 && marker <= 0xFFDA))
            throw std::runtime_error("the picture is damaged");
        // These three codes lie within the range of frame markers but do not start a frame.
        const bool startsFrame = marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
        // After the marker come two bytes of length and one of precision, then the height, before
        // the width.
        if (startsFrame) return {IMG_LoadJPG_RW, BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
}

// The size is read before decoding, because a tiny file can claim gigabytes of pixels.
Header ReadHeader(std::string_view bytes) {
    // A PNG has 8 bytes of signature and 4 of length before "IHDR", so the width follows at 16 and
    // the height at 20.
    if (bytes.starts_with("\x89PNG") && bytes.find("IHDR") == 12) {
        return {IMG_LoadPNG_RW, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    }
    if (bytes.starts_with("\xFF\xD8")) return ReadJpegHeader(bytes);
    throw std::runtime_error("not a PNG or JPEG picture");
}

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(std::string("the picture is damaged: ") + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

Picture DecodePicture(std::string_view bytes) {
    const Header header = ReadHeader(bytes);
    if (header.width > Picture::kLargestSide || header.height > Picture::kLargestSide) {
        throw std::runtime_error("the picture is too large");
    }
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    Surface rgba = Checked(header.load(stream.get()));
    // A PNG with alpha decodes in our order already, and an atlas page's pixels are too many to copy twice.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = Checked(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    Picture picture(rgba->w, rgba->h);
    for (int row = 0; row < picture.height; ++row) {
        // Rows are copied one by one, since a surface's pitch may be larger than its width in
        // bytes.
        const auto* source = static_cast<const char*>(rgba->pixels) + row * rgba->pitch;
        std::memcpy(&picture.At(0, row), source, picture.width * sizeof(Color32));
    }
    return picture;
}

std::string EncodePng(const Picture& picture) {
    // The surface borrows the picture's pixels, so the picture must outlast it.
    const Surface surface =
        Checked(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(picture.pixels.data()), picture.width,
                                                   picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    std::string bytes;
    SDL_RWops stream{};
    stream.write = AppendToString;
    stream.hidden.unknown.data1 = &bytes;
    // The 0 leaves the stream open: it lives on the stack and has no close function.
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
        throw std::runtime_error(std::string("cannot encode the picture: ") + SDL_GetError());
    }
    return bytes;
}

}  // namespace tf
