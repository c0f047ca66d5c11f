/*
 * Connects the row's buy button, if set, to the empty onBuy handler.
 */
#include "lessons/free_coin_item.h"

namespace lessons {

FreeCoinItem::FreeCoinItem() {
    RegisterHandler("onBuy", [this] { onBuy(); });
}

void FreeCoinItem::Started() {
    if (btnBuy)
        btnBuy->AddEventListener(gameObject(), "onBuy", "onSelectionChanged");
}

}  // namespace lessons
