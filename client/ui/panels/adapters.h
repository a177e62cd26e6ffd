// Small components on the buttons, titles, lists and other nodes of templates.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image.h"
#include "platform/ui/widgets/text.h"

// Gives the image on its node a wider sprite when the label needs one; once, when it starts. Widths are pixels.
class LabelWidthAdapter : public tf::Component {
public:
    tf::Handle<tf::Text> text;
    bool useAdapter = true;

    // Takes the first text on or under the node for the label. Nothing calls it by itself.
    void awake() { text = node().GetInChildren<tf::Text>(); }
    int CalculateLengthOfText(const std::string& message) const;

    void Fields(tf::FieldList& fields) override { fields("text", text)("useAdapter", useAdapter); }

private:
    // Null keeps the sprite.
    virtual const char* SpriteFor(int labelWidth) const = 0;
    void OnStart() override;
};

class ButtonAdapter final : public LabelWidthAdapter {
public:
    int LimitToChangeTo1 = 331;
    int LimitToChangeTo2 = 214;
    // The size that the button is authored in: 3 is the narrowest, 2 the middle one.
    int defaultButtonLevel = 2;

    void Fields(tf::FieldList& fields) override;

private:
    const char* SpriteFor(int labelWidth) const override;
};

class TitleAdapter final : public LabelWidthAdapter {
public:
    int LimitToChange = 354;

    void Fields(tf::FieldList& fields) override;

private:
    const char* SpriteFor(int labelWidth) const override;
};

// Darkens every image of a button while it is held. A PointerListener is wired to the three operations.
class CustomizeButton final : public tf::Component {
public:
    // Overwritten when the component starts.
    tf::ButtonColors customColorBlock;

    void OnPointerDown() { Paint(customColorBlock.pressed); }
    void OnPointerUp() { Paint(customColorBlock.normal); }
    // Meant to do nothing.
    void OnPointerExit() {}

    void Fields(tf::FieldList& fields) override { fields("customColorBlock", customColorBlock); }
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnStart() override;
    void Paint(tf::Color color);

    std::vector<tf::Handle<tf::Image>> images_;
};

// Switches the vertical layout on its node off and on again, in the last two of its first `refreshCounter` frames.
class DoubleChildContentFilterAdapter final : public tf::Component {
public:
    int refreshCounter = 4;

    void Fields(tf::FieldList& fields) override { fields("refreshCounter", refreshCounter); }

private:
    void OnUpdate() override;
};

// Two texts that a template may attach to a node.
class AdditiveAttribute final : public tf::Component {
public:
    std::string aa_tag;
    std::string aa_custom1;

    void Fields(tf::FieldList& fields) override { fields("aa_tag", aa_tag)("aa_custom1", aa_custom1); }
};
