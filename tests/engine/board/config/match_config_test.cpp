/*
 * Feeds the shipped configuration text, often with one spot changed, to
 * MatchConfig::Cof_SetConfigData and checks the static MatchConfig fields or the ConfigError that
 * results. Most edits go through ReadEdited, while some tests pass a stream or a path directly.
 * Because the fields are static, a reading builds on what the one before it left, so the tests
 * first set differing values or call MatchConfig::reset when they must tell new values from old.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "tests/engine/fixtures/battle.h"
#include "tests/support/folders.h"

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

using Configuration = EngineTest;

// Reads the game's configuration with the last occurrence of a text replaced; model B comes after model A.
void ReadEdited(const std::string& from, const std::string& to) {
    std::string text = ReadFile(ShippedConfigPath());
    // When the text to replace is absent, rfind gives npos and replace throws std::out_of_range,
    // so a misspelt edit fails its test instead of passing as an unedited reading.
    std::istringstream input(text.replace(text.rfind(from), from.size(), to));
    MatchConfig::Cof_SetConfigData(input);
}

TEST_F(Configuration, OnlyGameModelOneChoosesModelA) {
    for (const auto& [model, dropModel] : {std::pair{"1", 1}, {"2", 2}, {"-1", 2}}) {
        ReadEdited("Option_GameModel: 2", std::string("Option_GameModel: ") + model);
        EXPECT_EQ(MatchConfig::Cof_DropModel, dropModel) << model;
    }
    // Each edit starts again from the shipped text, where the model is 2, so the section for model
    // A is not needed and its key may be missing.
    EXPECT_NO_THROW(ReadEdited("Option_Model_A:", "Unused:"));
}

TEST_F(Configuration, ScalarsAllowSignsBlanksAndAnyLetterCase) {
    ReadEdited("Score_ItemEgg: 400", "Score_ItemEgg: ' +7 '");
    EXPECT_EQ(MatchConfig::Cof_Score_ItemEgg, 7);
    ReadEdited("Option_EggBroodImmediately: false", "Option_EggBroodImmediately: tRUE");
    EXPECT_TRUE(MatchConfig::Cof_EggBroodImmediately);
    ReadEdited("Time_SwapPieces: 0.3", "Time_SwapPieces: 2.5e-1");
    EXPECT_EQ(MatchConfig::Cof_SwapPiecesTime, 0.25f);
    // Editors put a byte-order mark before UTF-8.
    ReadEdited("Option_GameModel: 2", "Option_GameModel: 1");
    // The model was just set to 1, so a 2 afterwards proves that the marked text was really read.
    std::istringstream marked("\xEF\xBB\xBF" + ReadFile(ShippedConfigPath()));
    MatchConfig::Cof_SetConfigData(marked);
    EXPECT_EQ(MatchConfig::Cof_DropModel, 2);
}

TEST_F(Configuration, EachFaultNamesItsKey) {
    // 2147483648 is one more than an int holds. An extra 1 in Match_Bomb_Range makes the count of
    // numbers odd, which leaves the last pair incomplete. Adding 16 to the bottom list is reported
    // under ElementOrder_Top, because the clash shows only when the second listing is read.
    const struct {
        const char *from, *to, *error;
    } cases[] = {
        {"Time_SwapPieces:", "Time_Swap:", "\"Time_SwapPieces\": the key is missing"},
        {"Option_Model_B:", "Option_Model_C:", "\"Option_Model_B\": the key is missing"},
        {"Score_ItemEgg: 400", "Score_ItemEgg: 2147483648", "\"Score_ItemEgg\""},
        {"Score_ItemEgg: 400", "Score_ItemEgg: 4.5", "\"Score_ItemEgg\""},
        {"Score_ItemEgg: 400", "Score_ItemEgg: [400]", "\"Score_ItemEgg\": expected a single value"},
        {"Time_SwapPieces: 0.3", "Time_SwapPieces: nan", "\"Time_SwapPieces\""},
        {"NormalMatchWaitDrop: true", "NormalMatchWaitDrop: 1", "\"Option_NormalMatchWaitDrop\""},
        {"Match_Bomb_Range: [", "Match_Bomb_Range: [1,", "\"Match_Bomb_Range\": the last pair"},
        {"[14, 38]", "14", "\"ElementOrder_Bottom\": expected a sequence"},
        {"[14, 38]", "[14, 38, 16]", "\"ElementOrder_Top\": 16 is listed twice"},
        {"[11, 26]", "[11, 26, 7]", "\"FishMatchMissionPriority\": 7 is listed twice"},
        {"[11, 26]", "[11, 26", "line"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { ReadEdited(each.from, each.to); },
                    testing::ThrowsMessage<ConfigError>(HasSubstr(each.error)));
    }
    std::istringstream empty;
    EXPECT_THROW(MatchConfig::Cof_SetConfigData(empty), ConfigError);
    EXPECT_THROW(MatchConfig::Cof_SetConfigData(SourceFolder().string()), ConfigError);
}

TEST_F(Configuration, AnotherReadingReplacesWhatTheTextGivesAndKeepsTheRest) {
    // The text gives no weight for this effect, so it must outlive the next reading, while the 0
    // for the vertical effect must go back to the text's 5.
    MatchConfig::Cof_SetEffectCreateRatio(PiecesEffect_Color, 3);
    MatchConfig::Cof_SetEffectCreateRatio(PiecesEffect_Vertical, 0);
    EXPECT_THAT(MatchConfig::Cof_StepToEffectWeight,
                ElementsAre(Pair(1, 10), Pair(2, 0), Pair(3, 5), Pair(4, 10), Pair(5, 3)));
    MatchConfig::Cof_ElementOrder[Ele_Fish] = OrderType_Top;
    MatchConfig::Cof_ElementOrder[Ele_Snow] = OrderType_Bottom;

    MatchConfig::Cof_SetConfigData(ShippedConfigPath());
    EXPECT_THAT(MatchConfig::Cof_StepToEffectWeight,
                ElementsAre(Pair(1, 10), Pair(2, 5), Pair(3, 5), Pair(4, 10), Pair(5, 3)));
    // The 26 numbers are replaced by a new reading; appending them would give 52.
    EXPECT_EQ(MatchConfig::Cof_Match_Bomb_Range.size(), 2 * 13u);
    EXPECT_EQ(MatchConfig::Cof_ElementOrder[Ele_Snow], OrderType_Pieces);
    EXPECT_EQ(MatchConfig::Cof_ElementOrder[Ele_Fish], OrderType_Top);

    // Into empty collections a script's weight comes first.
    MatchConfig::reset();
    MatchConfig::Cof_SetEffectCreateRatio(PiecesEffect_Color, 3);
    MatchConfig::Cof_SetConfigData(ShippedConfigPath());
    EXPECT_THAT(MatchConfig::Cof_StepToEffectWeight,
                ElementsAre(Pair(5, 3), Pair(1, 10), Pair(2, 5), Pair(3, 5), Pair(4, 10)));
}

TEST_F(Configuration, AFaultKeepsWhatWasStoredBeforeIt) {
    // After a reset, whatever the checks below find was written by the failing reading.
    MatchConfig::reset();
    EXPECT_THROW(ReadEdited("[14, 38]", "[14, 38, 16]"), ConfigError);
    EXPECT_EQ(MatchConfig::Cof_SwapPiecesTime, 0.3f);
    EXPECT_EQ(MatchConfig::Cof_Match_Bomb_Range.size(), 2 * 13u);
    // The bottom list is stored first and claims 16. The top list then gets as far as its own 16
    // and stops, so 24 and the collections read later stay unset.
    EXPECT_THAT(MatchConfig::Cof_ElementOrder, testing::Contains(Pair(16, OrderType_Bottom)));
    EXPECT_THAT(MatchConfig::Cof_ElementOrder, testing::Contains(Pair(54, OrderType_Pieces)));
    EXPECT_THAT(MatchConfig::Cof_ElementOrder, testing::Contains(Pair(-3, OrderType_Top)));
    EXPECT_FALSE(MatchConfig::Cof_ElementOrder.contains(24));
    EXPECT_TRUE(MatchConfig::Cof_FishMatchMissionPriority.empty());
    EXPECT_TRUE(MatchConfig::Cof_StepToEffectWeight.empty());
}

TEST_F(Configuration, TheGamesLayersAreThoseThatItemsTake) {
    for (int kind = Ele_Marshmallow_Net; kind <= Ele_JellyBomb; ++kind) {
        // A new pool for each kind keeps earlier items out of the cell. Where nothing is created,
        // both sides of the check are null.
        MatchDataPool pool;
        pool.initData();
        const auto element = static_cast<MyElement>(kind);
        const ItemBase* item = pool.createElementAtColumnRow(4, 4, element, 1, 1, 1);
        EXPECT_EQ(pool.itemsAt(4, 4).getFixedTypeItem(element), item) << kind;
    }
}

}  // namespace
