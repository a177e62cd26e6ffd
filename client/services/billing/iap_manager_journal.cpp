/*
 * Keeps the orders in a file whose text is a JSON array of strings, each string being the JSON of
 * one record. To change the journal, a method parses the text into entries, alters them and calls
 * WriteJournal, which writes the whole list to the file and then to temp_iap_data_. Lookups take
 * that text when it is not empty and the file otherwise. What comes from the file passes
 * ReadJournalFile, which parses it once as a test and hands a damaged text to SetAside.
 */
#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "client/services/billing/iap_manager.h"
#include "client/shell/files/file_utils.h"
#include "platform/storage/files.h"

namespace Billing {

void IAPManager::WriteFile(const std::string& content) {
    // Parsed first: content that is not a JSON object throws here, before the journal is read or
    // written.
    const Entry added = {content, OrderRecord::Parse(content)};
    const OptionalText text = temp_iap_data_ ? temp_iap_data_ : ReadJournalFile();
    if (text == "") tf::LogInfo("[IAP] WriteFile 原文件为空");

    std::vector<Entry> entries = ParseJournal(text);
    const OptionalText& storeId = added.record.sorder_id;
    bool isDuplicate = false;
    for (const Entry& entry : entries) {
        if (temp_iap_data_) {
            tf::LogInfo(std::string("[IAP] WriteFile info_table.Keys.Contains(sorder_id)2:") +
                        TrueOrFalse(storeId.has_value()));
        }
        // An order without a store id is no duplicate. Without the test of storeId, two unset ids
        // would compare equal and the second such order would be dropped.
        isDuplicate |= storeId && entry.record.sorder_id == storeId;
    }
    if (!isDuplicate) entries.push_back(added);
    WriteJournal(entries);
}

bool IAPManager::FindSameProductDiffUser(const std::string& user_id, const std::string& product_id) const {
    return std::ranges::any_of(ParseJournal(GetFileContent()), [&](const Entry& entry) {
        const OrderRecord& order = entry.record;
        // The test of user_id matters, as an unset id differs from every string. With a Checking
        // record of user 7 for the product, asking for user 8 gives true and for user 7 false.
        return order.client_status == kChecking && order.production_id == product_id && order.user_id &&
               order.user_id != user_id;
    });
}

bool IAPManager::FindAndRefillInfo(const std::string& info) {
    const OptionalText text = GetFileContent();
    if (text.value_or("").empty() || info.empty()) return false;
    const tf::Json transaction = ParseUnquoted(info, "the unfinished transaction");
    const OptionalText product = TextOf(transaction, "productId");
    const OptionalText receipt = TextOf(transaction, "receipt");
    if (!product || !receipt) return false;

    std::vector<Entry> entries = ParseJournal(text);
    const auto created = std::ranges::find_if(entries, [&](const Entry& entry) {
        return entry.record.client_status == kCreated && entry.record.production_id == product;
    });
    if (created != entries.end()) {
        // Only the text is replaced, since that is all WriteJournal stores; the record beside it
        // is stale from here on.
        created->text = SetJsonData({.user_id = created->record.user_id,
                                     .gorder_id = created->record.gorder_id,
                                     .client_status = kChecking,
                                     .sorder_id = TextOf(transaction, "sorderId"),
                                     .production_id = product,
                                     .receipt = receipt,
                                     .is_patch = true});
    }
    WriteJournal(entries);
    return created != entries.end();
}

OptionalText IAPManager::GetFileFirstInfo(const std::string& userid) const {
    for (const Entry& entry : ParseJournal(GetFileContent())) {
        if (entry.record.user_id == userid) return entry.text;
    }
    return std::nullopt;
}

void IAPManager::DeleteFileFirstInfo(const OptionalText& id) {
    const OptionalText text = id ? ReadJournalFile() : std::nullopt;
    if (!text) return;
    if (text->empty()) return tf::files::Remove(IAPpath());

    std::vector<Entry> entries = ParseJournal(text);
    if (entries.empty()) {
        tf::LogInfo("[IAP] DeleteFileFirstInfo Delete File");
        tf::files::Remove(IAPpath());
        temp_iap_data_.reset();
        return;
    }
    std::erase_if(entries, [&](const Entry& entry) {
        // A record with store id A1 and game id G5 goes for A1 but stays for G5; one with G5 alone
        // goes for G5. Removing the last record leaves an empty file, which the next call with an
        // id deletes.
        const OptionalText& key = entry.record.sorder_id ? entry.record.sorder_id : entry.record.gorder_id;
        return !key || key == id;
    });
    WriteJournal(entries);
}

void IAPManager::delete_CreateOrder() {
    std::vector<Entry> entries = ParseJournal(GetFileContent());
    if (entries.empty()) return;
    std::erase_if(entries, [](const Entry& entry) { return entry.record.client_status == kCreated; });
    WriteJournal(entries);
}

std::string IAPManager::IAPpath() {
    return FileUtils::GetPersistentDataPath("IAP", false);
}

// The records in a list of which some entries are not records. Nothing when the text is no list.
std::vector<IAPManager::Entry> IAPManager::ReadableEntries(const std::string& text) {
    std::vector<tf::Json> items;
    try {
        items = tf::Json::Parse(text, IAPpath()).Items();
    } catch (const tf::JsonError&) {
        return {};
    }
    std::vector<Entry> entries;
    for (const tf::Json& item : items) {
        // Tried item by item, so that one bad entry does not cost the others: from a list of a
        // record, the number 5 and the string x, the record alone is taken.
        try {
            if (item.IsString()) entries.push_back({item.AsString(), OrderRecord::Parse(item.AsString())});
        } catch (const tf::JsonError&) {
            // Not a record: the copy set aside keeps it.
        }
    }
    return entries;
}

std::vector<IAPManager::Entry> IAPManager::ParseJournal(const OptionalText& text) {
    std::vector<Entry> entries;
    if (!text || text->empty()) return entries;
    // One bad item throws for the whole text, and ReadJournalFile relies on that to notice damage.
    for (const tf::Json& item : tf::Json::Parse(*text, IAPpath()).Items()) {
        entries.push_back({item.AsString(), OrderRecord::Parse(item.AsString())});
    }
    return entries;
}

OptionalText IAPManager::ReadJournalFile() {
    if (!tf::files::IsFile(IAPpath())) return std::nullopt;
    std::string text = tf::files::Read(IAPpath());
    try {
        ParseJournal(text);
    } catch (const tf::JsonError&) {
        // The parser's complaint is not logged: it may quote a receipt.
        return SetAside(text);
    }
    return text;
}

OptionalText IAPManager::SetAside(const std::string& damaged) {
    const std::vector<Entry> readable = ReadableEntries(damaged);
    if (readable.empty()) {
        const tf::files::Path aside = tf::files::MoveAside(IAPpath());
        tf::LogWarning("[IAP] the order journal was damaged: kept as " + aside.string() + ", and a fresh one begun");
        return std::nullopt;
    }
    // Copied, not moved, so that the readable orders stay in the journal whichever step fails.
    const tf::files::Path aside = tf::files::CopyAside(IAPpath());
    std::string text = JournalText(readable);
    tf::files::Write(IAPpath(), text);
    tf::LogWarning(
        fmt::format("[IAP] the order journal was damaged: kept as {}, and a fresh one begun with the {} "
                    "orders that could be read",
                    aside.string(), readable.size()));
    return text;
}

OptionalText IAPManager::GetFileContent() const {
    // An empty text in memory counts as none here, so the file is asked again; WriteFile takes the
    // empty text as it is.
    return temp_iap_data_ && !temp_iap_data_->empty() ? temp_iap_data_ : ReadJournalFile();
}

std::string IAPManager::JournalText(const std::vector<Entry>& entries) {
    nlohmann::ordered_json texts;
    for (const Entry& entry : entries) texts.push_back(entry.text);
    // The list begins as JSON null, which dump would spell out as a word, so the case of no
    // entries is answered with an empty text.
    return entries.empty() ? "" : texts.dump();
}

void IAPManager::WriteJournal(const std::vector<Entry>& entries) {
    std::string text = JournalText(entries);
    // The file goes first: if the write throws, memory still holds what was last written.
    tf::files::Write(IAPpath(), text);
    temp_iap_data_ = std::move(text);
}

}  // namespace Billing
