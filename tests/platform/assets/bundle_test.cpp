#include "platform/assets/bundle.h"

#include <cstring>

#include <gmock/gmock.h>

#include "tests/platform/fixtures/zip_edits.h"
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

// The archive with its only entry listed `copies` times in the central directory, each time over the same bytes.
std::string SharingTheirBytes(const std::string& archive, uint16_t copies) {
    const size_t end = archive.rfind("PK\x05\x06");
    uint32_t size = 0;
    uint32_t offset = 0;
    std::memcpy(&size, &archive[end + 12], sizeof size);
    std::memcpy(&offset, &archive[end + 16], sizeof offset);
    std::string directory;
    for (uint16_t i = 0; i < copies; ++i) directory += archive.substr(offset, size);
    std::string record = archive.substr(end);
    const uint32_t listed = directory.size();
    std::memcpy(&record[8], &copies, sizeof copies);
    std::memcpy(&record[10], &copies, sizeof copies);
    std::memcpy(&record[12], &listed, sizeof listed);
    return archive.substr(0, offset) + directory + record;
}

// The archive with its only entry marked as packed by another method, in both of its headers.
std::string PackedBy(std::string archive, uint16_t method) {
    std::memcpy(&archive[archive.find("PK\x03\x04") + 8], &method, sizeof method);
    std::memcpy(&archive[archive.find("PK\x01\x02") + 10], &method, sizeof method);
    return archive;
}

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

// Every entry of a downloaded bundle is read whole before it is used. Entries over the same bytes, or packed by bzip2,
// whose output can be a million times its input, would let a file of a few kilobytes keep that check busy for hours.
TEST_F(Bundles, AFileThatWouldUnpackToFarMoreThanItsEntriesHoldIsRefusedAsItOpens) {
    constexpr uint16_t kBzip2 = 12;
    const std::string stored = MakeArchive(std::vector<ArchiveEntry>{{"a.png", std::string(1000, 'a')}});
    const std::pair<std::string, std::string> cases[] = {
        {"sharing", SharingTheirBytes(stored, 2)},
        {"bzip2", PackedBy(MakeArchive(std::vector<ArchiveEntry>{{"a.note", "text"}}), kBzip2)},
    };
    for (const auto& [name, bytes] : cases) {
        testing_support::WriteFile(folder / name, bytes);
        EXPECT_THAT([&] { Bundle bundle(folder / name); }, ThrowsMessage<std::runtime_error>(HasSubstr(name))) << name;
    }
    EXPECT_EQ(Bundle(Make("one", {{"a.png", "text"}})).AssetPaths().size(), 1);
}

// A downloaded bundle is judged by the sizes that its directory declares before anything is unpacked, so an entry may
// not unpack past its own, nor declare more than any entry may hold.
TEST_F(Bundles, AnEntryIsReadNoFurtherThanItsDeclaredSize) {
    const std::string text(1000, 'a');
    const std::string archive = MakeArchive(std::vector<ArchiveEntry>{{"a.note", text}});
    const std::pair<std::string, uint32_t> cases[] = {{"short", 999}, {"huge", Archive::kMaxEntrySize + 1}};
    for (const auto& [name, size] : cases) {
        testing_support::WriteFile(folder / name, testing_support::DeclaringSize(archive, size));
        Bundle bundle(folder / name);
        EXPECT_THAT([&] { bundle.Load<Note>("a"); }, ThrowsMessage<std::runtime_error>(HasSubstr("a.note"))) << name;
    }
    testing_support::WriteFile(folder / "exact", testing_support::DeclaringSize(archive, text.size()));
    EXPECT_EQ(Bundle(folder / "exact").Load<Note>("a")->text, text);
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
