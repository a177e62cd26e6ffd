/*
 * Works out which part of the screen a panel may use and anchors the panel to it. SafeAreaUtils
 * cuts off a strip by itself where the Java activity reports a notch, and otherwise takes the
 * platform's own safe area. SafeAreaPanel turns the result into anchors.
 */
#include "client/ui/screen/safe_area.h"

#include "platform/host/device.h"
#include "platform/host/phone/java_bridge.h"
#include "platform/host/screen.h"
#include "platform/ui/ui_rect.h"

namespace {

constexpr int kLastVersionWithoutSafeArea = 27;
constexpr float kNotchedAspect = 2.05f;
constexpr float kNotchHeight = 80.0f;

const tf::JavaObject* CurrentActivity() {
    return tf::Device::RunningPlatform() == tf::Platform::Android ? tf::JavaBridge::Activity() : nullptr;
}

}  // namespace

tf::Rect SafeAreaUtils::Get() {
    const tf::Vec2 screen = tf::Screen::Size();
    // The origin is at the bottom, so the strip comes off the top: 1080 by 2340 becomes 1080 by
    // 2260.
    return HasNotchInScreen() ? tf::Rect{0.0f, 0.0f, screen.x, screen.y - kNotchHeight} : tf::Screen::SafeArea();
}

bool SafeAreaUtils::HasNotchInScreen() {
    const tf::JavaObject* activity = CurrentActivity();
    // The null test comes first, so other platforms make no Java call.
    if (!activity || GetAndroidVersion() > kLastVersionWithoutSafeArea) return false;
    // The shape must agree with the report: 2340 / 1080 is about 2.17 and passes, 2160 / 1080 is 2
    // and does not.
    return activity->Call<bool>("GetHasNotchInScreen") && tf::Screen::Size().y / tf::Screen::Size().x > kNotchedAspect;
}

int SafeAreaUtils::GetAndroidVersion() {
    const tf::JavaObject* activity = CurrentActivity();
    return activity ? activity->Call<int32_t>("GetAndroidVersion") : 0;
}

void SafeAreaPanel::Fields(tf::FieldList& fields) {
    fields("customBottomFixedOffsetY", customBottomFixedOffsetY);
}

void SafeAreaPanel::OnCreate() {
    xScreenLike_ = tf::Screen::Height() / tf::Screen::Width() >= xScreenRate;
    ApplySafeArea();
}

void SafeAreaPanel::OnStart() {
    // With zero offsets the rect's edges lie exactly on its anchors.
    tf::UiRect::Of(node()).SetOffsets(tf::Vec2(0.0f), tf::Vec2(0.0f));
}

void SafeAreaPanel::ApplySafeArea() {
    const tf::Vec2 bottomLeft(0.0f, xScreenLike_ ? customBottomFixedOffsetY : 0.0f);
    // Anchors are fractions of the screen: 30 pixels of 2400 give 0.0125.
    tf::UiRect::Of(node()).SetAnchors(bottomLeft / tf::Screen::Size(), SafeAreaUtils::Get().Max() / tf::Screen::Size());
}
