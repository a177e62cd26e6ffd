/*
 * Delivers each posted message at once, within the call, to the receivers that hear its type.
 * Registration keeps the receivers and their types in two parallel lists and raises a change
 * count; a post that finds the count moved sorts them anew into one list per type, which later
 * posts reuse. Receivers may post from within a delivery but must not join or leave during one.
 */
#include "engine/board/messages/msg_dispatch.h"

#include <algorithm>
#include <cassert>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "engine/board/support/lists.h"
#include "engine/board/support/scope_count.h"

namespace MatchThree {

// Does nothing if the receiver was never registered or has already been taken off the bus.
MsgDispatchDelegate::~MsgDispatchDelegate() {
    MsgDispatch::getInstance().removeMsgReceive(this);
}

void MsgDispatch::registMsgReceive(MsgDispatchDelegate* receiver) {
    if (contains(receiverVector_, receiver)) return;
    receiverVector_.push_back(receiver);
    // Sorting uses this stored answer, so a later change in hears() does not reach the lists per
    // type.
    receiverTypes_.push_back(receiver->hears());
    ++receiverChanges_;
}

void MsgDispatch::removeMsgReceive(MsgDispatchDelegate* receiver) {
    const auto found = std::ranges::find(receiverVector_, receiver);
    if (found == receiverVector_.end()) return;
    // Goes first: the index comes from found, which the erase below makes invalid.
    receiverTypes_.erase(receiverTypes_.begin() + (found - receiverVector_.begin()));
    receiverVector_.erase(found);
    ++receiverChanges_;
}

void MsgDispatch::clearMsgReceive() {
    receiverVector_.clear();
    receiverTypes_.clear();
    ++receiverChanges_;
}

void MsgDispatch::setMsgDispatchLimit(std::shared_ptr<TypeList> msgDispatchLimit) {
    if (!msgDispatchLimit) throw std::invalid_argument("the list of allowed message types is missing");
    msgDispatchLimit_ = std::move(msgDispatchLimit);
}

void MsgDispatch::clearMsgDispatchLimit() {
    // Empties the very list that was handed in, so others who share it see this too.
    msgDispatchLimit_->clear();
}

void MsgDispatch::postMsg(MsgDispatchType msg, const MsgBase& msgData) {
    if (isSilenced(msg)) return;
    const ScopeCount delivery(deliveries_);
    const uint64_t changesBefore = receiverChanges_;
    // By index, and no further once the receivers have changed: a message posted meanwhile may sort them anew.
    const std::vector<MsgDispatchDelegate*>& receivers = hearers(msg);
    for (size_t i = 0; i < receivers.size(); ++i) {
        receivers[i]->receiveMsg(msg, msgData);
        // With receivers A and B, if A registers C the count goes from, say, 5 to 6 and this
        // throws before B hears the message.
        if (receiverChanges_ != changesBefore)
            throw std::logic_error("the message receivers changed during a delivery");
    }
}

const std::vector<MsgDispatchDelegate*>& MsgDispatch::hearers(MsgDispatchType msg) {
    // A type beyond the known ones reaches every receiver.
    const auto type = static_cast<size_t>(msg);
    if (type >= MsgTypes::kCount) return receiverVector_;
    if (sortedChanges_ != receiverChanges_) sortHearers();
    assert(std::ranges::equal(hearers_[type], receiverVector_ | std::views::filter([&](MsgDispatchDelegate* receiver) {
                                                  return receiver->hears().has(msg);
                                              })) &&
           "a receiver's types changed while it was on the bus");
    return hearers_[type];
}

void MsgDispatch::sortHearers() {
    // Scanning the receivers in order of registration keeps that order of delivery within each
    // type.
    for (size_t type = 0; type < MsgTypes::kCount; ++type) {
        std::vector<MsgDispatchDelegate*>& hearers = hearers_[type];
        hearers.clear();
        for (size_t i = 0; i < receiverVector_.size(); ++i) {
            if (receiverTypes_[i].has(static_cast<MsgDispatchType>(type))) hearers.push_back(receiverVector_[i]);
        }
    }
    sortedChanges_ = receiverChanges_;
}

}  // namespace MatchThree
