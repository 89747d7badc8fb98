// Multicast events: order, changes during a raise, owners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;

// Raises events and records who was called. Invoke works through the subscribers it had at the
// start, so callbacks may subscribe and unsubscribe while it runs. Subscriptions can be removed by
// their ID or all at once by owner.
TEST(Event, RaisingWithoutSubscribersDoesNothing) {
  Event<int> e;
  EXPECT_FALSE(e.HasSubscribers());
  e.Invoke(3);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
  Event<> e;
  std::vector<int> calls;
  engine::SubscriptionId second = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Unsubscribe(second);  // already in this raise's list
    e.Subscribe([&] { calls.push_back(3); });
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // the 3 added now waits a raise
}

// Owner a is subscribed twice and both entries must go, which leaves b's alone.
TEST(Event, UnsubscribeOwnerRemovesOnlyThatOwnersCallbacks) {
  struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
  };
  Listener a, b;
  Event<int> e;
  e.Subscribe(&a, &Listener::On);
  e.Subscribe(&b, &Listener::On);
  e.Subscribe(&a, &Listener::On);
  e.UnsubscribeOwner(&a);
  EXPECT_EQ(e.SubscriberCount(), 1u);
  e.Invoke(5);
  EXPECT_EQ(a.hits, 0);
  EXPECT_EQ(b.hits, 5);
}
