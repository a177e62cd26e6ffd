#include "platform/motion/particles/particle_system.h"

#include <algorithm>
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

inline ParticleSystem::Look ParticleSystem::LookOf(const Particle& particle, const Rect& area) const {
    // A curve without keys is a factor of 1, which changes nothing, so it is passed over.
    Color color = particle.color;
    if (!recipe.colorOverLife.keys.Empty()) color = color * ToColor(recipe.colorOverLife.keys.At(particle.age));
    if (!recipe.alphaOverLife.keys.Empty()) color.a *= recipe.alphaOverLife.keys.At(particle.age).x;
    Vec2 size(particle.size * particle.unit);
    if (!recipe.sizeOverLife.keys.Empty()) size *= Vec2(recipe.sizeOverLife.keys.At(particle.age));
    if (recipe.stretch != 0.0f) size.x += recipe.stretch * glm::length(particle.velocity);

    const bool followsHeading = recipe.align || recipe.stretch > 0.0f;
    const Vec2 heading = followsHeading ? particle.heading : Vec2(1.0f, 0.0f);
    // An unturned particle spares the sine and cosine.
    const Vec2 facing = particle.rotation == 0.0f ? heading : Turned(Direction(particle.rotation), heading);
    return {.color = ToColor32(color),
            .across = facing * (size.x / area.width),
            .up = Vec2(-facing.y, facing.x) * (size.y / area.width)};
}

// Each particle is drawn as a sprite is, its rectangle laid by a transform of its own. Those of one texture in a row
// are added to the list at once, and their corners written here.
void ParticleSystem::Draw(DrawList& list) {
    const Mat4& toWorld = node().LocalToWorld();
    const Lanes right = LanesOf(toWorld[0]), up = LanesOf(toWorld[1]), forward = LanesOf(toWorld[2]);
    const Lanes origin = LanesOf(toWorld[3]);
    Paint paint{nullptr, material.get(), tint, recipe.additive ? std::optional(Blend::Additive) : std::nullopt};
    const DrawList::SpriteShading shading = DrawList::ShadingOf(paint);
    const auto textureOf = [](const Sprite* sprite) { return sprite ? sprite->texture.get() : nullptr; };
    // Most systems show one sprite, whose texture and rectangles are then looked up once.
    const Sprite* looked = particles_.empty() ? nullptr : particles_.front().sprite;
    SpriteLook sprite = SpriteLookOf(looked);
    for (size_t first = 0; first < particles_.size();) {
        paint.texture = textureOf(particles_[first].sprite);
        size_t end = first + 1;
        while (end < particles_.size() && (particles_[end].sprite == particles_[first].sprite ||
                                           textureOf(particles_[end].sprite) == paint.texture)) {
            ++end;
        }
        Vertex* corners = list.AddSprites(end - first, paint);
        for (; first < end; ++first) {
            const Particle& particle = particles_[first];
            if (particle.sprite != looked) sprite = SpriteLookOf(looked = particle.sprite);
            const Look look = LookOf(particle, sprite.area);
            const Vec3& at = particle.position;
            Lanes across{look.across.x, look.across.y, 0.0f, 0.0f};
            Lanes upwards{look.up.x, look.up.y, 0.0f, 0.0f};
            Lanes place{at.x, at.y, at.z, 1.0f};
            if (!recipe.world) {
                across = right * look.across.x + up * look.across.y;
                upwards = right * look.up.x + up * look.up.y;
                place = right * at.x + up * at.y + forward * at.z + origin;
            }
            if (corners) {
                const Color32 color = shading.tint ? look.color * *shading.tint : look.color;
                WriteSprite(corners, sprite.area, sprite.uv, color, across, upwards, place, shading.uvOffset);
                corners += 4;
            } else {
                Mat4 transform(1.0f);
                std::memcpy(&transform[0], &across, sizeof across);
                std::memcpy(&transform[1], &upwards, sizeof upwards);
                std::memcpy(&transform[3], &place, sizeof place);
                list.Draw(sprite.area, sprite.uv, look.color, transform, paint);
            }
        }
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
        const double to = recipe.loop ? time_ : std::min<double>(time_, recipe.EmissionTime());
        EmitBursts(from, time_);
        EmitSteadily(static_cast<float>(to - std::max(from, 0.0)));
        emitting_ = recipe.loop || time_ <= recipe.EmissionTime();
    }
    lastPosition_ = node().Position();
}

void ParticleSystem::MoveParticles(float seconds) {
    // Down stays down on a turned node, whose turn is asked for only when something falls.
    const Vec3 down(0.0f, -1.0f, 0.0f);
    Vec2 pull(0.0f);
    if (recipe.gravity != 0.0f) {
        pull = Vec2(recipe.world ? down : glm::conjugate(node().Rotation()) * down) * kGravity * recipe.gravity;
    }
    const float slowing = std::exp(-recipe.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age = particle.life > 0.0f ? particle.age + seconds / particle.life : 1.0f;
        particle.velocity = (particle.velocity + pull * particle.unit * seconds) * slowing;
        particle.heading = UnitOr(particle.velocity, particle.heading);
        particle.position += Vec3(particle.velocity * seconds, 0.0f);
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= 1.0f; });
    if (particles_.empty()) sprites_.clear();
}

void ParticleSystem::EmitBursts(double from, double to) {
    const double round = recipe.EmissionTime() > 0.0f ? recipe.EmissionTime() : kDefaultRound;
    for (const auto& [time, count] : recipe.burst.list) {
        const double due = recipe.loop && from > time ? time + std::ceil((from - time) / round) * round : time;
        if (due < from || due >= to) continue;
        MakeRoom(count);
        for (int i = 0; i < std::min(count, kMostParticles); ++i) {
            Emit(recipe.even ? (static_cast<float>(i) + 0.5f) / static_cast<float>(count) : RandomFloat());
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
    const Vec3 back = lastPosition_.value_or(node().Position()) - node().Position();
    const float unit = std::abs(node().WorldScale().x);
    const float travelled = unit > 0.0f ? glm::length(Vec2(back)) / unit : 0.0f;
    const float wanted = owed_ + recipe.rate * seconds + recipe.perUnit * travelled;
    const float due = wanted > 0.0f ? std::min<float>(wanted, kMostParticles) : 0.0f;
    const int count = static_cast<int>(due);
    owed_ = due - static_cast<float>(count);
    // Spread over the way that the node has come, so that a fast trail has no gaps.
    for (int i = count - 1; i >= 0; --i) Emit(RandomFloat(), back * static_cast<float>(i) / static_cast<float>(count));
}

void ParticleSystem::Emit(float share, Vec3 shift) {
    if (ParticleCount() >= std::min(recipe.limit, kMostParticles)) return;
    const Vec2 outwards = Direction(Lerp(recipe.angle.min, recipe.angle.max, share));
    const Vec2 inBox = recipe.box * Vec2{RandomFloat(-0.5f, 0.5f), RandomFloat(-0.5f, 0.5f)};
    Particle particle = {.position = Vec3(outwards * recipe.radius.Draw() + inBox, 0.0f),
                         .velocity = outwards * recipe.speed.Draw(),
                         .heading = outwards,
                         .size = recipe.size.Draw(),
                         .rotation = recipe.rotation.Draw(),
                         .spin = recipe.spin.Draw(),
                         .life = recipe.life.Draw(),
                         .color = recipe.color.Draw(),
                         .sprite = Keep(recipe.sprite.Draw())};
    if (recipe.world) {
        particle.position = node().ToWorld(particle.position) + shift;
        particle.velocity = Vec2(node().LocalToWorld() * Vec4(particle.velocity, 0.0f, 0.0f));
        particle.unit = std::abs(node().WorldScale().x);
    }
    particle.heading = UnitOr(particle.velocity, outwards);
    particles_.push_back(std::move(particle));
}

Quad ParticleSystem::QuadOf(const Particle& particle) const {
    const SpriteLook sprite = SpriteLookOf(particle.sprite);
    const Look look = LookOf(particle, sprite.area);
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
