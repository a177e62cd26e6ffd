// What a particle system emits and how the particles behave, as authored. See docs/animation.md.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/random.h"
#include "platform/motion/animator/keys.h"

namespace tf {

class FieldList;
class Sprite;

struct ParticleRecipe {
    // A number, or [min, max] to draw one from.
    struct Range {
        float min = 0.0f;
        float max = min;

        // The number that a drawn word gives (RandomWords).
        float Of(uint64_t word) const { return FloatOf(word, min, max); }
    };

    // A value, or a list to draw one from; without any, a particle has a default T and draws nothing for it.
    template <class T>
    struct Choice {
        std::vector<T> options;

        // The option that a drawn word picks, when there are options.
        const T& Of(uint64_t word) const { return options[IndexOf(word)]; }
        size_t IndexOf(uint64_t word) const {
            return static_cast<size_t>(IntOf(word, 0, static_cast<int>(options.size())));
        }
    };

    // A count to emit at the start, or [[time, count], ...].
    struct Bursts {
        struct Burst {
            float time = 0.0f;
            int count = 0;
        };
        std::vector<Burst> list;
    };

    // Keys over a particle's life, from 0 to 1. Without any, the factor is 1.
    template <Vec4 (*kRead)(const Json&)>
    struct OverLife {
        Keys keys;

        Vec4 At(float age) const { return keys.Empty() ? Vec4(1.0f) : keys.At(age); }
    };

    void Fields(FieldList& fields);

    // Of one round of emission: at least until the last burst.
    float EmissionTime() const;

    float delay = 0.0f;
    float duration = 0.0f;
    bool loop = false;
    bool prewarm = false;
    bool autoPlay = true;
    Bursts burst;
    float rate = 0.0f;
    float perUnit = 0.0f;
    int limit = 300;

    Range radius;
    Vec2 box{0.0f};
    Range angle{0.0f, 360.0f};
    bool even = false;
    Range speed;

    Range life{1.0f};
    Choice<std::shared_ptr<Sprite>> sprite;
    Choice<Color> color;
    Range size{0.25f};
    Range rotation;
    Range spin;

    // What moving and drawing the particles read in every frame comes last, together, beside the system's particles:
    // a cascade moves and draws hundreds of systems of a few particles each.
    bool destroysNode = false;  // once the last particle has gone
    bool world = false;
    bool additive = false;
    bool align = false;
    float gravity = 0.0f;
    float drag = 0.0f;
    float stretch = 0.0f;
    OverLife<ReadVec2Key> sizeOverLife;
    OverLife<ReadColorKey> colorOverLife;
    OverLife<ReadNumberKey> alphaOverLife;
};

}  // namespace tf
