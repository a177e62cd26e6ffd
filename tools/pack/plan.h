// What the bundles of a game will hold and which of them need each other, worked out before anything costly is made.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/archive.h"
#include "tools/pack/source.h"

namespace pack {

using Entries = std::vector<tf::ArchiveEntry>;

class BundlePlan {
public:
    void Add(const std::string& path, std::string bytes);
    // Entries that take time. `inputs` is everything they depend on; `make` may run on any thread.
    void AddLater(std::string_view inputs, std::function<Entries()> make);

    // Changes whenever the bundle would.
    const std::string& Fingerprint() const { return fingerprint_; }
    std::string Make() const;

    std::string pack;  // the alias of its content pack; empty for a shipped bundle

private:
    std::vector<std::function<Entries()>> makers_;
    std::string fingerprint_;
};

class Plan {
public:
    // The bundle of that bare name, made when it is new.
    BundlePlan& Bundle(const std::string& name, const std::string& pack);
    // Records that a bundle holds an entry of this file name. Throws when something else has it.
    void Claim(const std::string& bundle, const Path& entry, const Path& source);
    // Records each "@name" in an asset of the bundle.
    void NoteReferences(const std::string& bundle, const Json& asset, const Path& source);

    // Adds the manifest's bundle. Throws when a reference leads nowhere.
    void Finish();

    // By file name.
    const std::map<std::string, BundlePlan>& Bundles() const { return bundles_; }

private:
    struct Reference {
        std::string bundle;
        std::string name;
        Path source;
    };

    std::map<std::string, std::set<std::string>> DirectNeeds() const;

    std::map<std::string, BundlePlan> bundles_;
    std::map<std::string, Path> claims_;                    // by lower-case file name
    std::map<std::string, std::set<std::string>> holders_;  // by lower-case asset name
    std::vector<Reference> references_;
};

}  // namespace pack
