/*
 * Turns an asset with "$" forms into plain JSON by walking it recursively. ExpandValue sends
 * strings to ExpandText, list items to AppendItem and objects with "$use" to ExpandUse, and these
 * call it back for what lies inside. Parameters travel down as a JSON object that is copied for a
 * repetition and built afresh for an archetype, so inner values never reach the outside.
 * Archetypes must be added before an asset that names them is expanded.
 */
#include "tools/pack/archetypes.h"

#include <algorithm>

#include "tools/pack/expression.h"

namespace pack {
namespace {

// Only "$use" adds to the depth, not lists or objects: 32 uses inside one another pass, and the
// next one throws.
constexpr int kMaxUseDepth = 32;

// "$count", but not a price such as "$5".
bool IsParameterName(const std::string& text) {
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
           std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

Json ExpandText(const std::string& text, const Json& parameters) {
    if (IsParameterName(text)) return Evaluate(text.substr(1), parameters);
    // The first closing brace must be the last character, so "${a + b}" is one expression, while
    // "${a}${b}" is text with two parts to fill in.
    if (text.starts_with("${") && text.find('}') == text.size() - 1) {
        return Evaluate(text.substr(2, text.size() - 3), parameters);
    }
    return Interpolate(text, "${", parameters);
}

}  // namespace

void Archetypes::Add(const std::string& name, Json archetype) {
    if (!archetypes_.emplace(name, std::move(archetype)).second) {
        throw std::runtime_error("there is another archetype named " + name);
    }
}

Json Archetypes::Expand(const Json& source, const std::string& assetName) const {
    return ExpandValue(source, {{"name", assetName}}, 0);
}

Json Archetypes::ExpandValue(const Json& value, const Json& parameters, int depth) const {
    if (value.is_string()) return ExpandText(value, parameters);
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& item : value) AppendItem(list, item, parameters, depth);
        return list;
    }
    if (!value.is_object()) return value;
    if (value.contains("$use")) return ExpandUse(value, parameters, depth + 1);

    Json object = Json::object();
    for (const auto& [key, member] : value.items()) {
        // A member whose condition fails loses its key altogether instead of becoming null. The
        // object's own "$if" is merely dropped from the result.
        if (key == "$if" || IsLeftOut(member, parameters, depth)) continue;
        const std::string name = Interpolate(key, "${", parameters);
        // Catches misspelt forms, and also names that begin with "$" only after their parameters
        // are filled in.
        if (name.starts_with('$')) throw std::runtime_error("\"" + name + "\" means nothing here");
        object[name] = ExpandValue(member, parameters, depth);
    }
    return object;
}

Json Archetypes::ExpandUse(const Json& use, const Json& parameters, int depth) const {
    if (depth > kMaxUseDepth) throw std::runtime_error("an archetype uses itself");
    const Json& named = use["$use"];
    const std::string name = named.is_object() ? "in place" : ExpandValue(named, parameters, depth).get<std::string>();
    if (!named.is_object() && !archetypes_.contains(name)) throw std::runtime_error("there is no archetype " + name);
    const Json& archetype = named.is_object() ? named : archetypes_.at(name);

    // The body sees the asset's name, the arguments and the defaults, but no other parameter of
    // the caller. Arguments are expanded with the caller's parameters.
    Json arguments = {{"name", parameters["name"]}};
    for (const auto& [key, argument] : use.items()) {
        if (!key.starts_with('$')) arguments[key] = ExpandValue(argument, parameters, depth);
    }
    Json body = Within("archetype " + name, [&] {
        const Json defaults = archetype.value("params", Json::object());
        for (const auto& [key, fallback] : defaults.items()) {
            // Looks in `use`, not in `arguments`, where "name" is already set; so an archetype can
            // still have its own default for "name". Defaults are expanded with the arguments
            // gathered so far and can refer to them.
            const bool given = use.contains(key);
            if (!given) arguments[key] = ExpandValue(fallback, arguments, depth);
        }
        return ExpandValue(archetype.at("body"), arguments, depth);
    });
    // A merge patch joins objects key by key, replaces lists whole, and removes a key whose new
    // value is null.
    if (use.contains("$with")) body.merge_patch(ExpandValue(use["$with"], parameters, depth));
    return body;
}

void Archetypes::AppendItem(Json& list, const Json& item, const Json& parameters, int depth) const {
    // This condition sees the outer parameters, so on a "$each" item it drops the whole
    // repetition. A condition on single values belongs inside "make".
    if (IsLeftOut(item, parameters, depth)) return;
    if (item.contains("$each")) return AppendEach(list, item, parameters, depth);
    if (!item.contains("$all")) return list.push_back(ExpandValue(item, parameters, depth));
    for (const Json& other : ExpandValue(item["$all"], parameters, depth)) list.push_back(other);
}

void Archetypes::AppendEach(Json& list, const Json& each, const Json& parameters, int depth) const {
    Json values = ExpandValue(each.at("in"), parameters, depth);
    if (values.is_string()) values = Range(values.get<std::string>());
    for (const Json& value : values) {
        Json inner = parameters;
        // For "$each": "item", the value {"id": 3} sets both `id` to 3 and `item` to the whole
        // object. The name is set last and so wins over a field called the same.
        if (value.is_object()) inner.update(value);
        inner[each["$each"].get<std::string>()] = value;
        AppendItem(list, each.at("make"), inner, depth);
    }
}

bool Archetypes::IsLeftOut(const Json& value, const Json& parameters, int depth) const {
    return value.contains("$if") && !IsTrue(ExpandValue(value["$if"], parameters, depth));
}

}  // namespace pack
