// Finding a level's text, and what the scripts can ask about it before it is played.
#include <stdexcept>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/controller/battle_session.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/resource_mgr.h"
#include "engine/board/config/match_config.h"
#include "engine/board/level/level_data_loader.h"

using namespace MatchThree;

namespace {

constexpr int kTowerLevel = 1;
constexpr int kAlternativeLevel = 11;

// A file that can't be loaded reads as empty text, which lets loadLevelInfo treat missing and
// empty files alike and move on to the next name.
std::string ReadLevel(const std::string& name) {
    return ResourceMgr::Current().LoadText(name, /*crypted=*/true).value_or("");
}

OrderedMap<MyElement, int> ElementsOf(const std::string& level) {
    OrderedMap<MyElement, int> elements;
    LevelDataLoader::loadElementTypeWithData(level, elements);
    return elements;
}

bool HasWhiteChocolate(const std::string& level) {
    return ElementsOf(level).contains(Ele_WhiteChoc);
}

// A chocolate machine counts as chocolate here, so white chocolate with a machine and no chocolate
// piece is enough.
bool HasBothChocolates(const std::string& level) {
    const auto elements = ElementsOf(level);
    return elements.contains(Ele_WhiteChoc) && (elements.contains(Ele_Chocolate) || elements.contains(Ele_ChocMachine));
}

// Given text replaces the session's cached level and stays there, so later calls to loadLevelInfo
// return it too. Null leaves the cache alone and reads what it holds, or empty text if it holds
// nothing.
std::string CacheLevel(const std::optional<std::string>& text) {
    std::optional<std::string>& cached = BattleSession::Current().levelInfo;
    if (text) cached = text;
    return cached.value_or("");
}

}  // namespace

// Cached text wins whatever the id and type, even when it is empty. Otherwise id 25 with type 11
// tries level_b_25.json and then level/level_25.json, while type 1 reads infinity/25.json.
std::string BattleManager::loadLevelInfo(int levelId, int levelType) {
    if (const auto& cached = BattleSession::Current().levelInfo) return *cached;

    const std::string file = std::to_string(levelId) + ".json";
    const std::string name = (levelType == kTowerLevel ? "infinity/" : "level/level_") + file;
    std::string text = levelType == kAlternativeLevel ? ReadLevel("level_b_" + file) : "";
    if (text.empty()) text = ReadLevel(name);
    if (!text.empty()) return text;

    // The last resort is the first level, so a missing file is logged and the battle can still
    // start. If that is missing too, the caller gets an exception rather than empty text.
    Log::LogError("[battle] load level info file not found, path:" + name);
    text = ReadLevel("level_1.json");
    if (text.empty()) throw std::runtime_error("neither " + name + " nor level_1.json was found");
    return text;
}

// Null clears the cache, after which loadLevelInfo goes back to reading files.
void BattleManager::set_level_info(std::optional<std::string> levelinfo) {
    BattleSession::Current().levelInfo = std::move(levelinfo);
}

// The copy into a std::map turns the mission types into plain integers in ascending order, so the
// loader's own order doesn't reach the caller.
std::map<int, int> BattleManager::LoadMissinInfo(int levelId, int levelType) {
    OrderedMap<MissionTypeEnum, int> missions;
    LevelDataLoader::loadMissionWithData(loadLevelInfo(levelId, levelType), missions);
    return {missions.begin(), missions.end()};
}

// This form reads through loadLevelInfo, so a cached level answers in place of the one asked for,
// and it can throw when no file is found.
bool BattleManager::exist_whitechoco1(int levelid, int levelType) {
    return HasWhiteChocolate(loadLevelInfo(levelid, levelType));
}

bool BattleManager::exist_choco_and_whitechoco1(int levelid, int levelType) {
    return HasBothChocolates(loadLevelInfo(levelid, levelType));
}

// Asking has a side effect: text passed in becomes the cached level of the session. Null asks
// about the level already cached.
bool BattleManager::exist_whitechoco(const std::optional<std::string>& data) {
    return HasWhiteChocolate(CacheLevel(data));
}

bool BattleManager::exist_choco_and_whitechoco(const std::optional<std::string>& data) {
    return HasBothChocolates(CacheLevel(data));
}

void BattleManager::set_effect_create_ratio(int type, int rate) {
    MatchConfig::Cof_SetEffectCreateRatio(type, rate);
}
