#include "platform/motion/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "tests/platform/motion/motion_fixture.h"

namespace tf {
namespace {

class ParticlesTest : public MotionTest {
protected:
    static ParticleSystem& Emitter(const std::string& fields) {
        return *Make(R"({"components": {"ParticleSystem": )" + fields + "}}").Get<ParticleSystem>();
    }

    // From the bottom left corner of the system's one particle, as drawn, to its bottom right one: the sprite's x axis.
    static Vec3 AcrossOfItsParticle(ParticleSystem& system) {
        DrawList list;
        list.BeginPass(Mat4(1.0f));
        system.Draw(list);
        const auto corners = list.Triangles().vertices;
        EXPECT_EQ(corners.size(), 4u);
        return corners.size() == 4 ? corners[1].position - corners[0].position : Vec3(0.0f);
    }

    // Gives the system one sprite of `area` in a texture that only its recipe holds, and watches the texture.
    static std::weak_ptr<Texture> OnlySprite(ParticleSystem& system, Rect area) {
        const auto texture = std::make_shared<Texture>(Picture(4, 4, {0, 255, 0, 255}));
        system.recipe.sprite.options = {std::make_shared<Sprite>(texture, area)};
        return texture;
    }
};

TEST_F(ParticlesTest, EmitsOnScheduleAndIsOverAfterItsLength) {
    ParticleSystem& system =
        Emitter(R"({"delay": 0.5, "burst": [[0, 3], [0.5, 4]], "rate": 8, "duration": 1, "life": [1.5, 2]})");
    EXPECT_EQ(system.Length(), 3.5f);
    for (const int expected : {0, 3 + 4, 3 + 4 + 8, 3 + 4 + 8}) {
        Pass(0.5f);
        EXPECT_EQ(system.ParticleCount(), expected);
        EXPECT_FALSE(system.IsStopped());
    }
    Pass(1.5f);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_EQ(Emitter("{}").Length(), 0);
}

TEST_F(ParticlesTest, ALoopRepeatsItsBurstsUpToTheLimitUntilItIsStopped) {
    ParticleSystem& system = Emitter(R"({"loop": true, "duration": 0.5, "burst": 2, "life": 10, "limit": 9})");
    Pass(1.25f);
    EXPECT_EQ(system.ParticleCount(), 6);
    Pass(2);
    EXPECT_EQ(system.ParticleCount(), 9);
    system.Stop();
    system.LimitLife(0.5f);
    Pass(0.25f);
    EXPECT_EQ(system.ParticleCount(), 9);
    Pass(0.3f);
    EXPECT_TRUE(system.IsStopped());
}

TEST_F(ParticlesTest, AReusedNodeBurstsOnceWhereItIsPutAfterwards) {
    ParticleSystem& system = Emitter(R"({"burst": 5, "world": true, "size": 1})");
    Pass(0.25f);
    system.node().SetActive(false);
    system.node().SetActive(true);
    system.node().SetPosition({20, 0, 0});
    system.Play();
    Pass(0.25f);
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_EQ(system.LocalBounds(), Rect::Around({0, 0}, {1, 1}));
}

// An even burst's directions are worked out ahead, and must follow the recipe when it changes.
TEST_F(ParticlesTest, AnEvenBurstGoesWhereItsRecipeNowSays) {
    ParticleSystem& system = Emitter(R"({"burst": 4, "even": true, "angle": 0, "radius": 1, "size": 0.5, "life": 10})");
    Pass(kFrame);
    EXPECT_EQ(system.ParticleCount(), 4);
    EXPECT_NEAR(system.LocalBounds().Center().x, 1.0f, 1e-5f);
    struct Case {
        int count;
        float from, to;
        Vec2 center;
    };
    const Case cases[] = {
        {4, 90.0f, 90.0f, {0.0f, 1.0f}},
        {3, 90.0f, 90.0f, {0.0f, 1.0f}},
        {3, 180.0f, 180.0f, {-1.0f, 0.0f}},
        {5, 180.0f, 180.0f, {-1.0f, 0.0f}},
        // At 162, 126, 90, 54 and 18 degrees: as far to the left as to the right, and up to 1 from sin 18.
        {5, 180.0f, 0.0f, {0.0f, (1.0f + std::sin(18.0f * kDegreesToRadians)) / 2.0f}},
    };
    for (const auto& [count, from, to, center] : cases) {
        system.node().SetActive(false);
        system.node().SetActive(true);
        system.recipe.burst.list = {{0.0f, count}};
        system.recipe.angle = {from, to};
        system.Play();
        Pass(kFrame);
        EXPECT_EQ(system.ParticleCount(), count);
        const Vec2 drawn = system.LocalBounds().Center();
        EXPECT_NEAR(drawn.x, center.x, 1e-5f) << count << " from " << from << " to " << to;
        EXPECT_NEAR(drawn.y, center.y, 1e-5f) << count << " from " << from << " to " << to;
    }
}

TEST_F(ParticlesTest, AnEffectMayDestroyItselfAfterItsLastParticle) {
    const Handle<Node> effect = &Emitter(R"({"delay": 0.5, "burst": 1, "life": 1, "destroysNode": true})").node();
    Pass(1.25f);
    EXPECT_TRUE(effect);
    Pass(0.5f);
    EXPECT_FALSE(effect);
}

TEST_F(ParticlesTest, ATrailCoversTheWayThatItsNodeCame) {
    ParticleSystem& system = Emitter(R"({"loop": true, "perUnit": 4, "world": true, "size": 0})");
    Pass(kFrame);
    system.node().SetPosition({2, 0, 0});
    Pass(kFrame);
    EXPECT_EQ(system.ParticleCount(), 8);
    EXPECT_EQ(system.LocalBounds(), Rect::Between({-1.75f, 0}, {0, 0}));
}

// A particle in the world stays where it was emitted when its node moves on; one in its node's space goes with it.
TEST_F(ParticlesTest, AParticleInTheWorldIsDrawnWhereItWasLeft) {
    for (const bool world : {true, false}) {
        ParticleSystem& system =
            Emitter(R"({"burst": 1, "life": 10, "size": 1, "world": )" + std::string(world ? "true" : "false") + "}");
        system.node().SetPosition({1, 0, 0});
        Pass(kFrame);
        system.node().SetPosition({3, 0, 0});
        DrawList list;
        list.BeginPass(Mat4(1.0f));
        system.Draw(list);
        const auto corners = list.Triangles().vertices;
        ASSERT_EQ(corners.size(), 4u);
        const Vec3 middle = (corners[0].position + corners[2].position) / 2.0f;
        EXPECT_NEAR(middle.x, world ? 1 : 3, 1e-4f) << "world " << world;
        EXPECT_NEAR(middle.y, 0, 1e-4f) << "world " << world;
        system.node().Destroy();
    }
}

TEST_F(ParticlesTest, GravityPullsDownOnATurnedNode) {
    ParticleSystem& system = Emitter(R"({"burst": 1, "angle": 0, "speed": 3, "gravity": 1, "life": 2})");
    system.node().SetEulerAngles({0, 0, 90});
    Pass(1 + kFrame);
    const Vec3 place = system.node().ToWorld({system.LocalBounds().Center(), 0});
    EXPECT_NEAR(place.x, 0, 1e-3f);
    EXPECT_NEAR(place.y, 3 - 9.81f / 2, 0.1f);
}

TEST_F(ParticlesTest, ParticlesThatAreOutKeepTheirSpriteWhenTheRecipeLetsItGo) {
    ParticleSystem& system = Emitter(R"({"burst": 2, "life": 10})");
    // The left half of the texture.
    const std::weak_ptr<Texture> watched = OnlySprite(system, Rect{0, 0, 2, 4});
    Pass(kFrame);
    system.recipe.sprite.options.clear();
    Pass(kFrame);
    ASSERT_EQ(system.ParticleCount(), 2);
    ASSERT_FALSE(watched.expired());

    DrawList list;
    list.BeginPass(Mat4(1.0f));
    system.Draw(list);
    ASSERT_EQ(list.Triangles().vertices.size(), 8u);
    for (const Vertex& corner : list.Triangles().vertices) EXPECT_TRUE(corner.uv.x == 0 || corner.uv.x == 0.5f);
    EXPECT_EQ(list.Passes()[0].batches[0].textures[0], watched.lock().get());

    system.node().SetActive(false);
    EXPECT_TRUE(watched.expired());
}

// A burst that finds no room emits nothing, and so holds none of the recipe's sprites.
TEST_F(ParticlesTest, ASystemWithoutParticlesHoldsNoSprite) {
    ParticleSystem& system = Emitter(R"({"burst": 2, "limit": 0})");
    const std::weak_ptr<Texture> watched = OnlySprite(system, Rect{0, 0, 4, 4});
    Pass(kFrame);
    ASSERT_TRUE(system.IsStopped());
    system.recipe.sprite.options.clear();
    EXPECT_TRUE(watched.expired());
}

// A particle that does not spin keeps the turn that it was emitted with; one that spins turns on as it flies.
TEST_F(ParticlesTest, AParticleIsTurnedByItsRotationAndItsSpin) {
    const std::pair<std::string, Vec2> cases[] = {{"0", {0, 1}}, {"90", {-1, 0}}, {"-90", {1, 0}}};
    for (const auto& [spin, along] : cases) {
        ParticleSystem& system =
            Emitter(R"({"burst": 1, "rotation": 90, "life": 10, "size": 2, "spin": )" + spin + "}");
        Pass(kFrame);
        Pass(1);
        // As long as the particle's size.
        const Vec3 across = AcrossOfItsParticle(system);
        EXPECT_NEAR(across.x, 2 * along.x, 1e-3f) << "spin " << spin;
        EXPECT_NEAR(across.y, 2 * along.y, 1e-3f) << "spin " << spin;
        system.node().Destroy();
    }
}

// A particle drawn along its way turns as gravity bends that way; one that is not keeps the turn it was emitted with.
TEST_F(ParticlesTest, AnAlignedParticleTurnsAsItsWayBends) {
    for (const bool align : {true, false}) {
        ParticleSystem& system = Emitter(R"({"burst": 1, "angle": 0, "speed": 3, "gravity": 1, "life": 10, "align": )" +
                                         std::string(align ? "true" : "false") + "}");
        Pass(kFrame);
        Pass(0.5f);
        // Half a second of falling: 3 across, 4.9 down.
        const Vec2 way = align ? glm::normalize(Vec2(3, -9.81f / 2)) : Vec2(1, 0);
        const Vec3 across = AcrossOfItsParticle(system);
        EXPECT_NEAR(across.x, 0.25f * way.x, 1e-3f) << "align " << align;
        EXPECT_NEAR(across.y, 0.25f * way.y, 1e-3f) << "align " << align;
        system.node().Destroy();
    }
}

// Colours and their curves over life multiply, and the system's tint multiplies the bytes; what is beyond 0 to 1 is
// held there, and halves round up.
TEST_F(ParticlesTest, ColoursOverLifeAreHeldToWhatAByteHolds) {
    const std::pair<std::string, Color32> cases[] = {
        {R"("color": [0.5, 0.25, 1, 1])", {128, 64, 255, 255}},
        {R"("color": [0.5, 0.25, 1, 1], "colorOverLife": [[4, -1, 0.5, 2]])", {255, 0, 128, 255}},
        {R"("color": [0.5, 0.25, 1, 0.5], "alphaOverLife": {"0": 1, "1": 0})", {128, 64, 255, 64}},
        {R"("color": [1, 1, 1, 1], "alphaOverLife": -3, "colorOverLife": [[0.2, 0.2, 0.2, 1]])", {51, 51, 51, 0}},
        {R"("color": [0.5, 0.25, 1, 0.5], "alphaOverLife": {"0": 1, "1": 0}, "tint": [0.5, 1, 1, 0.5])",
         {64, 64, 255, 32}},
    };
    for (const auto& [fields, expected] : cases) {
        ParticleSystem& system = Emitter(R"({"burst": 1, "life": 2, )" + fields + "}");
        Pass(kFrame);
        Pass(1);  // half its life
        DrawList list;
        list.BeginPass(Mat4(1.0f));
        system.Draw(list);
        ASSERT_EQ(list.Triangles().vertices.size(), 4u) << fields;
        for (const Vertex& corner : list.Triangles().vertices) EXPECT_EQ(corner.color, expected) << fields;
        system.node().Destroy();
    }
}

// The cameras pass over a system without particles unasked, so it must tell them when it has some again, and its
// layer still decides which cameras draw it.
TEST_F(ParticlesTest, IsDrawnWhileItHasParticlesByTheCamerasThatSeeItsLayer) {
    Camera& camera =
        *Make(R"({"position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 2}}})").Get<Camera>();
    ParticleSystem& system = Emitter(R"({"delay": 0.1, "burst": 2, "life": 0.5, "size": 1})");
    const auto drawnCorners = [] {
        DrawList list;
        Use<RenderSystem>().Collect(list);
        return list.Triangles().vertices.size();
    };
    EXPECT_EQ(drawnCorners(), 0u);
    Pass(0.25f);
    EXPECT_EQ(drawnCorners(), 8u);
    Pass(0.5f);
    ASSERT_TRUE(system.IsStopped());
    EXPECT_EQ(drawnCorners(), 0u);

    system.Play();
    Pass(0.25f);
    EXPECT_EQ(drawnCorners(), 8u);
    camera.cullingMask = 1u << 3;
    EXPECT_EQ(drawnCorners(), 0u);
    system.node().SetLayer(3);
    EXPECT_EQ(drawnCorners(), 8u);
    system.node().SetActive(false);
    system.node().SetActive(true);
    EXPECT_EQ(drawnCorners(), 0u);
}

}  // namespace
}  // namespace tf
