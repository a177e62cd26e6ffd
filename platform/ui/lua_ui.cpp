/*
 * Makes the UI classes known to Lua. BindUi passes one module through four functions, which
 * register rects and canvases, graphics, controls, and pointer input. Most entries tie a script
 * name straight to a C++ member; lambdas and SetValidator step in where a script's values or an
 * overloaded method need adapting. The quoted names are what scripts use, so changing one breaks
 * scripts, while a C++ member can be renamed freely if its entry here follows.
 */
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "platform/script/binder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input/event_system.h"
#include "platform/ui/input/pointer_listener.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll/scroll_view.h"
#include "platform/ui/scroll/scroller.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image.h"
#include "platform/ui/widgets/input_field.h"

namespace tf {
namespace {

// To a script a character is a string, and nil or the empty one is none.
using ScriptValidator = std::function<std::optional<std::string>(std::string text, int index, std::string added)>;

// A failure ends the change there, the text as it was: a validator stopped for its time would otherwise fail again at
// once for each character left, and a long text would freeze the game for as long as it took them all.
void SetValidator(InputField& field, const ScriptValidator& validator) {
    // Cleared first, so passing no function removes the old check.
    field.validator = nullptr;
    if (!validator) return;
    // Takes the Lua function out of its std::function wrapper, because CallFor below reports a
    // failed call as a value. target finds it only under its exact type, so this signature has to
    // match ScriptValidator.
    const LuaValue function =
        validator.target<lua::Callback<std::optional<std::string>, std::string, int, std::string>>()->function;
    field.validator = [function](const std::string& text, int index, char32_t added) {
        // Two optionals are nested here: the outer one is empty when the call failed, the inner
        // one when the script answered nil. The character travels as UTF-8, so an é reaches the
        // script as a string of two bytes.
        const auto answer = function.CallFor<std::optional<std::string>>(text, index, ToUtf8({&added, 1}));
        // Throwing, rather than refusing this one character, is what stops the rest of the change.
        if (!answer) throw ScriptError("the validator failed");
        // One character is replaced by at most one: of an answer "AB" only the A is used.
        return ToCodePoints(answer->value_or(""))[0];
    };
}

void BindCanvas(LuaModule& lua) {
    // offsetMin, offsetMax and area are bound without a setter; a script changes the offsets
    // through SetOffsets, which takes them together.
    lua.Class<UiRect, Component>("UiRect")
        .Static("Of", &UiRect::Of)
        .Property("anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
        .Property("anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
        .Property("pivot", &UiRect::Pivot, &UiRect::SetPivot)
        .Property("anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition)
        .Property("sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta)
        .Property("size", &UiRect::Size, &UiRect::SetSize)
        .Property("offsetMin", &UiRect::OffsetMin)
        .Property("offsetMax", &UiRect::OffsetMax)
        .Property("area", &UiRect::Area)
        .Method("SetOffsets", &UiRect::SetOffsets)
        .Method("FromScreen", &UiRect::FromScreen)
        .Method("ToScreen", &UiRect::ToScreen);
    // The two conversions are static, so a script calls them on the class and needs no canvas at
    // hand.
    lua.Class<Canvas, Renderer>("Canvas")
        .Static("ScreenToWorld", &Canvas::ScreenToWorld)
        .Static("WorldToScreen", &Canvas::WorldToScreen)
        .Field("camera", &Canvas::camera)
        .Property("scaleFactor", &Canvas::ScaleFactor);
    // Bound as plain fields: a write from a script goes straight to the member, with no setter in
    // between to react to it.
    lua.Class<CanvasGroup, Component>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // ArrangeTree is a free function that takes a node; Layout merely lends it a name for scripts.
    // It serves a script that has changed children or text and needs the resulting sizes before
    // the frame is drawn.
    lua.Class<Layout, Component>("Layout").Static("ArrangeTree", &ArrangeTree);
}

void BindGraphics(LuaModule& lua) {
    // Image and Text name this class as their base and bind just what they add. Color goes through
    // accessors, while raycastTarget and material are the members themselves.
    lua.Class<Graphic, Component>("Graphic")
        .Property("rect", &Graphic::rect)
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("preferredSize", &Graphic::PreferredSize)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
    lua.Enum<FillFrom>("FillFrom");
    lua.Class<Image, Graphic>("Image")
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fillFrom", &Image::GetFillFrom, &Image::SetFillFrom)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    // The setter for text is a lambda because it accepts a LuaValue: 12 is shown as "12", and a
    // value that tests as empty clears the text.
    lua.Class<Text, Graphic>("Text")
        // Takes any value, so that numbers need no tostring.
        .Property("text", &Text::GetText,
                  [](Text& text, const LuaValue& value) { text.SetText(value ? value.ToString() : ""); })
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("bold", &Text::Bold, &Text::SetBold)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("richText", &Text::RichText, &Text::SetRichText)
        .Property("wrap", &Text::Wrap, &Text::SetWrap)
        .Method("SetFont", &Text::SetFont)
        .Method("PrepareGlyphs", &Text::PrepareGlyphs);
}

void BindControls(LuaModule& lua) {
    // ClearListeners empties the very event that C++ code uses, so it also drops listeners that
    // did not come from a script.
    lua.Class<Button, Component>("Button")
        .Field("interactable", &Button::interactable)
        .Event("clicked", &Button::clicked)
        .Method("Click", &Button::Click)
        .Method("ClearListeners", [](Button& button) { button.clicked.Clear(); });
    // isFocused can only be read; a script takes the focus by calling Focus. SetValidator is the
    // free function above, with the field as its first argument, since the C++ validator works on
    // code points and a script on strings.
    lua.Class<InputField, Component>("InputField")
        .Property("text", &InputField::GetText, &InputField::SetText)
        .Property("isFocused", &InputField::IsFocused)
        .Field("interactable", &InputField::interactable)
        .Field("characterLimit", &InputField::characterLimit)
        .Event("valueChanged", &InputField::valueChanged)
        .Event("editEnded", &InputField::editEnded)
        .Method("Focus", &InputField::Focus)
        .Method("SetValidator", &SetValidator);
    // normalizedPosition goes through a setter, whereas content and the two direction switches are
    // written directly.
    lua.Class<ScrollView, Component>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Property("normalizedPosition", &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition)
        .Event("scrolled", &ScrollView::scrolled);
    // The position has no setter here, so scripts can follow a scroller but not move it through
    // this property.
    lua.Class<Scroller, Component>("Scroller")
        .Property("position", &Scroller::Position)
        .Event("positionChanged", &Scroller::positionChanged);
}

void BindPointer(LuaModule& lua) {
    // The names are listed by hand, so a button added to the enum needs an entry here before
    // scripts can use it.
    lua.Enum<PointerButton>(
        "PointerButton",
        {{"Left", PointerButton::Left}, {"Right", PointerButton::Right}, {"Middle", PointerButton::Middle}});
    // A script can build an event of its own and fill in button and position; the remaining values
    // are for reading. node is what lies under the pointer now, not the node whose listener was
    // called, so it can be another node, or none, when a press is released elsewhere.
    lua.Class<PointerEvent>("PointerEvent")
        .Constructor<>()
        .Field("button", &PointerEvent::button)
        .Field("position", &PointerEvent::position)
        .ReadOnly("delta", &PointerEvent::delta)
        .ReadOnly("pressPosition", &PointerEvent::pressPosition)
        .ReadOnly("dragging", &PointerEvent::dragging)
        .Property("node", [](const PointerEvent& event) { return event.hit.node; });
    // Only the events are offered; the lists wired by a template stay out of a script's reach
    // here.
    lua.Class<PointerListener, Component>("PointerListener")
        .Event("pressed", &PointerListener::pressed)
        .Event("released", &PointerListener::released)
        .Event("clicked", &PointerListener::clicked)
        .Event("entered", &PointerListener::entered)
        .Event("exited", &PointerListener::exited);
    // A class of its own for scripts too, so a node takes drags only if this component is put on
    // it.
    lua.Class<DragListener, Component>("DragListener")
        .Event("dragBegan", &DragListener::dragBegan)
        .Event("dragged", &DragListener::dragged)
        .Event("dragEnded", &DragListener::dragEnded);
    // current is null while no event system runs, so scripts have to check it. The lambda picks
    // the overload that asks about any pointer, as the bare name would be ambiguous.
    lua.Class<EventSystem, Component>("EventSystem")
        .StaticProperty("current", &EventSystem::Current)
        .Field("selected", &EventSystem::selected)
        .Method("IsPointerOverObject", [](const EventSystem& events) { return events.IsPointerOverObject(); });
}

}  // namespace

// The single entry point: a new group of bindings has to be called from here to reach scripts.
void BindUi(LuaModule& lua) {
    BindCanvas(lua);
    BindGraphics(lua);
    BindControls(lua);
    BindPointer(lua);
}

}  // namespace tf
