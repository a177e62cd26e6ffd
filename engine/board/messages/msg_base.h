// The base of every engine message.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/board/messages/msg_dispatch_type.h"

namespace MatchThree {

// A message is valid only while it is being delivered: receivers copy what they keep.
class MsgBase {
public:
    // For the types that have no class of their own.
    explicit MsgBase(MsgDispatchType type, std::optional<uint64_t> commonData = {})
        : MsgType(type), commonData_(commonData) {}
    virtual ~MsgBase() = default;

    // An object id for Msg_TransmitOver and Msg_ItemFlyParry, otherwise nothing.
    std::optional<uint64_t> CommonData() const { return commonData_; }

    // Clears the payload of a reused message.
    virtual void Reset() {}

    // This message as its payload class. Throws std::bad_cast when it is of another.
    template <typename Msg>
    const Msg& as() const {
        return dynamic_cast<const Msg&>(*this);
    }

    MsgDispatchType MsgType;

private:
    std::optional<uint64_t> commonData_;
};

// Ties a payload class to its type.
template <MsgDispatchType Type>
struct MsgOf : MsgBase {
    static constexpr MsgDispatchType kType = Type;

    MsgOf() : MsgBase(Type) {}
};

}  // namespace MatchThree
