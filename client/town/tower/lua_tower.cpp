/*
 * Registers the tower's scroller, its towers, their level buttons and the data for a button with
 * the script engine. The strings are the names that scripts use, so a C++ member can be renamed
 * freely while a changed string breaks its callers.
 */
#include "client/town/lua_town.h"
#include "client/town/tower/scroll_script.h"
#include "platform/script/binder.h"

using namespace InfinityLevel;

void BindTower(tf::LuaModule& lua) {
    lua.Class<ScrollScript, tf::Component>("InfinityLevel.ScrollScript")
        .Property("ScrollCamera", &ScrollScript::ScrollCamera)
        .Event("OnScrollReachTopLevel", &ScrollScript::OnScrollReachTopLevel)
        .Event("OnScrollLeaveTopLevel", &ScrollScript::OnScrollLeaveTopLevel)
        .Event("OnScrolling", &ScrollScript::OnScrolling)
        .Method("InitLevelData", &ScrollScript::InitLevelData)
        .Method("SetScrollPositionToLevel", &ScrollScript::SetScrollPositionToLevel)
        .Method("StartScrolling", &ScrollScript::StartScrolling)
        .Method("StopScrolling", &ScrollScript::StopScrolling);
    // BottomTowerLevelEntryCount is bound as a data member. ScrollScript::SetScrollPositionToLevel
    // subtracts it from the target level, so its value decides where a jump lands.
    lua.Class<Tower, tf::Component>("InfinityLevel.Tower")
        .Field("BottomTowerLevelEntryCount", &Tower::BottomTowerLevelEntryCount)
        .Property("LevelsOfTower", &Tower::LevelsOfTower)
        .Property("MaxLevelId", &Tower::MaxLevelId)
        .Property("TowerIndex", &Tower::TowerIndex)
        .Property("LevelEntries", &Tower::LevelEntries)
        .Event("OnTowerIndexChange", &Tower::OnTowerIndexChange)
        .Method("SetTowerIndex", &Tower::SetTowerIndex)
        .Method("GetLevelEntry", &Tower::GetLevelEntry)
        .Method("GetCloudSlotPos", &Tower::GetCloudSlotPos);
    lua.Class<LevelEntry, ObjectClickable>("InfinityLevel.LevelEntry")
        .Property("LevelId", &LevelEntry::LevelId)
        .Property("LevelStatusValue", &LevelEntry::LevelStatusValue)
        .Property("HasGift", &LevelEntry::HasGift)
        .Property("GiftTransform", &LevelEntry::GiftTransform)
        .Property("Size", &LevelEntry::Size)
        .Method("SetLevelEntryInfo", &LevelEntry::SetLevelEntryInfo);
    // A script makes one, fills it and passes it to SetLevelEntryInfo. Status and difficulty are
    // plain integers here and become enums there. One left as constructed describes level 0,
    // locked, of normal difficulty and without a gift.
    lua.Class<LevelEntryInfo>("InfinityLevel.LevelEntryInfo")
        .Constructor<>()
        .Field("levelId", &LevelEntryInfo::levelId)
        .Field("statusIntValue", &LevelEntryInfo::statusIntValue)
        .Field("levelDifficultyIntValue", &LevelEntryInfo::levelDifficultyIntValue)
        .Field("hasGift", &LevelEntryInfo::hasGift);
}
