// One line of text that the player edits. A press gives it the keyboard; Return, Escape or a press elsewhere ends that.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/event_list.h"
#include "platform/ui/input/pointer_event.h"
#include "platform/ui/widgets/text.h"

namespace tf {

struct Keystroke;

class InputField final : public Component, public PressHandler {
public:
    // Gets the text so far, the place in characters, and a character typed or pasted there. Answers the character to
    // insert, or 0 for none.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    // Shows the text. Unless set, the first Text under the node that is not the placeholder.
    Handle<Text> label;
    // Active while the field is empty.
    Handle<Node> placeholder;
    bool interactable = true;
    int characterLimit = 0;  // 0 for none
    Validator validator;
    // Raised after the messages that a template wires to "onValueChanged" and "onEndEdit".
    Event<const std::string&> valueChanged;
    Event<const std::string&> editEnded;

    const std::string& GetText() const { return text_; }
    // Goes through the validator and the limit like typed text.
    void SetText(const std::string& text);

    bool IsFocused() const { return focused_; }
    void Focus();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}

    void Fields(FieldList& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override { EndEditing(); }
    void OnUpdate() override;

    bool CanEdit() const;
    void EndEditing();
    void Apply(const Keystroke& stroke);
    // Answers the place after what was inserted.
    size_t Insert(std::u32string& characters, size_t place, std::string_view added) const;
    void Store(const std::u32string& characters, size_t caret);
    float WidthOf(char32_t character) const;
    void Show();

    std::string text_;
    EventList onValueChanged_;
    EventList onEndEdit_;
    size_t caret_ = 0;  // in characters, like firstShown_
    size_t firstShown_ = 0;
    float sinceCaretMoved_ = 0.0f;
    bool focused_ = false;
};

}  // namespace tf
