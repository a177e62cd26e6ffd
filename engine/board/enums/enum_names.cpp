#include "engine/board/enums/enum_names.h"

#include <utility>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/messages/msg_dispatch_type.h"

namespace MatchThree {

namespace {

// Every enumerator but Ele_None lies in this range.
constexpr int32_t kLowest = Ele_Marshmallow_Net;
constexpr int32_t kHighest = 127;

// The compiler spells a template argument as "Value = MatchThree::Ele_Ice]", or as a cast when the number has no
// name. Reading the names from there leaves the enumerations as the only list of them.
template <auto Value>
const char* signature() {
    return __PRETTY_FUNCTION__;
}

std::string_view nameIn(std::string_view signature) {
    constexpr std::string_view kBefore = "Value = MatchThree::";
    const size_t found = signature.find(kBefore);
    if (found == std::string_view::npos) return {};
    signature.remove_prefix(found + kBefore.size());
    return signature.substr(0, signature.find(']'));
}

template <typename Enum, int32_t... Offsets>
std::vector<Enumerator> findEnumerators(std::integer_sequence<int32_t, Offsets...>) {
    const std::pair<const char*, int32_t> candidates[] = {
        {signature<static_cast<Enum>(Ele_None)>(), Ele_None},
        {signature<static_cast<Enum>(kLowest + Offsets)>(), kLowest + Offsets}...};
    std::vector<Enumerator> found;
    for (const auto& [text, value] : candidates) {
        if (const std::string_view name = nameIn(text); !name.empty()) found.push_back({name, value});
    }
    return found;
}

}  // namespace

template <typename Enum>
std::span<const Enumerator> enumerators() {
    static const auto all = findEnumerators<Enum>(std::make_integer_sequence<int32_t, kHighest - kLowest + 1>());
    return all;
}

template std::span<const Enumerator> enumerators<PiecesType>();
template std::span<const Enumerator> enumerators<PiecesEffectType>();
template std::span<const Enumerator> enumerators<MyElement>();
template std::span<const Enumerator> enumerators<ItemTypeEnum>();
template std::span<const Enumerator> enumerators<MissionTypeEnum>();
template std::span<const Enumerator> enumerators<SkillTypeEnum>();
template std::span<const Enumerator> enumerators<MatchState>();
template std::span<const Enumerator> enumerators<GameState>();
template std::span<const Enumerator> enumerators<MsgDispatchType>();

}  // namespace MatchThree
