#include "client/shell/root/game_app.h"
#include "client/ui/animation/animation_event_to_lua.h"
#include "client/ui/animation/followers.h"
#include "client/ui/animation/particle_controller.h"
#include "client/ui/animation/rotate.h"
#include "client/ui/animation/zorv_battle_ani_control.h"
#include "client/ui/avatars/head_grid_view.h"
#include "client/ui/avatars/profile_picture.h"
#include "client/ui/client_ui.h"
#include "client/ui/console/debugger.h"
#include "client/ui/effects/effect_base.h"
#include "client/ui/forms/dirty_words_manager.h"
#include "client/ui/panels/ok_popup.h"
#include "client/ui/panels/page_view.h"
#include "client/ui/panels/transitions.h"
#include "client/ui/pointer/pointer_relays.h"
#include "platform/script/binder.h"

namespace {

void BindAnimation(tf::LuaModule& lua) {
    lua.Class<ZorvBattleAniControl, tf::Component>("ZorvBattleAniControl")
        .Method("SetNerversStatus", &ZorvBattleAniControl::SetNerversStatus)
        .Method("SetTimeZero", &ZorvBattleAniControl::SetTimeZero)
        .Method("PlayAniByName", &ZorvBattleAniControl::PlayAniByName)
        .Field("interval_time", &ZorvBattleAniControl::interval_time);
    lua.Class<ParticleController, tf::Component>("ParticleController")
        .Method("Stop", &ParticleController::Stop)
        .Method("StopEmit", &ParticleController::StopEmit)
        .Method("ChangeGravity", &ParticleController::ChangeGravity);
    lua.Class<PositionFollower, tf::Component>("PositionFollower")
        .Method("SetTarget", &PositionFollower::SetTarget)
        .Method("SetPosition", &PositionFollower::SetPosition)
        .Method("Follow", &PositionFollower::Follow)
        .Field("target", &PositionFollower::target)
        .Field("followXPosition", &PositionFollower::followXPosition)
        .Field("followYPosition", &PositionFollower::followYPosition)
        .Field("followZPosition", &PositionFollower::followZPosition)
        .Field("useLocalPosition", &PositionFollower::useLocalPosition);
    lua.Class<AnimationEvent2Lua, tf::Component>("AnimationEvent2Lua")
        .Method("SetLuaCallBack", &AnimationEvent2Lua::SetLuaCallBack)
        .Method("OnAnimationEvent", &AnimationEvent2Lua::OnAnimationEvent);
    lua.Class<EffectBase, tf::Component>("EffectBase")
        .Method("Init", &EffectBase::Init)
        .Method("Play", &EffectBase::Play)
        .Field("isPlaying", &EffectBase::isPlaying);
    lua.Class<Rotate, tf::Component>("Rotate");
}

void BindPanels(tf::LuaModule& lua) {
    lua.Class<UITransitionController, tf::Component>("UITransitionController")
        .Method("OpenCurrent", &UITransitionController::OpenCurrent)
        .Method("CloseCurrent", &UITransitionController::CloseCurrent)
        .Method("SmoothFade", &UITransitionController::SmoothFade)
        .Field("curAnimType", &UITransitionController::curAnimType);
    lua.Enum<UITransitionController::AnimType>("UITransitionController.AnimType");
    lua.Class<WindowAnimationStatue, tf::Component>("WindowAnimationStatue")
        .Method("InitLuaFunction", &WindowAnimationStatue::InitLuaFunction)
        .Method("ShowOver", &WindowAnimationStatue::ShowOver)
        .Method("HideOver", &WindowAnimationStatue::HideOver)
        .Method("Show", &WindowAnimationStatue::Show)
        .Method("Close", &WindowAnimationStatue::Close);
    lua.Class<OkPopup>("OkPopup")
        .Constructor<std::string, std::string, std::string, OkPopup::Callback, OkPopup::Callback>()
        .Method("Open", &OkPopup::Open)
        .Method("Close", &OkPopup::Close);
    lua.Class<PageView, tf::Component>("PageView")
        .Method("pageTo", &PageView::pageTo)
        .Method("OnBeginDrag", &PageView::OnBeginDrag)
        .Method("OnEndDrag", &PageView::OnEndDrag)
        .Field("OnPageChanged", &PageView::OnPageChanged)
        .Field("smooting", &PageView::smooting)
        .Field("sensitivity", &PageView::sensitivity);
    lua.Class<DummyPointerEvent, tf::Component>("DummyPointerEvent")
        .Method("OnPointerDown", &DummyPointerEvent::OnPointerDown)
        .Method("OnPointerUp", &DummyPointerEvent::OnPointerUp)
        .Method("OnPointerEnter", &DummyPointerEvent::OnPointerEnter)
        .Method("OnPointerExit", &DummyPointerEvent::OnPointerExit)
        .Method("OnPointerClick", &DummyPointerEvent::OnPointerClick)
        .Method("ExecuteClick", &DummyPointerEvent::ExecuteClick)
        .Field("targetNode", &DummyPointerEvent::targetNode)
        .Field("onClick", &DummyPointerEvent::onClick);
}

void BindPlayerProfile(tf::LuaModule& lua) {
    using HeadScroll::HeadGridView;
    using HeadScroll::HeadItemData;
    lua.Class<ProfilePicture, tf::Component>("ProfilePicture").Method("GetPicture", &ProfilePicture::GetPicture);
    lua.Class<HeadItemData>("HeadScroll.HeadItemData")
        .Constructor([](std::optional<int> headId) { return HeadItemData{headId.value_or(0)}; })
        .Field("headId", &HeadItemData::headId);
    lua.Class<HeadGridView, tf::Component>("HeadScroll.HeadGridView")
        .Method("InitScrollView", &HeadGridView::InitScrollView)
        .Method("ScrollTo", &HeadGridView::ScrollTo)
        .Method("JumpTo", &HeadGridView::JumpTo)
        .Method("RefreshView", &HeadGridView::RefreshView)
        .Property(
            "OnHeadSelectListener", [](HeadGridView&) { return nullptr; }, &HeadGridView::SetOnHeadSelectListener);
    lua.Class<DirtyWordsManager, tf::Component>("DirtyWordsManager")
        .Method("Filter", &DirtyWordsManager::Filter)
        .Method("IsForbidden", &DirtyWordsManager::IsForbidden);
    lua.Class<GameApp>("GameApp").ReadOnly("DirtyWordsMgr", &GameApp::DirtyWordsMgr);
}

void BindConsole(tf::LuaModule& lua) {
    using DBG::Debugger;
    lua.Class<Debugger, tf::Component>("DBG.Debugger")
        .Method("SetDBGShowCallbackFunc", &Debugger::SetDBGShowCallbackFunc)
        .Method("ToggleShowDebug", &Debugger::ToggleShowDebug)
        .Method("ToggleButtons", &Debugger::ToggleButtons)
        .Method("ToggleLog", &Debugger::ToggleLog)
        .Method("ToggleStatus", &Debugger::ToggleStatus)
        .Method("TogglePopUp", &Debugger::TogglePopUp)
        .Method("ShowPopUp", &Debugger::ShowPopUp)
        .Method("IsButtonsToggled", &Debugger::IsButtonsToggled)
        .Method("IsStatusToggled", &Debugger::IsStatusToggled)
        .Method("SetEntryArea", &Debugger::SetEntryArea)
        .Method("SetContentArea", &Debugger::SetContentArea)
        .Method("AddButton", &Debugger::AddButton)
        .Method("AddButton_Native", &Debugger::AddButton_Native)
        .Method("AddToolbarButton", &Debugger::AddToolbarButton)
        .Method("AddToolbarButton_Native", &Debugger::AddToolbarButton_Native)
        .Method("RemoveToolbarButton", &Debugger::RemoveToolbarButton)
        .Method("AddStatusString", &Debugger::AddStatusString)
        .Method("ClearButtons", &Debugger::ClearButtons)
        .Method("ClearStatusString", &Debugger::ClearStatusString);
}

}  // namespace

void BindClientUi(tf::LuaModule& lua) {
    BindAnimation(lua);
    BindPanels(lua);
    BindPlayerProfile(lua);
    BindConsole(lua);
}
