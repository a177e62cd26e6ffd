#include "platform/assets/bundle.h"

#include <gmock/gmock.h>

#include "tests/support/folders.h"

namespace tf {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Its bytes are its text, or "@" and the name of another; "!" is damaged.
struct Note final : Asset {
    static constexpr std::string_view kExtension = ".note";
    static std::shared_ptr<Note> Decode(const AssetSource& source) {
        if (source.bytes == "!") throw std::runtime_error(source.file + ": damaged");
        auto note = std::make_shared<Note>();
        note->text = source.bytes;
        if (source.bytes.starts_with('@')) note->next = FindAsset<Note>(source.bytes.substr(1));
        return note;
    }

    std::string text;
    std::shared_ptr<Note> next;
};

struct Bundles : testing::Test {
    std::filesystem::path Make(const std::string& name, const std::vector<ArchiveEntry>& entries) {
        testing_support::WriteFile(folder / name, MakeArchive(entries));
        return folder / name;
    }

    testing_support::TempFolder folder;
};

TEST_F(Bundles, AnAssetFindsOthersInItsOwnBundleFirstAndThenInTheNewestOpenOne) {
    Bundle first(Make("first", {{"deep/A.note", "@b"}, {"b.note", "old"}, {"c.note", "@d"}}));
    Bundle second(Make("second", {{"b.note", "new"}, {"d.note", "far"}}));
    EXPECT_EQ(first.Load<Note>("a")->name, "A");
    EXPECT_EQ(first.Load<Note>("a.NOTE")->next->text, "old");
    EXPECT_EQ(first.Load<Note>("c")->next, second.Load<Note>("d"));
    EXPECT_EQ(first.Load<TextAsset>("b.note")->bytes, "old");

    const auto newer = FindAsset<Note>("b");
    EXPECT_EQ(newer->text, "new");
    second.Close(true);
    EXPECT_TRUE(newer->unloaded);
    EXPECT_EQ(FindAsset<Note>("b")->text, "old");
    EXPECT_EQ(FindAsset<Note>("d"), nullptr);
}

TEST_F(Bundles, OnlyAssetsThatNothingHoldsAreDropped) {
    Bundle bundle(Make("bundle", {{"a.note", "end"}, {"b.note", "@a"}, {"c.note", "held"}}));
    const std::weak_ptr<Note> end = bundle.Load<Note>("b")->next;
    const auto held = bundle.Load<Note>("c");
    DropUnusedAssets();
    EXPECT_TRUE(end.expired());
    EXPECT_EQ(bundle.Load<Note>("c"), held);
}

TEST_F(Bundles, CirclesAndOversizeEntriesAreErrorsThatNameTheEntry) {
    Bundle bundle(
        Make("bad", {{"a.note", "@b"}, {"b.note", "@a"}, {"big.note", std::string(Archive::kMaxEntrySize + 1, 0)}}));
    EXPECT_THAT([&] { bundle.Load<Note>("a"); }, ThrowsMessage<std::runtime_error>(HasSubstr("bad/a.note")));
    EXPECT_THAT([&] { bundle.Load<Note>("big"); }, ThrowsMessage<std::runtime_error>(HasSubstr("big.note")));
}

// A patched bundle whose asset is damaged can give way to the copy that it replaced, even when another bundle's asset
// was asked for.
TEST_F(Bundles, AnErrorNamesTheBundleThatHoldsTheDamagedEntry) {
    const auto holder = Make("holder", {{"b.note", "!"}, {"big.note", std::string(Archive::kMaxEntrySize + 1, 0)}});
    Bundle held(holder);
    Bundle user(Make("user", {{"a.note", "@b"}, {"c.note", "@big"}, {"d.note", "@a"}}));
    for (const char* asked : {"a", "c", "d"}) {
        try {
            user.Load<Note>(asked);
            ADD_FAILURE() << asked;
        } catch (const DamagedAsset& error) {
            EXPECT_EQ(error.bundle, holder) << asked;
            EXPECT_THAT(error.what(), HasSubstr("holder")) << asked;
        }
    }
}

TEST_F(Bundles, NoDamagedByteGivesAWrongAsset) {
    const std::string text = "some text, some text, some text";
    const std::string good = testing_support::ReadFile(Make("good", {{"a.note", text}}));
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bytes = good;
        bytes[i] ^= 0x14;
        testing_support::WriteFile(folder / "damaged", bytes);
        try {
            const auto note = Bundle(folder / "damaged").Load<Note>("a");
            EXPECT_TRUE(!note || note->text == text) << i;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("damaged"));
        }
    }
}

}  // namespace
}  // namespace tf
