// One order, as the journal, the stored settings and the game server have it.
#pragma once

#include <string>

#include "client/services/bridge.h"
#include "platform/base/json.h"

namespace Billing {

inline constexpr const char* kCreated = "Created";
inline constexpr const char* kChecking = "Checking";
inline constexpr const char* kStoreFailed = "client_sdk_failed";

struct OrderRecord {
    OptionalText user_id;
    OptionalText gorder_id;  // the game server's
    OptionalText client_status;
    OptionalText sorder_id;  // the store's
    OptionalText production_id;
    OptionalText receipt;
    OptionalText sdk_failed_code;
    bool is_patch = false;  // refilled from an unfinished transaction

    // Reads the texts. Throws unless `text` is a JSON object.
    static OrderRecord Parse(const std::string& text);
};

// The record as JSON, without the members that are unset.
std::string SetJsonData(const OrderRecord& record);

// Reads a text that may carry a receipt. A fault names `source` and never quotes the text, as the parser's would.
tf::Json ParseUnquoted(std::string_view text, const std::string& source);

// A member as text, also when a script wrote it as a number.
OptionalText TextOf(const tf::Json& object, std::string_view key);

}  // namespace Billing
