/*
 * Loads levels from JSON text and checks the pool they fill, the previews that only count, and the
 * messages for malformed text. Most tests go through Read, which gives a new pool to
 * LevelDataLoader; the previews and the malformed levels go through the GameDirector singleton.
 * Board size and colour count are static members of MatchDataPool, so they are shared by all pools
 * and not tied to the one just read.
 */
#include "engine/board/level/level_data_loader.h"

#include <gmock/gmock.h>

#include "tests/engine/fixtures/battle.h"

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

class LevelReader : public EngineTest {
protected:
    // The reference is good until the next call, which destroys this pool, so a test must finish
    // with one level before it reads another.
    MatchDataPool& Read(const std::string& text) {
        pool_ = std::make_unique<MatchDataPool>();
        LevelDataLoader(*pool_).loadLevelFromDataString(text);
        return *pool_;
    }

private:
    std::unique_ptr<MatchDataPool> pool_;
};

TEST_F(LevelReader, PiecesAreReadRowByRowFromTheBottom) {
    // Each cell takes two numbers, a type and an effect or level, and the first list is the bottom
    // row. The pair 10,0 still gets level 1. The pair 0,4 makes no piece but notes a bomb for (0,
    // 1). The pair 0,0 leaves (2, 0) out of the preset cells. In colorEnable a 2 does not enable
    // the third colour.
    MatchDataPool& pool = Read(R"({"column": 3, "row": 2, "colorEnable": [1, 1, 2, 1],
                                   "color": [[10,0, 11,3, 0,0], [0,4, 8,0, 2,6]]})");
    EXPECT_EQ(MatchDataPool::S_TotalColor, 3);
    EXPECT_TRUE(pool.normalPiecesTypeEnable[PiecesType_D]);
    EXPECT_FALSE(pool.normalPiecesTypeEnable[PiecesType_C]);
    EXPECT_EQ(pool.piecesAt(0, 0)->ItemLevel(), 1);
    EXPECT_EQ(pool.piecesAt(1, 0)->ItemLevel(), 3);
    EXPECT_EQ(pool.piecesAt(0, 1), nullptr);
    EXPECT_THAT(pool.recordAddEffectList, ElementsAre(FieldsAre(0, 1, PiecesEffect_Bomb)));
    EXPECT_EQ(pool.collectCurrentList[Mission_CollectA], 1);
    EXPECT_EQ(pool.piecesAt(2, 1)->EffectType(), PiecesEffect_Chameleon);
    EXPECT_THAT(pool.recordWellSetPiecesPosList,
                ElementsAre(Cell(0, 0), Cell(1, 0), Cell(0, 1), Cell(1, 1), Cell(2, 1)));
}

TEST_F(LevelReader, ElementsTakeTheirOptionsAndPortalExitsAreSorted) {
    // One cell's list can hold several elements, and each element decides how many numbers follow
    // it: 49 takes two and then 25 takes one, while 30 takes three before 14. A wrong count would
    // make every later element in the cell unreadable.
    MatchDataPool& pool = Read(R"({"element": [[[38,2], [49,1,3, 25,1], [30,2,5,6, 14,2]]],
                                   "transmit": [[0,0, 1,5], [1,2,3], [1,0, 7,4], [2,0, 0,5]]})");
    // The single entry 38,2 makes two items, a net in the top layer and an item of level 1 in the
    // bottom layer.
    EXPECT_EQ(pool.itemsAt(0, 0).getTopOrderItem()->ElementType(), Ele_Marshmallow_Net);
    EXPECT_EQ(pool.itemsAt(0, 0).getBottomOrderItem()->ItemLevel(), 1);
    EXPECT_TRUE(pool.itemsAt(1, 0).isHaveItemFence(MatchDefine::CoorDirection_Left));
    EXPECT_TRUE(pool.itemsAt(1, 0).isHaveFixedItem(Ele_Egg));
    EXPECT_EQ(pool.itemsAt(2, 0).getFixedTypeItem(Ele_TransBoard)->as<ItemTransBoard>()->TransRow, 6);
    EXPECT_EQ(pool.itemsAt(2, 0).getBottomOrderItem()->ItemLevel(), 2);

    // The exits come out by row and then by column, whatever order the text has. The entry with
    // three numbers names no full exit and is passed over.
    std::vector<std::pair<Cell, Cell>> exits;
    for (const ItemTransmit* exit : pool.elements<ItemTransmit>(Ele_Transmit_Out)) {
        exits.emplace_back(exit->cell(), exit->partnerCell());
    }
    EXPECT_THAT(exits,
                ElementsAre(Pair(Cell(7, 4), Cell(1, 0)), Pair(Cell(0, 5), Cell(2, 0)), Pair(Cell(1, 5), Cell(0, 0))));
}

TEST_F(LevelReader, TheVersionDecidesSpawnerMasksAndDropRuleKeys) {
    // The same keys are read under three versions, so the result shows which ones each version
    // uses. Version 2 takes PO_MinNum and the walnutMinNum keys, version 3 the wal and iBox keys.
    // The text starts with a comma because the version is put in front of it.
    const std::string keys = R"(, "element": [[[1,2]]], "PO_MinNum": 4, "walnutMinNum_1": 2, "walnutMinNum_3": 1,
        "walMinCount": 5, "walMaxGap": 3, "walPro_1": 0, "walPro_2": 30, "iBoxMinCount": 1})";
    const auto mask = [](MatchDataPool& pool) { return pool.itemsAt(0, 0).layerlessItems().at(0)->ItemLevel(); };
    // Version 1 gives the spawner the mask 15 instead of the 2 in the text, which version 2 uses
    // as written.
    EXPECT_EQ(mask(Read(R"({"eVersion": 1)" + keys)), 15);

    MatchDataPool& second = Read(R"({"eVersion": 2)" + keys);
    EXPECT_EQ(mask(second), 2);
    // The walnut keys serve twice: 2 of level 1 and 1 of level 3 add up to a minimum of 3 and are
    // also the weights. Version 3 has weights of its own and leaves out walPro_1 because it is 0.
    EXPECT_THAT(second.elementDropControlInfoMap,
                ElementsAre(Pair(Ele_Liquorice, FieldsAre(Ele_Liquorice, 4, 0, 0, WeightList{{1, 4}})),
                            Pair(Ele_Waltnut, FieldsAre(Ele_Waltnut, 3, 0, 0, WeightList{{1, 2}, {3, 1}}))));

    // The ice boxes have no weight, and still get a level that can be hit.
    EXPECT_THAT(Read(R"({"eVersion": 3)" + keys).elementDropControlInfoMap,
                ElementsAre(Pair(Ele_Waltnut, FieldsAre(Ele_Waltnut, 5, 0, 3, WeightList{{2, 30}})),
                            Pair(Ele_IceBox, FieldsAre(Ele_IceBox, 1, 0, 0, WeightList{{1, 100}}))));
}

TEST_F(LevelReader, ListsAreSortedAndFiltered) {
    // With this setting, element 47 is listed in randomElement and giftRandomEle but reaches
    // neither of the lists they fill.
    MatchConfig::Cof_MatchSquare = 1;
    MatchDataPool& pool = Read(R"({"colorProbability": [[0,1], [10,2]], "magicboxPriority": [14,2, 15,1],
        "mission": [11,5, 7,2, 11,999], "collectMin": 3, "randomElement": [11,2, 47,1], "giftRandomEle": [47,1,5, 12,1,6],
        "multiCBRandomEle": [[[15,1,0]], [[15,2,3]]], "fenceMatchEnable": 2, "fenceBreakMatch": 0,
        "fixedDrop": {"8": [1,0, 2,4]}, "missionLimit": [0,15,1,2,3]})");
    // Rows must run from the highest moves down, since the colour draw takes the first row that
    // the moves have reached.
    EXPECT_THAT(pool.colorProbabilityList, ElementsAre(ElementsAre(10, 2), ElementsAre(0, 1)));
    EXPECT_THAT(pool.magicboxMatchPriorityList, ElementsAre(Pair(Ele_Snow, 1), Pair(Ele_Ice, 2)));
    // Mission 11 is given twice: the later 999 replaces the 5, but the mission keeps its first
    // place. The 999 also sets NeedRemoveAllChocolate.
    EXPECT_THAT(pool.missionTargetList, ElementsAre(Pair(Mission_Chocolate, 999), Pair(Mission_CollectA, 2)));
    EXPECT_TRUE(pool.NeedRemoveAllChocolate && pool.IsCollectMission);
    EXPECT_EQ(pool.CollectMinNum, 1) << "it is read only together with a schedule";
    EXPECT_THAT(pool.randomAddEffectList, ElementsAre(Pair(PiecesEffect_Vertical, 2)));
    EXPECT_THAT(pool.giftRandomDataList, ElementsAre(FieldsAre(Ele_Bomb, 1, 6)));
    // An entry of weight 0 is dropped, yet its group stays as an empty list, so the groups after
    // it keep their index.
    EXPECT_THAT(pool.multiCBRandomElementConfigList,
                ElementsAre(ElementsAre(), ElementsAre(FieldsAre(Ele_Snow, 2, 3))));
    EXPECT_FALSE(pool.FenceMatchEnable);
    EXPECT_TRUE(pool.FenceBreakMatch);
    EXPECT_THAT(pool.fixedDropOutDataList, ElementsAre(Pair(8, ElementsAre(Pair(1, 0), Pair(2, 4)))));
    EXPECT_EQ(pool.StepLimit, 15);
    EXPECT_EQ(pool.ThreeStarScore, 3);
}

TEST_F(LevelReader, PreviewsCountWithoutLoading) {
    const char* text = R"({"color": [[11,1, 1,7]], "element": [[[22,1], [22,1], [31,1], [34,1, 45,0,22]]],
        "transmit": [[0,0,1,1], [2,2,3,3]], "walMinCount": 2, "mission": [11,999, 25,10, 1,3, 1,4]})";
    // The preview adds to the map it is given: the 10 already there and one jam on the board make
    // 11. Two portals still count as one entry and one exit, and the 22 that is an option of
    // element 45 is not counted as a third chocolate.
    OrderedMap<MyElement, int> kinds{{Ele_Jam, 10}};
    GameDirector::getInstance().loadElementTypeWithData(text, kinds);
    EXPECT_THAT(kinds, testing::UnorderedElementsAre(Pair(Ele_Waltnut, 1), Pair(Ele_Gift, 1), Pair(Ele_Chocolate, 2),
                                                     Pair(Ele_WhiteChoc, 1), Pair(Ele_Jam, 11), Pair(Ele_RoadLine, 1),
                                                     Pair(Ele_Transmit_In, 1), Pair(Ele_Transmit_Out, 1)));
    // The 999 becomes the number of chocolates on the board, two plain and one white. The jam goal
    // of 10 falls to 9 with one jam present, and the two goals for the first colour add up, 3 + 4
    // = 7.
    EXPECT_THAT(GameDirector::getInstance().loadMissionWithData(text),
                ElementsAre(Pair(Mission_Chocolate, 3), Pair(Mission_Jam, 9), Pair(Mission_ColorA, 7)));
}

// Names are looked up by hash in large objects: a repeat far from the first is still found.
TEST_F(LevelReader, ALevelWithThousandsOfMembersReadsInFull) {
    std::string drops;
    std::string notes;
    for (int code = 0; code < 5000; ++code) {
        drops += "\"" + std::to_string(code) + "\": [" + std::to_string(code % 7) + ",0],";
        notes += "\"note" + std::to_string(code) + "\": [],";
    }
    MatchDataPool& pool = Read("{" + notes + R"("column": 3, "fixedDrop": {)" + drops + R"("-1": []}})");
    EXPECT_EQ(MatchDataPool::TotalNumColumns, 3);
    ASSERT_EQ(pool.fixedDropOutDataList.size(), 5001u);
    EXPECT_THAT(*pool.fixedDropOutDataList.find(4999), ElementsAre(Pair(4999 % 7, 0)));
    // The key -1 is written last. A map sorted by key would put it first and give 1233 here, so
    // this shows that the order of the text is kept.
    EXPECT_EQ(std::next(pool.fixedDropOutDataList.begin(), 1234)->first, 1234);

    // In the second repeat the names differ as text, but 04999 and 4999 are the same number, so
    // the clash must be found after conversion.
    for (const std::string& repeat : {std::string(R"("note0": 1)"), R"("fixedDrop": {)" + drops + R"("04999": []})"}) {
        EXPECT_THAT([&] { Read("{" + notes + repeat + "}"); }, testing::ThrowsMessage<LevelError>(HasSubstr("twice")));
    }
}

TEST_F(LevelReader, AMalformedLevelSaysWhatIsWrongAndWhere) {
    // Messages name the key, the index and, where there is one, the cell. Sizes not given default
    // to 9, which is why row 9 is off the board. A level of 1e40 is cut to 2147483647 before the
    // limit of 999 is checked.
    const std::pair<const char*, const char*> cases[] = {
        {"null", "the level text is empty"},
        {"[]", "expected an object"},
        {"{\n\"row\": 9", "parse err: line 2"},
        {R"({"row": "9"})", R"("row": expected a number)"},
        {R"({"row": -1})", "cannot be 9 by -1"},
        {R"({"row": 1e9, "column": 1e9})", "a board cannot be"},
        {R"({"colorEnable": [1,1,1,1,1,1,1,1]})", R"("colorEnable": there are more)"},
        {R"({"color": [[], [1,0,1]]})", R"("color"[1]: the last group)"},
        {R"({"row": 1, "color": [[], [1,0]]})", R"("color"[1]: cell (0, 1) is off the board)"},
        {R"({"colorProbability": [[]]})", R"("colorProbability"[0])"},
        {R"({"colorProbability": [[0,1,1,1,1,1,1,1,1]]})", "more weights"},
        {R"({"element": [[[], [30,1,2]]]})", "element 30 in cell (1, 0) needs 4 numbers"},
        {R"({"column": 1, "element": [[[], [2,0]]]})", "cell (1, 0) is off the board"},
        {R"({"element": [[[33,1]]]})", "element 33 in cell (0, 0)"},
        {R"({"element": [[[30,1,9,0]]]})", "element 30 in cell (0, 0)"},
        {R"({"element": [[[28,1,1]]]})", "element 28 in cell (0, 0)"},
        {R"({"transmit": [[0,0,0,9]]})", R"("transmit"[0]: cell (0, 9))"},
        {R"({"element": [[[2,0]]], "transmit": [[0,0,0,8]]})", "(0, 0)"},
        // More levels than a hit that takes a whole item can take, so honey that never goes.
        {R"({"element": [[[40,1000]]]})", "element 40 in cell (0, 0): level 1000 is above 999"},
        {R"({"giftRandomEle": [40,1e40,1]})", R"("giftRandomEle": gift element 40: level 2147483647)"},
        {R"({"multiCBRandomEle": [[[28,1000,1]]]})", R"("multiCBRandomEle"[0][0]: random element 28: level 1000)"},
        {R"({"chameleon": [1]})", R"("chameleon": expected 2 numbers)"},
        {R"({"multiCBRandomEle": [[[1,2]]]})", R"("multiCBRandomEle"[0][0])"},
        {R"({"fixedDrop": {"x": []}})", R"("fixedDrop"["x"])"},
        {R"({"fixedDrop": {"1": [], "01": []}})", "appears twice"},
        {R"({"missionLimit": [0,20]})", R"("missionLimit": expected 5 numbers)"},
        {"{}", "no colour is enabled"},
    };
    for (const auto& each : cases) {
        GameDirector& director = GameDirector::getInstance();
        EXPECT_THAT([&] { director.loadLevelData(each.first, {}); },
                    testing::ThrowsMessage<LevelError>(HasSubstr(each.second)));
        // A failed load must not leave a level that can be started.
        EXPECT_THROW(director.gameStart(), std::logic_error);
        // The director is one shared object, so each case ends its game before the next one loads.
        director.exitGame();
    }
}

}  // namespace
