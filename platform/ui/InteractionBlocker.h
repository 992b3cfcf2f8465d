#pragma once
// Refuses every click while any scope is held. Scopes are counted, so nested and overlapping
// flows each hold their own; a scope that outlives its blocker releases nothing and is harmless.
#include <memory>

namespace orvane {

class InteractionBlocker {
public:
    class Scope {
    public:
        Scope() = default;
        Scope(Scope&& other) noexcept;
        Scope& operator=(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { Release(); }

        // Releases early; a second release does nothing.
        void Release();
        bool IsHeld() const { return !count_.expired(); }

    private:
        friend class InteractionBlocker;
        explicit Scope(std::weak_ptr<int> count) : count_(std::move(count)) {}
        std::weak_ptr<int> count_;
    };

    InteractionBlocker() : count_(std::make_shared<int>(0)) {}
    InteractionBlocker(const InteractionBlocker&) = delete;
    InteractionBlocker& operator=(const InteractionBlocker&) = delete;

    [[nodiscard]] Scope Block();
    bool IsBlocked() const { return *count_ > 0; }
    int Count() const { return *count_; }

private:
    std::shared_ptr<int> count_;
};

}  // namespace orvane
