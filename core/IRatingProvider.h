#pragma once
// Asks the platform to show its in-app rating prompt.
namespace orvane {

class IRatingProvider {
public:
    virtual ~IRatingProvider() = default;
    virtual void ShowRating() = 0;
};

}  // namespace orvane
