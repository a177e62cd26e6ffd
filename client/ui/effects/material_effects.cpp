/*
 * Drives shader and texture values from component state, frame by frame. A sweep runs while
 * started_ is set: OnUpdate passes its progress to the shader, clears the flag at the end and on
 * the way starts the next light, so a chain needs only its first light started. Width, angle and
 * colour reach the shader only through SetShader, which must be called again after a change.
 */
#include "client/ui/effects/material_effects.h"

#include "client/ui/messages.h"
#include "platform/render/renderer.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets/image.h"

void StarSetFlowLightMaterial::Fields(tf::FieldList& fields) {
    fields("LoopTime", LoopTime)("TimeInterval", TimeInterval)("Width", Width)("Angle", Angle)("FlashColor",
                                                                                               FlashColor);
    fields("IntervalAddPerLoop", IntervalAddPerLoop)("OffsetTime", OffsetTime)("NextFlow", NextFlow);
}

bool StarSetFlowLightMaterial::OnMessage(std::string_view method, const std::string&) {
    return CallByName(*this, method, {{"Flow", &StarSetFlowLightMaterial::Flow}});
}

void StarSetFlowLightMaterial::OnCreate() {
    if (tf::Image* image = node().Get<tf::Image>()) {
        image->material = mat_ = std::make_shared<tf::Material>(tf::Shader::Find("Custom/UIFlowLight"));
        curTimeInterval_ = TimeInterval;
        SetShader();
    }
    started_ = true;
}

void StarSetFlowLightMaterial::SetShader() {
    if (mat_) mat_->SetColor("_FlashColor", FlashColor);
    SetFloat("_Work", 0.0f);
    SetFloat("_Angle", Angle);
    SetFloat("_Width", Width);
    SetFloat("_LoopTime", LoopTime);
    SetFloat("_Interval", curTimeInterval_);
}

void StarSetFlowLightMaterial::SetFloat(const std::string& property, float value) {
    if (mat_) mat_->SetFloat(property, value);
}

void StarSetFlowLightMaterial::OnUpdate() {
    if (!started_) return;
    elapsed_ += tf::Time().delta;
    started_ = elapsed_ <= LoopTime;
    if (!started_) elapsed_ = 0.0f;
    SetFloat("_Work", started_ ? 1.0f : 0.0f);
    SetFloat("_StartTime", started_ ? elapsed_ : -1.0f);
    // With 0.75 and 0.7 the next light starts once 0.05 s have passed. The call repeats in the
    // later frames of the sweep, and does not restart a light that is already running.
    if (NextFlow && elapsed_ > LoopTime - OffsetTime) NextFlow->Flow();
}

tf::Routine StarSetFlowLightMaterial::Watch() {
    for (float timer = 0.0f;;) {
        timer += tf::Time().delta;
        // With the defaults the first wait is 0.75 + 1 = 1.75 s, and the second 0.75 + 2.6 = 3.35
        // s.
        if (timer >= LoopTime + curTimeInterval_) {
            curTimeInterval_ += IntervalAddPerLoop;
            SetFloat("_Interval", curTimeInterval_);
            timer = 0.0f;
        }
        co_await tf::NextFrame();
    }
}

void StarFlowLightSequence::Fields(tf::FieldList& fields) {
    fields("TurnInterval", TurnInterval)("FlowLights", FlowLights);
}

void StarFlowLightSequence::OnEnable() {
    // Run reads element 0 with at(), which throws on an empty list, so the list must not be
    // emptied while it runs.
    if (!FlowLights.empty()) StartRoutine(Run());
}

tf::Routine StarFlowLightSequence::Run() {
    for (float timer = 0.0f;;) {
        timer += tf::Time().delta;
        if (timer >= TurnInterval) {
            FlowLights.at(0)->Flow();
            timer = 0.0f;
        }
        co_await tf::NextFrame();
    }
}

void UVOffset::Fields(tf::FieldList& fields) {
    fields("offsetXSpeed", offsetXSpeed)("offsetYSpeed", offsetYSpeed)("texPropertyName", texPropertyName)("loop",
                                                                                                           loop);
}

void UVOffset::OnStart() {
    meshRenderer_ = tf::Handle<tf::Renderer>::Lasting(node().Get<tf::Renderer>());
}

void UVOffset::OnUpdate() {
    const tf::Vec2 speed(offsetXSpeed, offsetYSpeed);
    if (speed == tf::Vec2(0.0f)) return;
    offset_ += speed * tf::Time().fixedDelta;
    // fmod keeps the sign, so an offset that runs backwards stays above -1: -1.25 becomes -0.25.
    if (loop) offset_ = {std::fmod(offset_.x, 1.0f), std::fmod(offset_.y, 1.0f)};
    meshRenderer_->OwnMaterial()->textureOffset = offset_;
}
