#pragma once
// A pooled shop row with a buy button.

#include "shell/util/pool_object.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

// A pooled shop row with a buy button that does nothing.
class FreeCoinItem : public shell::PoolObject {
  public:
    engine::Ref<shell::UI_Button> btnBuy;

    FreeCoinItem();

    void Started() override;
    void onBuy() {}
};

}  // namespace lessons
