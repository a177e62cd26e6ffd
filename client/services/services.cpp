/*
 * Gathers the service components and the Lua bindings into two calls for the program's start.
 */
#include "client/services/services.h"

#include "client/services/ads/ads_manager.h"
#include "client/services/billing/iap_manager.h"
#include "client/services/lua_services.h"
#include "client/services/phone/ai_help.h"
#include "client/services/phone/mmkv_test.h"
#include "client/services/phone/notification.h"
#include "platform/scene/component_types.h"

// These names are how the components are looked up by text. QXVNativeShare isn't among them,
// because its GetInstance adds it to a node directly.
void RegisterServiceComponents() {
    tf::RegisterComponent<Ads::AdsReceiver>("AdsReceiver");
    tf::RegisterComponent<AIHelp>("AIHelp");
    tf::RegisterComponent<Billing::IAPReceiver>("IAPReceiver");
    tf::RegisterComponent<MMKVTest>("MMKVTest");
    tf::RegisterComponent<Notification>("Notification");
}

void BindServices(tf::LuaModule& lua) {
    BindAds(lua);
    BindBilling(lua);
    BindPhone(lua);
    BindSocial(lua);
}
