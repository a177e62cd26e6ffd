// A packed game with the resource managers running over it, as after start-up.
#pragma once

#include <gmock/gmock.h>

#include "client/shell/files/file_system.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/host/application.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_types.h"
#include "tests/platform/fixtures/log_capture.h"
#include "tests/tools/pack/sample_content.h"

// Member order matters: data is built from content, so content comes first. The destructor resets
// the application while the members, the packed content among them, still exist.
struct ResourcesFixture : testing::Test {
    ResourcesFixture() {
        tf::RegisterComponent<tf::SpriteRenderer>("SpriteRenderer");
        // Lamp and torch both show dot1, which makes things.bundle their shared dependency. The
        // svg yields dot1 to dot3, and lamp.txt shares its name with a template to show that the
        // two are kept apart.
        content.Pack({
            {"lua/main.lua", "shipped script"},
            {"data/level/Level_1.json", "shipped level"},
            {"data/lamp.txt", "a text named like a template"},
            {"builtin/words.txt", "built in"},
            {"art/things/a.svg", R"(<svg><sprite name="dot{i}" each="1..3" size="4"/></svg>)"},
            {"sounds/a.sound", "sound a\n noise\nsound b like=a\nsound c like=a"},
            {"templates/lit.family.json",
             R"({"archetype": {"body": {"components": {"SpriteRenderer": {"sprite": "@dot1"}}}},
                "members": {"lamp": {}, "torch": {}}})"},
        });
        tf::Application::Open(content.packed, data);
        tf::Node& root = tf::Node::Create("GameApp");
        bundles = &root.Add<AssetBundleManager>();
        resources = &root.Add<ResourceMgr>();
        fs->Init();
        fs->SetupPath(FileSystem::Loc_StreamingAssets, content.packed);
        fs->SetupPath(FileSystem::Loc_Persistent, data);
        fs->AddPath(content.packed / "bundles", ".bundle");
        Mount();
    }
    ~ResourcesFixture() override { tf::Application::Reset(); }

    // Starts the managers afresh. Dispose comes first and ends what is still loading; the patch
    // list comes before Initialize and the sprite map, so that patched copies of both are found.
    // There need not be a patch, as on the first call from the constructor.
    void Mount(std::function<void()> onPatchDropped = {}) {
        resources->Dispose();
        fs->AddPatchResList(data, data / "patches/res_manifest", std::move(onPatchDropped));
        bundles->Initialize("bundles");
        bundles->UnloadAssetBundle("bundles", false);
        fs->AddBundleResList("luascript.bundle");
        fs->AddBundleResList("data.bundle");
        SpriteMgr::Instance().LoadAtlasSpritesMap("sprites_map.txt");
    }

    // As a hot update of loose files would leave them.
    void Patch(const std::map<std::string, std::string>& files) {
        // The leading null lets each entry start with a comma: one file a.txt gives [null, {"key":
        // "a.txt"}].
        std::string assets = "null";
        for (const auto& [key, bytes] : files) {
            testing_support::WriteFile(data / "patches" / key, bytes);
            assets += R"(, {"key": ")" + key + "\"}";
        }
        testing_support::WriteFile(data / "patches/res_manifest", R"({"assets": [)" + assets + "]}");
        // Registers the files without a callback for a drop. Files of an earlier patch stay on
        // disk but are no longer listed.
        fs->AddPatchResList(data, data / "patches/res_manifest");
    }

    void Step(int frames = 1) {
        // Passes a fixed sixtieth of a second per frame, so frame counts in tests do not depend on
        // the clock.
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.0f);
    }

    testing_support::SampleContent content;
    // Its path contains the content folder's.
    std::filesystem::path data = content.folder / "packed-data";
    testing_support::LogCapture log;
    tf::World world;
    std::shared_ptr<FileSystem> fs = FileSystem::Current();
    AssetBundleManager* bundles = nullptr;
    ResourceMgr* resources = nullptr;
};
