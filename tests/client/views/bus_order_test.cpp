// The order in which a battle's controls hear each message: the controller and the pieces' first, the obstacles' views
// after the props', then the white board, and the views of skills in the order in which the level raises them. The
// makers of nodes and the floor are called by others and never join the bus.
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/battle/stage/battle_controls.h"
#include "client/shell/singleton/singleton.h"
#include "client/views/skills/skill_controls.h"
#include "engine/board/messages/msg_dispatch.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using testing::ElementsAreArray;

using BusOrder = testing_support::BattleTest;

// Names the battle controls in the order in which the dispatcher holds its receivers. Receivers of
// other kinds fail the cast and are skipped, so they may stand between the controls without
// disturbing the result. The typeid of the dereferenced pointer gives the class of the object
// itself, not that of the base it is seen through.
std::vector<std::string> ControlsOnTheBus() {
    std::vector<std::string> names;
    for (MsgDispatchDelegate* receiver : MsgDispatch::getInstance().receivers()) {
        if (const auto* control = dynamic_cast<const BattleControlBase*>(receiver)) {
            names.push_back(ClassName(typeid(*control)));
        }
    }
    return names;
}

// Guards an order that other code can depend on: a control moved to another place on the bus hears
// a message before or after different neighbours. Whoever adds a control to the bus has to put its
// name in the list at the place where it joins.
TEST_F(BusOrder, TheControlsHearEachMessageInTheirOrder) {
    // The doubled braces come out of the formatting as single ones, so the script receives {'1'}.
    // The egg skill is raised before the vine skill, and the end of the expected list follows that
    // order.
    const std::string skills =
        fmt::format("battle:increaseSkill({}, 1, 2, {{'1'}}) battle:increaseSkill({}, 1, 2, {{'1'}})",
                    static_cast<int>(SkillType_Freeze_Egg), static_cast<int>(SkillType_Create_Vine));
    Start(testing_support::SmallBoard(), 1, skills);
    // Order and length both count here, so a control that is missing, added or registered twice
    // fails the test. The element type is spelled out because the list mixes literals with a
    // string and it could not be deduced.
    EXPECT_THAT(ControlsOnTheBus(), ElementsAreArray<std::string>({
                                        "BattleManager",
                                        "ChessBoardManager",
                                        "PiecesMatchControl",
                                        "PiecesMoveControl",
                                        "PropUseControl",
                                        "ElementIceCakeControl",
                                        "ElementSnowControl",
                                        "ElementVineControl",
                                        "ElementColorStoneControl",
                                        "ElementHoneyControl",
                                        "ElementHoneyBearControl",
                                        "ElementHardStoneControl",
                                        "ElementMarshMallowControl",
                                        "ElementEggControl",
                                        "ElementGiftControl",
                                        "ElementChocolateControl",
                                        "ElementWhiteChocControl",
                                        "ElementJellyCakeControl",
                                        "ElementIceBrickControl",
                                        "ElementChocolateMachineControl",
                                        "ElementJamControl",
                                        "ElementBearBottomIceControl",
                                        "ElementFenceControl",
                                        "ElementLampControl",
                                        "ElementMushRoomControl",
                                        "ElementFruitDishControl",
                                        "ElementDoorControl",
                                        "ChessWhiteBoardManager",
                                        "SkillEggControl",
                                        ClassName(typeid(SkillVineControl)),
                                    }));
}

}  // namespace
