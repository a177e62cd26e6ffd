/*
 * Fills the process-wide MatchConfig from a YAML mapping. The text is parsed whole, then the
 * scalars, blast ranges, layers and fish priorities are read in turn and stored as they come, and
 * a fault leaves through fail as a ConfigError. The weights of the specials come last because they
 * are copied from scalars read earlier in the same pass. The two maps are merged into rather than
 * cleared, so entries from an earlier reading last until reset().
 */
#include "engine/board/config/match_config.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <yaml-cpp/yaml.h>

#include "engine/board/config/scalar_text.h"
#include "engine/board/enums.h"

namespace MatchThree {
namespace {

// The same list of tunables is expanded three times: into the fields in the header, into this
// table and into the assignments in reset(). Its order is the reading order, and so decides which
// of several faults is reported.
const Tunable kTunables[] = {
#define TUNABLE(type, field, key, initial) {#field, key, &MatchConfig::field},
#include "engine/board/config/tunables.inc"
#undef TUNABLE
};

[[noreturn]] void fail(const std::string& key, const std::string& fault) {
    throw ConfigError("\"" + key + "\": " + fault);
}

// Looking up a key in a const node does not insert it; a missing one gives a node that tests
// false. A key that is present without a value passes here and fails the type check of the caller.
YAML::Node child(const YAML::Node& mapping, const std::string& key) {
    YAML::Node node = mapping[key];
    if (!node) fail(key, "the key is missing");
    return node;
}

YAML::Node childMapping(const YAML::Node& mapping, const std::string& key) {
    YAML::Node node = child(mapping, key);
    if (!node.IsMap()) fail(key, "expected a mapping");
    return node;
}

std::string scalarText(const YAML::Node& node, const std::string& key) {
    if (!node.IsScalar()) fail(key, "expected a single value");
    return std::string(trimBlanks(node.Scalar()));
}

// The three overloads assign only after the text has parsed, so a bad value leaves the tunable as
// it was.
void readScalar(const YAML::Node& node, const std::string& key, int& value) {
    const std::string text = scalarText(node, key);
    const std::optional<int> number = parseInt(text);
    if (!number) fail(key, "\"" + text + "\" is not a 32-bit integer");
    value = *number;
}

void readScalar(const YAML::Node& node, const std::string& key, float& value) {
    const std::string text = scalarText(node, key);
    const std::optional<float> number = parseFloat(text);
    if (!number) fail(key, "\"" + text + "\" is not a decimal number");
    value = *number;
}

void readScalar(const YAML::Node& node, const std::string& key, bool& value) {
    const std::string text = scalarText(node, key);
    // Only the two words count, in any case: "TRUE" is accepted, while "yes" and "1" are errors.
    const bool isTrue = equalsIgnoringCase(text, "true");
    if (!isTrue && !equalsIgnoringCase(text, "false")) fail(key, "\"" + text + "\" is neither true nor false");
    value = isTrue;
}

int readInt(const YAML::Node& node, const std::string& key) {
    int value = 0;
    readScalar(node, key, value);
    return value;
}

std::vector<int> readInts(const YAML::Node& node, const std::string& key) {
    if (!node.IsSequence()) fail(key, "expected a sequence");
    std::vector<int> values;
    for (const YAML::Node& item : node) values.push_back(readInt(item, key));
    return values;
}

void readScalars(const YAML::Node& root) {
    // Any number but 1 selects Option_Model_B. The section that is not selected is never looked
    // at, so it may be absent.
    const bool modelA = readInt(child(root, "Option_GameModel"), "Option_GameModel") == 1;
    const YAML::Node model = childMapping(root, modelA ? "Option_Model_A" : "Option_Model_B");
    for (const Tunable& tunable : kTunables) {
        const std::string key = tunable.key;
        // Keys that begin with Option_ come from the selected section, all others from the top
        // level.
        const YAML::Node node = child(key.starts_with("Option_") ? model : root, key);
        // The pointer type held in the variant picks the readScalar overload.
        std::visit([&](auto* value) { readScalar(node, key, *value); }, tunable.value);
    }
}

std::vector<int> readRange(const YAML::Node& root, const std::string& key) {
    std::vector<int> offsets = readInts(child(root, key), key);
    // Two numbers make a cell: 0, 1, -1, 0 is two cells, and three numbers are an error. An empty
    // sequence passes and gives an empty range.
    if (offsets.size() % 2 != 0) fail(key, "the last pair of offsets is incomplete");
    return offsets;
}

// Stores each number of the sequence with the same value, replacing what an earlier reading or a script stored for
// it. A number that this text lists twice is an error; what was stored before it stays.
void storeEach(std::map<int, int>& map, std::set<int>& listed, const YAML::Node& sequence, const std::string& key,
               int value) {
    // The whole sequence is parsed before the first store, so a malformed number stores nothing
    // from it. A duplicate is found later, after the numbers ahead of it have been stored.
    for (const int kind : readInts(sequence, key)) {
        if (!listed.insert(kind).second) fail(key, std::to_string(kind) + " is listed twice");
        map[kind] = value;
    }
}

void readElementOrder(const YAML::Node& root) {
    constexpr std::pair<const char*, OrderTypeEnum> kLayers[] = {{"ElementOrder_Bottom", OrderType_Bottom},
                                                                 {"ElementOrder_Pieces", OrderType_Pieces},
                                                                 {"ElementOrder_Top", OrderType_Top}};
    // Shared by the three layers, so a kind listed under both Bottom and Top is an error instead
    // of quietly taking the later layer.
    std::set<int> listed;
    for (const auto& [key, layer] : kLayers)
        storeEach(MatchConfig::Cof_ElementOrder, listed, child(root, key), key, layer);
}

void readFishPriorities(const YAML::Node& root) {
    const std::string key = "FishMatchMissionPriority";
    std::set<int> listed;
    // The key of an entry is the priority and its sequence holds the missions: 3: [1, 2] stores 1
    // to 3 and 2 to 3. The shared set rejects a mission that appears under two priorities.
    for (const auto& entry : childMapping(root, key)) {
        storeEach(MatchConfig::Cof_FishMatchMissionPriority, listed, entry.second, key, readInt(entry.first, key));
    }
}

YAML::Node loadRoot(std::istream& input) {
    try {
        // Read first: the YAML reader leaks its buffer when a stream fails under it.
        YAML::Node root = YAML::Load(std::string(std::istreambuf_iterator<char>(input), {}));
        // Neither handler below matches a ConfigError, so this one leaves with its own message.
        if (!root.IsMap()) throw ConfigError("the configuration is not a YAML mapping");
        return root;
    } catch (const YAML::Exception& error) {
        throw ConfigError(error.what());
    } catch (const std::ios_base::failure&) {
        throw ConfigError("the configuration cannot be read");
    }
}

}  // namespace

void MatchConfig::Cof_SetConfigData(std::istream& input) {
    const YAML::Node root = loadRoot(input);
    readScalars(root);
    Cof_Match_Bomb_Range = readRange(root, "Match_Bomb_Range");
    Cof_Match_BombWithBomb_Range = readRange(root, "Match_BombWithBomb_Range");
    readElementOrder(root);
    readFishPriorities(root);
    // A weight that a script gave another special before the reading stays, in its place.
    Cof_SetEffectCreateRatio(PiecesEffect_Fish, Cof_StepToEffectFish);
    Cof_SetEffectCreateRatio(PiecesEffect_Vertical, Cof_StepToEffectVertical);
    Cof_SetEffectCreateRatio(PiecesEffect_Horizontal, Cof_StepToEffectHorizontal);
    Cof_SetEffectCreateRatio(PiecesEffect_Bomb, Cof_StepToEffectBomb);
}

void MatchConfig::Cof_SetConfigData(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ConfigError("cannot open " + path);
    Cof_SetConfigData(file);
}

void MatchConfig::Cof_SetEffectCreateRatio(int effectType, int weight) {
    // Found by a linear search because the entries must keep their order. From an empty list, a
    // reading gives Fish, Vertical, Horizontal, Bomb; a second reading changes the weights without
    // moving them.
    const auto entry = std::ranges::find(Cof_StepToEffectWeight, effectType, &std::pair<int, int>::first);
    if (entry == Cof_StepToEffectWeight.end()) {
        Cof_StepToEffectWeight.emplace_back(effectType, weight);
    } else {
        entry->second = weight;
    }
}

std::span<const Tunable> MatchConfig::tunables() {
    return kTunables;
}

void MatchConfig::reset() {
// Restores the scalars only; the collections have no entry in the list and are cleared one by one
// below.
#define TUNABLE(type, field, key, initial) field = initial;
#include "engine/board/config/tunables.inc"
#undef TUNABLE
    Cof_Match_Bomb_Range.clear();
    Cof_Match_BombWithBomb_Range.clear();
    Cof_ElementOrder.clear();
    Cof_FishMatchMissionPriority.clear();
    Cof_CompleteMissionDelayTimeInfo.clear();
    Cof_StepToEffectWeight.clear();
}

}  // namespace MatchThree
