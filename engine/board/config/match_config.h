// The rules engine's tunables: one set for the whole process, read from a YAML text and open to the scripts.
#pragma once

#include <iosfwd>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace MatchThree {

// A configuration text that cannot be used. The message names the key.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One scalar of MatchConfig, for code that treats them all alike.
struct Tunable {
    const char* name = "";  // "Cof_SwapPiecesTime"
    const char* key = "";   // "Time_SwapPieces"
    std::variant<int*, float*, bool*> value;
};

class MatchConfig {
public:
#define TUNABLE(type, field, key, initial) static inline type field = initial;
#include "engine/board/config/tunables.inc"
#undef TUNABLE

    // The cells of a blast: column offset, row offset, column offset, ...
    static inline std::vector<int> Cof_Match_Bomb_Range;
    static inline std::vector<int> Cof_Match_BombWithBomb_Range;
    // MyElement to OrderTypeEnum. A kind that is absent has no layer.
    static inline std::map<int, int> Cof_ElementOrder;
    // MissionTypeEnum to its priority as a fish's target.
    static inline std::map<int, int> Cof_FishMatchMissionPriority;
    // MissionTypeEnum to the delay that completing it puts before the end sequence. Only scripts fill it.
    static inline std::map<int, int> Cof_CompleteMissionDelayTimeInfo;
    // (PiecesEffectType, weight) for the specials that remaining moves turn into. The order decides seeded games.
    static inline std::vector<std::pair<int, int>> Cof_StepToEffectWeight;

    // Read a configuration text. On a ConfigError the values read before the fault keep their new values.
    static void Cof_SetConfigData(std::istream& input);
    static void Cof_SetConfigData(const std::string& path);

    // Replaces the weight of a special in its place, or adds it at the end.
    static void Cof_SetEffectCreateRatio(int effectType, int weight);

    // Every scalar above, in reading order.
    static std::span<const Tunable> tunables();

    // Back to the built-in defaults, with every collection empty.
    static void reset();
};

}  // namespace MatchThree
