// The battle controller: the one object through which the scripts run a battle on screen. They make one for each
// battle and call readyBattle, intoBattle, registerTouchEvent and StartBattle, and in the end gameOver and gameExit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/stage/battle_controls.h"
#include "client/battle/stage/battle_stage.h"
#include "engine/board/enums/mission_enums.h"
#include "engine/board/geometry.h"
#include "platform/scene/node.h"

class BattleMsgLuaReceiver;
class PropUseControl;
class SwapHints;

namespace tf {
class LuaValue;
}

// What the parts share is on the controller's stage; the members that the scripts know forward to it.
class BattleManager final : public BattleControlBase, public StageInput {
    BattleStage stage_{*this};

public:
    using LuaBattleUIAction = BattleStage::LuaBattleUIAction;
    // Booster names. The keys only give their order.
    using PropList = std::map<int, std::string>;
    // Cells as (column, row). Without a list, nothing is restricted.
    using LockList = std::optional<std::vector<tf::Vec2>>;

    // Makes the current controller. A battle that the one before has not left is left now.
    static std::shared_ptr<BattleManager> Create();
    // Null before the first battle; after gameExit it is still the last one.
    static BattleManager* getInstance();
    static std::shared_ptr<BattleManager> SharedInstance();

    BattleManager();
    ~BattleManager() override;

    // The life of a battle. Those that make or end the engine throw inside a message's delivery.

    // Both throw when the level is missing or unusable.
    void readyBattle(int levelId, int levelType);
    // Seed 0 stands for a random one.
    void intoBattle(int levelId, int levelType, uint64_t seed);
    void StartBattle();
    void update(float dTime);
    void gamePause() { BattleStatus = BattleStatus_Pause; }
    void gameResume() { BattleStatus = BattleStatus_Running; }
    // Continues a lost battle with more moves, unless its missions have become impossible.
    void gameReborn(int addStep);
    void gameOver() override;
    void gameExit() override;
    float gameTime() const { return battleUsedTime_; }
    void increaseSkill(int skillID, int roundStep, int affectCount, const std::vector<std::string>& paramList);
    void addControler(BattleControlBase& controler);

    BattleStage& Stage() { return stage_; }
    // The owner of the battle's timelines, from readyBattle to gameOver or gameExit; null at other times.
    const tf::Object* Scope() const { return stage_.Scope(); }
    // Destroys the node when the timelines end.
    void Own(tf::Node& node) { stage_.Own(node); }

    bool isConsumeStep() const;
    bool isStateWaitSwap() const override;

    // Levels.

    // The cached text, whatever the level, or else the level's file. Throws when there is no file to fall back on.
    static std::string loadLevelInfo(int levelId, int levelType);
    static void set_level_info(std::optional<std::string> levelinfo);
    static std::map<int, int> LoadMissinInfo(int levelId, int levelType);
    static bool exist_whitechoco1(int levelid, int levelType);
    static bool exist_choco_and_whitechoco1(int levelid, int levelType);
    // These two cache `data`, when it is given, and test the cached text.
    bool exist_whitechoco(const std::optional<std::string>& data);
    bool exist_choco_and_whitechoco(const std::optional<std::string>& data);
    void set_effect_create_ratio(int type, int rate);

    // Drawing.

    void loadGameDisplay();
    void prepareBeforeDraw();
    void drawBackground();
    void showBackgroundMask();

    // The node of each engine object, by its id. An entry reads as null once its node is back in the pool.

    tf::Node* getElementObject(uint64_t id) const { return stage_.NodeOf(id); }
    // An id that has a node already is logged, and gets the new one.
    void setElementObject(uint64_t id, tf::Node* node) { stage_.Cache(id, node); }
    void removeElementObject(const tf::Node* node) { stage_.Forget(node); }
    void removeElementObject(uint64_t id) { stage_.Forget(id); }

    // Messages.

    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msgData) override;
    // It is called as receiver(type, value) inside the engine's step, for the types that are asked for afterwards.
    void luaRegistMsgReceiver(const tf::LuaValue& receiver);
    void addListenMsgTypeForLua(MatchThree::MsgDispatchType type);
    void bindLuaBattleAction(LuaBattleUIAction action) { DoLuaBattleUIAction = std::move(action); }
    // Calls the UI action, if one is bound. Answers its point, or (0, 0).
    tf::Vec2 SendUIAction(const std::string& type, int propID = 0) const { return stage_.SendUIAction(type, propID); }

    // Props.

    void handlePropUsedHighPriority(const PropList& usedPropList);
    void handleMachineBoosterBeforeLevel(const PropList& boosterList);
    void handlePropUsedBeforeLevel(const PropList& usedPropList, bool isClearPropsList);
    void handlePropUsedEveryStep();
    void clickUseProp(int propID, bool showmask);
    void cancelPropUse();

    // Touches, in pixels of the screen, and the selection.

    void registerTouchEvent();
    void deregisterTouchEvent();
    void SetTouchEventEnable(bool enable) override;
    void SetBattleUITouchable(bool enable) override;
    void touchBegin(tf::Vec2 position, float dis = 0.0f);
    void touchMoved(tf::Vec2 position, float dis = 0.0f);
    void touchEnded(tf::Vec2 position, float dis = 0.0f);
    void hideSeletedTagSprite() override;
    // For a piece that is about to move or go.
    void DeselectPiece(uint64_t objectId) override;
    void OnDoubleClickPieceMatched() const;

    tf::Vec2 GetPeiceScreenPosAt(int col, int row) const;
    // The cell at a point of the board. For a point outside its outline, `cell` is left as it is.
    bool getColumRowByPoint(MatchThree::MatchVec2 point, MatchThree::CoordinateInt& cell) const;

    // For tutorials. Setting only one of the first two forbids the other action everywhere.
    void LockSwapOrSingleClickPieces(LockList cells) { lockedSwapOrSigleClickPieces_ = std::move(cells); }
    void LockDoubleClickPieces(LockList cells) { lockedDoubleClickPieces_ = std::move(cells); }
    void LockTouchablePieces(LockList cells) { lockedTouchArea_ = std::move(cells); }
    void ClearAlllockedPieces();

    // Hints.

    void clearHint() override;
    void StartDirectionHint();

    ::BattleStatus& BattleStatus = stage_.status;
    // In world units. Set it before intoBattle.
    tf::Vec3& ChessBoardCenter = stage_.boardCenter;
    // In canvas units from the screen's corner. Drawing the board sets it; a script that moves the camera adjusts it.
    tf::Vec2 ChessBoardLeftBottomPos{0.0f};
    tf::Handle<tf::Node>& ElementRootObject = stage_.elementRoot;
    tf::Handle<tf::Node>& EffRootObject = stage_.effectRoot;
    tf::Handle<tf::Node>& MaskSprite_Front = stage_.maskFront;
    tf::Handle<tf::Node>& MaskSprite_Back = stage_.maskBack;

    // Kept for the scripts.
    std::string LevelInfo;
    uint64_t SeedStartBattle = 0;

    int SelectedTagColumn = -1;
    int SelectedTagRow = -1;
    uint64_t SelectedTagPiecesId = 0;

    // The bonus is being fast-forwarded.
    bool& IsSkipBalance = stage_.fastForwarding;
    // Clearing a hint leaves its outlines.
    bool IsHintOver = false;
    // No hints are given.
    bool IsTutorial = false;
    // A prop is armed: the next tap releases it.
    bool& UsingProp = stage_.usingProp;

    // The scripts' callbacks. Any may be unset, and a script may clear one while it runs: use tf::CallCopy.
    LuaBattleUIAction& DoLuaBattleUIAction = stage_.uiAction;
    std::function<void(MatchThree::MissionTypeEnum, int)>& onTargetComplete = stage_.onTargetComplete;
    std::function<void()>& onSkillMiss = stage_.onSkillMiss;
    std::function<void()>& onUpdateStep = stage_.onUpdateStep;
    std::function<void()>& onDoubleClickPieceMatched = stage_.onDoubleClickPieceMatched;

private:
    friend class GameScene;
    using Cell = MatchThree::CoordinateInt;

    bool IsCurrent() const { return getInstance() == this; }
    // From readyBattle to gameOver or gameExit.
    bool IsPlaying() const;
    // From readyBattle to gameExit.
    bool IsLaunched() const { return !battleManagerList_.empty(); }
    void RequirePlaying() const;
    PropUseControl& Props() const;
    void launchControl();
    void EndPlay();
    void Leave();
    void DropPresentation();
    void ReleaseScriptReferences();

    // Answers whether the scripts are to hear of the message.
    bool React(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msgData);

    void DropTouchHandlers();
    Cell getTouchPosColumnRow(tf::Vec2 position) const;
    bool trySwapPieces(Cell from, Cell to);
    void TapSelectedCell();
    Cell SelectedCell() const { return {SelectedTagColumn, SelectedTagRow}; }
    bool isExistSelectTage() const { return SelectedCell() != MatchThree::kNoCell; }
    void showSelectedTagSprite(Cell cell);
    void CountDownSelection(float seconds);
    bool CanSwapOrSingleClickPieceAt(Cell cell) const;
    bool CanDoubleClickPieceAt(Cell cell) const;
    bool CanTouchPieceAt(Cell cell) const;

    std::vector<BattleControlBase*> battleManagerList_;
    std::shared_ptr<BattleMsgLuaReceiver> battleMsgLuaReceiver_;
    std::unique_ptr<SwapHints> hints_;
    float battleUsedTime_ = 0.0f;

    tf::Handle<tf::Node> backgroundObject_;
    tf::Handle<tf::Node> backgroundMask_;
    tf::Handle<tf::Node> seletedTagObject_;

    float canvasScaleFactor_ = 1.0f;
    int registerCount_ = 0;
    Cell swapStart_ = MatchThree::kNoCell;
    // The touch in progress was accepted when it began.
    bool couldTouchMoveEnd_ = true;
    int countTouchEndedInSelectedTagPos_ = 0;
    float delayHideSelectedTime_ = 0.0f;
    LockList lockedSwapOrSigleClickPieces_;
    LockList lockedDoubleClickPieces_;
    LockList lockedTouchArea_;
};

// The current controller. Throws before the first battle.
BattleManager& Battle();
