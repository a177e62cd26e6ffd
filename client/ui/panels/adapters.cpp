#include "client/ui/panels/adapters.h"

#include "client/shell/resources/resource_mgr.h"
#include "client/ui/messages.h"
#include "platform/base/text.h"
#include "platform/ui/layout.h"

namespace {

constexpr const char* kWideSprite = "common_title_bg1";
constexpr const char* kMiddleSprite = "common_title_bg2";

}  // namespace

int LabelWidthAdapter::CalculateLengthOfText(const std::string& message) const {
    int length = 0;
    for (const char32_t c : tf::ToCodePoints(message))
        length += text->GetFont().Advance(c, text->FontSize(), text->Bold());
    return length;
}

void LabelWidthAdapter::OnStart() {
    const char* sprite = useAdapter ? SpriteFor(CalculateLengthOfText(text->GetText())) : nullptr;
    if (!sprite) return;
    const tf::Handle image = node().Get<tf::Image>();
    image->SetSprite(ResourceMgr::Current().GetSprite(sprite));
    image->SetNativeSize();
}

void ButtonAdapter::Fields(tf::FieldList& fields) {
    LabelWidthAdapter::Fields(fields);
    fields("LimitToChangeTo1", LimitToChangeTo1)("LimitToChangeTo2", LimitToChangeTo2);
    fields("defaultButtonLevel", defaultButtonLevel);
}

const char* ButtonAdapter::SpriteFor(int labelWidth) const {
    if (defaultButtonLevel != 2 && defaultButtonLevel != 3) return nullptr;
    if (labelWidth > LimitToChangeTo1) return kWideSprite;
    // A label exactly at the upper limit keeps the authored sprite.
    const bool between = labelWidth > LimitToChangeTo2 && labelWidth < LimitToChangeTo1;
    return defaultButtonLevel == 3 && between ? kMiddleSprite : nullptr;
}

void TitleAdapter::Fields(tf::FieldList& fields) {
    LabelWidthAdapter::Fields(fields);
    fields("LimitToChange", LimitToChange);
}

const char* TitleAdapter::SpriteFor(int labelWidth) const {
    return labelWidth > LimitToChange ? kWideSprite : nullptr;
}

bool CustomizeButton::OnMessage(std::string_view method, const std::string&) {
    return CallByName(*this, method,
                      {{"OnPointerDown", &CustomizeButton::OnPointerDown},
                       {"OnPointerUp", &CustomizeButton::OnPointerUp},
                       {"OnPointerExit", &CustomizeButton::OnPointerExit}});
}

void CustomizeButton::OnStart() {
    for (tf::Image* image : node().GetAllInChildren<tf::Image>()) {
        if (image->node().IsActiveInWorld()) images_.push_back(tf::Handle<tf::Image>::Lasting(image));
    }
    customColorBlock = {};
    customColorBlock.pressed = {0.5882353f, 0.5882353f, 0.5882353f, 1.0f};
    customColorBlock.disabled = {0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
}

void CustomizeButton::Paint(tf::Color color) {
    for (tf::Image* image : images_) {
        if (image) image->SetColor(color);
    }
}

void DoubleChildContentFilterAdapter::OnUpdate() {
    if (refreshCounter <= 0 || --refreshCounter > 1) return;
    if (auto* group = node().Get<tf::VerticalLayout>()) group->SetEnabled(!group->Enabled());
}
