/*
 * Turns authored JSON into a ParticleRecipe and works out how long one round of emission lasts.
 * Fields binds the recipe's members by name, and a member's type picks the FieldCodec that reads
 * it. The codecs stand before Fields because a specialisation must be declared before the use that
 * would instantiate it.
 */
#include "platform/motion/particles/particle_recipe.h"

#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace tf {

template <>
struct FieldCodec<ParticleRecipe::Range> {
    static void Read(const Json& json, ParticleRecipe::Range& range, Node&) {
        const Vec2 bounds = json.AsVec2();
        // Bounds may come in either order: [3, 1] is kept as 1 to 3.
        range = {std::min(bounds.x, bounds.y), std::max(bounds.x, bounds.y)};
    }
};

template <class T>
struct FieldCodec<ParticleRecipe::Choice<T>> {
    static void Read(const Json& json, ParticleRecipe::Choice<T>& choice, Node& owner) {
        // A list of numbers is one colour.
        const bool isList = json.IsArray() && (json.Items().empty() || !json.Items().front().IsNumber());
        // An empty list goes this way too, having no first item to look at.
        if (isList) return FieldCodec<std::vector<T>>::Read(json, choice.options, owner);
        FieldCodec<T>::Read(json, choice.options.emplace_back(), owner);
    }
};

template <>
struct FieldCodec<ParticleRecipe::Bursts> {
    static void Read(const Json& json, ParticleRecipe::Bursts& bursts, Node&) {
        if (json.IsNumber()) return bursts.list.push_back({0.0f, json.AsInt()});
        for (const Json& burst : json.Items()) {
            const std::vector<Json> pair = burst.Items();
            // The size is tested first, so a short entry is never indexed. A negative count
            // passes, and emits nothing.
            if (pair.size() != 2 || pair[0].AsFloat() < 0.0f) burst.Fail("expected [time, count]");
            bursts.list.push_back({pair[0].AsFloat(), pair[1].AsInt()});
        }
    }
};

template <Vec4 (*kRead)(const Json&)>
struct FieldCodec<ParticleRecipe::OverLife<kRead>> {
    static void Read(const Json& json, ParticleRecipe::OverLife<kRead>& curve, Node&) {
        // Keys are looked up by age, not seconds: a particle that lives 2 seconds is at 0.5 after
        // one.
        curve.keys = Keys(json, 1.0f, Ease::Linear, kRead);
    }
};

void ParticleRecipe::Fields(FieldList& fields) {
    fields("delay", delay)("duration", duration)("loop", loop)("prewarm", prewarm)("autoPlay", autoPlay);
    fields("destroysNode", destroysNode);
    fields("burst", burst)("rate", rate)("perUnit", perUnit)("limit", limit);
    fields("radius", radius)("box", box)("angle", angle)("even", even)("speed", speed);
    fields("gravity", gravity)("drag", drag)("world", world);
    fields("life", life)("sprite", sprite)("color", color)("additive", additive)("size", size);
    fields("rotation", rotation)("spin", spin)("align", align)("stretch", stretch);
    fields("sizeOverLife", sizeOverLife)("colorOverLife", colorOverLife)("alphaOverLife", alphaOverLife);
}

float ParticleRecipe::EmissionTime() const {
    // A negative duration counts as 0. With a duration of 1 and bursts at 0 and 2.5, the round
    // lasts 2.5.
    float time = std::max(duration, 0.0f);
    for (const Bursts::Burst& each : burst.list) time = std::max(time, each.time);
    return time;
}

}  // namespace tf
