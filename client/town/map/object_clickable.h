// The base of what the player taps on a map: it shows a press by a tint, and calls one click action.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/motion/tween/tween.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/fields.h"
#include "platform/ui/input/pointer_event.h"

// The pointer finds it through an enabled collider on or under its node.
class ObjectClickable : public tf::Component,
                        public tf::PressHandler,
                        public tf::ClickHandler,
                        public tf::HoverHandler {
public:
    using Action = std::function<void()>;

    enum class ObjectSelectionState : int32_t { Normal, Pressed, Disabled };

    struct ColorBlock {
        static constexpr float kDim = 200.0f / 255.0f;

        tf::Color normalColor;
        tf::Color pressedColor{kDim, kDim, kDim};
        tf::Color disabledColor{kDim, kDim, kDim, 128.0f / 255.0f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;

        void Fields(tf::FieldList& fields);
    };

    ColorBlock colors;

    // Turning it off keeps the tint as it is.
    bool Active() const { return isActive_; }
    void SetActive(bool active);
    // An active object that is not interactable shows the disabled tint.
    bool IsInteractable() const { return isInteractable_; }
    void SetInteractable(bool interactable);

    bool IsPointerEnter() const { return isPointerInside_; }
    bool IsActive() const { return isActive_ && node().IsActiveInWorld(); }
    bool IsPressed() const { return IsActive() && isPointerInside_ && isPointerDown_; }

    // Replaces the action before it.
    void AddClickListener(Action action) { onClick_ = std::move(action); }
    void RemoveClickListener() { onClick_ = nullptr; }

    // Lets go of a press. With `ignoreClick` the next click is swallowed, whether the object was pressed or not.
    void ClearEventStateIfPressed(bool ignoreClick);
    void ClearEventState();

    void OnPointerClick(const tf::PointerEvent& event) override;
    void OnPointerDown(const tf::PointerEvent& event) override;
    void OnPointerUp(const tf::PointerEvent& event) override;
    void OnPointerExit(const tf::PointerEvent& event) override;
    void OnPointerEnter(const tf::PointerEvent& event) override;

    virtual void SetColor(tf::Color /*color*/) {}
    virtual tf::Color GetColor() const { return {}; }
    // Whether it can be tinted.
    virtual bool IsEnable() const { return false; }

    void Fields(tf::FieldList& fields) override;

protected:
    void OnDisable() override { ClearEventState(); }
    void OnDestroy() override { RemoveClickListener(); }

private:
    bool Accepts(const tf::PointerEvent& event) const;
    void DeselectUnlessInteractable();
    void FadeToCurrentState();
    void UpdateSelectionState();
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    void TranslateSelectionState(ObjectSelectionState state, bool instant);
    void StartColorTween(tf::Color targetColor, bool instant);

    ObjectSelectionState selectionState_ = ObjectSelectionState::Normal;
    bool isInteractable_ = true;
    tf::Tween colorTween_;
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    Action onClick_;
    bool ignoreClickOnce_ = false;
    bool isActive_ = false;
};

// A clickable that is drawn by a sprite renderer.
template <class Base>
class SpriteTinted : public Base {
public:
    void SetColor(tf::Color color) override {
        if (spriteRenderer_) spriteRenderer_->color = color;
    }
    tf::Color GetColor() const override { return spriteRenderer_ ? spriteRenderer_->color : tf::Color(); }
    bool IsEnable() const override { return spriteRenderer_ && spriteRenderer_->Enabled(); }

protected:
    tf::Handle<tf::SpriteRenderer> spriteRenderer_;
};

class SpriteBuilding final : public SpriteTinted<ObjectClickable> {
public:
    void SetClickable(bool active) { SetActive(active); }

private:
    void OnCreate() override { spriteRenderer_ = node().Get<tf::SpriteRenderer>(); }
};
