// The synchronous bus on which the engine reports everything it does.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/board/messages/msg_base.h"

namespace MatchThree {

// A set of message types.
class MsgTypes {
public:
    // One more than the highest type.
    static constexpr size_t kCount = static_cast<size_t>(Msg_ChessboardFocusChange) + 1;

    static MsgTypes all() { return MsgTypes(std::bitset<kCount>().set()); }

    MsgTypes() = default;
    MsgTypes(std::initializer_list<MsgDispatchType> types) {
        for (MsgDispatchType type : types) add(type);
    }

    void add(MsgDispatchType type) { bits_.set(static_cast<size_t>(type)); }
    bool has(MsgDispatchType type) const { return bits_.test(static_cast<size_t>(type)); }
    bool operator==(const MsgTypes&) const = default;

private:
    explicit MsgTypes(std::bitset<kCount> bits) : bits_(bits) {}

    std::bitset<kCount> bits_;
};

// The bus's list of allowed types, which the caller keeps and may change while the bus holds it. Beside the list it
// keeps the set of its types, brought up to date by each change, so that the bus asks it in one test per message.
class MsgTypeList {
public:
    MsgTypeList() = default;
    MsgTypeList(std::initializer_list<MsgDispatchType> types) : MsgTypeList(std::vector(types)) {}
    MsgTypeList(size_t count, MsgDispatchType type) : MsgTypeList(std::vector(count, type)) {}
    explicit MsgTypeList(std::vector<MsgDispatchType> types) : types_(std::move(types)) {
        for (MsgDispatchType type : types_) addBit(type);
    }

    void push_back(MsgDispatchType type) {
        types_.push_back(type);
        addBit(type);
    }
    void clear() {
        types_.clear();
        known_ = MsgTypes();
    }

    bool empty() const { return types_.empty(); }
    size_t size() const { return types_.size(); }
    auto begin() const { return types_.begin(); }
    auto end() const { return types_.end(); }

    bool has(MsgDispatchType type) const {
        if (isKnown(type)) return known_.has(type);
        return std::find(types_.begin(), types_.end(), type) != types_.end();
    }

private:
    static bool isKnown(MsgDispatchType type) { return static_cast<size_t>(type) < MsgTypes::kCount; }
    void addBit(MsgDispatchType type) {
        if (isKnown(type)) known_.add(type);
    }

    std::vector<MsgDispatchType> types_;
    MsgTypes known_;
};

class MsgDispatchDelegate {
public:
    MsgDispatchDelegate() = default;
    // Leaves the bus.
    virtual ~MsgDispatchDelegate();
    MsgDispatchDelegate(const MsgDispatchDelegate&) = delete;
    MsgDispatchDelegate& operator=(const MsgDispatchDelegate&) = delete;

    virtual void receiveMsg(MsgDispatchType msg, const MsgBase& msgData) = 0;
    // The types on which receiveMsg does anything; the bus passes it no others. Asked when the receiver registers,
    // so the answer must not change while it is on the bus.
    virtual MsgTypes hears() const { return MsgTypes::all(); }
};

// One for the process: receivers and the allowed list carry over from battle to battle unless cleared.
class MsgDispatch {
public:
    using TypeList = MsgTypeList;

    // Inline, as every post asks for it.
    static MsgDispatch& getInstance() {
        // Never destroyed, so that receivers with static lifetime can still leave it when the process ends.
        static union Holder {
            Holder() : bus() {}
            ~Holder() {}
            MsgDispatch bus;
        } holder;
        return holder.bus;
    }

    // Receivers are called in the order they registered; registering twice changes nothing.
    void registMsgReceive(MsgDispatchDelegate* receiver);
    void removeMsgReceive(MsgDispatchDelegate* receiver);
    void clearMsgReceive();
    // In the order in which they hear each message.
    const std::vector<MsgDispatchDelegate*>& receivers() const { return receiverVector_; }

    // While the list is not empty, types below Msg_MatchSystem_End that it leaves out are dropped. That also stops
    // the strikes of magic boxes and rocket shells, which MatchControl starts on their messages. The bus keeps the
    // caller's list, so later changes of it take effect at once. It must not be null.
    void setMsgDispatchLimit(std::shared_ptr<TypeList> msgDispatchLimit);
    // Empties the list that was set, the caller's own.
    void clearMsgDispatchLimit();

    // Calls every receiver that hears the type before it returns. A receiver may post, but one that adds or removes
    // a receiver ends the delivery with a std::logic_error.
    void postMsg(MsgDispatchType msg, const MsgBase& msgData);
    bool isDelivering() const { return deliveries_ > 0; }
    // Whether a message of the type posted now would reach a receiver: a sender may spare gathering one that would not.
    bool isHeard(MsgDispatchType msg) { return !isSilenced(msg) && !hearers(msg).empty(); }

private:
    // Asked of every message that the engine posts, so it is inline.
    bool isSilenced(MsgDispatchType msg) const {
        const TypeList& allowed = *msgDispatchLimit_;
        if (allowed.empty() || msg <= Msg_MatchSystem_Start || msg >= Msg_MatchSystem_End) return false;
        return !allowed.has(msg);
    }
    // Those of the receivers that hear the type, in their order.
    const std::vector<MsgDispatchDelegate*>& hearers(MsgDispatchType msg);
    void sortHearers();

    std::shared_ptr<TypeList> msgDispatchLimit_ = std::make_shared<TypeList>();
    std::vector<MsgDispatchDelegate*> receiverVector_;
    std::vector<MsgTypes> receiverTypes_;
    // Sorted again after each change of the receivers.
    std::array<std::vector<MsgDispatchDelegate*>, MsgTypes::kCount> hearers_;
    uint64_t receiverChanges_ = 0;
    uint64_t sortedChanges_ = 0;
    int deliveries_ = 0;
};

// Posts a message under its own type.
inline void post(const MsgBase& message) {
    MsgDispatch::getInstance().postMsg(message.MsgType, message);
}

// Posts a reused message and clears its payload.
inline void postAndReset(MsgBase& message) {
    post(message);
    message.Reset();
}

}  // namespace MatchThree
