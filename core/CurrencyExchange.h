#pragma once
// A button that trades currency: when the wallet covers the configuration's Currency1, it is
// taken and Currency2 is given.
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace orvane {

class CurrencyExchange : public Component {
public:
    // Exchange runs on every click of the button until this component is destroyed.
    void BindButton(Button& button);

    void Exchange();

protected:
    void Start() override;
};

}  // namespace orvane
