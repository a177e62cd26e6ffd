#include "platform/motion/particles/particle_system.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <glm/ext/quaternion_common.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/lanes.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace tf {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMostParticles = 10000;
constexpr int kPrewarmSteps = 40;
// The round of a looping system that is authored without a duration.
constexpr float kDefaultRound = 1.0f;

Vec2 Direction(float degrees) {
    return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

// Turns `vector` as far as the unit vector `direction` is from the x axis.
Vec2 Turned(Vec2 vector, Vec2 direction) {
    return direction * vector.x + Vec2(-direction.y, direction.x) * vector.y;
}

Vec2 UnitOr(Vec2 vector, Vec2 fallback) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : fallback;
}

// ToColor32 of four lanes at once, the same to the bit: each is held to 0 to 1, what is not a number giving 0, and
// rounded to a byte.
Color32 BytesOf(Lanes color) {
    using Whole = int __attribute__((vector_size(16)));
    const Lanes zero{}, one = zero + 1.0f;
    const Lanes above = zero < color ? color : zero;
    const Lanes held = above < one ? above : one;
    using Bytes = uint8_t __attribute__((vector_size(4)));
    const Bytes bytes = __builtin_convertvector(__builtin_convertvector(held * 255.0f + 0.5f, Whole), Bytes);
    // Copied whole, so that the four bytes stay together as one word.
    Color32 whole;
    std::memcpy(static_cast<void*>(&whole), &bytes, sizeof whole);
    return whole;
}

// The direction that `share` picks from the range.
Vec2 WayOf(const ParticleRecipe::Range& angle, float share) {
    return Direction(Lerp(angle.min, angle.max, share));
}

// Those of an even burst of `count` over the range, kept for the last few ranges and counts: a board that bursts at
// once emits from hundreds of copies of a few effects in a frame, which then share each table, warm, rather than each
// copy working out the sines again or keeping a table of its own that is cold by then.
std::span<const Vec2> EvenWays(const ParticleRecipe::Range& angle, int count) {
    struct Table {
        ParticleRecipe::Range angle;
        int count = -1;
        std::vector<Vec2> ways;
    };
    static std::array<Table, 8> tables;
    static size_t next = 0;
    for (const Table& table : tables) {
        if (table.count == count && table.angle.min == angle.min && table.angle.max == angle.max) return table.ways;
    }
    Table& table = tables[std::exchange(next, (next + 1) % tables.size())];
    table = {angle, count, {}};
    for (int i = 0; i < std::clamp(count, 0, kMostParticles); ++i) {
        table.ways.push_back(WayOf(angle, (static_cast<float>(i) + 0.5f) / static_cast<float>(count)));
    }
    return table.ways;
}

}  // namespace

void ParticleSystem::Play() {
    emitting_ = true;
    time_ = -recipe.delay;
    owed_ = 0.0f;
    lastPosition_.reset();
}

float ParticleSystem::Length() const {
    if (recipe.burst.list.empty() && recipe.rate <= 0.0f && recipe.perUnit <= 0.0f) return 0.0f;
    const float emission = recipe.EmissionTime();
    return recipe.delay + (recipe.loop ? std::max(emission, recipe.life.max) : emission + recipe.life.max);
}

void ParticleSystem::LimitLife(float seconds) {
    for (Particle& particle : particles_) particle.life = std::min(particle.life, seconds / (1.0f - particle.age));
}

ParticleSystem::SpriteLook ParticleSystem::SpriteLookOf(const Sprite* sprite) {
    if (!sprite) return {Rect::Around(Vec2(0.0f), Vec2(1.0f)), Rect{0, 0, 1, 1}};
    return {sprite->Bounds(), sprite->uv};
}

ParticleSystem::Shaping ParticleSystem::ShapingOf() const {
    const auto keysOf = [](const Keys& keys) { return keys.Empty() ? nullptr : &keys; };
    return {.color = keysOf(recipe.colorOverLife.keys),
            .alpha = keysOf(recipe.alphaOverLife.keys),
            .size = keysOf(recipe.sizeOverLife.keys),
            .stretch = recipe.stretch,
            .followsHeading = FollowsHeading()};
}

inline ParticleSystem::Look ParticleSystem::LookOf(const Particle& particle, const Rect& area, const Shaping& shaping) {
    Color32 color = particle.bytes;
    if (shaping.color || shaping.alpha) {
        Lanes shade = LanesOf(particle.color);
        if (shaping.color) shade *= LanesOf(shaping.color->At(particle.age));
        if (shaping.alpha) shade[3] *= shaping.alpha->At(particle.age).x;
        color = BytesOf(shade);
    }
    Vec2 size(particle.size * particle.unit);
    if (shaping.size) size *= Vec2(shaping.size->At(particle.age));
    if (shaping.stretch != 0.0f) size.x += shaping.stretch * glm::length(particle.velocity);

    Vec2 facing = shaping.followsHeading ? particle.heading : Vec2(1.0f, 0.0f);
    if (particle.rotation != 0.0f) facing = Turned(particle.turn, facing);
    return {.color = color,
            .across = facing * (size.x / area.width),
            .up = Vec2(-facing.y, facing.x) * (size.y / area.width)};
}

inline ParticleSystem::Brush::Laid ParticleSystem::Brush::Lay(const Particle& particle, const Look& look) const {
    const Vec3& at = particle.position;
    if (world) {
        const Lanes across{look.across.x, look.across.y, 0.0f, 0.0f}, upwards{look.up.x, look.up.y, 0.0f, 0.0f};
        return {across, upwards, Lanes{at.x, at.y, at.z, 1.0f}};
    }
    const Lanes across = right * look.across.x + up * look.across.y;
    const Lanes upwards = right * look.up.x + up * look.up.y;
    return {across, upwards, right * at.x + up * at.y + forward * at.z + origin};
}

// Each particle is drawn as a sprite is, its rectangle laid by a transform of its own. Those of one texture in a row
// are added to the list at once, and their corners written here.
void ParticleSystem::Draw(DrawList& list) {
    const Mat4& toWorld = node().LocalToWorld();
    Paint paint{nullptr, material.get(), tint, recipe.additive ? std::optional(Blend::Additive) : std::nullopt};
    const DrawList::SpriteShading shading = DrawList::ShadingOf(paint);
    const Brush brush = {.right = LanesOf(toWorld[0]),
                         .up = LanesOf(toWorld[1]),
                         .forward = LanesOf(toWorld[2]),
                         .origin = LanesOf(toWorld[3]),
                         .world = recipe.world,
                         .tinted = shading.tint.has_value(),
                         .tint = shading.tint.value_or(Color32{}),
                         .uvOffset = shading.uvOffset,
                         .shaping = ShapingOf()};
    const auto textureOf = [](const Sprite* sprite) { return sprite ? sprite->texture.get() : nullptr; };
    const std::span<const Particle> particles = particles_;
    for (size_t first = 0; first < particles.size();) {
        paint.texture = textureOf(particles[first].sprite);
        size_t end = first + 1;
        while (end < particles.size() && (particles[end].sprite == particles[first].sprite ||
                                          textureOf(particles[end].sprite) == paint.texture)) {
            ++end;
        }
        const std::span<const Particle> run = particles.subspan(first, end - first);
        if (Vertex* corners = list.AddSprites(run.size(), paint)) {
            WriteCorners(corners, run, brush);
        } else {
            DrawOneByOne(list, run, brush, paint);
        }
        first = end;
    }
}

// Most runs show one sprite, whose rectangles are then looked up once.
void ParticleSystem::WriteCorners(Vertex* corners, std::span<const Particle> run, const Brush& brush) {
    const Sprite* looked = run.front().sprite;
    SpriteLook sprite = SpriteLookOf(looked);
    SpriteFrame frame = FrameOf(sprite.area, sprite.uv, brush.uvOffset);
    Vertex* corner = corners;
    for (const Particle& particle : run) {
        if (particle.sprite != looked) {
            sprite = SpriteLookOf(looked = particle.sprite);
            frame = FrameOf(sprite.area, sprite.uv, brush.uvOffset);
        }
        const Look look = LookOf(particle, sprite.area, brush.shaping);
        const auto [across, upwards, place] = brush.Lay(particle, look);
        WriteSprite(corner, frame, look.color, across, upwards, place);
        corner += 4;
    }
    // Apart, as few systems are tinted: the loop above then keeps a colour's bytes together.
    if (brush.tinted) {
        for (Vertex& tinted : std::span(corners, corner)) tinted.color = tinted.color * brush.tint;
    }
}

void ParticleSystem::DrawOneByOne(DrawList& list, std::span<const Particle> run, const Brush& brush,
                                  const Paint& paint) {
    for (const Particle& particle : run) {
        const SpriteLook sprite = SpriteLookOf(particle.sprite);
        const Look look = LookOf(particle, sprite.area, brush.shaping);
        const auto [across, upwards, place] = brush.Lay(particle, look);
        Mat4 transform(1.0f);
        std::memcpy(&transform[0], &across, sizeof across);
        std::memcpy(&transform[1], &upwards, sizeof upwards);
        std::memcpy(&transform[3], &place, sizeof place);
        list.Draw(sprite.area, sprite.uv, look.color, transform, paint);
    }
}

Rect ParticleSystem::LocalBounds() {
    Mesh mesh;
    for (const Particle& particle : particles_) mesh.AddQuad(QuadOf(particle));
    if (!recipe.world || particles_.empty()) return mesh.Extent();

    Quad corners = MakeQuad(mesh.Extent());
    for (Vertex& corner : corners) corner.position = node().ToLocal({Vec2(corner.position), node().Position().z});
    mesh.Clear();
    mesh.AddQuad(corners);
    return mesh.Extent();
}

bool ParticleSystem::IsDrawnBy(const Camera* camera) const {
    return !particles_.empty() && Renderer::IsDrawnBy(camera);
}

void ParticleSystem::Fields(FieldList& fields) {
    Renderer::Fields(fields);
    recipe.Fields(fields);
    fields("tint", tint);
}

// A pooled effect's systems are made as its battle opens, and first emit in a frame that starts hundreds of them: their
// lists take the room of one round of bursts and of the sprites now, rather than then.
void ParticleSystem::OnCreate() {
    int bursts = 0;
    for (const auto& burst : recipe.burst.list) {
        bursts = std::min(bursts + std::clamp(burst.count, 0, kMostParticles), kMostParticles);
    }
    particles_.reserve(static_cast<size_t>(std::clamp(std::min(bursts, recipe.limit), 0, kMostParticles)));
    sprites_.reserve(recipe.sprite.options.size());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (recipe.autoPlay) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    particles_.clear();
    sprites_.clear();
}

void ParticleSystem::OnAnimate() {
    if (IsStopped() || Time().delta <= 0.0f) return;
    const bool wasEmpty = particles_.empty();
    if (emitting_ && recipe.prewarm && !lastPosition_) {
        for (int step = 0; step < kPrewarmSteps; ++step) Simulate(recipe.life.max / kPrewarmSteps);
    }
    Simulate(Time().delta);
    if (particles_.empty() != wasEmpty) EmptinessChanged();
    if (recipe.destroysNode && IsStopped()) node().Destroy();
}

void ParticleSystem::Simulate(float seconds) {
    MoveParticles(seconds);
    const double from = std::exchange(time_, time_ + seconds);
    if (emitting_ && time_ > 0.0) {
        const float emission = recipe.EmissionTime();
        const double to = recipe.loop ? time_ : std::min<double>(time_, emission);
        EmitBursts(from, time_, emission);
        EmitSteadily(static_cast<float>(to - std::max(from, 0.0)));
        // A burst that found no room has kept its one sprite all the same.
        if (particles_.empty()) sprites_.clear();
        emitting_ = recipe.loop || time_ <= emission;
    }
    lastPosition_ = node().Position();
}

void ParticleSystem::MoveParticles(float seconds) {
    // A system that waits for its delay or its next burst has nothing to move, nor any need of its node's turn.
    if (particles_.empty()) {
        sprites_.clear();
        return;
    }
    // Down stays down on a turned node, whose turn is asked for only when something falls.
    const Vec3 down(0.0f, -1.0f, 0.0f);
    Vec2 pull(0.0f);
    if (recipe.gravity != 0.0f) {
        pull = Vec2(recipe.world ? down : glm::conjugate(node().Rotation()) * down) * kGravity * recipe.gravity;
    }
    // exp(-0) is 1, to the bit.
    const float slowing = recipe.drag != 0.0f ? std::exp(-recipe.drag * seconds) : 1.0f;
    // Only a particle drawn along its way needs to know that way.
    const bool heads = FollowsHeading();
    bool anyOver = false;
    for (Particle& particle : particles_) {
        particle.age = particle.life > 0.0f ? particle.age + seconds / particle.life : 1.0f;
        particle.velocity = (particle.velocity + pull * particle.unit * seconds) * slowing;
        if (heads) particle.heading = UnitOr(particle.velocity, particle.heading);
        particle.position += Vec3(particle.velocity * seconds, 0.0f);
        particle.rotation += particle.spin * seconds;
        if (particle.spin != 0.0f) particle.turn = Direction(particle.rotation);
        anyOver |= particle.age >= 1.0f;
    }
    if (anyOver) std::erase_if(particles_, [](const Particle& particle) { return particle.age >= 1.0f; });
    if (particles_.empty()) sprites_.clear();
}

void ParticleSystem::EmitBursts(double from, double to, float emission) {
    const double round = emission > 0.0f ? emission : kDefaultRound;
    for (const auto& [time, count] : recipe.burst.list) {
        const double due = recipe.loop && from > time ? time + std::ceil((from - time) / round) * round : time;
        if (due < from || due >= to) continue;
        MakeRoom(count);
        const Source source = SourceOf(count);
        const std::span<const Vec2> evenly = recipe.even ? EvenWays(recipe.angle, count) : std::span<const Vec2>();
        for (int i = 0; i < std::min(count, kMostParticles); ++i) {
            Emit(source, recipe.even ? evenly[i] : WayOf(recipe.angle, RandomFloat()));
        }
    }
}

// A burst grows the list once, not particle by particle.
void ParticleSystem::MakeRoom(int count) {
    const int room = std::min(recipe.limit, kMostParticles) - ParticleCount();
    const size_t wanted = particles_.size() + static_cast<size_t>(std::clamp(count, 0, std::max(room, 0)));
    if (wanted > particles_.capacity()) particles_.reserve(std::max(wanted, 2 * particles_.capacity()));
}

void ParticleSystem::EmitSteadily(float seconds) {
    // What follows would make nothing and owe nothing: a recipe of bursts alone spares asking for its node's place.
    if (recipe.rate == 0.0f && recipe.perUnit == 0.0f && owed_ == 0.0f) return;
    const Vec3 back = lastPosition_.value_or(node().Position()) - node().Position();
    const float unit = std::abs(node().WorldScale().x);
    const float travelled = unit > 0.0f ? glm::length(Vec2(back)) / unit : 0.0f;
    const float wanted = owed_ + recipe.rate * seconds + recipe.perUnit * travelled;
    const float due = wanted > 0.0f ? std::min<float>(wanted, kMostParticles) : 0.0f;
    const int count = static_cast<int>(due);
    owed_ = due - static_cast<float>(count);
    if (count == 0) return;
    const Source source = SourceOf(count);
    // Spread over the way that the node has come, so that a fast trail has no gaps.
    for (int i = count - 1; i >= 0; --i) {
        Emit(source, WayOf(recipe.angle, RandomFloat()), back * static_cast<float>(i) / static_cast<float>(count));
    }
}

// A particle draws the numbers of its ranges, and of its colour and sprite where the recipe has any, the one option
// too; the look that a recipe of one colour or sprite gives is worked out once, and so are the bytes of each of a few
// colours that more particles than there are colours choose from.
ParticleSystem::Source ParticleSystem::SourceOf(int count) {
    const std::vector<Color>& colors = recipe.color.options;
    const std::vector<std::shared_ptr<Sprite>>& sprites = recipe.sprite.options;
    const Color color = colors.size() == 1 ? colors.front() : Color{};
    Source source = {.draws = size_t{8} + !colors.empty() + !sprites.empty(),
                     .color = color,
                     .bytes = BytesOf(LanesOf(color)),
                     .sprite = sprites.size() == 1 ? Keep(sprites.front()) : nullptr};
    if (colors.size() > 1 && colors.size() <= source.colorBytes.size() && std::cmp_greater(count, colors.size())) {
        for (size_t i = 0; i < colors.size(); ++i) source.colorBytes[i] = BytesOf(LanesOf(colors[i]));
        source.colorCount = colors.size();
    }
    return source;
}

void ParticleSystem::Emit(const Source& source, Vec2 outwards, Vec3 shift) {
    if (ParticleCount() >= std::min(recipe.limit, kMostParticles)) return;
    // All at once, in the order in which they have always been drawn: the box, the ranges, the colour, the sprite.
    std::array<uint64_t, 10> words;
    RandomWords(std::span(words).first(source.draws));
    const Vec2 inBox = recipe.box * Vec2{FloatOf(words[0], -0.5f, 0.5f), FloatOf(words[1], -0.5f, 0.5f)};
    Particle particle = {.position = Vec3(outwards * recipe.radius.Of(words[2]) + inBox, 0.0f),
                         .velocity = outwards * recipe.speed.Of(words[3]),
                         .heading = outwards,
                         .size = recipe.size.Of(words[4]),
                         .rotation = recipe.rotation.Of(words[5]),
                         .spin = recipe.spin.Of(words[6]),
                         .life = recipe.life.Of(words[7]),
                         .color = source.color,
                         .bytes = source.bytes,
                         .sprite = source.sprite};
    const std::vector<Color>& colors = recipe.color.options;
    if (colors.size() > 1) {
        const size_t pick = recipe.color.IndexOf(words[8]);
        particle.color = colors[pick];
        particle.bytes = source.colorCount > 0 ? source.colorBytes[pick] : BytesOf(LanesOf(particle.color));
    }
    if (recipe.sprite.options.size() > 1) particle.sprite = Keep(recipe.sprite.Of(words[colors.empty() ? 8 : 9]));
    if (recipe.world) {
        particle.position = node().ToWorld(particle.position) + shift;
        particle.velocity = Vec2(node().LocalToWorld() * Vec4(particle.velocity, 0.0f, 0.0f));
        particle.unit = std::abs(node().WorldScale().x);
    }
    // Only a particle drawn along its way reads the way; the rest keep `outwards`, which moving them leaves alone.
    if (FollowsHeading()) particle.heading = UnitOr(particle.velocity, outwards);
    if (particle.rotation != 0.0f) particle.turn = Direction(particle.rotation);
    particles_.push_back(std::move(particle));
}

Quad ParticleSystem::QuadOf(const Particle& particle) const {
    const SpriteLook sprite = SpriteLookOf(particle.sprite);
    const Look look = LookOf(particle, sprite.area, ShapingOf());
    Quad quad = MakeQuad(sprite.area, sprite.uv, look.color);
    for (Vertex& vertex : quad) {
        vertex.position = particle.position + Vec3(look.across * vertex.position.x + look.up * vertex.position.y, 0.0f);
    }
    return quad;
}

const Sprite* ParticleSystem::Keep(const std::shared_ptr<Sprite>& sprite) {
    if (sprite && std::ranges::find(sprites_, sprite) == sprites_.end()) sprites_.push_back(sprite);
    return sprite.get();
}

}  // namespace tf
