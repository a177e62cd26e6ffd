/*
 * These tests cover how the client finds, lists, checks and decodes its files. A name is looked up
 * in the mounted patch lists first, then in the bundles and then among the built-in texts, and the
 * resource manager decodes protected scripts on top of that lookup. The tests arrange packed
 * content, patches and settings on disk, read through the file system or the resource manager, and
 * compare both the text and the logged problems. Files placed in the patch folder by hand take
 * effect only after a mount, so the order of writing, mounting and reading matters throughout.
 */
#include <cstdlib>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/shell/files/file_check.h"
#include "client/shell/files/res_manifest.h"
#include "platform/assets/archive.h"
#include "platform/crypto/encoding.h"
#include "platform/host/settings.h"
#include "tests/client/shell/resources/resources_fixture.h"
#include "tests/platform/fixtures/disk_fault.h"
#include "tools/pack/keys.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing_support::ReadFile;
using testing_support::WriteFile;

using FileLookup = ResourcesFixture;
using ProtectedFiles = ResourcesFixture;

// Folders in the requested name do not count: anywhere/level_1.JSON finds the shipped level by its
// last part, whatever its case. A name that has no extension is answered with a path in the
// bundles folder, while nothing.json gives an empty path.
TEST_F(FileLookup, FindsANameInPatchesThenBundlesThenBuiltInTexts) {
    EXPECT_EQ(fs->LoadText("anywhere/level_1.JSON"), "shipped level");
    EXPECT_EQ(fs->GetFilePath("level_1.json"), content.packed / "bundles/data.bundle");
    EXPECT_EQ(fs->LoadText("words.txt"), "built in");
    EXPECT_EQ(fs->LoadText("../settings.json"), std::nullopt);
    EXPECT_EQ(fs->GetFilePath("nothing.json"), "");
    EXPECT_EQ(fs->GetFilePath("nothing"), content.packed / "bundles/nothing");

    // The three leading bytes are the UTF-8 byte order mark, which LoadText must drop before it
    // returns the text.
    Patch({{"deep/Level_1.json", "\xEF\xBB\xBFpatched"}});
    EXPECT_EQ(fs->LoadText("level/Level_1.json"), "patched");
    EXPECT_EQ(fs->LoadText("level_1.json"), "shipped level") << "patch lists mind case";
    EXPECT_EQ(fs->LoadShippedBytes("Level_1.json"), "shipped level");
    EXPECT_THAT(log.problems, IsEmpty());
}

// Lists are asked in the order they were mounted, so the patch answers first although the pack
// holds the same name. Mount puts the patch list at the end, and the pack wins until it is
// removed. Removing a name that is no longer mounted returns false and changes nothing.
TEST_F(FileLookup, AListThatIsMountedAgainMovesBehindTheOthers) {
    Patch({{"a.txt", "patch"}});
    WriteFile(data / "dlc/a.txt", "pack");
    auto pack = std::make_shared<PatchResList>("pack");
    pack->AddFile(data / "dlc/a.txt", "", 4);
    fs->AddResList(pack);
    EXPECT_EQ(fs->LoadText("a.txt"), "patch");
    Mount();
    EXPECT_EQ(fs->LoadText("a.txt"), "pack");
    EXPECT_TRUE(fs->RemoveResList("pack"));
    EXPECT_FALSE(fs->RemoveResList("pack"));
    EXPECT_EQ(fs->LoadText("a.txt"), "patch");
}

TEST_F(FileLookup, APublishedUpdateReplacesBundlesButNotWhatIsReadAsShipped) {
    content.Write({{"lua/main.lua", "new script"}, {"data/level/Level_1.json", "new"}, {"data/added.lua", "unsigned"}});
    pack::BuildContent(content.source, content.keys, content.folder / "latest");
    pack::PublishUpdate(content.packed, content.folder / "latest", 2, data / "patches");
    // Publishing only writes to the patches folder. The running game goes on reading the shipped
    // script until Mount takes the new lists in.
    EXPECT_EQ(resources->LoadText("lua/main.lua.bytes", true), "shipped script");
    Mount();
    EXPECT_EQ(resources->LoadText("lua/main.lua.bytes", true), "new script");
    EXPECT_EQ(fs->LoadText("added.lua"), "unsigned");
    // A shipped read passes over the update: a name that only the update has is not found, and a
    // replaced one gives its old bytes.
    EXPECT_EQ(fs->LoadShippedBytes("added.lua"), std::nullopt);
    EXPECT_EQ(fs->LoadShippedBytes("level_1.json"), "shipped level");
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(FileLookup, ABundleThatListsItselfAndADroppedFileSystemAreHarmless) {
    // The archive has an entry with the archive's own name, so looking up the bundle by name can
    // lead back into the bundle itself.
    const tf::ArchiveEntry itself[] = {{"loop.bundle", ""}, {"inner.txt", "inner"}};
    Patch({{"loop.bundle", tf::MakeArchive(itself)}});
    fs->AddBundleResList("loop.bundle");
    EXPECT_EQ(fs->LoadText("inner.txt"), "inner");
    // Without the patch list only the bundle's own list still knows loop.bundle. The search for
    // its path must end all the same, and it falls back to the shipped bundles folder.
    fs->RemoveResList(data / "patches/res_manifest");
    EXPECT_EQ(fs->GetFilePath("inner.txt"), content.packed / "bundles/loop.bundle");

    FileSystem::SetCurrent(nullptr);
    EXPECT_EQ(resources->LoadText("lua/main.lua.bytes", true), std::nullopt);
}

TEST_F(FileLookup, FileOperationsLogTheirFailuresAndListByExtension) {
    for (const char* name : {"d/a.TXT", "d/b.png", "d/none", "d/.DS_Store", "d/x/c.json", "d/y/e.txt"}) {
        EXPECT_TRUE(FileSystem::WriteFile(data / name, "1\r\n\r2\n"));
    }
    // A carriage return with a line feed is one break and a lone carriage return is another, so
    // the text splits into 1, an empty line and 2. The line feed at the end adds no further line.
    EXPECT_THAT(*FileSystem::ReadAllLines(data / "d/a.TXT"), ElementsAre("1", "", "2"));
    // The last argument leaves extensions out and the middle one, when not empty, names those
    // wanted, run together as in .png.json. The file without an extension and .DS_Store are not
    // listed even when nothing is asked for by extension. ElementsAre also fixes the order: a
    // folder's own files come before those of its subfolders.
    EXPECT_THAT(FileSystem::GetFiles(data / "d", "", ".png"),
                ElementsAre(data / "d/a.TXT", data / "d/y/e.txt", data / "d/x/c.json"));
    EXPECT_THAT(FileSystem::GetFiles(data / "d", ".png.json", ""), ElementsAre(data / "d/b.png", data / "d/x/c.json"));
    // A missing folder throws, while a missing file is an ordinary empty result. The check at the
    // end of the test finds the copy error alone, so neither of these two calls may log a problem.
    EXPECT_THROW(FileSystem::GetFiles(data / "missing", "", ""), std::runtime_error);
    EXPECT_EQ(FileSystem::ReadFile(data / "missing"), std::nullopt);

    // The fault lasts as long as this object, so it is made after the files above have been
    // written.
    const testing_support::DiskFault fault(0);
    EXPECT_FALSE(FileSystem::CopyFile(data / "d/b.png", data / "copy"));
    EXPECT_THAT(log.problems, ElementsAre(StartsWith("[E] copy file error: ")));
}

// A link to a folder may lead back above itself (as /proc/self/root does), so the listing does not follow one; a link
// to a file is listed as the file.
TEST_F(FileLookup, ListingFollowsNoLinkToAFolder) {
    EXPECT_TRUE(FileSystem::WriteFile(data / "d/x/c.json", "{}"));
    std::filesystem::create_directory_symlink(data / "d", data / "d/x/up");
    std::filesystem::create_symlink(data / "d/x/c.json", data / "d/linked.json");
    EXPECT_THAT(FileSystem::GetFiles(data / "d", "", ""), ElementsAre(data / "d/linked.json", data / "d/x/c.json"));
}

TEST(ResManifest, RefusesPathsThatLeaveTheirFolder) {
    for (const char* bad :
         {R"({"packageUrl": ".."})", R"({"packageUrl": "/tmp"})", R"({"packageUrl": "a/../.."})",
          R"({"packageUrl": "notes"})", R"({"packageUrl": "patches/more"})", R"({"assets": [{"key": "a/../../b"}]})",
          R"({"assets": [{"key": "/etc/b"}]})", R"({"assets": [{"key": "a/"}]})",
          R"({"assets": [{"key": "a\u0000b"}]})", R"({"assets": [{"key": "a", "size": -1}]})", R"({"assets": [{}]})",
          "[]", "null", "<html>"}) {
        EXPECT_FALSE(ResManifest::LoadFromJson(bad)) << bad;
    }
    // An empty url, the current folder and a trailing slash all come to the same patch folder.
    for (const std::string folder : {"", ".", "./", "patches/"}) {
        EXPECT_EQ(ResManifest::LoadFromJson(R"({"packageUrl": ")" + folder + "\"}").value().PatchFolder(), "patches");
    }
}

// A key's length is the server's to choose: a key of a million folders, and another inside it, are read in one pass.
TEST(ResManifest, AKeyOfAMillionFoldersIsReadInOnePass) {
    std::string deep;
    for (int i = 0; i < 1000000; ++i) deep += "a/";
    const std::string set = R"({"assets": [{"key": ")" + deep + R"(f"})";
    EXPECT_TRUE(ResManifest::LoadFromJson(set + "]}"));
    // The first key makes f a file and the second needs f to be a folder. Both cannot exist on
    // disk, so the set is refused.
    EXPECT_FALSE(ResManifest::LoadFromJson(set + R"(, {"key": ")" + deep + R"(f/g"}]})"));
}

TEST(ResManifest, IsWrittenAsItWasRead) {
    // The text is compared byte for byte, so the order of the fields, the null asset and the lack
    // of spaces must all survive. The size 5000000000 does not fit in 32 bits, and HasAsset finds
    // d/f by its last part alone.
    const std::string text =
        R"({"packageUrl":"patches","remoteVersionUrl":"v","remoteManifestUrl":"m","version":"7",)"
        R"("searchPaths":"a;b","assets":[null,{"key":"d/f","md5":"x","compressed":true,"size":5000000000}]})";
    const testing_support::TempFolder folder;
    const ResManifest manifest = ResManifest::LoadFromJson(text).value();
    EXPECT_TRUE(manifest.HasAsset("f"));
    EXPECT_TRUE(manifest.WriteToFile(folder / "manifest"));
    EXPECT_EQ(ReadFile(folder / "manifest"), text);
}

// An honest set may hold a loose file far larger than memory. Only what the game reads whole is read to check it.
TEST(DownloadedFiles, ALooseFileThatCannotBeCheckedIsNotRead) {
    const testing_support::TempFolder folder;
    WriteFile(folder / "sprites_map.txt", "not a map\n");
    EXPECT_NE(FileCheck(/*signatures=*/false).Problem(folder / "sprites_map.txt", "sprites_map.txt"), std::nullopt);
    WriteFile(folder / "intro.mp4", "");
    // Growing the empty file gives it a length of 2 GiB without writing that much data.
    std::filesystem::resize_file(folder / "intro.mp4", uintmax_t{2} << 30);
    // The check runs in a child process so that wait4 reports the peak memory of that check and
    // not of the whole test run. The child leaves through _Exit, which skips destructors and exit
    // handlers, so it does not remove the folder the parent still uses. Linux counts ru_maxrss in
    // kilobytes, so the limit of 1 << 20 is 1 GiB, half the file's length.
    const pid_t child = fork();
    if (child == 0) std::_Exit(FileCheck(/*signatures=*/false).Problem(folder / "intro.mp4", "intro.mp4") ? 1 : 0);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    EXPECT_EQ(status, 0);
    EXPECT_LT(usage.ru_maxrss, 1L << 20) << "kilobytes";
}

TEST_F(ProtectedFiles, ThoseMadeWithTheOpensslCommandDecodeAndNoFlippedBitPasses) {
    // The protected file is the signature followed by the encrypted body, and the signature covers
    // the body as encrypted. The key after -K is the password given to Create below, filled up
    // with zero bytes to the 16 that AES-128 needs.
    const std::string script = "cd '" + data.string() + R"*(' && openssl genrsa -out key.pem 1024 2>/dev/null &&
        openssl rsa -in key.pem -noout -modulus | cut -d= -f2 | tr -d '\n' > modulus &&
        printf 'plain text' | openssl enc -aes-128-cbc -K 61626364000000000000000000000000 \
            -iv 000102030405060708090a0b0c0d0e0f > body &&
        openssl dgst -md5 -sign key.pem body | cat - body > protected)*";
    ASSERT_EQ(std::system(script.c_str()), 0);
    // openssl prints the modulus in hex, while the key file holds it in Base64. The key must be in
    // place before Create looks it up by name.
    WriteFile(content.packed / "builtin/pub.key",
              "<RSAKeyValue><Modulus>" + tf::Base64Encode(tf::HexDecode(ReadFile(data / "modulus")).value()) +
                  "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>");
    tf::Settings::Set("resourceIv", "000102030405060708090a0b0c0d0e0f");
    FileDecoder decoder;
    decoder.Create("pub.key", "abcd");
    const std::string good = ReadFile(data / "protected");
    EXPECT_EQ(decoder.Decode("f", good), "plain text");

    // One bit is flipped in each byte in turn, bit 0 in byte 0, bit 1 in byte 1 and bit 0 again in
    // byte 8, and the file is also cut at each shorter length, down to nothing. All of these must
    // fail at the signature check, with no other message.
    for (size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        flipped[i] = static_cast<char>(flipped[i] ^ (1 << i % 8));
        EXPECT_EQ(decoder.Decode("f", flipped), std::nullopt);
        EXPECT_EQ(decoder.Decode("f", good.substr(0, i)), std::nullopt);
    }
    EXPECT_THAT(log.problems, testing::Each("[E] [decode] file sig check error: f"));
}

TEST_F(ProtectedFiles, ADownloadedKeyCountsOnlyWhereTheDeploymentAllowsIt) {
    // The forger shares the real keys except the one for signing, so the signature alone tells the
    // forged script from a real one.
    pack::Keys forger = pack::Keys::LoadOrMake(content.keys);
    forger.signer = tf::RsaPrivateKey::Generate(1024);
    const std::map<std::string, std::string> forged = {{"pub.key", forger.signer.PublicXml()},
                                                       {"main.lua.bytes", forger.Protect("forged")}};
    Patch(forged);
    EXPECT_EQ(resources->LoadText("lua/main.lua.bytes", true), "shipped script") << "the patch gives way";
    EXPECT_EQ(fs->LoadText("pub.key"), fs->LoadShippedBytes("pub.key")) << "and is gone";

    // The read above took the forged files away, so they are patched in again. The second read
    // goes through a ResourceMgr added after the setting is changed, not the one that has already
    // loaded a script under the stricter rule.
    Patch(forged);
    tf::Settings::Set("allowPatchedPublicKey", true);
    EXPECT_EQ(resources->node().Add<ResourceMgr>().LoadText("lua/main.lua.bytes", true), "forged");
}

// A missing key is logged when it is looked for and again when a file needs it. The level still
// loads with the same arguments, as it is not protected.
TEST_F(ProtectedFiles, WithoutAKeyNothingDecodes) {
    remove(content.packed / "builtin/pub.key");
    EXPECT_EQ(resources->LoadText("main.lua.bytes", true), std::nullopt);
    EXPECT_THAT(log.problems, ElementsAre(StartsWith("[E] [decode] can not found rsa key, exception: "),
                                          "[E] [decode] rsa key is null"));
    EXPECT_EQ(resources->LoadText("level_1.json", true), "shipped level");
}

TEST_F(ProtectedFiles, WithAKeyThatCannotBeReadEveryFileFailsItsSignatureCheck) {
    // The text breaks off inside the XML. Unlike a missing key, this one leads to a failed
    // signature check for the file and not to the message about a null key.
    WriteFile(content.packed / "builtin/pub.key", "<RSAKeyValue>cut sh");
    EXPECT_EQ(resources->LoadText("main.lua.bytes", true), std::nullopt);
    EXPECT_THAT(log.problems, ElementsAre(StartsWith("[E] [decode] can not found rsa key, exception: "),
                                          "[E] [decode] file sig check error: main.lua.bytes"));
}

}  // namespace
