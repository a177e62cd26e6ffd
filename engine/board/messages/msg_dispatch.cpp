#include "engine/board/messages/msg_dispatch.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/board/support/lists.h"
#include "engine/board/support/scope_count.h"

namespace MatchThree {

MsgDispatchDelegate::~MsgDispatchDelegate() {
    MsgDispatch::getInstance().removeMsgReceive(this);
}

MsgDispatch& MsgDispatch::getInstance() {
    // Never destroyed, so that receivers with static lifetime can still leave it when the process ends.
    static union Holder {
        Holder() : bus() {}
        ~Holder() {}
        MsgDispatch bus;
    } holder;
    return holder.bus;
}

void MsgDispatch::registMsgReceive(MsgDispatchDelegate* receiver) {
    if (contains(receiverVector_, receiver)) return;
    receiverVector_.push_back(receiver);
    ++receiverChanges_;
}

void MsgDispatch::removeMsgReceive(MsgDispatchDelegate* receiver) {
    if (eraseFirst(receiverVector_, receiver)) ++receiverChanges_;
}

void MsgDispatch::clearMsgReceive() {
    receiverVector_.clear();
    ++receiverChanges_;
}

void MsgDispatch::setMsgDispatchLimit(std::shared_ptr<TypeList> msgDispatchLimit) {
    if (!msgDispatchLimit) throw std::invalid_argument("the list of allowed message types is missing");
    msgDispatchLimit_ = std::move(msgDispatchLimit);
}

void MsgDispatch::clearMsgDispatchLimit() {
    msgDispatchLimit_->clear();
}

void MsgDispatch::postMsg(MsgDispatchType msg, const MsgBase& msgData) {
    if (isSilenced(msg)) return;
    const ScopeCount delivery(deliveries_);
    const uint64_t changesBefore = receiverChanges_;
    for (MsgDispatchDelegate* receiver : receiverVector_) {
        receiver->receiveMsg(msg, msgData);
        if (receiverChanges_ != changesBefore)
            throw std::logic_error("the message receivers changed during a delivery");
    }
}

bool MsgDispatch::isSilenced(MsgDispatchType msg) const {
    const TypeList& allowed = *msgDispatchLimit_;
    if (allowed.empty() || msg <= Msg_MatchSystem_Start || msg >= Msg_MatchSystem_End) return false;
    // Searched in place: while a bonus is fast-forwarded, every message the engine posts is looked for here.
    return std::find(allowed.begin(), allowed.end(), msg) == allowed.end();
}

}  // namespace MatchThree
