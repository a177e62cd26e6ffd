/*
 * Collects the entries of each bundle as functions to run later, and works out which bundles need
 * each other. Bundles are filled through BundlePlan, while Claim and NoteReferences record who
 * holds a name and who mentions one. Finish then matches the two records and writes the result as
 * the manifest. It comes last and once, because a reference may be noted before its target is
 * claimed.
 */
#include "tools/pack/plan.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/base/text.h"
#include "platform/crypto/md5.h"

namespace pack {
namespace {

std::string FileNameOf(const std::string& bundle) {
    return bundle + std::string(tf::kBundleExtension);
}

// "@hero" is a reference; a lone "@" and "@ noon" are ordinary text.
bool IsReference(const std::string& text) {
    return text.size() > 1 && text[0] == '@' && text.find(' ') == std::string::npos;
}

}  // namespace

void BundlePlan::Add(const std::string& path, std::string bytes) {
    // Worked out before `bytes` is moved into the maker.
    const std::string inputs = path + tf::Md5(bytes);
    AddLater(inputs, [path, bytes = std::move(bytes)] { return Entries{{path, bytes}}; });
}

void BundlePlan::AddLater(std::string_view inputs, std::function<Entries()> make) {
    // Each step hashes the previous fingerprint with the new inputs, so the order of adding counts
    // as well as the content.
    fingerprint_ = tf::Md5Hex(fingerprint_ + tf::Md5(inputs));
    makers_.push_back(std::move(make));
}

std::string BundlePlan::Make() const {
    Entries entries;
    for (const auto& make : makers_) std::ranges::move(make(), std::back_inserter(entries));
    return tf::MakeArchive(entries);
}

// Asking again with the same name and pack returns the same bundle. A name that differs only in
// case, or belongs to another pack, throws. The reference stays valid as more bundles are added,
// since map nodes do not move.
BundlePlan& Plan::Bundle(const std::string& name, const std::string& pack) {
    const std::string fileName = FileNameOf(name);
    for (const auto& [other, bundle] : bundles_) {
        if (tf::EqualsIgnoringCase(other, fileName) && (other != fileName || bundle.pack != pack)) {
            throw std::runtime_error("there is another bundle named " + other);
        }
    }
    bundles_[fileName].pack = pack;
    return bundles_[fileName];
}

// File names are unique over all bundles, whatever their case or folder. Asset names need not be:
// "hero.png" and "hero.json" may lie in different bundles, and both then hold "hero".
void Plan::Claim(const std::string& bundle, const Path& entry, const Path& source) {
    if (const auto [other, added] = claims_.emplace(tf::ToLower(entry.filename().native()), source); !added) {
        throw std::runtime_error("the name " + entry.filename().string() + " is also used by " +
                                 other->second.string());
    }
    holders_[tf::ToLower(entry.stem().native())].insert(FileNameOf(bundle));
}

void Plan::NoteReferences(const std::string& bundle, const Json& asset, const Path& source) {
    if (asset.is_structured()) {
        // Visits the values of an object, not its keys.
        for (const Json& member : asset) NoteReferences(bundle, member, source);
    } else if (asset.is_string() && IsReference(asset)) {
        references_.push_back({FileNameOf(bundle), asset.get<std::string>().substr(1), source});
    }
}

std::map<std::string, std::set<std::string>> Plan::DirectNeeds() const {
    std::map<std::string, std::set<std::string>> needs;
    for (const auto& [bundle, name, source] : references_) {
        const auto found = holders_.find(tf::ToLower(name));
        if (found == holders_.end()) throw std::runtime_error(source.string() + ": nothing is named @" + name);
        // The kind that is meant is known only to the field that reads it, so every holder of the name is needed.
        std::set<std::string> holders = found->second;
        // Drops holders in other content packs. A shipped bundle can therefore need only shipped
        // ones, and a pack's bundle those and its own pack's.
        std::erase_if(holders, [&, &ownPack = bundles_.at(bundle).pack](const std::string& holder) {
            return !bundles_.at(holder).pack.empty() && bundles_.at(holder).pack != ownPack;
        });
        if (holders.empty()) throw std::runtime_error(source.string() + ": @" + name + " is only in a content pack");
        needs[bundle].merge(holders);
    }
    return needs;
}

void Plan::Finish() {
    auto needs = DirectNeeds();
    Json manifest = Json::object();
    for (const auto& [name, bundle] : bundles_) {
        // Follows needs of needs: if A needs B and B needs C, A lists both. A bundle is visited
        // only when first inserted, so circles end.
        std::set<std::string> all = {name};
        for (std::vector<std::string> unvisited = {name}; !unvisited.empty();) {
            const std::set<std::string>& direct = needs[unvisited.back()];
            unvisited.pop_back();
            for (const std::string& need : direct) {
                if (all.insert(need).second) unvisited.push_back(need);
            }
        }
        // A bundle may refer to itself, directly or round a circle, but is not listed as its own
        // need.
        all.erase(name);
        manifest[name] = all;
    }
    const std::string entry = std::string(tf::BundleManifest::kAssetName) += tf::BundleManifest::kExtension;
    bundles_[std::string(tf::kManifestBundleName)].Add(entry, manifest.dump());
}

}  // namespace pack
