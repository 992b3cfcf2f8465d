#pragma once
// A weak handle to a widget: code that may outlive the widget (a card view, a toggle group)
// holds one and checks it instead of keeping a raw pointer.
#include <memory>

#include "platform/ui/Widget.h"

namespace orvane {

template <class T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* widget) : widget_(widget) {  // NOLINT: implicit on purpose, like a pointer
        if (widget) lifetime_ = static_cast<const Widget*>(widget)->lifetime_;
    }
    WidgetRef(T& widget) : WidgetRef(&widget) {}  // NOLINT

    T* Get() const { return lifetime_.expired() ? nullptr : widget_; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* widget_ = nullptr;
    std::weak_ptr<char> lifetime_;
};

}  // namespace orvane
