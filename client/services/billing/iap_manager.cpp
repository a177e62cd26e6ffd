/*
 * Carries a purchase from the script to the store and the answer back. The script sets the user
 * and order ids, then PurchaseApply remembers the product and calls the Android activity. The
 * answer comes as a message to IAPReceiver, which hands it to the manager; there the remembered
 * ids and the message's fields become one OrderRecord. A success with a receipt is kept in the
 * preferences, a failure goes to the journal, and then the script's callback gets the message.
 */
#include "client/services/billing/iap_manager.h"

#include "platform/scene/node.h"
#include "platform/storage/preferences.h"

namespace Billing {
namespace {

constexpr const char* kPurchaseOrder = "PurchaseOrder";

// Nothing also for a message that is not a JSON object. The parser's complaint is not logged: it may quote a receipt.
OptionalText MessageText(const std::string& message, std::string_view key) {
    try {
        return TextOf(tf::Json::Parse(message, "the store's message"), key);
    } catch (const tf::JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

void IAPManager::Dispose() {
    IAPSDKSuccess = nullptr;
    IAPSDKFail = nullptr;
}

void IAPManager::Init(const std::string& idListString) {
    RequireActivity().Call("RequestProducts", {idListString});
}

void IAPManager::PurchaseApply(const std::string& id, const OptionalText&) {
    // Kept for the answer, whose order takes its product from here and not from the message. The
    // ids set beforehand must likewise stay until the answer has come.
    productionId_ = id;
    EngineToAndroid(id);
}

void IAPManager::EngineToAndroid(const std::string& buykey) {
    RequireActivity().Call("Purchase", {buykey, 1});
}

std::string IAPManager::GetProductPrice(const std::string& product_id) {
    return RequireActivity().Call<std::string>("requestProductPrice", {product_id});
}

std::string IAPManager::Request_IOS_UnFinishedTransaction() {
    return RequireActivity().Call<std::string>("requestUnFinishedTransaction");
}

bool IAPManager::RequestUnFinishedTransactionById(const std::string& product_id) {
    return RequireActivity().Call<bool>("requestUnFinishedTransactionById", {product_id});
}

bool IAPManager::Finish_IOS_TransactionById(const std::string& transactionIdentifier) {
    return RequireActivity().Call<bool>("finishTransactionById", {transactionIdentifier});
}

void IAPManager::OnPurchaseSuccess(const std::string& response) {
    const OrderRecord order = {.user_id = userId_,
                               .gorder_id = orderId_,
                               .client_status = kChecking,
                               .sorder_id = MessageText(response, "sorderId"),
                               .production_id = productionId_,
                               .receipt = MessageText(response, "receipt")};
    // An absent receipt and an empty one count alike: a message with sorderId A1 and an empty
    // receipt goes to the failure callback, and an order stored earlier stays as it was.
    if (order.receipt.value_or("").empty()) {
        tf::LogError("[IAP] the store reported a purchase without a receipt");
        return tf::CallCopy(IAPSDKFail, response);
    }
    // Stored and saved ahead of the callback, so that the order is already kept when the script
    // acts on it.
    tf::Prefs().SetString(kPurchaseOrder, SetJsonData(order));
    tf::Prefs().Save();
    tf::CallCopy(IAPSDKSuccess, response);
}

void IAPManager::OnPurchaseFail(const std::string& response) {
    // No sorder_id is set, so WriteFile finds no duplicate and appends a record for each failure.
    const OrderRecord order = {.user_id = userId_,
                               .gorder_id = orderId_,
                               .client_status = kStoreFailed,
                               .production_id = productionId_,
                               .sdk_failed_code = MessageText(response, "exception")};
    // The script waits for its answer whatever becomes of the journal.
    tf::Guarded("the order journal", [&] { WriteFile(SetJsonData(order)); });
    tf::Prefs().DeleteKey(kPurchaseOrder);
    tf::CallCopy(IAPSDKFail, response);
}

bool IAPReceiver::OnMessage(std::string_view method, const std::string& argument) {
    IAPManager& manager = IAPManager::getInstance();
    // Names are compared letter for letter, so they must stay spelled as the sender has them.
    if (method == "OnPurchaseSuccess") {
        manager.OnPurchaseSuccess(argument);
    } else if (method == "OnPurchaseFail") {
        manager.OnPurchaseFail(argument);
    } else if (method == "PurcahseRequestProductsCallback_IOS") {
        manager.PurchaseRequestProductsCallback_IOS(argument);
    } else {
        return false;
    }
    return true;
}

void IAPReceiver::OnCreate() {
    // An answer may come after the scene has changed, and the receiver must still be there to take
    // it.
    node().KeepAcrossScenes();
}

}  // namespace Billing
