// The purchase notices that the game server has yet to hear of, kept in a file.
#pragma once

#include <optional>
#include <vector>

#include "client/services/bridge.h"
#include "platform/scene/world.h"

namespace Billing {

struct NoticeInfoJson {
    OptionalText client_status;
    OptionalText sorder_id;
    OptionalText gorder_id;
};

// Its operations throw when the file cannot be read or written, and then leave it as it was. A damaged file is set
// aside, kept whole beside the path, and the list begins afresh with the notices that can still be read in it, so that
// neither those nor the notices that follow are lost.
class IAPNoticeServerManager final : public tf::System {
public:
    using Notices = std::vector<NoticeInfoJson>;

    static IAPNoticeServerManager& getInstance() { return tf::Use<IAPNoticeServerManager>(); }

    void init() { noticeInfoJsons_ = ReadFile(); }
    Notices ReadFile() const;
    void WriteFile() { Store(Loaded()); }

    // The first notice as JSON. There is none before init or the first change.
    OptionalText FindUnProcessInfo() const;
    void AddNoticeInfo(const OptionalText& gorder_id, const OptionalText& sorder_id, const OptionalText& status);
    void DeleteNoticeInfoBySorderId(const OptionalText& sorder_id) { Delete(&NoticeInfoJson::sorder_id, sorder_id); }
    void DeleteNoticeInfoByGorderId(const OptionalText& gorder_id) { Delete(&NoticeInfoJson::gorder_id, gorder_id); }

private:
    Notices Loaded() const { return noticeInfoJsons_ ? *noticeInfoJsons_ : ReadFile(); }
    void Store(Notices notices);
    void Delete(OptionalText NoticeInfoJson::*key, const OptionalText& id);

    std::optional<Notices> noticeInfoJsons_;
};

}  // namespace Billing
