/*
 * Exposes TouchManager to Lua: scripts fetch the current instance, switch TouchProcess, query
 * positions and counts, and subscribe to the seven gesture events. RaiseEvent is not bound.
 */
#include "client/shell/input/touch_manager.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

void BindTouch(tf::LuaModule& lua) {
    // The quoted names are what scripts see. A C++ member can be renamed without touching them,
    // but a changed string breaks the scripts that use it.
    lua.Class<TouchManager, tf::Component>("TouchManager")
        .Static("GetInstance", &TouchManager::GetInstance)
        .Static("IsInited", &TouchManager::IsInited)
        .Field("TouchProcess", &TouchManager::TouchProcess)
        .Method("GetMidPointOfTwoTouch", &TouchManager::GetMidPointOfTwoTouch)
        .Method("GetTouchCount", &TouchManager::GetTouchCount)
        .Method("GetSecondFingerPosition", &TouchManager::GetSecondFingerPosition)
        .Event("OneTouchBeginHandler", &TouchManager::OneTouchBeginHandler)
        .Event("OneTouchMovedHandler", &TouchManager::OneTouchMovedHandler)
        .Event("OneTouchEndedHandler", &TouchManager::OneTouchEndedHandler)
        .Event("TwoTouchBeginHandler", &TouchManager::TwoTouchBeginHandler)
        .Event("TwoTouchMovedHandler", &TouchManager::TwoTouchMovedHandler)
        .Event("TwoTouchEndHandler", &TouchManager::TwoTouchEndHandler)
        .Event("MultiTouchBeginHandler", &TouchManager::MultiTouchBeginHandler);
}
