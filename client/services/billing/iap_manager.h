// The bridge to the store, and the journal that keeps orders until the game server has settled them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/services/billing/order_record.h"
#include "platform/scene/world.h"

namespace Billing {

// The journal's operations throw when it cannot be read or written, and then leave it as it was. A journal file that
// is not one is no such failure: it is set aside, kept whole beside the path, and the journal begins afresh with the
// orders that can still be read in it, so that neither those nor the orders that follow are lost.
class IAPManager final : public tf::System {
public:
    // Gets the store's message as it came.
    using Callback = std::function<void(const std::string&)>;

    static IAPManager& getInstance() { return tf::Use<IAPManager>(); }

    Callback IAPSDKSuccess;
    Callback IAPSDKFail;
    void OnIAPSDKRequestSuccess(Callback func) { IAPSDKSuccess = std::move(func); }
    void OnIAPSDKRequestFail(Callback func) { IAPSDKFail = std::move(func); }
    void Dispose();

    void SetUserID(const OptionalText& userid) { userId_ = userid; }
    void SetGorderID(const OptionalText& id) { orderId_ = id; }

    void Init(const std::string& idListString);
    void PurchaseApply(const std::string& id, const OptionalText& /*idListString*/);
    std::string GetProductPrice(const std::string& product_id);
    std::string Request_IOS_UnFinishedTransaction();
    bool RequestUnFinishedTransactionById(const std::string& product_id);
    bool Finish_IOS_TransactionById(const std::string& transactionIdentifier);

    // Stores the order under "PurchaseOrder" and leaves the journal alone. Without a receipt it is a failure.
    void OnPurchaseSuccess(const std::string& response);
    void OnPurchaseFail(const std::string& response);
    void PurchaseRequestProductsCallback_IOS(const OptionalText& /*result*/) {}

    // Adds an order record, unless one has its store order id.
    void WriteFile(const std::string& content);
    bool FindSameProductDiffUser(const std::string& user_id, const std::string& product_id) const;
    // Completes the first created order of the product from an unfinished transaction.
    bool FindAndRefillInfo(const std::string& info);
    OptionalText GetFileFirstInfo(const std::string& userid) const;
    // Removes every record with this store order id, or without one this game order id, and those with neither.
    void DeleteFileFirstInfo(const OptionalText& id);
    void delete_CreateOrder();

private:
    // The text is kept as the script wrote it.
    struct Entry {
        std::string text;
        OrderRecord record;
    };

    static void EngineToAndroid(const std::string& buykey);
    static std::string IAPpath();
    static std::vector<Entry> ParseJournal(const OptionalText& text);
    static std::string JournalText(const std::vector<Entry>& entries);
    // Without a file nothing. A damaged one is set aside, and what could be read of it, if anything, written afresh.
    static OptionalText ReadJournalFile();
    static OptionalText SetAside(const std::string& damaged);
    static std::vector<Entry> ReadableEntries(const std::string& text);
    OptionalText GetFileContent() const;
    void WriteJournal(const std::vector<Entry>& entries);

    OptionalText temp_iap_data_;  // the journal as it was last written
    OptionalText userId_;
    OptionalText orderId_;
    OptionalText productionId_;
};

// Takes the store's messages.
class IAPReceiver final : public tf::Component {
public:
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnCreate() override;
};

}  // namespace Billing
