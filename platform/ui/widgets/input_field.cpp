/*
 * Edits one line of text as code points: typing, pasting and SetText change a UTF-32 copy, with
 * Insert applying the validator and the limit, and pass it to Store. Store writes the text back as
 * UTF-8, clamps the caret, refreshes the label and then raises the change events. Show picks the
 * part of the text that fits and records where it starts, so that a later press on the label can
 * be mapped to a place in the whole text. Editing lasts while this node stays the event system's
 * selected one, which OnUpdate checks before it applies keystrokes.
 */
#include "platform/ui/widgets/input_field.h"

#include "platform/base/text.h"
#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input/event_system.h"

namespace tf {
namespace {

// A whole blink: the caret is lit for the first half second and dark for the next.
constexpr float kBlinkSeconds = 1.0f;

// Covers line breaks and tabs, which keeps the text on one line, and also the 0 with which a
// validator refuses a character.
bool IsControl(char32_t character) {
    return character < U' ' || character == U'\x7f';
}

}  // namespace

void InputField::Fields(FieldList& fields) {
    fields("text", text_)("label", label)("placeholder", placeholder)("interactable", interactable);
    fields("characterLimit", characterLimit)("onValueChanged", onValueChanged_)("onEndEdit", onEndEdit_);
}

void InputField::OnCreate() {
    for (Text* text : node().GetAllInChildren<Text>()) {
        // Skips the placeholder's own Text, or the field would write what is typed into the hint.
        if (!label && &text->node() != placeholder) label = text;
    }
    if (label) {
        label->SetRichText(false);
        label->SetWrap(false);
    }
    Show();
}

// Starts from an empty string, so the validator sees just the new text, and leaves the caret at
// its end.
void InputField::SetText(const std::string& text) {
    std::u32string characters;
    const size_t end = Insert(characters, 0, text);
    Store(characters, end);
}

bool InputField::CanEdit() const {
    return IsRunning() && interactable && CanvasGroup::AllowsInteraction(node()) && EventSystem::Current();
}

void InputField::Focus() {
    if (!CanEdit()) return;
    EventSystem::Current()->selected = node();
    focused_ = true;
    const std::u32string characters = ToCodePoints(text_);
    // Storing the same text raises no change event; it puts the caret at the end and restarts the
    // blink.
    Store(characters, characters.size());
}

void InputField::OnPointerDown(const PointerEvent& event) {
    const bool wasFocused = focused_;
    if (!wasFocused) Focus();
    // The press that gives focus leaves the caret at the end; a further press places it.
    if (!wasFocused || !label) return;
    const float x = label->rect().FromScreen(event.position).x;
    const std::vector<Vec2> carets = LayOutText(label->GetText(), label->Style(), label->rect().Area()).carets;
    const auto nearest = std::ranges::min_element(carets, {}, [x](Vec2 caret) { return std::abs(caret.x - x); });
    // The carets count from the first character shown: with firstShown_ at 5, the caret at index 2
    // is place 7.
    Store(ToCodePoints(text_), firstShown_ + static_cast<size_t>(nearest - carets.begin()));
}

void InputField::EndEditing() {
    // Clearing the flag first makes a nested call, such as from a handler that disables the field,
    // return here, so the end is told once.
    if (!std::exchange(focused_, false)) return;
    EventSystem* events = EventSystem::Current();
    // After a press elsewhere the selection may already belong to another node, which must keep
    // it.
    if (events && events->selected == &node()) events->selected = nullptr;
    Show();
    onEndEdit_.Invoke();
    // Passes a copy, since a handler may call SetText and change text_ while it still reads its
    // argument.
    editEnded(std::string(text_));
}

void InputField::OnUpdate() {
    if (!focused_) return;
    if (!CanEdit() || EventSystem::Current()->selected != &node()) return EndEditing();
    sinceCaretMoved_ += Time().unscaledDelta;
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Return or Escape ends editing in the middle of the list, and the strokes after it must
        // not change the text.
        if (focused_) Apply(stroke);
    }
    Show();
}

void InputField::Apply(const Keystroke& stroke) {
    std::u32string characters = ToCodePoints(text_);
    size_t caret = caret_;
    switch (stroke.key) {
        case Key::Return:
        case Key::Escape: return EndEditing();
        case Key::None: caret = Insert(characters, caret, stroke.text); break;
        case Key::V:
            if (Input::KeyHeld(Key::Control)) caret = Insert(characters, caret, Device::Clipboard());
            break;
        case Key::Backspace:
            if (caret > 0) characters.erase(--caret, 1);
            break;
        // At the end of the text this erases nothing; it relies on Store keeping the caret within
        // the text, as erase throws beyond the end.
        case Key::Delete: characters.erase(caret, 1); break;
        case Key::Left: caret -= caret > 0 ? 1 : 0; break;
        // May step one past the end, which Store clamps.
        case Key::Right: ++caret; break;
        case Key::Home: caret = 0; break;
        case Key::End: caret = characters.size(); break;
        default: break;
    }
    Store(characters, caret);
}

size_t InputField::Insert(std::u32string& characters, size_t place, std::string_view added) const {
    // A copy, as a validator may replace itself.
    const Validator validate = validator;
    // The validator's text grows with the characters, since writing it afresh for each one would cost a long text
    // the square of its length.
    std::string text = validate ? ToUtf8(characters) : std::string();
    // The same place counted in UTF-8 bytes: place 1 in "éa" is byte 2.
    size_t byte = validate ? ToUtf8(std::u32string_view(characters).substr(0, place)).size() : 0;
    for (char32_t character : ToCodePoints(added)) {
        // Counts code points, and what fitted stays: with a limit of 5, pasting "xyz" after "abc"
        // adds "xy".
        if (characterLimit > 0 && std::ssize(characters) >= characterLimit) break;
        if (validate) character = validate(text, static_cast<int>(place), character);
        if (IsControl(character)) continue;
        characters.insert(place++, 1, character);
        if (!validate) continue;
        const std::string bytes = ToUtf8(std::u32string_view(&character, 1));
        text.insert(byte, bytes);
        byte += bytes.size();
    }
    return place;
}

// The events come last, when text, caret and label already agree, and valueChanged gets the local
// copy because a handler may store another text.
void InputField::Store(const std::u32string& characters, size_t caret) {
    const std::string text = ToUtf8(characters);
    const bool changed = std::exchange(text_, text) != text;
    caret_ = std::min(caret, characters.size());
    sinceCaretMoved_ = 0.0f;
    Show();
    if (!changed) return;
    onValueChanged_.Invoke();
    valueChanged(text);
}

float InputField::WidthOf(char32_t character) const {
    return static_cast<float>(label->GetFont().Advance(character, label->FontSize(), label->Bold()));
}

// The label gets as much of the text as fits: around the caret while editing, otherwise from the start.
void InputField::Show() {
    if (placeholder) placeholder->SetActive(text_.empty());
    if (!label) return;
    const std::u32string characters = ToCodePoints(text_);
    const size_t caret = focused_ ? caret_ : 0;
    float room = label->rect().Size().x;
    // Each call uses up room, even the one that fails. With room for 100, characters 30 wide and
    // the caret at 5, three fit before it; the fourth leaves -20, so the loop to the right stops
    // at once and the caret sits near the right edge.
    const auto fits = [&](char32_t character) { return (room -= WidthOf(character)) >= 0.0f; };

    size_t first = caret;
    while (first > 0 && fits(characters[first - 1])) --first;
    size_t end = caret;
    while (end < characters.size() && fits(characters[end])) ++end;
    firstShown_ = first;
    label->SetText(ToUtf8(characters.substr(first, end - first)));
    const bool caretLit = focused_ && std::fmod(sinceCaretMoved_, kBlinkSeconds) < kBlinkSeconds * 0.5f;
    label->SetCaret(caretLit ? std::optional(static_cast<int>(caret - first)) : std::nullopt);
}

}  // namespace tf
