/*
 * Runs the resource managers over a small packed game and checks when bundles open and close, what
 * the cache hands out, in which order waiting requests are served and how patched files give way
 * to shipped ones. Patch writes a loose update, Mount starts the managers again over it, and Step
 * runs the frames in which asynchronous loads advance. Outcomes are read from return values, from
 * the names that Record collects in arrived and from the messages in log.problems. A patched
 * bundle manifest or sprite map needs Mount after Patch, because Mount is where both are read.
 */
#include <fmt/core.h>

#include "client/shell/files/file_utils.h"
#include "client/shell/lua_shell.h"
#include "platform/assets/archive.h"
#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/render/sprite.h"
#include "platform/scene/lua_scene.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"
#include "platform/script/binder.h"
#include "platform/script/lua_state.h"
#include "tests/client/shell/resources/resources_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Resources : ResourcesFixture {
    // The sprite dot1 lives in things.bundle, on which lamp and torch both depend, so finding it
    // among the open assets tells whether that dependency is open.
    static bool IsAtlasOpen() { return tf::FindAsset<tf::Sprite>("dot1") != nullptr; }
    // Overwrites the shipped file itself, so unlike a damaged patch there is no other copy to fall
    // back on.
    void Damage(const std::string& bundle) { testing_support::WriteFile(content.packed / "bundles" / bundle, "junk"); }

    // The shipped bundle with the entry whose name ends so spoilt.
    std::string Spoilt(const std::string& bundle, const std::string& ending) {
        // The archive is rebuilt whole around the spoilt entry, so the bundle still opens and the
        // damage is met only when that entry is read.
        const tf::Archive shipped(content.packed / "bundles" / bundle);
        std::vector<tf::ArchiveEntry> entries;
        for (size_t i = 0; i < shipped.Paths().size(); ++i)
            entries.push_back({shipped.Paths()[i], shipped.Paths()[i].ends_with(ending) ? "{" : shipped.Read(i)});
        // An ending that matched no entry would leave the bundle good and let a test pass for
        // nothing; one that matched several would spoil more than the test means to.
        EXPECT_EQ(std::ranges::count_if(shipped.Paths(), [&](const auto& path) { return path.ends_with(ending); }), 1);
        return tf::MakeArchive(entries);
    }

    // A callback given a null asset is recorded as "null", which keeps it apart from a callback
    // that did not run at all and so leaves no entry. The result holds a pointer to the fixture,
    // so it must not be called after the test has ended.
    AssetCallback Record() {
        return [this](const std::shared_ptr<tf::Asset>& asset) { arrived.push_back(asset ? asset->name : "null"); };
    }

    std::vector<std::string> arrived;
};

TEST_F(Resources, ASharedDependencyClosesWithTheLastBundleThatNeedsIt) {
    // Bundle names are matched without regard to case.
    const auto lamp = resources->LoadTemplate("LAMP", "lamp");
    bundles->LoadAssetBundle("lamp.bundle");
    ASSERT_TRUE(resources->LoadTemplate("torch", "torch"));
    // Lamp was opened twice, by the template and by name, so it takes two unloads. The atlas then
    // stays open for torch alone.
    resources->UnloadAssetBundle("lamp", false);
    resources->UnloadAssetBundle("lamp", false);
    EXPECT_TRUE(IsAtlasOpen());
    resources->UnloadAssetBundle("torch", false);
    EXPECT_FALSE(IsAtlasOpen());
    // An unload that passes false closes the bundle but leaves the asset already loaded from it in
    // the cache, where it is also found by its file name in another case.
    EXPECT_EQ(resources->Get("Lamp.template"), lamp);
    EXPECT_EQ(resources->LoadText("lamp.txt"), "a text named like a template");
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(Resources, DependenciesAreGivenUpWhenABundleClosesOrFailsToOpenAndNotBefore) {
    Damage("torch.bundle");
    EXPECT_FALSE(resources->LoadTemplate("torch", "torch"));
    EXPECT_THAT(log.problems, Contains("[E] [res] ab: [torch.bundle] sync load error!"));
    // The atlas was wanted only for torch, so a failed opening must give back the dependencies it
    // took.
    EXPECT_FALSE(IsAtlasOpen());

    bundles->LoadAssetBundle("lamp.bundle");
    resources->AsyncLoad("lamp", "lamp", false, nullptr, Record());
    // The count falls to 0 here, but a request still waits for lamp, so the bundle and its
    // dependencies must stay open.
    resources->UnloadAssetBundle("lamp", false);
    EXPECT_EQ(log.problems.back(),
              "[W] [res] unload ab:[lamp.bundle] ref_count:0 failed for the load request processing...");
    EXPECT_TRUE(IsAtlasOpen());

    // Closes the dependency under lamp while the request waits. Serving the request opens it
    // again, and that opening must be counted to lamp, or the last unload below would leave the
    // atlas open.
    resources->UnloadAssetBundle("things", false);
    Step(4);
    EXPECT_THAT(arrived, ElementsAre("lamp")) << "a dependency that was closed by name opens again";
    resources->UnloadAssetBundle("lamp", false);
    EXPECT_FALSE(IsAtlasOpen());
}

TEST_F(Resources, BundlesThatNeedEachOtherOpenAndClose) {
    // Opening must not follow this circle round and round, and closing must not leave the two
    // bundles holding each other open.
    const tf::ArchiveEntry manifest[] = {
        {"AssetBundleManifest.manifest", R"({"lamp.bundle": ["things.bundle"], "things.bundle": ["lamp.bundle"]})"}};
    Patch({{"bundles", tf::MakeArchive(manifest)}});
    Mount();
    EXPECT_TRUE(resources->LoadTemplate("lamp", "lamp"));
    resources->ClearCache(false);
    EXPECT_FALSE(IsAtlasOpen());
}

// Torch, opened first, holds lamp. Once torch's file has gone and cannot be opened, lamp's next opening gives torch up,
// which closes lamp and all that lamp held; what lamp needs after torch it then holds afresh, and gives up on closing.
TEST_F(Resources, ABundleGivenUpWhileItsNeedsAreHeldHoldsThoseAfterAfresh) {
    const tf::ArchiveEntry manifest[] = {{"AssetBundleManifest.manifest",
                                          R"({"torch.bundle": ["lamp.bundle"],
                                              "lamp.bundle": ["torch.bundle", "things.bundle"]})"}};
    Patch({{"bundles", tf::MakeArchive(manifest)}});
    Mount();
    // The path is kept because CloseBundlesAt goes by file, not by bundle name.
    const std::string torch = bundles->LoadAssetBundle("torch.bundle")->File().native();
    ASSERT_TRUE(bundles->LoadAssetBundle("lamp.bundle"));
    EXPECT_THAT(bundles->CloseBundlesAt({torch}), ElementsAre("torch.bundle"));
    // The damage comes after the closing, so that lamp's next opening has to open torch anew and
    // meets the junk.
    Damage("torch.bundle");
    ASSERT_TRUE(bundles->LoadAssetBundle("lamp.bundle"));
    EXPECT_TRUE(IsAtlasOpen());
    // One unload is enough to close the atlas, which shows that no hold from the first round is
    // still counted.
    bundles->UnloadAssetBundle("lamp", false);
    EXPECT_FALSE(IsAtlasOpen());
}

// A patched manifest is outside input. The bundles that it names need not exist: lamp's needs may chain further than
// the stack goes, or branch at each step, so that a walk down every path would never end.
TEST_F(Resources, AManifestWhoseNeedsChainOrBranchAtLengthStillOpensTheBundle) {
    // Each character of sides starts a branch, and each bundle of one step needs every branch of
    // the next. With "ab", lamp needs a0 and b0, and both of those need a1 and b1, so 40 steps
    // make 2^41 paths, over two trillion, through only 82 names. With "c" it is a single chain,
    // 100000 steps deep.
    const auto listing = [](int steps, std::string_view sides) {
        std::string manifest = R"({"lamp.bundle": ["things.bundle")";
        for (const char side : sides) manifest += fmt::format(R"(, "{}0.bundle")", side);
        manifest += "]";
        for (int step = 0; step < steps; ++step) {
            for (const char side : sides) {
                manifest += fmt::format(R"(, "{}{}.bundle": [)", side, step);
                for (const char next : sides) manifest += fmt::format(R"("{}{}.bundle",)", next, step + 1);
                // Replaces the comma after the last need, which would not be valid JSON.
                manifest.back() = ']';
            }
        }
        return manifest + "}";
    };
    for (const std::string& manifest : {listing(100000, "c"), listing(40, "ab")}) {
        log.problems.clear();
        const tf::ArchiveEntry entries[] = {{"AssetBundleManifest.manifest", manifest}};
        Patch({{"bundles", tf::MakeArchive(entries)}});
        Mount();
        EXPECT_TRUE(resources->LoadTemplate("lamp", "lamp"));
        // Lamp itself names two absent bundles with "ab" and one with "c". The needs of those
        // absent bundles must not add messages of their own.
        EXPECT_LE(log.problems.size(), 2u) << "each of lamp's missing needs is told of once";
    }
}

// Nor need a bundle's needs be few: a search of those held so far for each of half a million takes an hour.
TEST_F(Resources, ABundleThatNeedsHalfAMillionOthersOpensInOnePass) {
    std::string manifest = R"({"lamp.bundle": ["things.bundle")";
    for (int i = 0; i < 500000; ++i) manifest += fmt::format(R"(, "n{}.bundle")", i);
    const tf::ArchiveEntry entries[] = {{"AssetBundleManifest.manifest", manifest + "]}"}};
    Patch({{"bundles", tf::MakeArchive(entries)}});
    Mount();
    EXPECT_TRUE(resources->LoadTemplate("lamp", "lamp"));
    // The last name in the list is complained of, so the opening went through all the needs and
    // did not stop at the first one absent.
    EXPECT_THAT(log.problems, Contains(HasSubstr("n499999.bundle")));
}

TEST_F(Resources, AnExternalBundleIsFoundInItsRegisteredSpelling) {
    Patch({{"Extra.bundle", testing_support::ReadFile(content.packed / "bundles/sounds.bundle")}});
    // Patch alone registers the bundle, and asking in lower case still reaches the file spelt with
    // a capital.
    EXPECT_TRUE(resources->LoadAudioClip("extra", "a"));
    // A name with a folder in it comes back with the ending added even when nothing is registered
    // under it, while a bare name that is not registered yields nothing and logs an error.
    EXPECT_EQ(bundles->GetRealAssetPath("any/thing"), "any/thing.bundle");
    EXPECT_EQ(bundles->GetRealAssetPath("thing"), std::nullopt);
    EXPECT_THAT(log.problems, ElementsAre("[E] [res] ab asset bundle name not found: thing.bundle"));
}

// A patch or a pack registers each of its files, and a manifest within its size limit may list a million: a search of
// the names so far for each one takes hours. The first spelling registered is the one found.
TEST_F(Resources, AMillionExternalNamesAreRegisteredInOnePass) {
    for (int i = 0; i < 1000000; ++i) bundles->AddExternalAssetBundle("d/f" + std::to_string(i) + ".bundle");
    bundles->AddExternalAssetBundle("Deep/Thing.bundle");
    bundles->AddExternalAssetBundle("deep/thing.bundle");
    // The lookup ignores case and adds the ending where it is left out, yet returns the spelling
    // that was registered.
    EXPECT_EQ(bundles->GetRealAssetPath("D/F999999"), "d/f999999.bundle");
    EXPECT_EQ(bundles->GetRealAssetPath("deep/thing.bundle"), "Deep/Thing.bundle");
}

TEST_F(Resources, ClearingKeepsWhatIsNotToBeReleasedAndForcedUnloadsAreNeverHandedOut) {
    // The last argument decides what ClearCache(false) does: lamp and the sprites are loaded with
    // true and stay, while torch is loaded with false and goes from both the cache and the open
    // bundles.
    const auto lamp = resources->LoadTemplate("lamp", "lamp", true);
    resources->LoadTemplate("torch", "torch", false);
    resources->LoadSprites("things", true);
    resources->ClearCache(false);
    EXPECT_EQ(resources->Get("torch"), nullptr);
    EXPECT_EQ(tf::FindAsset<tf::Template>("torch"), nullptr);
    EXPECT_EQ(resources->Get("lamp"), lamp);
    const auto dot = SpriteMgr::Instance().GetCachedSprite("dot2");
    ASSERT_TRUE(dot);

    // A forced unload takes the assets along, and those of the atlas that lamp depends on too. The
    // cache must notice this and load dot2 afresh instead of returning the old sprite.
    resources->UnloadAssetBundle("lamp", true);
    EXPECT_EQ(resources->Get("lamp"), nullptr);
    EXPECT_THAT(resources->GetSprite("dot2"), testing::AllOf(testing::NotNull(), testing::Ne(dot)));
    EXPECT_THAT(log.problems, ElementsAre("[E] [res] cached asset: [lamp] is null! it has been unloaded before!"));

    // After Dispose a load is refused with a warning until the bundle manager is initialized
    // again.
    resources->Dispose();
    EXPECT_FALSE(bundles->LoadTemplate("lamp", "lamp"));
    EXPECT_EQ(log.problems.back(), "[W] [res] res mgr not initialize before load!");
}

TEST_F(Resources, AMissLoadsTheRestOfAnAtlas) {
    // Three ways to ask for a sprite that is not cached while its neighbour dot2 is. The last asks
    // for the whole atlas and is called back once, with the first sprite.
    const std::function<bool()> waysToAsk[] = {
        [&] { return resources->GetSprite("dot3") != nullptr; },
        [&] { return resources->LoadSprite("things", "dot3") != nullptr; },
        [&] {
            resources->AsyncLoadSprites("things", "things", false, nullptr, Record());
            Step(4);
            return arrived == std::vector<std::string>{"dot1"} && SpriteMgr::Instance().IsSpriteCached("dot3");
        }};
    for (const auto& ask : waysToAsk) {
        ASSERT_TRUE(resources->LoadSprite("things", "dot2"));
        EXPECT_TRUE(ask());
        // Removing one sprite gives up the whole atlas, which also makes the next round start from
        // nothing.
        resources->Remove("dot1");
        EXPECT_FALSE(SpriteMgr::Instance().HasAtlasSpriteLoaded("things"));
    }
    EXPECT_THAT(log.problems, IsEmpty());

    // Sprite names, unlike bundle names, are matched with their case, so Dot1 belongs to no atlas.
    EXPECT_FALSE(resources->GetSprite("Dot1"));
    const std::string unknown = "[E] [sprite] Can not found the atlas of sprite: Dot1";
    EXPECT_THAT(log.problems, ElementsAre(unknown, unknown, "[W] [res] missing sprite : Dot1"));
}

TEST_F(Resources, TheSpriteMapIsReadByPositionAndABadRecordKeepsThoseBeforeIt) {
    // A record is three lines: the atlas name between the first two colons, trimmed; a line that
    // is ignored; and the sprites, parted by semicolons. Line feed, carriage return or both end a
    // line, so the two good records take six lines and the bad one starts on the seventh.
    const std::string good = "x: one :y\r\nignored\ra;b;\nx:two\n\nb;c\n";
    // In turn: a heading with no colon, a record cut off before its sprites, and an atlas name
    // that was already used. Each is reported at the line where its record starts.
    for (const char* bad : {"no colon\n\nd\n", "x:three\nshort\n", "x:one\n\nd\n"}) {
        testing_support::WriteFile(content.packed / "builtin/other_map.txt", good + bad);
        SpriteMgr& sprites = SpriteMgr::Instance();
        EXPECT_THAT([&] { sprites.LoadAtlasSpritesMap("other_map.txt"); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("other_map.txt:7")));
        // Both atlases list b, and the first to do so keeps it.
        EXPECT_EQ(sprites.GetSpriteAtlasName("b"), "one");
        EXPECT_EQ(sprites.GetSpriteAtlasName("c"), "two");
        // Loading a map replaces the one before, even if the new one breaks off at a bad record.
        EXPECT_EQ(sprites.GetSpriteAtlasName("dot1"), std::nullopt);
    }
}

TEST_F(Resources, APatchedFileThatCannotBeReadGivesWayToTheShippedOneAndTakesItsPatchAlong) {
    // Pairs a patched file with a read that yields the shipped content only if the patch has given
    // way. The sprite map is read inside Mount, so its patch is already dropped when the check
    // runs.
    const std::pair<std::string, std::function<bool()>> damaged[] = {
        {"sprites_map.txt", [] { return SpriteMgr::Instance().GetSpriteAtlasName("dot1") == "things"; }},
        {"data.bundle", [&] { return fs->LoadText("level_1.json") == "shipped level"; }},
        {"things.bundle", [&] { return resources->LoadSprite("things", "dot2") != nullptr; }},
        {"main.lua.bytes", [&] { return resources->LoadText("lua/main.lua.bytes", true) == "shipped script"; }},
    };
    for (const auto& [name, readsShipped] : damaged) {
        bool dropped = false;
        Patch({{name, "no colon, no zip, no signature"}, {"extra.txt", "patched"}});
        Mount([&] { dropped = true; });
        EXPECT_TRUE(readsShipped()) << name;
        EXPECT_TRUE(dropped) << name;
        // The set is dropped whole: extra.txt is sound, but a mixture of patched and shipped files
        // must not remain.
        EXPECT_EQ(fs->LoadText("extra.txt"), std::nullopt) << name;
    }

    // A bundle that opens, with one entry that does not read.
    const tf::Archive shipped(content.packed / "bundles/data.bundle");
    std::vector<tf::ArchiveEntry> entries;
    for (size_t i = 0; i < shipped.Paths().size(); ++i) {
        // One byte over the largest entry allowed, so the archive opens and only the reading of
        // this entry fails.
        const bool level = shipped.Paths()[i].ends_with("Level_1.json");
        entries.push_back(
            {shipped.Paths()[i], level ? std::string(tf::Archive::kMaxEntrySize + 1, ' ') : shipped.Read(i)});
    }
    Patch({{"data.bundle", tf::MakeArchive(entries)}});
    Mount();
    EXPECT_EQ(fs->LoadText("level_1.json"), "shipped level");
    // The read above has already dropped the patch, so there is none left to drop.
    EXPECT_FALSE(fs->DropPatchOf("level_1.json", "none is left"));
}

// A patched asset that does not read gives way to the shipped copy, whether the game waits for it or not. An atlas is
// loaded whole, so one of which a single sprite does not read gives way whole: no sprite that the patch gave stays
// cached beside those of the shipped copy.
TEST_F(Resources, ADamagedPatchedAssetGivesWayToTheShippedCopyWhetherItIsWaitedForOrNot) {
    const SpriteMgr& sprites = SpriteMgr::Instance();
    const std::function<void()> loads[] = {
        [&] { resources->LoadSprites("things"); },
        [&] {
            resources->AsyncLoadSprites("things", "things", false, nullptr, Record());
            Step(4);
            EXPECT_THAT(arrived, ElementsAre("dot1"));
        },
    };
    for (const auto& load : loads) {
        // Only dot3 is spoilt, so the patched dot1 and dot2 can be read and could wrongly stay
        // behind.
        Patch({{"things.bundle", Spoilt("things.bundle", "dot3.sprite")}});
        Mount();
        arrived.clear();
        log.problems.clear();
        load();
        ASSERT_TRUE(sprites.IsAtlasComplete("things"));
        for (const char* name : {"dot1", "dot2"}) {
            // The patched and the shipped copy have textures of their own, so one shared texture
            // proves that the three sprites come from the same copy.
            EXPECT_EQ(sprites.GetCachedSprite(name)->texture.get(), sprites.GetCachedSprite("dot3")->texture.get())
                << name;
        }
        EXPECT_THAT(log.problems, Contains(HasSubstr("failed its check")));
    }

    Patch({{"lamp.bundle", Spoilt("lamp.bundle", ".template")}});
    Mount();
    arrived.clear();
    resources->AsyncLoad("lamp", "lamp", false, nullptr, Record());
    Step(4);
    EXPECT_THAT(arrived, ElementsAre("lamp"));
}

// Whoever waits for a request, a script's callback or a town's box that opens once its skeleton has come, would wait
// for good if the patch of the bundle were dropped under it: by a damaged asset of the bundle itself, or by one of
// another file of the set. The shipped copy serves what is left, as it serves a request made after the drop.
TEST_F(Resources, RequestsWaitingWhenTheirPatchIsDroppedAreServedByTheShippedCopy) {
    const std::string sounds = testing_support::ReadFile(content.packed / "bundles/sounds.bundle");
    const struct {
        const char* drop;
        std::map<std::string, std::string> patch;
        std::function<void()> afterFirst;
    } cases[] = {
        {"by the first asset", {{"sounds.bundle", Spoilt("sounds.bundle", "a.wav")}}, [] {}},
        {"by another file",
         {{"sounds.bundle", sounds}, {"torch.bundle", Spoilt("torch.bundle", ".template")}},
         [&] { EXPECT_TRUE(resources->LoadTemplate("torch", "torch")); }},
    };
    for (const auto& [drop, patch, afterFirst] : cases) {
        Patch(patch);
        Mount();
        arrived.clear();
        // The callback for a runs while b and c still wait. In the second case it loads the spoilt
        // torch at once, which drops the whole set, the good sounds.bundle included, under the
        // other two requests.
        resources->AsyncLoadAudioClip("sounds", "a", false, nullptr, [&](const std::shared_ptr<tf::Asset>& asset) {
            Record()(asset);
            afterFirst();
        });
        const auto second = resources->AsyncLoadAudioClip("sounds", "b", false, nullptr, Record());
        resources->AsyncLoadAudioClip("sounds", "c", false, nullptr, Record());
        Step(10);
        EXPECT_THAT(arrived, ElementsAre("a", "b", "c")) << drop;
        // The request object must carry the asset as well, for those who poll it instead of taking
        // a callback.
        EXPECT_TRUE(second->asset) << drop;
        EXPECT_TRUE(resources->HasAllAssetLoadDone()) << drop;
        EXPECT_THAT(log.problems, Contains(HasSubstr("failed its check"))) << drop;
    }

    // A shipped bundle whose patched dependency goes while its request waits, between the opening and the reading.
    Patch({{"things.bundle", testing_support::ReadFile(content.packed / "bundles/things.bundle")},
           {"sounds.bundle", Spoilt("sounds.bundle", "a.wav")}});
    Mount();
    std::shared_ptr<tf::Template> lamp;
    resources->AsyncLoad("lamp", "lamp", false, nullptr,
                         [&](const auto& asset) { lamp = std::dynamic_pointer_cast<tf::Template>(asset); });
    // Two frames open lamp and its patched atlas; the reading comes in the third. The load of the
    // spoilt clip in between drops the patch and the atlas with it.
    Step(2);
    EXPECT_TRUE(resources->LoadAudioClip("sounds", "a", false));
    Step();
    ASSERT_TRUE(lamp);
    const auto* picture = lamp->Instantiate().GetInChildren<tf::SpriteRenderer>();
    // Had lamp been read while its atlas was closed, the template would arrive without its
    // picture.
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->name, "dot1");
}

TEST_F(Resources, RequestsForOneBundleAreServedInOrderWithTheKindOfTheFirst) {
    // This callback queues c behind the requests made below and then throws. Neither may disturb
    // those that wait: a and the absent asset are still served, and c comes last.
    resources->AsyncLoadAudioClip("sounds", "b", false, nullptr, [&](auto) {
        resources->AsyncLoad("sounds", "c", false, nullptr, Record());
        throw std::runtime_error("a careless callback");
    });
    // AsyncLoad does not ask for a sound, but the bundle is already being loaded for audio clips,
    // so the request is served as one of those.
    resources->AsyncLoad("sounds", "a", false, nullptr, Record());
    resources->AsyncLoad("sounds", "nothing", false, nullptr, Record());
    EXPECT_FALSE(resources->HasAllAssetLoadDone());
    Step(8);
    EXPECT_THAT(arrived, ElementsAre("a", "null", "c"));
    EXPECT_TRUE(resources->HasAllAssetLoadDone());
    // The clip is cached by now, so the callback runs and the request is done before the call
    // returns.
    EXPECT_TRUE(resources->AsyncLoadAudioClip("sounds", "b", false, nullptr, Record())->isDone);
    // An unknown bundle gives no request and no callback, so the last name recorded is still that
    // of b.
    EXPECT_EQ(resources->AsyncLoad("unknown", "x", false, nullptr, Record()), nullptr);
    EXPECT_EQ(arrived.back(), "b");
}

TEST_F(Resources, OneLoadStartsInAFrameAndAtMostFiveRun) {
    std::map<std::string, std::string> copies;
    for (char name = '1'; name <= '7'; ++name) {
        copies[name + std::string(".bundle")] = testing_support::ReadFile(content.packed / "bundles/sounds.bundle");
    }
    Patch(copies);
    // A missing clip is never cached, so each request keeps its load busy for a frame.
    std::vector<ResourceMgr::Request> firsts;
    for (const auto& [name, bytes] : copies) {
        firsts.push_back(resources->AsyncLoadAudioClip(name, "missing", false, nullptr, nullptr));
        // With the one above, each bundle has 16 requests, so a load that has started stays busy
        // for 16 frames, longer than the count below lasts.
        for (int i = 0; i < 15; ++i) resources->AsyncLoadAudioClip(name, "missing", false, nullptr, nullptr);
    }
    std::vector<int> served;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        served.push_back(static_cast<int>(std::ranges::count(firsts, true, &AsyncAssetLoadRequest::isDone)));
    }
    // The load started in frame n serves its first request in frame n + 2, so the first is done in
    // frame 3 and the fifth in frame 7. The sixth has to wait until the first load has finished
    // its 16 requests, in frame 18.
    EXPECT_THAT(served, ElementsAre(0, 0, 1, 2, 3, 4, 5, 5, 5, 5));
    Step(40);
    EXPECT_TRUE(resources->HasAllAssetLoadDone());
}

TEST_F(Resources, RequestsThatCannotBeServedBecomeDoneWithoutACallback) {
    Damage("torch.bundle");
    // The bundle cannot be opened, so the routine must end by itself instead of waiting for good.
    const auto waiting = resources->StartRoutine(resources->CoAsyncLoad("torch", "torch", false, nullptr, Record()));
    // A bundle without sprites completes the request with no callback, whereas a single absent
    // asset is reported as null.
    const auto noSprites = resources->AsyncLoadSprites("sounds", "sounds", false, nullptr, Record());
    Step(6);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(noSprites->isDone);

    // Disposes of the managers before the load starts and after one and two frames, which covers
    // the stages before the asset would arrive in the third.
    for (int frames = 0; frames < 3; ++frames) {
        const auto disposed = resources->AsyncLoad("lamp", "lamp", false, nullptr, Record());
        Step(frames);
        Mount();
        Step(4);
        EXPECT_TRUE(disposed->isDone);
        EXPECT_TRUE(resources->HasAllAssetLoadDone());
    }
    EXPECT_THAT(arrived, IsEmpty());
}

TEST_F(Resources, ScriptsLoadThroughTheManagerAndTheFileSystem) {
    tf::LuaState lua;
    tf::BindScene(lua.Module());
    BindFiles(lua.Module());
    BindResources(lua.Module());
    lua.Module().Function("Managers", [this] { return std::pair(resources, fs); });
    // What the second script needs is left in globals, because the loads complete in the frames
    // between the two.
    EXPECT_TRUE(lua.Run(R"(
        res, fs = Managers()
        assert(res:LoadText("main.lua" .. AppConst.CryptDataExtension, true) == "shipped script")
        assert(res:LoadText("nothing.txt") == nil)
        local path = FileUtils.GetPersistentDataPath("a/b")
        assert(fs:WriteBytes(path, "\0\1") and fs:ReadFileBytes(path) == "\0\1")
        assert(fs:GetWWWPath(path) == FileUtils.GetPersistentDataPath("a/b", true))
        names = ""
        bridge = ResourceLoadCallBackBridge(function(asset) names = names .. asset:Instantiate().name end)
        request = res:AsyncLoad("lamp", "lamp", false, bridge)
        routine = res:CoAsyncLoad("torch", "torch", false, nil, function(asset) names = names .. asset.name end)
        assert(not request.isDone and not IsNull(routine)))"));
    Step(6);
    // The load has already called the bridge, and calling it again by hand adds nothing: names
    // holds lamp(Clone) once, ahead of torch.
    EXPECT_TRUE(lua.Run("bridge:Call(request.asset) assert(request.isDone and IsNull(routine))"));
    EXPECT_EQ(lua.Global("names").ToString(), "lamp(Clone)torch");
    // A callback that is no function is refused where it is given, not when the load completes.
    EXPECT_TRUE(lua.Run(R"(
        local made, message = pcall(function() return ResourceLoadCallBackBridge(AppConst) end)
        assert(not made and message:find("^chunk:2: ResourceLoadCallBackBridge"), message)
        ResourceLoadCallBackBridge(nil):Call(nil))"));
    EXPECT_THAT(log.problems, IsEmpty());
}

}  // namespace
