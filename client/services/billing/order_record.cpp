/*
 * Turns order records into JSON text and back, with kTexts as the one list of text members that
 * both directions walk.
 */
#include "client/services/billing/order_record.h"

#include <nlohmann/json.hpp>

namespace Billing {
namespace {

// A new text member needs a row here, or it is neither read nor written. The rows also set the
// order of the keys, since ordered_json keeps the order of insertion.
constexpr std::pair<const char*, OptionalText OrderRecord::*> kTexts[] = {
    {"user_id", &OrderRecord::user_id},
    {"gorder_id", &OrderRecord::gorder_id},
    {"client_status", &OrderRecord::client_status},
    {"sorder_id", &OrderRecord::sorder_id},
    {"production_id", &OrderRecord::production_id},
    {"receipt", &OrderRecord::receipt},
    {"sdk_failed_code", &OrderRecord::sdk_failed_code},
};

}  // namespace

OrderRecord OrderRecord::Parse(const std::string& text) {
    const tf::Json json = ParseUnquoted(text, "an order record");
    OrderRecord record;
    for (const auto& [key, member] : kTexts) record.*member = TextOf(json, key);
    return record;
}

tf::Json ParseUnquoted(std::string_view text, const std::string& source) {
    try {
        return tf::Json::Parse(text, source);
    } catch (const tf::JsonError&) {
        throw tf::JsonError(source + ": not readable as JSON");
    }
}

std::string SetJsonData(const OrderRecord& record) {
    nlohmann::ordered_json json;
    for (const auto& [key, member] : kTexts) {
        if (const OptionalText& text = record.*member) json[key] = *text;
    }
    // Parse does not read this mark back, so a record parsed and written again would lose it; the
    // journal keeps the text itself.
    if (record.is_patch) json["is_patch"] = true;
    json["channel"] = "GP";
    // An id that is not UTF-8 must not cost the player the order.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

OptionalText TextOf(const tf::Json& object, std::string_view key) {
    const std::optional<tf::Json> member = object.Find(key);
    if (!member) return std::nullopt;
    // The number 42 and the string "42" both give the text 42, so ids compare equal either way.
    return member->IsString() ? member->AsString() : member->Raw().dump();
}

}  // namespace Billing
