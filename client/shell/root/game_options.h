// The options file: which servers to use, whether resources are updated, and the debug switches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

class GameOptions final : public tf::Component {
public:
    using Text = std::optional<std::string>;

    struct Options {
        // A URL for one server environment.
        struct Domain {
            Text name;
            Text url;
        };

        bool useSDKSandbox = false;
        bool openDebugLogInLua = false;
        bool enableDBG = false;
        bool isEnableResUpdate = false;
        Text serviceEnv;
        std::optional<std::vector<std::string>> serviceList;
        std::optional<std::vector<Domain>> routerDomain;
        std::optional<std::vector<Domain>> updateCheckDomain;
    };

    // Reads the options file. Without a readable one, the getters answer their defaults.
    void Serialize();
    static std::optional<Options> FromJson(const std::string& json);
    Text ToJson() const;

    bool UseSDKSandbox() const { return options && options->useSDKSandbox; }
    bool OpenDebugLogInLua() const { return options && options->openDebugLogInLua; }
    bool EnableDBG() const { return options && options->enableDBG; }
    void SetEnableDBG(bool enable);
    bool EnableResUpdate() const { return !options || options->isEnableResUpdate; }

    Text ServerEnv() const { return options ? options->serviceEnv : "unknown"; }
    // Takes only a name of the server list, and for this run only.
    void SetServerEnv(const std::string& name);
    std::optional<std::vector<std::string>> ServerList() const;

    Text GetRouterUrl() const { return UrlIn(&Options::routerDomain); }
    Text GetUpdateCheckUrl() const { return UrlIn(&Options::updateCheckDomain); }

    std::optional<Options> options;

private:
    Text UrlIn(std::optional<std::vector<Options::Domain>> Options::*domains) const;
};
