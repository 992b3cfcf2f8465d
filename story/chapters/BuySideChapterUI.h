#pragma once
// The card of an unlocked side chapter that is not bought: a tap pays its price in souls (after
// the player confirms) and buys it; a payment that does not happen opens the BuySmall popup.
#include "platform/tasks/Task.h"
#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class BuySideChapterUI final : public ChapterBaseUI {
public:
    BuySideChapterUI();
    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return "BuySideChapterUI"; }

protected:
    void OnTap() override;

private:
    static Task<> BuyAsync(const Chapter& chapter, CancellationToken token);

    Label* priceTMP_;
};

}  // namespace orvane
