// Emits, moves and draws particles. See docs/animation.md.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/motion/particles/particle_recipe.h"
#include "platform/render/lanes.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace tf {

struct Paint;

// It stops and loses its particles whenever it is disabled or its node deactivated.
class ParticleSystem final : public Renderer {
public:
    // Emits from the beginning; particles that are out stay. Nothing is emitted before the next animation step, so the
    // node may be placed afterwards. This system only, not those below it.
    void Play();
    // Emits no more; particles that are out live on.
    void Stop() { emitting_ = false; }
    // Not emitting, and no particle is left.
    bool IsStopped() const { return !emitting_ && particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Seconds from Play until the last particle has gone; for a looping system, until one round or one life is over,
    // whichever is longer. 0 for a system that emits nothing.
    float Length() const;

    // Gives each particle that is out this much longer at most; the rest of its life's curves plays in that time.
    void LimitLife(float seconds);

    void Draw(DrawList& list) override;
    Rect LocalBounds() override;
    // Never while it has no particle, as an effect that waits to start or to be put away, of which a cascade has
    // hundreds: the cameras then pass over it without asking (IsEmpty).
    bool IsDrawnBy(const Camera* camera) const override;
    bool IsDrawnOnlyOnItsLayer() const override { return true; }
    bool IsEmpty() const override { return particles_.empty(); }
    void Fields(FieldList& fields) override;

    // Changes, such as of `rate` or `gravity`, take effect at once.
    ParticleRecipe recipe;
    // Multiplies the colours of all particles.
    Color tint;

private:
    // In the world's space or the node's, as the recipe says.
    struct Particle {
        Vec3 position{0.0f};
        Vec2 velocity{0.0f};
        Vec2 heading{1.0f, 0.0f};  // of the velocity, and kept when that dies down; kept up only if drawn along
        float unit = 1.0f;         // the node's scale, for a particle in the world
        float size = 0.0f;
        float rotation = 0.0f;
        float spin = 0.0f;
        float age = 0.0f;  // 0 to 1
        float life = 0.0f;
        Color color;
        Color32 bytes;                   // of `color`, which a recipe without colour curves draws as it is
        const Sprite* sprite = nullptr;  // kept by sprites_
        // Of `rotation`, worked out as it changes rather than as the particle is drawn: the loop that draws then has no
        // sine or cosine to call, and keeps what it works out for the whole run at hand. A particle that is neither
        // turned nor spins spares it.
        Vec2 turn{1.0f, 0.0f};
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    void Simulate(float seconds);
    void MoveParticles(float seconds);
    // `emission` is the recipe's EmissionTime.
    void EmitBursts(double from, double to, float emission);
    void MakeRoom(int count);
    void EmitSteadily(float seconds);
    // What the recipe gives alike to all the particles of a burst, or of a step of steady emission.
    struct Source {
        size_t draws = 0;                // numbers that each particle draws
        Color color;                     // the recipe's one colour, or the default without any
        Color32 bytes;                   // of `color`
        const Sprite* sprite = nullptr;  // the one sprite, kept; null without any
        // Of each of the recipe's colours, when it has a few, first `colorCount`; on the stack, as a system's own
        // memory is cold by the frame of its burst.
        std::array<Color32, 4> colorBytes{};
        size_t colorCount = 0;
    };
    // For `count` particles.
    Source SourceOf(int count);
    // `shift` moves a particle in the world off the node.
    void Emit(const Source& source, Vec2 outwards, Vec3 shift = Vec3(0.0f));

    // What a particle takes from its sprite, the same for all particles of that sprite.
    struct SpriteLook {
        Rect area;
        Rect uv;
    };
    static SpriteLook SpriteLookOf(const Sprite* sprite);
    // What the recipe makes of each particle's look, read once for all of them: a cascade draws hundreds of systems
    // of a few particles each, and the list's bytes that a loop writes might otherwise be the recipe's.
    struct Shaping {
        const Keys* color = nullptr;  // null for a curve without keys, which changes nothing
        const Keys* alpha = nullptr;
        const Keys* size = nullptr;
        float stretch = 0.0f;
        bool followsHeading = false;
    };
    Shaping ShapingOf() const;
    // Whether particles are drawn along their way, which they then keep up with as they move.
    bool FollowsHeading() const { return recipe.align || recipe.stretch > 0.0f; }
    // A particle's colour, and how its sprite lies in the system's space: a corner (x, y) of the sprite's area is at
    // the particle's position plus `across` x plus `up` y.
    struct Look {
        Color32 color;
        Vec2 across;
        Vec2 up;
    };
    // Inlined by force into the loop that draws.
    [[gnu::always_inline]] static Look LookOf(const Particle& particle, const Rect& area, const Shaping& shaping);
    // What drawing takes from the node, the paint and the recipe, the same for all of a frame's particles.
    struct Brush {
        Lanes right, up, forward, origin;  // the node's axes and place in the world
        bool world = false;
        bool tinted = false;
        Color32 tint;
        Vec2 uvOffset{0.0f};
        Shaping shaping;

        // The columns of a particle's transform to the world: its sprite's x and y axes, and its place.
        struct Laid {
            Lanes across, upwards, place;
        };
        [[gnu::always_inline]] Laid Lay(const Particle& particle, const Look& look) const;
    };
    static void WriteCorners(Vertex* corners, std::span<const Particle> run, const Brush& brush);
    // For a material whose shader has code of its own, which the list draws sprite by sprite.
    static void DrawOneByOne(DrawList& list, std::span<const Particle> run, const Brush& brush, const Paint& paint);
    Quad QuadOf(const Particle& particle) const;
    // Keeps the sprite for as long as a particle may show it, whatever becomes of the recipe meanwhile.
    const Sprite* Keep(const std::shared_ptr<Sprite>& sprite);

    // Beside the recipe's end, which every frame reads too.
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float owed_ = 0.0f;  // the fraction of a particle that steady emission has yet to make
    double time_ = 0.0;
    std::optional<Vec3> lastPosition_;  // none until the first step after Play
    // The sprites of the particles that are out, and perhaps a few more, until none is left.
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace tf
