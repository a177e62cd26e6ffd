#include "engine/board/enums/enum_names.h"
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;

TEST(Points, AreEqualWithinATolerance) {
    EXPECT_EQ(MatchVec2(0.0f, 0.0f), MatchVec2(0.000009f, 0.0f));
    EXPECT_NE(MatchVec2(0.0f, 0.0f), MatchVec2(0.0f, 0.00001f));
    EXPECT_EQ(MatchVec2(-0.0f, 0.0f).GetHashCode(), 0);
    EXPECT_EQ(MatchVec2(1.0f, 1.0f).distance({4.0f, 5.0f}), 5.0f);
}

TEST(SafeNumbers, CountLikePlainOnesButAreNotStoredAsThemselves) {
    SafeInt score = 5;
    score += 3;
    EXPECT_EQ(score.Value(), 8);
    EXPECT_TRUE(score.Equals(8));
    const auto words = std::bit_cast<std::array<int32_t, 2>>(score);
    EXPECT_THAT(words, testing::Each(testing::Ne(8)));
    EXPECT_TRUE(SafeFloat(1.5f).Equals(1.500001f));
}

TEST(EnumNames, ListEveryEnumeratorWithItsNumber) {
    EXPECT_EQ(enumerators<MyElement>().size(), 60u);
    EXPECT_EQ(enumerators<MsgDispatchType>().size(), 91u);
    EXPECT_EQ(enumerators<MyElement>().front().name, "Ele_None");
    EXPECT_EQ(enumerators<MyElement>().front().value, -9999);
    EXPECT_EQ(enumName(MyElement{-3}), "Ele_Marshmallow_Net");
    EXPECT_EQ(enumName(SkillTypeEnum{104}), "SkillType_Create_FishEffect");
    EXPECT_EQ(enumName(SkillTypeEnum{15}), "");
}

}  // namespace
}  // namespace MatchThree
