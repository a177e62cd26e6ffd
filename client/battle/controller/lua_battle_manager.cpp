/*
 * Builds the script-side view of BattleManager, along with the few types that scripts need beside
 * it. BindBattleManager creates one class object and passes it through a list of binders, each of
 * which adds one area of the interface. Much of what scripts see as a field of the battle is kept
 * on its BattleStage, so small helper templates forward those reads and writes through Stage().
 * Other wrappers adapt C++ signatures to Lua: they fill in arguments that were left out, choose
 * between overloads and turn output parameters into several results. The registered strings are
 * the contract with the scripts and have to stay as they are, even where the C++ member has
 * another name.
 */
#include "client/battle/controller/lua_battle_manager.h"

#include <tuple>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/controller/battle_msg_lua_receiver.h"
#include "client/battle/controller/game_scene.h"
#include "engine/turn/game_director.h"
#include "platform/script/binder.h"

using namespace MatchThree;

namespace {

using Self = BattleManager;
using Class = tf::LuaClass<BattleManager>;
using TargetCallback = std::function<tf::Vec3(MissionTypeEnum)>;

// A field that the controller keeps on its stage.
template <class Value>
void StageField(Class& battle, std::string_view name, Value BattleStage::*field) {
    // Field() takes a member of BattleManager itself, and these members belong to BattleStage, so
    // a property with a getter and a setter stands in. The lambdas capture only the pointer to
    // member and call Stage() on each access, so no stage is remembered here. Reading
    // `BattleStatus` from a script, for instance, ends in `self.Stage().status`.
    battle.Property(
        name, [field](Self& self) -> const Value& { return self.Stage().*field; },
        [field](Self& self, const Value& value) { self.Stage().*field = value; });
}

void BindLife(Class& battle) {
    // Scripts construct a battle through the Create factory, while getInstance is static and gives
    // them the shared one.
    battle.Constructor(&Self::Create)
        .Static("getInstance", &Self::SharedInstance)
        .Method("readyBattle", &Self::readyBattle)
        .Method("intoBattle", &Self::intoBattle)
        .Method("StartBattle", &Self::StartBattle)
        .Method("update", &Self::update)
        .Method("gamePause", &Self::gamePause)
        .Method("gameResume", &Self::gameResume)
        .Method("gameReborn", &Self::gameReborn)
        .Method("gameOver", &Self::gameOver)
        .Method("gameExit", &Self::gameExit)
        .Method("gameTime", &Self::gameTime)
        .Method("increaseSkill",
                [](Self& self, int id, int roundStep, int affectCount,
                   const std::optional<std::vector<std::string>>& params) {
                    // The list may be left out in Lua. A missing one becomes an empty vector, so
                    // increaseSkill gets a vector either way.
                    self.increaseSkill(id, roundStep, affectCount, params.value_or(std::vector<std::string>()));
                })
        .Method("isConsumeStep", &Self::isConsumeStep)
        .Method("isStateWaitSwap", &Self::isStateWaitSwap)
        .Field("LevelInfo", &Self::LevelInfo)
        .Field("SeedStartBattle", &Self::SeedStartBattle);
    // These are separate statements because StageField is a free function that takes the class
    // object and cannot join the chain above.
    StageField(battle, "BattleStatus", &BattleStage::status);
    StageField(battle, "IsSkipBalance", &BattleStage::fastForwarding);
}

void BindLevels(Class& battle) {
    // The static entries can be called without a battle. Names ending in 1 are the static
    // counterparts of the instance methods below them, so the two sets must keep distinct names.
    battle.Static("LoadMissinInfo", &Self::LoadMissinInfo)
        .Static("exist_whitechoco1", &Self::exist_whitechoco1)
        .Static("exist_choco_and_whitechoco1", &Self::exist_choco_and_whitechoco1)
        .Static("set_level_info", &Self::set_level_info)
        .Method("exist_whitechoco", &Self::exist_whitechoco)
        .Method("exist_choco_and_whitechoco", &Self::exist_choco_and_whitechoco)
        .Method("set_effect_create_ratio", &Self::set_effect_create_ratio);
}

void BindDisplay(Class& battle) {
    // removeElementObject is registered twice under one name, for an id and for a node. The
    // lambdas spell out the parameter type, since `&Self::removeElementObject` alone would be
    // ambiguous between the overloads.
    battle.Method("loadGameDisplay", &Self::loadGameDisplay)
        .Method("prepareBeforeDraw", &Self::prepareBeforeDraw)
        .Method("drawBackground", &Self::drawBackground)
        .Method("showBackgroundMask", &Self::showBackgroundMask)
        .Method("getElementObject", &Self::getElementObject)
        .Method("setElementObject", &Self::setElementObject)
        .Method("removeElementObject", [](Self& self, uint64_t id) { self.removeElementObject(id); })
        .Method("removeElementObject", [](Self& self, tf::Node* node) { self.removeElementObject(node); })
        .Field("ChessBoardLeftBottomPos", &Self::ChessBoardLeftBottomPos);
    StageField(battle, "ChessBoardCenter", &BattleStage::boardCenter);
    StageField(battle, "ElementRootObject", &BattleStage::elementRoot);
    StageField(battle, "EffRootObject", &BattleStage::effectRoot);
    StageField(battle, "MaskSprite_Front", &BattleStage::maskFront);
    StageField(battle, "MaskSprite_Back", &BattleStage::maskBack);
}

template <class Callback>
auto SetterOf(Callback BattleStage::*field) {
    // Makes a method where StageField makes a property. The callback arrives by value and is moved
    // into the stage, replacing the one set before.
    return [field](Self& self, Callback callback) { self.Stage().*field = std::move(callback); };
}

void BindCallbacks(Class& battle) {
    // Several callbacks can be set in two ways, by calling a method or by assigning a property.
    // Both write the same stage member, so `UpdateStepCallback(f)` and `onUpdateStep = f` replace
    // each other, and the last one wins.
    battle.Method("luaRegistMsgReceiver", &Self::luaRegistMsgReceiver)
        .Method("addListenMsgTypeForLua", &Self::addListenMsgTypeForLua)
        .Method("receiveMsg", &Self::receiveMsg)
        .Method("bindLuaBattleAction", &Self::bindLuaBattleAction)
        .Method(
            "GetTargetPositionByTypeCallback",
            [](Self& self, TargetCallback callback) { self.Stage().SetTargetPositionCallback(std::move(callback)); })
        .Method("SetTargetCompleteCallback", SetterOf(&BattleStage::onTargetComplete))
        .Method("SkillMissCallback", SetterOf(&BattleStage::onSkillMiss))
        .Method("UpdateStepCallback", SetterOf(&BattleStage::onUpdateStep))
        .Method("SetDoubleClickPieceMathCallback", SetterOf(&BattleStage::onDoubleClickPieceMatched))
        .Method("FreeDoubleClickPieceMathCallback", [](Self& self) { self.onDoubleClickPieceMatched = nullptr; });
    StageField(battle, "DoLuaBattleUIAction", &BattleStage::uiAction);
    // The stage offers this callback through accessors and not as a plain member, so StageField
    // does not fit. The property and the GetTargetPositionByTypeCallback method share one setter,
    // which keeps the two routes alike.
    battle.Property(
        "onGetTargetPosition",
        [](Self& self) -> const TargetCallback& { return self.Stage().TargetPositionCallback(); },
        [](Self& self, const TargetCallback& callback) { self.Stage().SetTargetPositionCallback(callback); });
    StageField(battle, "onTargetComplete", &BattleStage::onTargetComplete);
    StageField(battle, "onSkillMiss", &BattleStage::onSkillMiss);
    StageField(battle, "onUpdateStep", &BattleStage::onUpdateStep);
}

void BindProps(Class& battle) {
    battle.Method("handlePropUsedHighPriority", &Self::handlePropUsedHighPriority)
        .Method("handleMachineBoosterBeforeLevel", &Self::handleMachineBoosterBeforeLevel)
        .Method("handlePropUsedBeforeLevel", &Self::handlePropUsedBeforeLevel)
        .Method("handlePropUsedEveryStep", &Self::handlePropUsedEveryStep)
        .Method("clickUseProp", &Self::clickUseProp)
        .Method("cancelPropUse", &Self::cancelPropUse);
    // The prop in use is stage state that scripts can read and also assign directly, without going
    // through clickUseProp or cancelPropUse.
    StageField(battle, "UsingProp", &BattleStage::usingProp);
}

auto TouchHandler(void (Self::*handler)(tf::Vec2, float)) {
    // Lets scripts leave out the last argument: `touchBegin(pos)` arrives as `touchBegin(pos,
    // 0.0f)`. The member pointer is captured by value, so one wrapper serves all three touch
    // phases.
    return [handler](Self& self, tf::Vec2 position, std::optional<float> dis) {
        (self.*handler)(position, dis.value_or(0.0f));
    };
}

// local inside, column, row = battle:getColumRowByPoint(point)
std::tuple<bool, int, int> CellAtPoint(Self& self, MatchVec2 point, std::optional<int> column, std::optional<int> row) {
    // getColumRowByPoint answers through a reference, which a Lua number cannot be, so the cell is
    // returned as extra results. Without a column and a row from the script it starts as (-1, -1),
    // and whatever the call does not write comes back unchanged.
    CoordinateInt cell(column.value_or(-1), row.value_or(-1));
    const bool inside = self.getColumRowByPoint(point, cell);
    return {inside, cell.column, cell.row};
}

void BindInput(Class& battle) {
    battle.Method("registerTouchEvent", &Self::registerTouchEvent)
        .Method("deregisterTouchEvent", &Self::deregisterTouchEvent)
        .Method("SetTouchEventEnable", &Self::SetTouchEventEnable)
        .Method("SetBattleUITouchable", &Self::SetBattleUITouchable)
        .Method("touchBegin", TouchHandler(&Self::touchBegin))
        .Method("touchMoved", TouchHandler(&Self::touchMoved))
        .Method("touchEnded", TouchHandler(&Self::touchEnded))
        .Method("hideSeletedTagSprite", &Self::hideSeletedTagSprite)
        .Method("GetPeiceScreenPosAt", &Self::GetPeiceScreenPosAt)
        .Method("getColumRowByPoint", &CellAtPoint)
        .Method("getColumRowByPoint",
                [](Self& self, tf::Vec2 point, std::optional<int> column, std::optional<int> row) {
                    // The second overload takes the platform's vector and converts it to the
                    // engine's, so both kinds of point end in the same lookup with the same three
                    // results.
                    return CellAtPoint(self, {point.x, point.y}, column, row);
                })
        .Method("LockSwapOrSingleClickPieces", &Self::LockSwapOrSingleClickPieces)
        .Method("LockDoubleClickPieces", &Self::LockDoubleClickPieces)
        .Method("LockTouchablePieces", &Self::LockTouchablePieces)
        .Method("ClearAlllockedPieces", &Self::ClearAlllockedPieces)
        .Method("clearHint", &Self::clearHint)
        .Method("StartDirectionHint", &Self::StartDirectionHint)
        .ReadOnly("SelectedTagColumn", &Self::SelectedTagColumn)
        .ReadOnly("SelectedTagRow", &Self::SelectedTagRow)
        .ReadOnly("SelectedTagPiecesId", &Self::SelectedTagPiecesId)
        .Field("IsHintOver", &Self::IsHintOver)
        .Field("IsTutorial", &Self::IsTutorial);
}

}  // namespace

void BindBattleManager(tf::LuaModule& lua) {
    Class battle = lua.Class<BattleManager>("BattleManager");
    // A new binder must have the signature `void(Class&)` and be added to this list, or its names
    // never reach the scripts.
    for (const auto bind : {BindLife, BindLevels, BindDisplay, BindCallbacks, BindProps, BindInput}) bind(battle);

    // The values keep their full C++ names inside the table, so a script writes
    // `BattleStatus.BattleStatus_Running`. A value added to the C++ enum has to be added here as
    // well before scripts can name it.
    lua.Enum<BattleStatus>("BattleStatus", {{"BattleStatus_None", BattleStatus_None},
                                            {"BattleStatus_Running", BattleStatus_Running},
                                            {"BattleStatus_Pause", BattleStatus_Pause},
                                            {"BattleStatus_GameOver", BattleStatus_GameOver}});
    lua.Class<MsgValueEncourageMatchCombo>("MsgValueEncourageMatchCombo")
        .Field("maxBonus", &MsgValueEncourageMatchCombo::maxBonus);
    // The scene is bound as a kind of component. Its director is handed out as a weak pointer, so
    // a script that holds on to it does not keep the engine alive.
    lua.Class<GameScene, tf::Component>("GameScene")
        .StaticProperty("Instance", &GameScene::Instance)
        .StaticProperty("Director", [] { return GameScene::Director().weak_from_this(); });
}
