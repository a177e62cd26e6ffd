// The engine's two seeded generators and the draws made with them. MatchDataPool derives from this, so that callers
// and scripts reach them as MatchDataPool::RandomInt; the bodies are in generators.cpp.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/board/records.h"

namespace MatchThree {

class PoolGenerators {
public:
    // The generators. Their states survive battles. The "_Ai" one serves only the automatic move chooser.

    // 0 to 32767.
    static int32_t Random();
    static int32_t Random_Ai();
    // lo to hi. Draws even when lo == hi; answers 0 without a draw when hi < lo.
    static int32_t RandomInt(int32_t lo, int32_t hi);
    static int32_t RandomInt_Ai(int32_t lo, int32_t hi);
    // RandomInt(0, count - 1).
    static size_t randomIndex(size_t count) { return RandomInt(0, static_cast<int32_t>(count) - 1); }
    // Moves the board generator on as that many draws would, whatever their ranges.
    static void skipDraws(uint64_t count);

    static void setChessBoardSeed(uint64_t seed);
    static void setMoveAiSeed(uint64_t seed);
    static bool getFixedSeed();
    static void setFixedSeed(bool value);

    // A shuffled copy of a vector or an array, for one draw an element.
    template <typename List>
    static List GetRandomList(List list) {
        for (auto next = list.begin(); next != list.end(); ++next) {
            // Of equal elements the first is taken, which decides the order of the rest.
            const auto drawn = std::find(next, list.end(), next[randomIndex(list.end() - next)]);
            std::rotate(next, drawn, drawn + 1);
        }
        return list;
    }

    // A key by weight. A single pair costs no draw; an empty list gives -1.
    static int32_t randomGetLevelWithConfig(const WeightList& configList);
};

}  // namespace MatchThree
