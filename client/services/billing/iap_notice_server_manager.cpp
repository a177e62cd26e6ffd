#include "client/services/billing/iap_notice_server_manager.h"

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

}  // namespace

IAPNoticeServerManager::Notices IAPNoticeServerManager::ReadFile() const {
    Notices notices;
    const std::string text = tf::files::IsFile(Path()) ? tf::files::Read(Path()) : "";
    if (text.empty()) return notices;
    try {
        for (const tf::Json& item : tf::Json::Parse(text, Path()).Items()) {
            notices.push_back({TextOf(item, "client_status"), TextOf(item, "sorder_id"), TextOf(item, "gorder_id")});
        }
    } catch (const tf::JsonError&) {
        const tf::files::Path aside = tf::files::MoveAside(Path());
        tf::LogWarning("[IAP] the purchase notices were damaged: kept as " + aside.string() +
                       ", and a fresh list begun");
        return {};
    }
    return notices;
}

OptionalText IAPNoticeServerManager::FindUnProcessInfo() const {
    if (!noticeInfoJsons_ || noticeInfoJsons_->empty()) return std::nullopt;
    return ToJson(noticeInfoJsons_->front()).dump();
}

void IAPNoticeServerManager::AddNoticeInfo(const OptionalText& gorder_id, const OptionalText& sorder_id,
                                           const OptionalText& status) {
    Notices notices = Loaded();
    notices.push_back({status, sorder_id, gorder_id});
    Store(std::move(notices));
}

void IAPNoticeServerManager::Store(Notices notices) {
    Written list = Written::array();
    for (const NoticeInfoJson& notice : notices) list.push_back(ToJson(notice));
    tf::files::Write(Path(), list.dump());
    noticeInfoJsons_ = std::move(notices);
}

void IAPNoticeServerManager::Delete(OptionalText NoticeInfoJson::*key, const OptionalText& id) {
    Notices notices = Loaded();
    std::erase_if(notices, [&](const NoticeInfoJson& notice) { return notice.*key == id; });
    Store(std::move(notices));
}

}  // namespace Billing
