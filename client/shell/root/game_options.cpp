#include "client/shell/root/game_options.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/shell/files/file_system.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/root/game_app.h"
#include "platform/base/json.h"

namespace {

using Options = GameOptions::Options;
using Written = nlohmann::ordered_json;

template <class Visit>
void VisitMembers(Options& options, Visit visit) {
    visit("useSDKSandbox", options.useSDKSandbox);
    visit("openDebugLogInLua", options.openDebugLogInLua);
    visit("enableDBG", options.enableDBG);
    visit("isEnableResUpdate", options.isEnableResUpdate);
    visit("serviceEnv", options.serviceEnv);
    visit("serviceList", options.serviceList);
    visit("routerDomain", options.routerDomain);
    visit("updateCheckDomain", options.updateCheckDomain);
}

template <class Visit>
void VisitMembers(Options::Domain& domain, Visit visit) {
    visit("name", domain.name);
    visit("url", domain.url);
}

template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;

template <class T>
void Read(const tf::Json& json, T& value) {
    if constexpr (std::same_as<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::same_as<T, std::string>) {
        value = json.AsString();
    } else if constexpr (Optional<T>) {
        Read(json, value.emplace(typename T::value_type{}));
    } else if constexpr (List<T>) {
        for (const tf::Json& item : json.Items()) Read(item, value.emplace_back());
    } else {
        VisitMembers(value, [&](const char* key, auto& member) {
            if (const auto given = json.Find(key)) Read(*given, member);
        });
    }
}

template <class T>
Written Write(T value) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>) {
        return value;
    } else if constexpr (Optional<T>) {
        return value ? Write(*value) : Written();
    } else if constexpr (List<T>) {
        Written items = Written::array();
        for (const auto& item : value) items.push_back(Write(item));
        return items;
    } else {
        Written record;
        VisitMembers(value, [&](const char* key, const auto& member) { record[key] = Write(member); });
        return record;
    }
}

constexpr const char* kOptionsFile = "game_options.json.bytes";

}  // namespace

void GameOptions::Serialize() {
    const auto read = [] {
        return FromJson(GameApp::App().ResMgr->LoadText(kOptionsFile, /*crypted=*/true).value_or(""));
    };
    options = read();
    // Without options no update is looked for, so patched ones that cannot be read give way to the shipped ones.
    while (!options && GameApp::Fs()->DropPatchOf(kOptionsFile, "not readable as options")) options = read();
}

std::optional<Options> GameOptions::FromJson(const std::string& json) {
    try {
        Options read;
        Read(tf::Json::Parse(json, kOptionsFile), read);
        return read;
    } catch (const std::exception& error) {
        Log::LogError(std::string("deserialize game options exception: ") + error.what());
        return std::nullopt;
    }
}

GameOptions::Text GameOptions::ToJson() const {
    try {
        return Write(options).dump();
    } catch (const std::exception& error) {
        Log::LogError(std::string("serialize game options exception: ") + error.what());
        return std::nullopt;
    }
}

void GameOptions::SetEnableDBG(bool enable) {
    if (options) options->enableDBG = enable;
}

void GameOptions::SetServerEnv(const std::string& name) {
    if (!options) return;
    if (!options->serviceList || std::ranges::count(*options->serviceList, name) == 0) {
        tf::LogError("invalid server env name! check the gameoptions configuration to ensure the name is exsist!");
        return;
    }
    options->serviceEnv = name;
}

std::optional<std::vector<std::string>> GameOptions::ServerList() const {
    return options ? options->serviceList : std::vector<std::string>{"none"};
}

GameOptions::Text GameOptions::UrlIn(std::optional<std::vector<Options::Domain>> Options::*domains) const {
    if (!options || !options->serviceEnv || !(*options.*domains)) return std::nullopt;
    for (const Options::Domain& domain : *(*options.*domains)) {
        if (domain.name == options->serviceEnv) return domain.url;
    }
    return std::nullopt;
}
