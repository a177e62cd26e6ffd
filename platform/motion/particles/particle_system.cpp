#include "platform/motion/particles/particle_system.h"

#include <algorithm>
#include <utility>

#include <glm/ext/quaternion_common.hpp>

#include "platform/render/draw_list.h"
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

// Each particle is drawn as a sprite is, its rectangle laid by a transform of its own, which lets the list join it to
// the batch before without working out its ink again.
void ParticleSystem::Draw(DrawList& list) {
    const Mat4& toWorld = node().LocalToWorld();
    const auto blend = recipe.additive ? std::optional(Blend::Additive) : std::nullopt;
    Mat4 place(1.0f);
    for (const Particle& particle : particles_) {
        const Look look = LookOf(particle);
        const Vec3& at = particle.position;
        if (recipe.world) {
            place[0] = Vec4(look.across, 0.0f, 0.0f);
            place[1] = Vec4(look.up, 0.0f, 0.0f);
            place[3] = Vec4(at, 1.0f);
        } else {
            place[0] = toWorld[0] * look.across.x + toWorld[1] * look.across.y;
            place[1] = toWorld[0] * look.up.x + toWorld[1] * look.up.y;
            place[3] = toWorld[0] * at.x + toWorld[1] * at.y + toWorld[2] * at.z + toWorld[3];
        }
        const Texture* texture = particle.sprite ? particle.sprite->texture.get() : nullptr;
        list.Draw(look.area, look.uv, look.color, place, {texture, material.get(), tint, blend});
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
}

void ParticleSystem::OnAnimate() {
    if (IsStopped() || Time().delta <= 0.0f) return;
    if (emitting_ && recipe.prewarm && !lastPosition_) {
        for (int step = 0; step < kPrewarmSteps; ++step) Simulate(recipe.life.max / kPrewarmSteps);
    }
    Simulate(Time().delta);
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
                         .sprite = recipe.sprite.Draw()};
    if (recipe.world) {
        particle.position = node().ToWorld(particle.position) + shift;
        particle.velocity = Vec2(node().LocalToWorld() * Vec4(particle.velocity, 0.0f, 0.0f));
        particle.unit = std::abs(node().WorldScale().x);
    }
    particle.heading = UnitOr(particle.velocity, outwards);
    particles_.push_back(std::move(particle));
}

ParticleSystem::Look ParticleSystem::LookOf(const Particle& particle) const {
    Color color = particle.color * ToColor(recipe.colorOverLife.At(particle.age));
    color.a *= recipe.alphaOverLife.At(particle.age).x;
    const Sprite* sprite = particle.sprite.get();
    Look look{.area = sprite ? sprite->Bounds() : Rect::Around(Vec2(0.0f), Vec2(1.0f)),
              .uv = sprite ? sprite->uv : Rect{0, 0, 1, 1},
              .color = ToColor32(color)};

    Vec2 size = particle.size * particle.unit * Vec2(recipe.sizeOverLife.At(particle.age));
    if (recipe.stretch != 0.0f) size.x += recipe.stretch * glm::length(particle.velocity);
    const bool followsHeading = recipe.align || recipe.stretch > 0.0f;
    const Vec2 heading = followsHeading ? particle.heading : Vec2(1.0f, 0.0f);
    // An unturned particle spares the sine and cosine.
    const Vec2 facing = particle.rotation == 0.0f ? heading : Turned(Direction(particle.rotation), heading);
    look.across = facing * (size.x / look.area.width);
    look.up = Vec2(-facing.y, facing.x) * (size.y / look.area.width);
    return look;
}

Quad ParticleSystem::QuadOf(const Particle& particle) const {
    const Look look = LookOf(particle);
    Quad quad = MakeQuad(look.area, look.uv, look.color);
    for (Vertex& vertex : quad) {
        vertex.position = particle.position + Vec3(look.across * vertex.position.x + look.up * vertex.position.y, 0.0f);
    }
    return quad;
}

}  // namespace tf
