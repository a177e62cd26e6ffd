// The look that the console's views share. Sizes are screen pixels.
#pragma once

#include <string>

#include "platform/host/device.h"
#include "platform/ui/gui/gui.h"

namespace DBG {

inline constexpr tf::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr tf::GuiButtonStyle kNormalButton{{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 1.0f}, kBlack, 60};
inline constexpr tf::GuiButtonStyle kSelectedButton{{135 / 255.0f, 206 / 255.0f, 250 / 255.0f, 1.0f}, kBlack, 65};

inline constexpr float kButtonHeight = 80.0f;
// Of the box under a list that shows the selected line.
inline constexpr float kDetailHeight = 100.0f;

// A text, and beside it a button that puts `copied` on the clipboard.
inline void DrawCopyRow(tf::Gui& gui, const std::string& shown, const std::string& copied) {
    constexpr tf::Vec2 kCopySize(140.0f, 70.0f);
    gui.Label(shown, -kCopySize.x - tf::Gui::kGap);
    gui.SameLine();
    if (gui.Button("copy", kCopySize, kNormalButton)) tf::Device::SetClipboard(copied);
}

}  // namespace DBG
