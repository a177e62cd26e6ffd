/*
 * Checks that assets packed into a bundle decode into what is drawn, that JPEG pictures are read,
 * and that damaged assets are refused with a useful message. Open adds a known texture to the
 * given entries, writes the archive into the temporary folder and opens it from there, so a test
 * lists only the assets it is about.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>

#include "platform/assets/bundle.h"
#include "platform/render/material.h"
#include "platform/render/text/font.h"
#include "platform/scene/template.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

class Decoding : public RenderTest {
protected:
    // With the texture "page", of 20 x 10 pixels: red, but for the green right half.
    std::shared_ptr<Bundle> Open(std::vector<ArchiveEntry> entries) {
        Picture page(20, 10, {255, 0, 0});
        for (int row = 0; row < 10; ++row) std::fill_n(&page.At(10, row), 10, Color32{0, 255, 0});
        entries.push_back({"page.png", EncodePng(page)});
        // The path is the same for every call, so a later Open in a test writes over the archive
        // of an earlier one.
        files::Write(folder / "art.bundle", MakeArchive(entries));
        return std::make_shared<Bundle>(folder / "art.bundle");
    }

    testing_support::TempFolder folder;
};

TEST_F(Decoding, ATemplateGetsItsSpriteMaterialAndShaderFromABundle) {
    // The rect picks the green half, 10 pixels at 10 to a unit, so the leaf is one unit wide. Its
    // pivot is on the left edge and flipX mirrors it to the left of the origin, hence colour at x
    // = 150 and none at 210. A blue of 0.5 becomes 80 in hex.
    const auto bundle = Open({
        {"leaf.sprite", R"({"texture": "@page", "rect": [10, 0, 10, 10], "pivot": [0, 0.5], "pixelsPerUnit": 10})"},
        {"Glow.shader", "// title: Custom/Glow\nuniform float _Blue;\nvec4 Shade(vec4 c) { c.b = _Blue; return c; }"},
        {"all.shaders", R"(["@Glow"])"},
        {"leaf.template", R"({"components": {"SpriteRenderer": {"sprite": "@leaf", "flipX": true,
                              "material": {"shader": "Custom/Glow", "floats": {"_Blue": 0.5}}}}})"},
    });
    // Comes before the template, whose material asks for the shader by the title in its source,
    // not by its asset name.
    bundle->Load<ShaderCollection>("all")->WarmUp();
    bundle->Load<Template>("leaf")->Instantiate();
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {150, 200}, "#00ff80"));
    EXPECT_TRUE(HasColor(picture, {210, 200}, "#000000"));
    EXPECT_EQ(Shader::Find("Other/Glow"), nullptr);
}

TEST_F(Decoding, ProfilePicturesMayBeJpeg) {
    // Neither 33 nor 17 is a multiple of the 8 pixel blocks of JPEG, so the size check shows that
    // the filling of the last blocks is not taken for picture.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> photo(
        SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    SDL_FillRect(photo.get(), nullptr, SDL_MapRGB(photo->format, 0x20, 0x80, 0xe0));
    ASSERT_EQ(IMG_SaveJPG(photo.get(), (folder / "photo.jpg").c_str(), 95), 0);

    const Picture picture = DecodePicture(files::Read(folder / "photo.jpg"));
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(33, 17));
    EXPECT_TRUE(HasColor(picture, {32, 0}, "#2080e0"));
}

TEST_F(Decoding, DamagedAssetsAreRefusedByName) {
    const std::string png = EncodePng(Picture(64, 64));
    std::string huge = png;
    // A PNG keeps its width in bytes 16 to 19, highest first, so this makes 64 into 8323136
    // without adding any pixels. The size must be refused from the header.
    huge[17] = '\x7f';
    // The length is given because the text holds zero bytes, at which it would otherwise end.
    const std::string hugeJpeg("\xFF\xD8\xFF\xE0\0\2\xFF\xC0\0\x11\x08\xF0\0\xF0\0", 15);
    // Cutting the PNG at 50 bytes leaves its header whole, while 20 bytes end before the height;
    // the two are reported differently. The first sprite's rect reaches 15 + 10 = 25 on a page 20
    // wide.
    const struct {
        const AssetType& type;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {kAssetType<Texture>, "", "not a PNG or JPEG"},
        {kAssetType<Texture>, png.substr(0, 50), "damaged"},
        {kAssetType<Texture>, png.substr(0, 20), "cut short"},
        {kAssetType<Texture>, huge, "too large"},
        {kAssetType<Texture>, hugeJpeg, "too large"},
        {kAssetType<Texture>, std::string(hugeJpeg).insert(6, "\xFF\xFF"), "too large"},
        {kAssetType<Sprite>, R"({"texture": "@page", "rect": [15, 0, 10, 10]})", "rect"},
        {kAssetType<Sprite>, R"({"texture": "@gone", "rect": [0, 0, 1, 1]})", "@gone"},
        {kAssetType<Sprite>, R"({"texture": "@page", "rect": [0, 0, 1, 1], "pixelsPerUnit": 0})", "pixelsPerUnit"},
        {kAssetType<Material>, R"({"shader": "Custom/Gone"})", "Custom/Gone"},
        {kAssetType<Shader>, "// title: A\n// blend: Subtract", "blend"},
        {kAssetType<Font>, "not a font at all", "font"},
    };
    for (const auto& [type, bytes, fault] : cases) {
        const auto bundle = Open({{"bad" + std::string(type.extension), bytes}});
        // The message must name the asset with the dot of its extension, as well as the fault.
        const auto message = testing::AllOf(testing::HasSubstr("bad."), testing::HasSubstr(fault));
        EXPECT_THAT([&] { bundle->Load("bad", type); }, testing::ThrowsMessage<std::runtime_error>(message));
    }
}

}  // namespace
}  // namespace tf
