// Expands the "$" forms of JSON assets: parameters, archetypes, repetition and conditions (docs/content.md).
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/pack/source.h"

namespace pack {

class Archetypes {
public:
    void Add(const std::string& name, Json archetype);

    // Plain JSON for the asset of that name.
    Json Expand(const Json& source, const std::string& assetName) const;

private:
    Json ExpandValue(const Json& value, const Json& parameters, int depth) const;
    Json ExpandUse(const Json& use, const Json& parameters, int depth) const;
    void AppendItem(Json& list, const Json& item, const Json& parameters, int depth) const;
    void AppendEach(Json& list, const Json& each, const Json& parameters, int depth) const;
    bool IsLeftOut(const Json& value, const Json& parameters, int depth) const;

    std::map<std::string, Json> archetypes_;
};

}  // namespace pack
