// The channels of the application's events, and two ids that are set aside for the scripts.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

class ProtocolConst {
public:
    enum class EventTpye : uint8_t { Ui, Battle, Net };

    static constexpr int HOTUPDATE = 0;
    static constexpr int OBJPOOLINITOK = 1;
};

constexpr auto NamesOf(ProtocolConst::EventTpye) {
    using enum ProtocolConst::EventTpye;
    return std::to_array<tf::EnumName<ProtocolConst::EventTpye>>({{"Ui", Ui}, {"Battle", Battle}, {"Net", Net}});
}
