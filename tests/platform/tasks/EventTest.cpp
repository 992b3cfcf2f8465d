/*
 * Pins down what an event does when handlers change its subscriber list during a raise, and how
 * subscription handles behave after a reset or after their event is gone. Handlers run in the
 * order they subscribed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tasks/Event.h"

namespace orvane {
namespace {

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures itself and the third by
    // reference, before either is assigned.
    Subscription first, second, third;
    first = event.Subscribe([&](int) {
        calls.push_back("first");
        first.Reset();
        third.Reset();
    });
    second = event.Subscribe([&](int value) {
        calls.push_back("second" + std::to_string(value));
    });
    third = event.Subscribe([&](int) { calls.push_back("third"); });
    // A handler added during a raise is first called by the next one.
    Subscription late;
    auto adder = event.Subscribe([&](int) {
        // The check keeps the second raise from subscribing again.
        if (!late.IsActive()) late = event.Subscribe([&](int) { calls.push_back("late"); });
    });

    event.Raise(1);
    // "third" is missing because the first handler removed it before its turn came.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "late"}));
}

TEST(EventTest, SubscriptionHandlesOutliveTheirEventAndCountSubscribers) {
    Subscription kept;
    {
        Event<> event;
        EXPECT_FALSE(event.HasSubscribers());
        int count = 0;
        auto a = event.Subscribe([&] { ++count; });
        kept = event.Subscribe([&] { ++count; });
        auto same = event.Subscribe([&] { ++count; });  // the same handler twice is allowed
        EXPECT_EQ(event.SubscriberCount(), 3u);
        event.Raise();
        EXPECT_EQ(count, 3);
        a.Reset();
        // Resetting twice removes one subscriber, so the count goes from 3 to 2.
        a.Reset();
        EXPECT_EQ(event.SubscriberCount(), 2u);
    }
    kept.Reset();  // the event is gone: nothing happens
    EXPECT_FALSE(kept.IsActive());
}

}  // namespace
}  // namespace orvane
