/*
 * Builds portal ends and decides what a spawner may create. A spawner keeps one allowance per
 * kind, set from its level bits, and one running count of created elements. Each request stores
 * that count, and later checks measure the gap from it.
 */
#include "engine/board/items/devices.h"

#include <bit>

#include "engine/board/support/lists.h"

namespace MatchThree {

namespace {

// The kinds are single bits, listed from the lowest.
size_t indexOf(DropAvailableEnum kind) {
    // Walnut is 16, which gives index 4. None would give 32, past the array, so callers rule it
    // out first.
    return std::countr_zero(static_cast<uint32_t>(kind));
}

}  // namespace

ItemTransmit::ItemTransmit(int32_t column, int32_t row, int32_t partnerColumn, int32_t partnerRow,
                           ItemTransmitTypeEnum type)
    : ItemOf({column, row}, 0), TransmitType(type), PartnerColumn(partnerColumn), PartnerRow(partnerRow) {
    // The base constructor gives both ends the entry's element from the traits table, so the exit
    // is corrected here.
    SetElementType(type == TransmitType_In ? Ele_Transmit_In : Ele_Transmit_Out);
}

DropAvailableEnum ItemPiecesCreate::transformElementTypeToDropAvailable(MyElement element) {
    if (element >= Ele_ColorA && element <= Ele_ColorF) return DropAvailable_Pieces;
    switch (element) {
        case Ele_CollectA:
        case Ele_CollectB: return DropAvailable_Collect;
        case Ele_Liquorice: return DropAvailable_ObstaclePieces;
        case Ele_Chameleon: return DropAvailable_ChameleonPieces;
        case Ele_Waltnut: return DropAvailable_Walnut;
        case Ele_IceBox: return DropAvailable_IceBox;
        default: return DropAvailable_None;
    }
}

void ItemPiecesCreate::setItemLevel(int32_t level) {
    SetItemLevel(level);
    // Level 5 is 4 + 1 and allows liquorice and plain pieces. Setting a level also forgets earlier
    // gap requests.
    for (DropAvailableEnum kind : TotalDropAvailableList) allowances_[indexOf(kind)] = {.allowed = (level & kind) != 0};
}

bool ItemPiecesCreate::checkDropAvailable(DropAvailableEnum kind) const {
    return contains(TotalDropAvailableList, kind) && allowances_[indexOf(kind)].allowed;
}

bool ItemPiecesCreate::checkCreateElementAvailaable(MyElement element) const {
    const DropAvailableEnum kind = transformElementTypeToDropAvailable(element);
    if (!checkDropAvailable(kind)) return false;
    const Allowance& allowance = allowances_[indexOf(kind)];
    // With a request at count 10 and a gap of 3, this turns true at count 13.
    return hadCreateEleCount_ - allowance.countAtRequest >= allowance.gap;
}

void ItemPiecesCreate::requestCreateElement(MyElement element, int32_t gapCount) {
    const DropAvailableEnum kind = transformElementTypeToDropAvailable(element);
    if (!checkDropAvailable(kind)) return;
    allowances_[indexOf(kind)] = {.allowed = true, .countAtRequest = hadCreateEleCount_, .gap = gapCount};
}

}  // namespace MatchThree
