#pragma once
// The hook for an in-app rating prompt. No build has a provider yet, so ShowRating does nothing
// until one is set.
#include <memory>

#include "core/IRatingProvider.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class RatingService final : public EngineService {
public:
    void SetRatingProvider(std::shared_ptr<IRatingProvider> provider) { ratingProvider_ = std::move(provider); }
    void ShowRating() {
        if (ratingProvider_) ratingProvider_->ShowRating();
    }

private:
    std::shared_ptr<IRatingProvider> ratingProvider_;
};

}  // namespace orvane
