/*
 * Plays through the avatar grid as a user would: a Lua script fills it with 18 heads, and clicks
 * and drags then pick among them. A pick reaches the script's listener, which records it and calls
 * RefreshView, so that the lit flags read by LitHeads follow the choice.
 */
#include "client/ui/avatars/head_grid_view.h"
#include "tests/client/ui/client_ui_test.h"

namespace {

using HeadScroll::HeadItemCell;
using testing::ElementsAre;

std::vector<std::string> LitHeads(tf::Node& grid) {
    std::vector<std::string> lit;
    for (const HeadItemCell* cell : grid.GetAllInChildren<HeadItemCell>()) {
        // The state in the world counts, so a flag lit under a hidden parent is left out.
        if (cell->selectFlag->IsActiveInWorld()) lit.push_back(cell->headIconImage->GetSprite()->name);
    }
    return lit;
}

TEST_F(ClientUiTest, ThePlayerScrollsTheAvatarGridAndPicksOne) {
    ASSERT_TRUE(RunLua(R"(
        local node = GameApp.App.ResMgr:LoadTemplate("HeadGrid", "HeadGrid"):Instantiate(Node.Find("Canvas"))
        grid, picked = node:GetComponent("HeadGridView"), {}
        local heads = {}
        for id = 1, 18 do heads[id] = HeadScroll.HeadItemData(id) end
        grid:InitScrollView(5, "head_", heads)
        grid.OnHeadSelectListener = function(id) table.insert(picked, id); grid:RefreshView() end)"));
    tf::Node& grid = NodeAt("HeadGrid(Clone)");
    Frames(1);
    Shoot("avatar_grid");
    EXPECT_THAT(LitHeads(grid), ElementsAre("head_5"));
    // This click adds nothing to picked, as the final list begins with 18.
    Click(kMiddle);

    Drag(kMiddle - tf::Vec2(0, 300), kMiddle + tf::Vec2(0, 300));
    Pass(3);
    Click(kMiddle + tf::Vec2(230, -230));
    EXPECT_THAT(LitHeads(grid), ElementsAre("head_18"));

    ASSERT_TRUE(RunLua("grid:ScrollTo(7, 0.3)"));
    Pass(0.4f);
    Click(kMiddle);
    EXPECT_EQ(Eval("table.concat(picked, ' ')"), "18 8");
}

}  // namespace
