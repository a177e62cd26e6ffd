// Takes the client from its first scene to the main scripts, through the launch states.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/launch/launch_state.h"
#include "platform/base/event.h"
#include "platform/scene/component.h"

// A launch that cannot go on logs why and ends the program with status 1.
class Launcher final : public tf::Component {
public:
    // A launcher has been made, and asked for the advertising identifier.
    static tf::Event<>& Created();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    tf::Routine Launch();
    void Enter(std::unique_ptr<LaunchState> next);

    tf::Handle<LaunchUI> ui_;
    std::unique_ptr<LaunchState> state_;
};

// Switches that a scene's author may set. The client reads none of them.
class LaunchOptions final : public tf::Component {
public:
    bool EnableSimulateAdsIndentifier = false;
    std::string AdsIndentifier;
    std::vector<std::string> ServerList = {"local", "aws_test", "aws"};
    std::optional<std::string> ServerEnv;
    bool EnableDBG = true;

    void ApplyLaunchParams() {}

    void Fields(tf::FieldList& fields) override;
};
