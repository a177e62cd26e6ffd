/*
 * Plays the timed shows of the props as delayed calls on the battle's timelines. An aimed prop
 * marks its target at once, waits for the entry time, then starts effects and sounds; its impact
 * call tells the caller when to change the board, and its end call when the show is over. Delays
 * count from the moment they are scheduled, so one set up inside a callback adds to the delay that
 * led there. The random match also switches on a second camera, and switches it off just before
 * its end call.
 */
#include "client/battle/props/prop_shows.h"

#include <cmath>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/chess_board_shake.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "platform/base/log.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/motion/tween/tween.h"
#include "platform/render/camera.h"

using MatchThree::CoordinateInt;
using tf::Camera;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

void MarkTarget(Vec3 target) {
    FrameAniManager::getInstance().Play(target, FrameType::fly_tip);
}

// Places the effect before activating it, so that a copy of an inactive template does not start in
// the wrong spot.
Node* ShowAt(const std::string& name, Vec3 position, float seconds, Node* parent = nullptr) {
    Node* effect = ShowEffectFor(name, seconds, parent);
    if (!effect) return nullptr;
    effect->SetPosition(position);
    effect->SetActive(true);
    return effect;
}

// The parts are authored for a target in the right half of the board.
Node* ShowSlingshotPart(std::string_view name, Vec3 target, float seconds) {
    Node* kit = LoadEffectTemplate("slingshot_prop");
    Node* part = InstantiateEffect(kit ? kit->Find(name) : nullptr);
    if (!part) return nullptr;
    DestroyAfter(part, seconds);
    // For a target left of x = 0, a part authored at x = 2 moves to x = -2. The position is
    // mirrored, not the scale or the rotation.
    if (target.x < 0.0f) part->SetPosition(part->Position() * Vec3(-1.0f, 1.0f, 1.0f));
    return part;
}

void RaiseSlingshot(Vec3 target) {
    PlaySound(BattleSound::prop_slingshotappear);
    Node* slingshot = ShowSlingshotPart("Slingshot", target, 3.5f);
    Node* fork = slingshot ? slingshot->Find("Slingshot") : nullptr;
    if (!fork) return;
    // Measured from the slingshot's place after any mirroring. atan2 gets x first, so the angle
    // starts at the y axis: an aim of (0, 1) gives 0 degrees, (1, 1) gives 45 and (-1, 1) gives
    // -45. The turn is added to the authored rotation.
    const Vec3 aim = target - slingshot->Position();
    const float degrees = std::atan2(aim.x, aim.y) * tf::kRadiansToDegrees;
    fork->SetLocalRotation(fork->LocalRotation() * tf::FromEuler({0.0f, degrees, 0.0f}));
}

void Strike(Vec3 target, const std::function<void()>& impact) {
    if (ChessBoardShake* shake = ChessBoardShake::OfScene()) shake->StartShake();
    ShowAt("across_bomb", target, 4.1f);
    // Must stay shorter than the 0.2 seconds after which SwingHammer's fallback ends, or the end
    // would come before the impact.
    BattleTweens().After(0.1f, impact);
}

// The skeleton's animation times the blow and the end.
void SwingHammer(Vec3 target, const PropCues& cues) {
    PlaySound(BattleSound::hammer);
    const Handle<Node> hammer = InstantiateEffect("across");
    // Runs after this function has returned, so it holds its own copy of the end call and a handle
    // to the hammer.
    const auto finish = [hammer, end = cues.end] {
        end();
        DestroyNode(hammer);
    };
    auto* skeleton = hammer ? hammer->GetInChildren<tf::Skeleton>() : nullptr;
    // Without a playing animation no event would come and the caller would wait for good. Both
    // cues are then timed by hand: impact after 0.1 seconds, end after 0.2.
    if (!skeleton || !tf::Guarded("across", [&] { skeleton->SetAnimation("start", false); })) {
        Strike(target, cues.impact);
        BattleTweens().After(0.2f, finish);
        return;
    }
    hammer->SetLocalPosition(target);
    skeleton->eventRaised.Add(BattleScope(), [target, impact = cues.impact](const std::string& event) {
        if (event == "start") Strike(target, impact);
    });
    skeleton->OnNextCompletion(BattleScope(), "start", finish);
}

Camera* FxCamera(Node* node) {
    return node ? node->Get<Camera>() : nullptr;
}

constexpr float kFallTime = 1.0f;
// From the start of a fall until its trail has faded.
constexpr float kRocketLife = 3.0f;

// The rocket starts at the effects camera and falls away from it, to where that camera shows the cell.
Node* DropRocket(CoordinateInt cell, const Camera& main, const Camera& fx) {
    constexpr Vec3 kFall{0.0f, 0.0f, 15.0f};
    constexpr Vec3 kMainCameraPlane{0.0f, 0.0f, -100.0f};
    // The main camera gives the cell's place on the screen, and the effects camera turns that back
    // into a world point, with 15 added to the depth. Taking kFall away again puts the start 15
    // units back along z.
    const Vec3 landing = fx.ScreenToWorldPoint(main.WorldToScreenPoint(CellCenter(cell) + kMainCameraPlane) + kFall);
    Vec3 start = landing - kFall;
    // Over the middle of the board it would start inside the lens.
    if (cell == CoordinateInt(4, 4)) start.y += 1.16f;

    Node* rocket = ShowAt("elimate_fall", start, kRocketLife);
    // InQuad covers a quarter of the way in half the time: after 0.5 seconds the rocket has moved
    // 3.75 of its 15 units.
    BattleTweens().Move(rocket, landing, kFallTime).SetEase(tf::Ease::InQuad);
    return rocket;
}

void LandRocket(CoordinateInt cell, const Handle<Node>& rocket) {
    PlaySound(BattleSound::elimate2);
    PlaySound(BattleSound::gem_1);
    if (Node* canvas = FindExpected("/Canvas")) ShowAt("elimate_bomb", CellCenter(cell), 0.55f, canvas);
    // Hides two parts soon after the landing but keeps the node, so that the trail can fade. The
    // node goes 3 seconds after the launch, which is 2 after the landing.
    BattleTweens().After(0.05f, [rocket] {
        for (const char* name : {"huojian", "glow"}) {
            if (Node* part = rocket ? rocket->Find(name) : nullptr) part->SetActive(false);
        }
    });
}

void DropRockets(const std::vector<CoordinateInt>& cells) {
    const Camera* main = Camera::Main();
    Camera* fx = FxCamera(FindExpected("FxCamera"));
    if (fx) fx->SetEnabled(true);
    for (const CoordinateInt cell : cells) {
        // Without both cameras no rocket can be placed, but the landing is still scheduled.
        const Handle<Node> rocket = main && fx ? DropRocket(cell, *main, *fx) : nullptr;
        BattleTweens().After(kFallTime, [cell, rocket] { LandRocket(cell, rocket); });
    }
}

}  // namespace

// Counted from the call, the slingshot appears at 0.3 seconds, the stone flies at 2.3, the impact
// comes at 2.5 and the end at 4. The dust lasts until 6.5, so it outlives the end call.
void PlaySlingshot(Vec3 target, const PropCues& cues) {
    constexpr float kShotTime = 2.3f;
    constexpr float kStoneFlyTime = 0.2f;
    MarkTarget(target);
    const tf::Tweens tweens = BattleTweens();
    tweens.After(kPropEntryTime, [target] { RaiseSlingshot(target); });
    tweens.After(kShotTime, [target, tweens] {
        Node* stone = ShowSlingshotPart("Slingshot_stone", target, kStoneFlyTime);
        if (stone) tweens.LocalMove(stone, {target.x, target.y, stone->LocalPosition().z}, kStoneFlyTime);
    });
    tweens.After(kShotTime + kStoneFlyTime, [target, impact = cues.impact] {
        impact();
        Node* dust = ShowSlingshotPart("Slingshot_effect", target, 4.0f);
        if (dust) dust->SetLocalPosition({target.x, target.y, dust->LocalPosition().z - 1.5f});
    });
    tweens.After(4.0f, cues.end);
}

void PlayCross(Vec3 target, const PropCues& cues) {
    MarkTarget(target);
    BattleTweens().After(kPropEntryTime, [target, cues] { SwingHammer(target, cues); });
}

void PlayBigBomb(Vec3 target, const PropCues& cues) {
    constexpr float kEndTime = 5.5f;
    MarkTarget(target);
    BattleTweens().After(kPropEntryTime, [target] {
        ShowAt("bigbomb", target, kEndTime - kPropEntryTime);
        PlaySound(BattleSound::bigbomb);
    });
    // Both delays count from the call, not from the entry time. The effect appears at 0.3 seconds
    // and lives for 5.2, so it goes at 5.5, together with the end.
    BattleTweens().After(3.5f, cues.impact);
    BattleTweens().After(kEndTime, cues.end);
}

void PlayRandomMatch(const std::vector<CoordinateInt>& cells, const std::function<void()>& end) {
    constexpr float kLaunchTime = 1.0f;
    // With no cells the show ends after 1 second. Otherwise the rockets launch at 1, land at 2 and
    // expire at 4, which is also the end, so the camera stays on for as long as they live.
    const float length = cells.empty() ? kLaunchTime : kLaunchTime + kRocketLife;
    ShowEffectFor("elimate", length);
    PlaySound(BattleSound::elimate1);
    for (const CoordinateInt cell : cells) MarkTarget(CellCenter(cell));
    if (!cells.empty()) BattleTweens().After(kLaunchTime, [cells] { DropRockets(cells); });
    BattleTweens().After(length, [end] {
        HideFxCamera();
        end();
    });
}

void HideFxCamera() {
    // Also called by gameOver, when no rocket may have flown, so a missing camera is passed over.
    if (Camera* fx = FxCamera(Node::FindInWorld("FxCamera"))) fx->SetEnabled(false);
}
