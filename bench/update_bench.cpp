// Reading and mounting a hot update's manifest and a content pack's description with very many assets, as a server may
// send within their size limits, against a standard JSON parser reading the same text in the same run; and a start
// with a large set applied, which reads its manifest once. The goals: each
// step does ten times the work for ten times as many assets, and the reading stays within a small factor of the
// standard parser. (The widest object, of a million members, takes about twenty times as long as one of a hundred
// thousand, for the index of its keys outgrows the caches; the instructions that callgrind counts grow tenfold.)
#include <functional>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "bench/against_standard.h"
#include "client/shell/dlc/dlc_installer.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/res_manifest.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/update/game_res_mgr.h"
#include "platform/host/application.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"
#include "tests/support/folders.h"

namespace testing_support {
namespace {

constexpr const char* kMd5 = "0123456789abcdef0123456789abcdef";

std::string Manifest(int assets) {
    std::string text = R"({"packageUrl": "patches", "version": "12", "assets": [)";
    for (int i = 0; i < assets; ++i) {
        text += (i == 0 ? "" : ",") + fmt::format(R"({{"key": "d/f{}.bundle", "md5": "{}", "size": 1}})", i, kMd5);
    }
    return text + "]}";
}

// Members that the reader does not know, the widest object that a text of its size can hold.
std::string Members(int members) {
    std::string text = R"({"assets": [])";
    for (int i = 0; i < members; ++i) text += ",\"m" + std::to_string(i) + "\":0";
    return text + "}";
}

std::string Description(int assets) {
    std::string text = R"({"alias": "p", "version": "1", "app_version_min": "*", "app_version_max": "*", "assets": [)";
    for (int i = 0; i < assets; ++i) {
        text += (i == 0 ? "" : ",") + fmt::format(R"({{"asset": "f{}.bundle", "md5": "{}", "size": 1}})", i, kMd5);
    }
    return text + "]}";
}

// `step` is given the text and which of the two it is.
void BothSizes(benchmark::State& state, std::string (*make)(int),
               const std::function<void(const std::string&, int size)>& step) {
    AgainstStandard(state, make, [&](const std::string& text, int size) { return Seconds([&] { step(text, size); }); });
}

void ReadManifest(benchmark::State& state) {
    BothSizes(state, Manifest,
              [](const std::string& text, int) { benchmark::DoNotOptimize(ResManifest::LoadFromJson(text)); });
}
BENCHMARK(ReadManifest)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadWideManifest(benchmark::State& state) {
    BothSizes(state, Members,
              [](const std::string& text, int) { benchmark::DoNotOptimize(ResManifest::LoadFromJson(text)); });
}
BENCHMARK(ReadWideManifest)->Unit(benchmark::kMillisecond)->Iterations(3);

// What every start does with an applied set: read its manifest and mount its files, each a bundle name.
void MountPatch(benchmark::State& state) {
    const TempFolder folder;
    const tf::World world;
    for (const int size : {0, 1}) tf::files::Write(folder / std::to_string(size), Manifest(size == 0 ? kFewer : kMore));
    BothSizes(state, Manifest, [&](const std::string&, int size) {
        // A new one knows no names, as at a start.
        tf::Node::Create("GameApp").Add<AssetBundleManager>();
        FileSystem::Current()->AddPatchResList(folder.Path(), folder / std::to_string(size));
    });
}
BENCHMARK(MountPatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// A start with a set of 250,000 files applied: the version check of the update reads the manifest, and the mount
// either takes that reading or, as the start did before, reads the file again.
void StartWithPatch(benchmark::State& state) {
    constexpr int kAssets = 250'000;
    const TempFolder folder;
    const tf::World world;
    tf::Application::SetFolders(folder.Path(), folder.Path());
    tf::files::Write(folder / "patches/res_manifest", Manifest(kAssets));
    const std::string manifest = folder / "patches/res_manifest";
    double took[2] = {};
    for (auto _ : state) {
        for (const bool shared : {false, true}) {
            tf::Node::Create("GameApp").Add<AssetBundleManager>();
            took[shared] += Seconds([&] {
                GameResMgr::Instance().Initialize();
                std::optional<ResManifest> read = GameResMgr::Instance().TakeLocalManifest();
                if (shared) {
                    FileSystem::Current()->AddParsedPatchResList(folder.Path(), manifest, *read);
                } else {
                    FileSystem::Current()->AddPatchResList(folder.Path(), manifest);
                }
            });
            FileSystem::Current()->RemoveResList(manifest);
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["read_twice_ms"] = took[0] / runs * 1000;
    state.counters["read_once_ms"] = took[1] / runs * 1000;
    state.counters["once_to_twice"] = took[1] / took[0];
}
BENCHMARK(StartWithPatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void MountPack(benchmark::State& state) {
    const tf::World world;
    BothSizes(state, Description, [](const std::string& text, int) {
        tf::Node::Create("GameApp").Add<AssetBundleManager>();
        DLC::DLCInstaller::AddDLCPackToGamePath(*DLC::DLCPackInfo::LoadFromJson(text));
    });
}
BENCHMARK(MountPack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace testing_support
