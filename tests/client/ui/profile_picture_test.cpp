/*
 * Checks how an avatar's picture gets from a URL to the screen, against a loopback server with a
 * 2-pixel and a 9-pixel wide PNG. The width shown therefore tells which picture arrived. Requests
 * go through Lua, and the tests read the image, the server's request count and the cache files.
 */
#include "client/ui/avatars/profile_picture.h"

#include "platform/base/text.h"
#include "platform/ui/widgets/image.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/client/fixtures/loopback_server.h"

namespace {

class ProfilePictures : public testing_support::ClientTest {
protected:
    ProfilePictures() {
        server.Serve("/narrow", {tf::EncodePng(tf::Picture(2, 5))});
        server.Serve("/wide", {tf::EncodePng(tf::Picture(9, 5))});
        StartBare();
        image = Make(R"({"name": "42", "components": {"Image": {}, "ProfilePicture": {}}})").Get<tf::Image>();
    }

    void Ask(const std::string& url) {
        ASSERT_TRUE(RunLua("Node.Find('42(Clone)'):GetComponent('ProfilePicture'):GetPicture('" + url + "')"));
    }
    int ShownWidth() const { return image->GetSprite() ? image->MainTexture()->Width() : 0; }
    std::filesystem::path CacheOf(const char* path) {
        return data / "ImageCache" / tf::ReplaceAll(server.Url(path), "/", "");
    }

    testing_support::LoopbackServer server;
    tf::Handle<tf::Image> image;
};

TEST_F(ProfilePictures, ComeFromTheServerThenFromTheCacheUnlessThatIsBroken) {
    Ask(server.Url("/narrow"));
    ASSERT_TRUE(Await([&] { return ShownWidth() == 2; }));
    image->SetSprite(nullptr);
    Ask(server.Url("/narrow"));
    // Nothing is awaited here, so a cached picture has to be on the image when the call returns.
    EXPECT_EQ(ShownWidth(), 2);
    EXPECT_EQ(server.RequestsFor("/narrow").size(), 1u);

    testing_support::WriteFile(CacheOf("/narrow"), "broken");
    image->SetSprite(nullptr);
    Ask(server.Url("/narrow"));
    ASSERT_TRUE(Await([&] { return ShownWidth() == 2; }));
    EXPECT_EQ(server.RequestsFor("/narrow").size(), 2u);
}

TEST_F(ProfilePictures, TheLatestCallWinsAndNoUrlOpensALocalFile) {
    // With its file planted in the cache, the narrow picture needs no download, while the wide one
    // asked for earlier is still on its way.
    testing_support::WriteFile(CacheOf("/narrow"), tf::EncodePng(tf::Picture(2, 5)));
    Ask(server.Url("/wide"));
    Ask(server.Url("/narrow"));
    ASSERT_TRUE(Await([&] { return exists(CacheOf("/wide")); }));
    EXPECT_EQ(ShownWidth(), 2);

    // This file exists and is 9 wide, so a width that stays 2 shows it was not opened.
    Ask("file://" + CacheOf("/wide").string());
    Frames(5);
    EXPECT_EQ(ShownWidth(), 2);
}

}  // namespace
