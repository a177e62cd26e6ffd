// The sample's own files of each kind, damaged, and loaded and used as the game loads and uses them: a hot update or
// a content pack can deliver any bytes under a good hash, and a reader that crashes on them does so at every start.
#include <random>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "platform/assets/shipped.h"
#include "platform/media/audio_clip.h"
#include "platform/motion/skeleton/skeleton_rig.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/render/text/font.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::HasSubstr;
using Value = nlohmann::ordered_json;

// What a damaged copy of the entry must survive beyond its decoding, in a template instantiated on the canvas.
struct Kind {
    const char* bundle;
    const char* entry;
    const tf::AssetType& type;
    // A template that uses the asset, or nothing.
    const char* user;
    // What reaches the asset from inside its bundle.
    const char* sibling = nullptr;
};

const Kind kKinds[] = {
    {"fx_badgas", "fx_badgas.template", tf::kAssetType<tf::Template>, ""},
    {"eff_chesswhite", "eff_chesswhite.template", tf::kAssetType<tf::Template>, ""},
    {"TownHud", "TownHud.template", tf::kAssetType<tf::Template>, ""},
    {"Town", "Town.template", tf::kAssetType<tf::Template>, ""},
    {"BattlePanel", "BattlePanel.template", tf::kAssetType<tf::Template>, ""},
    {"sky", "sky.scene", tf::kAssetType<tf::Scene>, ""},
    {"loading", "loading_page0.png", tf::kAssetType<tf::Texture>,
     R"({"components": {"Rect": {"size": 200}, "Image": {"sprite": "@loading_backdrop"}}})", "loading_backdrop.sprite"},
    {"ui", "ui_button_red.sprite", tf::kAssetType<tf::Sprite>,
     R"({"components": {"Rect": {"size": 200}, "Image": {"sprite": "@ui_button_red"}}})"},
    {"raccoon", "raccoon.skeleton", tf::kAssetType<tf::SkeletonRig>,
     R"({"components": {"Rect": {"size": 200}, "Skeleton": {"rig": "@raccoon", "animation": "skill", "loop": true},
                        "SkeletonGraphic": {}}})"},
    {"font", "main.ttf", tf::kAssetType<tf::Font>,
     R"({"components": {"Rect": {"size": [600, 200]}, "Text": {"text": "Trefoil 123 éß Ж", "font": "@main",
                                                                "fontSize": 90, "bold": true}}})"},
    {"sounds", "sfx_click.wav", tf::kAssetType<tf::AudioClip>, ""},
    {"shader", "UIFlowLight.shader", tf::kAssetType<tf::Shader>, ""},
    {"shader", "MainShaderVariants.shaders", tf::kAssetType<tf::ShaderCollection>, ""},
};

// Cut at many places, a byte spoilt at many others, and for JSON a value put in another's place.
std::vector<std::string> Damaged(const std::string& bytes) {
    constexpr size_t kPlaces = 32;
    std::vector<std::string> damaged;
    for (size_t i = 0; i < kPlaces; ++i) {
        const size_t at = bytes.size() * i / kPlaces + i % 3;
        damaged.push_back(bytes.substr(0, at));
        damaged.push_back(bytes);
        damaged.back()[at % bytes.size()] ^= static_cast<char>(i % 2 ? 0x80 : 0x5a);
        damaged.push_back(bytes);
        damaged.back().replace(at % bytes.size(), 4, "\xff\xff\xff\x7f", std::min<size_t>(4, bytes.size() - at));
    }
    if (!Value::accept(bytes, /*ignore_comments=*/true)) return damaged;
    // Values in the place of others, so that the text still parses and the readers' own checks are what is met.
    const Value tree = Value::parse(bytes, nullptr, true, /*ignore_comments=*/true);
    std::vector<Value::json_pointer> places;
    const auto walk = [&](const auto& self, const Value& value, const Value::json_pointer& at) -> void {
        places.push_back(at);
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) self(self, value[i], at / i);
        } else if (value.is_object()) {
            for (const auto& [key, member] : value.items()) self(self, member, at / key);
        }
    };
    walk(walk, tree, Value::json_pointer());
    const Value values[] = {-1,
                            2147483647,
                            1e38,
                            0,
                            0.5,
                            nullptr,
                            Value::array(),
                            Value::object(),
                            "",
                            "@gone",
                            true,
                            Value::array({Value::array()}),
                            Value::array({-1, -1, -1, -1}),
                            100000000};
    std::mt19937 dice(1);
    for (int round = 0; round < 200; ++round) {
        Value copy = tree;
        for (int count = 1 + round % 2; count > 0; --count) {
            // The second may fall inside what the first replaced.
            const Value::json_pointer& place = places[dice() % places.size()];
            if (copy.contains(place)) copy[place] = values[dice() % std::size(values)];
        }
        damaged.push_back(copy.dump());
    }
    return damaged;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class DamagedContent : public testing_support::ClientTest {
protected:
    // The damaged entry, in a bundle that is searched before the shipped bundles, which supply the rest.
    std::shared_ptr<tf::Bundle> OpenWith(const Kind& kind, const std::string& bytes) {
        std::vector<tf::ArchiveEntry> entries = {{kind.entry, bytes}};
        if (kind.sibling) entries.push_back({kind.sibling, Read(kind.bundle, kind.sibling)});
        testing_support::WriteFile(data / "bad.bundle", tf::MakeArchive(entries));
        return std::make_shared<tf::Bundle>(data / "bad.bundle");
    }

    static std::string Read(const std::string& bundle, const std::string& entry) {
        const tf::Archive archive(PackedContent() / "bundles" / (bundle + ".bundle"));
        return archive.Read(std::ranges::find(archive.Paths(), entry) - archive.Paths().begin());
    }

    std::vector<std::shared_ptr<tf::Bundle>> shipped_;
};

TEST_F(DamagedContent, EveryKindOfFileLoadsOrIsRefusedByNameHoweverItIsDamaged) {
    StartBare();
    const long before = PeakMegabytes();
    for (const Kind& kind : kKinds) {
        shipped_ = tf::OpenShipped(PackedContent(), kind.bundle);
        const std::string bytes = Read(kind.bundle, kind.entry);
        for (const std::string& damaged : Damaged(bytes)) {
            const std::shared_ptr<tf::Bundle> bundle = OpenWith(kind, damaged);
            try {
                const std::shared_ptr<tf::Asset> asset =
                    bundle->Load(std::filesystem::path(kind.entry).stem().string(), kind.type);
                tf::Node* used = nullptr;
                if (const auto tree = std::dynamic_pointer_cast<tf::Template>(asset)) {
                    used = &tree->Instantiate(&NodeAt("Canvas"));
                } else if (*kind.user) {
                    used = &Make(kind.user, &NodeAt("Canvas"));
                }
                if (const auto collection = std::dynamic_pointer_cast<tf::ShaderCollection>(asset)) {
                    collection->WarmUp();
                }
                Frames(3);
                if (used) {
                    Shoot("damaged");
                    used->Destroy();
                }
            } catch (const tf::DamagedAsset& error) {
                EXPECT_EQ(error.bundle.filename(), "bad.bundle") << kind.entry << ": " << error.what();
                EXPECT_THAT(error.what(), HasSubstr("bad.bundle/")) << kind.entry;
            }
            bundle->Close(true);
            Frames(1);
        }
        shipped_.clear();
    }
    // The pages and sounds decoded one after another (and what the sanitizer holds back), but nothing that a file
    // merely claims, such as a picture of 60,000 pixels a side.
    EXPECT_LT(PeakMegabytes() - before, 1024);
}

}  // namespace
