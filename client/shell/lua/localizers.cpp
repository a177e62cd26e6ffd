/*
 * Turns an id into text or a sprite by asking the current script host, and puts it on the
 * component's own node. Both components keep their id and, from OnStart on, look it up again at
 * each language switch.
 */
#include "client/shell/lua/localizers.h"

#include <fmt/args.h>
#include <fmt/core.h>

#include "client/shell/events/event_manager.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/lua_mananger.h"
#include "platform/base/text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/text_mesh.h"
#include "platform/scene/fields.h"
#include "platform/ui/widgets/text.h"

namespace {

// Values go in by position: "{0}/{1}" with 3 and 5 gives "3/5". fmt throws if the text names a
// position that the list lacks.
std::string Fill(const std::string& text, const std::vector<std::string>& values) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& value : values) arguments.push_back(value);
    return fmt::vformat(text, arguments);
}

template <class Localizer>
void FollowLanguage(Localizer& localizer) {
    EventManager::OnLanguageSwitch().Add(&localizer, [&localizer] { localizer.languageSwitch(); });
}

}  // namespace

std::string Localize(const std::string& id) {
    const LuaMananger* host = LuaMananger::Current();
    return host ? host->getLocalizeText(id) : id;
}

void LocalizeTextUpdate::updateLocalization(std::string id) {
    // The id arrives by value because languageSwitch passes LocalizeID itself, which is then
    // assigned from a copy.
    LocalizeID = std::move(id);
    std::string text = LocalizeID.empty() ? "" : Localize(LocalizeID);
    if (fillList) text = Fill(text, *fillList);
    // A backslash followed by n becomes a line break. Done after the filling, this covers the
    // filled-in values too.
    text = tf::ReplaceAll(text, "\\n", "\n");
    if (textComponent) {
        textComponent->SetText(text);
    } else if (textMeshComponent) {
        textMeshComponent->text = text;
    }
}

// Shows the same id again with the new values; nullopt ends the filling, so placeholders then
// appear as written.
void LocalizeTextUpdate::setFillList(std::optional<std::vector<std::string>> args) {
    fillList = std::move(args);
    languageSwitch();
}

void LocalizeTextUpdate::Fields(tf::FieldList& fields) {
    fields("LocalizeID", LocalizeID);
}

void LocalizeTextUpdate::OnCreate() {
    textComponent = node().Get<tf::Text>();
    if (!textComponent) textMeshComponent = node().Get<tf::TextMesh>();
    if (!textComponent && !textMeshComponent) {
        Log::LogError("LocalizeTextUpdate text component miss! go name:" + node().name);
    }
    languageSwitch();
}

void LocalizeTextUpdate::OnStart() {
    FollowLanguage(*this);
}

void LocalizeImageUpdate::updateLocalization(std::string id) {
    LocalizeID = std::move(id);
    const LuaMananger* host = LuaMananger::Current();
    if (auto* renderer = node().Get<tf::SpriteRenderer>()) {
        // With no host or an empty id, the old sprite is cleared, not kept.
        renderer->sprite = host && !LocalizeID.empty() ? host->getLocalizeImage(LocalizeID) : nullptr;
    }
}

void LocalizeImageUpdate::Fields(tf::FieldList& fields) {
    fields("LocalizeID", LocalizeID);
}

void LocalizeImageUpdate::OnStart() {
    FollowLanguage(*this);
    languageSwitch();
}
