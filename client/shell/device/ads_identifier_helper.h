// The one string by which the game's servers know this device: its advertising identifier, or a generated one.
#pragma once

#include <functional>
#include <optional>
#include <string>

class AdsIdentifierHelper {
public:
    using Identifier = std::optional<std::string>;
    using Callback = std::function<void(const Identifier&)>;

    static constexpr const char* KEY_ADVERTISING_IDENTIFIER = "key_game_adid";

    static const Identifier& AdvertisingId();
    // Holds and stores the value, unless it is missing or empty.
    static void SetAdvertisingId(const Identifier& value);

    // A stored identifier is handed over at once.
    static void RequestIndentifier(const Callback& callback);
    static void AsyncRequestAdvertisingIdentifier(const Callback& callback);

    static void SaveUUID(const std::string& id);
    static Identifier ReadStoredUUID();
    static void DeleteUUID();
    // The identifier in memory stays; the next start asks the platform again.
    static void ResetStoredIndentifier() { DeleteUUID(); }

    static Identifier GenUniqueDeviceIdentifier();
    static std::string GenSimulateAnonymousIdentifier();
    static std::string GenCustomIdentifier();
};
