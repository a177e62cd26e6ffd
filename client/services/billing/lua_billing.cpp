/*
 * Opens the billing classes to scripts: IAPManager for purchases and the order journal,
 * IAPNoticeServerManager for the notices, and NoticeInfoJson for the items its ReadFile returns.
 * Scripts reach either manager through getInstance.
 */
#include "client/services/billing/iap_manager.h"
#include "client/services/billing/iap_notice_server_manager.h"
#include "client/services/lua_services.h"
#include "platform/script/binder.h"

void BindBilling(tf::LuaModule& lua) {
    using namespace Billing;
    // IAPSDKSuccess and OnIAPSDKRequestSuccess set the same callback, as do IAPSDKFail and
    // OnIAPSDKRequestFail, so the later assignment replaces the earlier. OnPurchaseSuccess and
    // OnPurchaseFail are the methods IAPReceiver calls; a script that calls them runs the same
    // path, storage and callbacks included.
    lua.Class<IAPManager>("Billing.IAPManager")
        .Static("getInstance", &IAPManager::getInstance)
        .Field("IAPSDKSuccess", &IAPManager::IAPSDKSuccess)
        .Field("IAPSDKFail", &IAPManager::IAPSDKFail)
        .Method("OnIAPSDKRequestSuccess", &IAPManager::OnIAPSDKRequestSuccess)
        .Method("OnIAPSDKRequestFail", &IAPManager::OnIAPSDKRequestFail)
        .Method("Dispose", &IAPManager::Dispose)
        .Method("SetUserID", &IAPManager::SetUserID)
        .Method("SetGorderID", &IAPManager::SetGorderID)
        .Method("Init", &IAPManager::Init)
        .Method("PurchaseApply", &IAPManager::PurchaseApply)
        .Method("GetProductPrice", &IAPManager::GetProductPrice)
        .Method("Request_IOS_UnFinishedTransaction", &IAPManager::Request_IOS_UnFinishedTransaction)
        .Method("RequestUnFinishedTransactionById", &IAPManager::RequestUnFinishedTransactionById)
        .Method("Finish_IOS_TransactionById", &IAPManager::Finish_IOS_TransactionById)
        .Method("OnPurchaseSuccess", &IAPManager::OnPurchaseSuccess)
        .Method("OnPurchaseFail", &IAPManager::OnPurchaseFail)
        .Method("PurchaseRequestProductsCallback_IOS", &IAPManager::PurchaseRequestProductsCallback_IOS)
        .Method("WriteFile", &IAPManager::WriteFile)
        .Method("FindSameProductDiffUser", &IAPManager::FindSameProductDiffUser)
        .Method("FindAndRefillInfo", &IAPManager::FindAndRefillInfo)
        .Method("GetFileFirstInfo", &IAPManager::GetFileFirstInfo)
        .Method("DeleteFileFirstInfo", &IAPManager::DeleteFileFirstInfo)
        .Method("delete_CreateOrder", &IAPManager::delete_CreateOrder);

    // Scripts can read a notice but not alter it; changes go through AddNoticeInfo and the two
    // deletions, which write the file as well.
    lua.Class<NoticeInfoJson>("Billing.NoticeInfoJson")
        .ReadOnly("client_status", &NoticeInfoJson::client_status)
        .ReadOnly("sorder_id", &NoticeInfoJson::sorder_id)
        .ReadOnly("gorder_id", &NoticeInfoJson::gorder_id);

    // FindUnProcessInfo gives a notice as JSON text, whereas ReadFile gives NoticeInfoJson values.
    // WriteFile takes no argument here and writes the present list again, unlike the one of
    // IAPManager, which adds a record.
    lua.Class<IAPNoticeServerManager>("Billing.IAPNoticeServerManager")
        .Static("getInstance", &IAPNoticeServerManager::getInstance)
        .Method("init", &IAPNoticeServerManager::init)
        .Method("ReadFile", &IAPNoticeServerManager::ReadFile)
        .Method("WriteFile", &IAPNoticeServerManager::WriteFile)
        .Method("FindUnProcessInfo", &IAPNoticeServerManager::FindUnProcessInfo)
        .Method("AddNoticeInfo", &IAPNoticeServerManager::AddNoticeInfo)
        .Method("DeleteNoticeInfoBySorderId", &IAPNoticeServerManager::DeleteNoticeInfoBySorderId)
        .Method("DeleteNoticeInfoByGorderId", &IAPNoticeServerManager::DeleteNoticeInfoByGorderId);
}
