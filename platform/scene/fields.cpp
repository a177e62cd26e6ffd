/*
 * Turns JSON into component fields and copies fields between objects. A FieldList finds the field
 * for each JSON member by name and calls its stored reader, while copying pairs the fields of two
 * lists by position.
 */
#include "platform/scene/fields.h"

#include <algorithm>
#include <utility>

namespace tf {

void FieldList::Read(const Json& json, Node& owner, std::string_view except) const {
    for (const auto& [name, value] : json.Members()) {
        const auto field = std::ranges::find(fields_, name, &Field::name);
        if (field != fields_.end()) {
            field->read(value, field->value, owner);
        } else if (name != except) {
            value.Fail("unknown field");
        }
    }
}

void FieldList::CopyFrom(const FieldList& source, const Copies& copies) const {
    // Both lists must name the same fields in the same order, since types are not compared here; a
    // shorter source makes at() throw.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i].copy(source.fields_.at(i).value, fields_[i].value, copies);
}

void ReadValue(const Json& json, bool& value) {
    value = json.AsBool();
}

void ReadValue(const Json& json, int& value) {
    value = json.AsInt();
}

void ReadValue(const Json& json, unsigned& value) {
    // Reads through 64 bits so that -1 or 4294967296 fails instead of wrapping round.
    if (!std::in_range<unsigned>(json.AsInt64())) json.Fail("number out of range");
    value = static_cast<unsigned>(json.AsInt64());
}

void ReadValue(const Json& json, float& value) {
    value = json.AsFloat();
}

void ReadValue(const Json& json, std::string& value) {
    value = json.AsString();
}

void ReadValue(const Json& json, Vec2& value) {
    value = json.AsVec2();
}

void ReadValue(const Json& json, Vec3& value) {
    value = json.AsVec3(value.z);
}

void ReadValue(const Json& json, Vec4& value) {
    value = json.AsVec4();
}

void ReadValue(const Json& json, Rect& value) {
    value = json.AsRect();
}

void ReadValue(const Json& json, Color& value) {
    value = json.AsColor();
}

Node& ReadNodeReference(const Json& json, Node& owner) {
    std::string_view path = json.AsString();
    Node* from = &owner;
    // "/hud/icon" becomes "hud/icon", sought from the topmost parent; "/" alone leaves an empty
    // path, which Find answers with that top node itself.
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        while (from->Parent()) from = from->Parent();
    }
    Node* node = from->Find(path);
    if (!node) json.Fail("there is no node " + json.AsString());
    return *node;
}

std::string_view ReadAssetReference(const Json& json) {
    const std::string_view reference = json.AsString();
    if (!reference.starts_with('@')) json.Fail("expected a reference such as \"@name\"");
    return reference.substr(1);
}

}  // namespace tf
