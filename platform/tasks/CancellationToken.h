#pragma once
// Cancellation: a source cancels, tokens observe. Cancelling, disposing or renewing twice is harmless.
// Callbacks run synchronously inside Cancel(), in the order they were registered.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

namespace detail {
struct CancellationState;
}

// Keeps one callback registered on a token; destroying or resetting it unregisters.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&&) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&&) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Reset(); }
    void Reset();

    struct Callback;

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::shared_ptr<void> callback);
    std::weak_ptr<detail::CancellationState> state_;
    std::shared_ptr<void> callback_;
};

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const;

    // Runs `callback` when cancelled; at once if the token is cancelled already.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationSource {
public:
    CancellationSource();
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    // A source that is cancelled when any of `parents` is.
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> parents);

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const;
    void Cancel();
    // Cancels the current token and starts a fresh one.
    void Renew();
    // Detaches from linked parents; tokens already handed out stay as they are.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace orvane
