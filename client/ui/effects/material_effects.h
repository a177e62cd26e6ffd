// Components that animate a material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {
class Material;
class Renderer;
}  // namespace tf

// Sweeps a band of light across the image on its node: once when it is created, and then on request. Times are seconds.
class StarSetFlowLightMaterial final : public tf::Component {
public:
    float LoopTime = 0.75f;
    // The pause that the shader is told of.
    float TimeInterval = 1.0f;
    float Width = 0.2f;
    float Angle = 75.0f;
    tf::Color FlashColor{1.0f, 0.6392157f, 0.09019608f, 1.0f};
    float IntervalAddPerLoop = 1.6f;
    // How long before the end of this sweep the next one in the chain starts.
    float OffsetTime = 0.7f;
    tf::Handle<StarSetFlowLightMaterial> NextFlow;

    // A sweep that is running goes on as it is.
    void Flow() { started_ = true; }
    bool IsStarted() const { return started_; }
    void SetShader();
    // Lengthens the pause after each loop, for whoever starts it.
    tf::Routine Watch();

    void Fields(tf::FieldList& fields) override;
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void SetFloat(const std::string& property, float value);

    std::shared_ptr<tf::Material> mat_;  // null on a node without an image
    float curTimeInterval_ = 0.0f;
    float elapsed_ = 0.0f;
    bool started_ = false;
};

// Starts the first of its lights every `TurnInterval` seconds; their own links start the rest.
class StarFlowLightSequence final : public tf::Component {
public:
    float TurnInterval = 2.0f;
    std::vector<tf::Handle<StarSetFlowLightMaterial>> FlowLights;

    void Fields(tf::FieldList& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { StopRoutines(); }

    tf::Routine Run();
};

// Scrolls the texture of the renderer on its node.
class UVOffset final : public tf::Component {
public:
    // Textures a second, were each frame as long as a fixed step.
    float offsetXSpeed = 0.0f;
    float offsetYSpeed = 0.0f;
    // A material has one texture, which scrolls under any name.
    std::string texPropertyName = "_diffuse";
    // Keeps the offset below 1.
    bool loop = false;

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    tf::Handle<tf::Renderer> meshRenderer_;
    tf::Vec2 offset_{0.0f};
};
