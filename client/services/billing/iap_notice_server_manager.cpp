/*
 * Keeps a queue of purchase notices in memory and in a JSON file. The init method loads it,
 * AddNoticeInfo appends to it, FindUnProcessInfo shows its front without removing it, and the
 * deletions take out what matches an id. Changes start from Loaded, which copies the list in
 * memory or, before there is one, reads the file. They end in Store, which writes the whole list
 * to the file and then keeps it.
 */
#include "client/services/billing/iap_notice_server_manager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "client/services/billing/order_record.h"
#include "client/shell/files/file_utils.h"
#include "platform/storage/files.h"

namespace Billing {
namespace {

using Written = nlohmann::ordered_json;

std::string Path() {
    return FileUtils::GetPersistentDataPath("IAP_NoticeServerStatus", false);
}

Written ToJson(const NoticeInfoJson& notice) {
    const auto orNull = [](const OptionalText& text) { return text ? Written(*text) : Written(); };
    return {{"client_status", orNull(notice.client_status)},
            {"sorder_id", orNull(notice.sorder_id)},
            {"gorder_id", orNull(notice.gorder_id)}};
}

// As the journal does, an id that is not UTF-8 must not cost the player the notice.
std::string Text(const Written& json) {
    return json.dump(-1, ' ', false, Written::error_handler_t::replace);
}

std::string Dump(const IAPNoticeServerManager::Notices& notices) {
    // Made an array at once, so that an empty list is written as [] and not as null.
    Written list = Written::array();
    for (const NoticeInfoJson& notice : notices) list.push_back(ToJson(notice));
    return Text(list);
}

struct Reading {
    IAPNoticeServerManager::Notices notices;
    bool whole = true;  // false when the text is no list, or some of its items are not notices
};

Reading Parse(const std::string& text) {
    std::vector<tf::Json> items;
    try {
        items = tf::Json::Parse(text, Path()).Items();
    } catch (const tf::JsonError&) {
        return {{}, false};
    }
    Reading reading;
    for (const tf::Json& item : items) {
        // A list of one object and the number 7 gives one notice, with whole set to false. An
        // object without the three keys still counts as a notice, its members unset.
        if (!item.IsObject()) {
            reading.whole = false;
            continue;
        }
        reading.notices.push_back(
            {TextOf(item, "client_status"), TextOf(item, "sorder_id"), TextOf(item, "gorder_id")});
    }
    return reading;
}

}  // namespace

IAPNoticeServerManager::Notices IAPNoticeServerManager::ReadFile() const {
    // A missing file and an empty one both mean no notices, and neither counts as damage.
    const std::string text = tf::files::IsFile(Path()) ? tf::files::Read(Path()) : "";
    if (text.empty()) return {};
    const Reading reading = Parse(text);
    if (reading.whole) return reading.notices;
    if (reading.notices.empty()) {
        const tf::files::Path aside = tf::files::MoveAside(Path());
        tf::LogWarning("[IAP] the purchase notices were damaged: kept as " + aside.string() +
                       ", and a fresh list begun");
        return {};
    }
    // Copied, not moved, so that the readable notices stay in the file whichever step fails.
    const tf::files::Path aside = tf::files::CopyAside(Path());
    tf::files::Write(Path(), Dump(reading.notices));
    tf::LogWarning(fmt::format(
        "[IAP] the purchase notices were damaged: kept as {}, and a fresh list begun with the {} that could be read",
        aside.string(), reading.notices.size()));
    return reading.notices;
}

OptionalText IAPNoticeServerManager::FindUnProcessInfo() const {
    if (!noticeInfoJsons_ || noticeInfoJsons_->empty()) return std::nullopt;
    return Text(ToJson(noticeInfoJsons_->front()));
}

void IAPNoticeServerManager::AddNoticeInfo(const OptionalText& gorder_id, const OptionalText& sorder_id,
                                           const OptionalText& status) {
    Notices notices = Loaded();
    // The members are filled in the order of NoticeInfoJson, the reverse of the parameters. All
    // are of one type, so the compiler would not notice a swap.
    notices.push_back({status, sorder_id, gorder_id});
    Store(std::move(notices));
}

void IAPNoticeServerManager::Store(Notices notices) {
    // Written before it is kept: when the write throws, the list in memory stays as it was.
    tf::files::Write(Path(), Dump(notices));
    noticeInfoJsons_ = std::move(notices);
}

void IAPNoticeServerManager::Delete(OptionalText NoticeInfoJson::*key, const OptionalText& id) {
    Notices notices = Loaded();
    // Every match goes, not just the first, and an unset id matches the notices whose member is
    // unset.
    std::erase_if(notices, [&](const NoticeInfoJson& notice) { return notice.*key == id; });
    Store(std::move(notices));
}

}  // namespace Billing
