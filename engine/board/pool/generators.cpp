// PoolGenerators: the two seeded generators and the weighted draws. MatchDataPool: the colour draws made with them.
#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

namespace {

class Generator {
public:
    explicit constexpr Generator(uint64_t seed) : state_(seed) {}

    int32_t next() {
        state_ = state_ * kMultiplier + kIncrement;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFF);
    }

    // The state after `count` steps, in a number of steps that grows with the count's bits: the composition of two
    // steps x -> a x + c is again one, with multiplier a a and increment a c + c.
    void skip(uint64_t count) {
        // A skip of one draw, the commonest, is the draw itself.
        if (count == 1) {
            next();
            return;
        }
        uint64_t multiplier = kMultiplier;
        uint64_t increment = kIncrement;
        for (; count > 0; count >>= 1) {
            if (count & 1) state_ = state_ * multiplier + increment;
            increment = increment * multiplier + increment;
            multiplier *= multiplier;
        }
    }

    int32_t between(int32_t lo, int32_t hi) {
        if (hi < lo) return 0;
        // A range wider than 32768 leaves the draw as it is, so it can be cut to keep the division in 32 bits.
        const auto width = static_cast<int32_t>(std::min<int64_t>(int64_t{hi} - lo + 1, 0x8000));
        return lo + next() % width;
    }

private:
    static constexpr uint64_t kMultiplier = 1103515245;
    static constexpr uint64_t kIncrement = 12345;
    uint64_t state_;
};

struct Generators {
    Generator board{1102448343};
    Generator moves{2233435};
    bool fixedSeed = false;
};

Generators generators;

// The index of a weight, drawn in proportion. Weights that sum to less than 1 cost no draw.
template <typename WeightAt>
std::optional<size_t> drawByWeight(size_t count, WeightAt weightAt) {
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += weightAt(i);
    const int32_t drawn = MatchDataPool::RandomInt(
        1, static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
    int64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        total += weightAt(i);
        if (total >= drawn) return i;
    }
    return std::nullopt;
}

}  // namespace

int32_t PoolGenerators::Random() {
    return generators.board.next();
}

int32_t PoolGenerators::Random_Ai() {
    return generators.moves.next();
}

void PoolGenerators::skipDraws(uint64_t count) {
    generators.board.skip(count);
}

int32_t PoolGenerators::RandomInt(int32_t lo, int32_t hi) {
    return generators.board.between(lo, hi);
}

int32_t PoolGenerators::RandomInt_Ai(int32_t lo, int32_t hi) {
    return generators.moves.between(lo, hi);
}

void PoolGenerators::setChessBoardSeed(uint64_t seed) {
    generators.board = Generator(seed);
}

void PoolGenerators::setMoveAiSeed(uint64_t seed) {
    generators.moves = Generator(seed);
}

bool PoolGenerators::getFixedSeed() {
    return generators.fixedSeed;
}

void PoolGenerators::setFixedSeed(bool value) {
    generators.fixedSeed = value;
}

void MatchDataPool::resetProcessState() {
    generators = Generators();
    S_TotalColor = 0;
}

int32_t PoolGenerators::randomGetLevelWithConfig(const WeightList& configList) {
    if (configList.size() == 1) return configList.front().first;
    const auto drawn = drawByWeight(configList.size(), [&](size_t i) { return configList[i].second; });
    return drawn ? configList[*drawn].first : -1;
}

ColourDraw MatchDataPool::colourDraw(bool controlProbability) const {
    ColourDraw draw{controlProbability, 0, 0, NormalPiecesTypeOrder.size() > 64};
    if (draw.manyColours) return draw;
    // The flags are set for every colour when a level loads, in the colours' order, so each is read from the entry
    // at its own place before it is looked for.
    auto entry = normalPiecesTypeEnable.begin();
    for (size_t i = 0; i < NormalPiecesTypeOrder.size(); ++i) {
        const PiecesType colour = NormalPiecesTypeOrder[i];
        bool flag = false;
        if (entry != normalPiecesTypeEnable.end() && entry->first == colour) {
            flag = (entry++)->second;
        } else {
            flag = normalPiecesTypeEnable.valueOr(colour);
        }
        assert(flag == normalPiecesTypeEnable.valueOr(colour) && "a colour's flag read from the wrong entry");
        draw.enabled |= uint64_t{flag} << i;
    }
    draw.enabledCount = static_cast<size_t>(std::popcount(draw.enabled));
    return draw;
}

// A refill draws a colour for every piece that it creates.
PiecesType MatchDataPool::drawColour(const ColourDraw& draw) const {
    for (const std::vector<int32_t>& row : colorProbabilityList) {
        if (!draw.controlProbability || row.empty() || row.front() > MoveStep) continue;
        // A weighted colour need not be enabled.
        const size_t weights = std::min(row.size() - 1, NormalPiecesTypeOrder.size());
        if (const auto drawn = drawByWeight(weights, [&](size_t i) { return row[i + 1]; }))
            return NormalPiecesTypeOrder[*drawn];
    }

    if (draw.manyColours) {
        const auto isEnabled = [&](PiecesType colour) { return normalPiecesTypeEnable.valueOr(colour); };
        size_t toSkip =
            randomIndex(std::count_if(NormalPiecesTypeOrder.begin(), NormalPiecesTypeOrder.end(), isEnabled));
        for (PiecesType colour : NormalPiecesTypeOrder) {
            if (isEnabled(colour) && toSkip-- == 0) return colour;
        }
        return kNoColour;
    }
    // The toSkip-th enabled colour, in order.
    uint64_t enabled = draw.enabled;
    for (size_t toSkip = randomIndex(draw.enabledCount); toSkip > 0; --toSkip) enabled &= enabled - 1;
    return enabled == 0 ? kNoColour : NormalPiecesTypeOrder[static_cast<size_t>(std::countr_zero(enabled))];
}

}  // namespace MatchThree
