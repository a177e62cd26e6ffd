/*
 * Enters the client's UI component classes in the platform's register, each under a text name. The
 * calls run straight through, with no condition and no result looked at, and share no state in
 * this function. Their groups broadly follow the folders of the headers: animation, then avatars
 * with the console, effects, forms, panels, and at the end pointer and screen. To join them, a
 * class needs both its header among the includes and a call of its own in the function.
 */
#include "client/ui/client_ui.h"

#include "client/ui/animation/animation_event_to_lua.h"
#include "client/ui/animation/delay.h"
#include "client/ui/animation/ease_control.h"
#include "client/ui/animation/followers.h"
#include "client/ui/animation/monster_play_control.h"
#include "client/ui/animation/particle_controller.h"
#include "client/ui/animation/rotate.h"
#include "client/ui/animation/zorv_battle_ani_control.h"
#include "client/ui/avatars/head_grid_view.h"
#include "client/ui/avatars/profile_picture.h"
#include "client/ui/console/debugger.h"
#include "client/ui/effects/effect_base.h"
#include "client/ui/effects/images.h"
#include "client/ui/effects/material_effects.h"
#include "client/ui/effects/text_effects.h"
#include "client/ui/effects/uv_anim.h"
#include "client/ui/forms/dirty_words_manager.h"
#include "client/ui/forms/validators.h"
#include "client/ui/panels/adapters.h"
#include "client/ui/panels/android_back.h"
#include "client/ui/panels/page_view.h"
#include "client/ui/panels/transitions.h"
#include "client/ui/pointer/pointer_relays.h"
#include "client/ui/screen/safe_area.h"
#include "client/ui/screen/screen_adapters.h"
#include "platform/scene/component_types.h"

// The compiler checks the class in the angle brackets but not the text beside it, so a typing slip
// in a name still builds. Renaming a class in C++ does not change its text either; whatever refers
// to a component by that text depends on the literal staying the same.
void RegisterClientUiComponents() {
    tf::RegisterComponent<AnimationEvent2Lua>("AnimationEvent2Lua");
    tf::RegisterComponent<BoneWorldScaleFollower>("BoneWorldScaleFollower");
    tf::RegisterComponent<Delay>("Delay");
    tf::RegisterComponent<EaseControl>("EaseControl");
    tf::RegisterComponent<MonsterPlayControl>("MonsterPlayControl");
    tf::RegisterComponent<ParticleController>("ParticleController");
    tf::RegisterComponent<PositionFollower>("PositionFollower");
    tf::RegisterComponent<Rotate>("Rotate");
    tf::RegisterComponent<ZorvBattleAniControl>("ZorvBattleAniControl");

    // The texts leave out the namespace: HeadScroll::HeadGridView is entered as "HeadGridView" and
    // DBG::Debugger further down as "Debugger". A class with the same short name in another
    // namespace would need a different text to be told apart.
    tf::RegisterComponent<HeadScroll::HeadGridView>("HeadGridView");
    tf::RegisterComponent<HeadScroll::HeadItemCell>("HeadItemCell");
    // This class has an empty body but still needs its entry, as the grid's rowTemplate field is a
    // handle to this very type.
    tf::RegisterComponent<HeadScroll::HeadItemRow>("HeadItemRow");
    tf::RegisterComponent<ProfilePicture>("ProfilePicture");
    tf::RegisterComponent<DBG::Debugger>("Debugger");

    tf::RegisterComponent<BaseImage>("BaseImage");
    tf::RegisterComponent<CircleImage>("CircleImage");
    tf::RegisterComponent<CircleText>("CircleText");
    tf::RegisterComponent<EffectBase>("EffectBase");
    tf::RegisterComponent<EmptySpriteImage>("EmptySpriteImage");
    tf::RegisterComponent<Gradient_font>("Gradient_font");
    tf::RegisterComponent<RichTextAlphaAdapter>("RichTextAlphaAdapter");
    tf::RegisterComponent<StarFlowLightSequence>("StarFlowLightSequence");
    tf::RegisterComponent<StarSetFlowLightMaterial>("StarSetFlowLightMaterial");
    tf::RegisterComponent<TypewriterEffect>("TypewriterEffect");
    tf::RegisterComponent<UnderlineText>("UnderlineText");
    tf::RegisterComponent<UVAnim>("UVAnim");
    tf::RegisterComponent<UVOffset>("UVOffset");

    tf::RegisterComponent<DirtyWordsManager>("DirtyWordsManager");
    tf::RegisterComponent<InputFilter>("InputFilter");
    tf::RegisterComponent<MatchCNAntiAddictionLogin>("MatchCNAntiAddictionLogin");
    tf::RegisterComponent<MatchEmail>("MatchEmail");
    tf::RegisterComponent<MatchName>("MatchName");

    tf::RegisterComponent<AndroidBack>("AndroidBack");
    tf::RegisterComponent<ButtonAdapter>("ButtonAdapter");
    tf::RegisterComponent<CustomizeButton>("CustomizeButton");
    tf::RegisterComponent<DoubleChildContentFilterAdapter>("DoubleChildContentFilterAdapter");
    tf::RegisterComponent<PageView>("PageView");
    tf::RegisterComponent<TitleAdapter>("TitleAdapter");
    tf::RegisterComponent<UITransitionController>("UITransitionController");
    tf::RegisterComponent<WindowAnimationStatue>("WindowAnimationStatue");

    tf::RegisterComponent<AdditiveAttribute>("AdditiveAttribute");
    tf::RegisterComponent<DummyPointerEvent>("DummyPointerEvent");
    tf::RegisterComponent<EventDispatch>("EventDispatch");
    tf::RegisterComponent<SafeAreaPanel>("SafeAreaPanel");
    tf::RegisterComponent<ScreenAdapterCamera>("ScreenAdapterCamera");
    tf::RegisterComponent<ScreenAdapterCanvas>("ScreenAdapterCanvas");
}
