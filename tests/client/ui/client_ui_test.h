// The fixture of the UI components' tests: the bare client, with panels made under its canvas.
#pragma once

#include <gmock/gmock.h>

#include "tests/client/fixtures/client_test.h"

class ClientUiTest : public testing_support::ClientTest {
protected:
    static constexpr tf::Vec2 kMiddle{540, 960};

    ClientUiTest() { StartBare(); }
    // A test that expects problems takes them out.
    ~ClientUiTest() override { EXPECT_THAT(log.problems, testing::IsEmpty()); }

    // Scripts find the node in the global `it`.
    static tf::Node& Show(std::string json) {
        tf::Node& node = Make(std::move(json), &NodeAt("Canvas"));
        EXPECT_TRUE(RunLua("local all = Node.Find('Canvas').children; it = all[#all]"));
        return node;
    }

    std::vector<std::string> TakeProblems() { return std::exchange(log.problems, {}); }
};
