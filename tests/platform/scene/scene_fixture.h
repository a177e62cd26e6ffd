// A component that tells each of its hooks into a story, a pair of nodes made of it, and the stage that tests the scene
// with them. Each test file has its own copy, story included, so each file names suites of its own.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/scene/component_types.h"
#include "platform/scene/event_list.h"
#include "tests/platform/fixtures/stage.h"

namespace tf {
namespace {

std::string story;

class Probe : public Component {
public:
    void Fields(FieldList& fields) override { fields("id", id)("partner", partner)("wired", wired); }
    bool OnMessage(std::string_view method, const std::string& argument) override {
        Tell(std::string(method) + argument);
        return true;
    }

    std::string id;
    Handle<Probe> partner;
    EventList wired;
    std::function<void(const std::string&)> onHook;

private:
    void Tell(const std::string& hook) {
        story += hook + ':' + id + ' ';
        CallCopy(onHook, hook);
    }
    void OnCreate() override { Tell("create"); }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnUpdate() override { Tell("update"); }
    void OnLateUpdate() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
};

constexpr const char* kPair = R"({"name": "top", "components": {"Probe": {"id": "a", "partner": "inner"}}, "children": [
    {"name": "inner", "active": false,
     "components": {"Probe": {"id": "b", "wired": [{"target": "..", "method": "ring", "argument": "!"}]}}}]})";

class SceneTest : public testing_support::StageTest {
protected:
    SceneTest() {
        RegisterComponent<Probe>("Probe");
        story.clear();
    }
    static std::string Told() { return std::exchange(story, ""); }
    void Frame() { world.Step(kFrame); }
};

}  // namespace
}  // namespace tf
