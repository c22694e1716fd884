/*
 * Checks an event that delivers a raise to member functions, free functions and keyed lambdas in
 * the order they subscribed. Listeners append a line to one shared log, and most tests compare
 * that log after a raise. The later tests change the listener list from inside a running delivery,
 * by removing, adding, raising again or throwing, and then raise once more to see what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"

using engine::Event;

namespace {

// At namespace scope because the free functions below have no object through which to reach a log.
std::vector<std::string> calls;

struct Listener {
    std::string Name;
    void OnValue(int value) const { calls.push_back(Name + ":" + std::to_string(value)); }
    void OnOther(int value) const { calls.push_back(Name + "-other:" + std::to_string(value)); }
};

void FreeA(int value) {
    calls.push_back("freeA:" + std::to_string(value));
}
void FreeB(int value) {
    calls.push_back("freeB:" + std::to_string(value));
}

class EventTest : public ::testing::Test {
protected:
    // The log outlives each fixture object, so lines of one test would otherwise leak into the
    // next.
    void SetUp() override { calls.clear(); }
    void TearDown() override { calls.clear(); }

    // Clears the log before raising and moves it out afterwards, so the result holds the lines of
    // this raise alone and the log is left empty.
    std::vector<std::string> RaiseAndTake(int value) {
        calls.clear();
        event.Raise(value);
        return std::exchange(calls, {});
    }

    using Strings = std::vector<std::string>;
    Event<int> event;
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(EventTest, DeliversToEveryFormInSubscriptionOrder) {
    int sum = 0;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe(&FreeA);
    // A lambda has no comparable identity, so an address is passed along as its key. Here it is
    // that of sum, which the lambda also changes.
    event.Subscribe(&sum, [&sum](int value) {
        sum += value;
        calls.push_back("keyed");
    });
    event.Subscribe<&Listener::OnOther>(&a);
    EXPECT_EQ(RaiseAndTake(3), (Strings{"a:3", "freeA:3", "keyed", "a-other:3"}));
    EXPECT_EQ(sum, 3);
}

TEST_F(EventTest, SameIdentityTwiceIsCalledTwiceAndUnsubscribeRemovesTheLast) {
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Listener::OnValue>(&b);
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe(&FreeA);
    event.Subscribe(&FreeA);
    EXPECT_EQ(RaiseAndTake(1), (Strings{"a:1", "b:1", "a:1", "freeA:1", "freeA:1"}));

    // The list a, b, a, freeA, freeA loses its last match each time and becomes a, b, freeA. Had
    // the first a been removed, b would come before a below.
    event.Unsubscribe<&Listener::OnValue>(&a);
    event.Unsubscribe(&FreeA);
    EXPECT_EQ(RaiseAndTake(2), (Strings{"a:2", "b:2", "freeA:2"}));
}

TEST_F(EventTest, UnsubscribingAnUnknownIdentityDoesNothing) {
    int key = 0;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe(&FreeA);
    event.Subscribe(&key, [](int) { calls.push_back("keyed"); });

    // A member listener is identified by object and method together; a match on just one of them
    // must remove nothing.
    event.Unsubscribe<&Listener::OnValue>(&b);  // same method, other object
    event.Unsubscribe<&Listener::OnOther>(&a);  // same object, other method
    event.Unsubscribe(&FreeB);
    event.Unsubscribe(&a);  // an object pointer used as a key was never a keyed listener
    int otherKey = 0;
    event.Unsubscribe(&otherKey);
    EXPECT_EQ(RaiseAndTake(1), (Strings{"a:1", "freeA:1", "keyed"}));

    event.Unsubscribe(&key);
    EXPECT_EQ(RaiseAndTake(2), (Strings{"a:2", "freeA:2"}));
}

TEST_F(EventTest, HasListenersAndRaiseIfListened) {
    EXPECT_FALSE(event.HasListeners());
    EXPECT_FALSE(event.RaiseIfListened(1));

    event.Subscribe(&FreeA);
    EXPECT_TRUE(event.HasListeners());
    EXPECT_TRUE(event.RaiseIfListened(4));
    EXPECT_EQ(calls, (Strings{"freeA:4"}));

    event.Unsubscribe(&FreeA);
    EXPECT_FALSE(event.HasListeners());
    // The result tells whether somebody was listening. With the list empty again it is false, and
    // the log keeps its single earlier line.
    EXPECT_FALSE(event.RaiseIfListened(5));
    EXPECT_EQ(calls, (Strings{"freeA:4"}));
}

// Listeners that change the list while being called. The running delivery reaches the listeners
// present at its start minus those removed; additions are heard from the next raise.
struct Mutator {
    Event<int>* Target = nullptr;
    Listener* Victim = nullptr;
    void RemoveSelf(int) {
        calls.push_back("self-remover");
        // Drops the very entry that is being called, so the delivery loop must cope with its
        // current listener going away.
        Target->Unsubscribe<&Mutator::RemoveSelf>(this);
    }
    void RemoveVictim(int) const {
        calls.push_back("remover");
        Target->Unsubscribe<&Listener::OnValue>(Victim);
    }
};

TEST_F(EventTest, ListenerRemovingItselfDoesNotDisturbTheOthers) {
    Mutator m{&event};
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Mutator::RemoveSelf>(&m);
    event.Subscribe<&Listener::OnValue>(&b);
    EXPECT_EQ(RaiseAndTake(1), (Strings{"a:1", "self-remover", "b:1"}));
    EXPECT_EQ(RaiseAndTake(2), (Strings{"a:2", "b:2"}));
}

TEST_F(EventTest, RemovingALaterListenerSkipsItAndAnEarlierOneWasAlreadyCalled) {
    Listener c{"c"};
    Mutator removesLater{&event, &c};
    Mutator removesEarlier{&event, &a};
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Mutator::RemoveVictim>(&removesLater);
    event.Subscribe<&Mutator::RemoveVictim>(&removesEarlier);
    event.Subscribe<&Listener::OnValue>(&c);
    // a was called before its removal and so appears once; c is removed before its turn and never
    // appears. Both are gone in the second raise.
    EXPECT_EQ(RaiseAndTake(1), (Strings{"a:1", "remover", "remover"}));
    EXPECT_EQ(RaiseAndTake(2), (Strings{"remover", "remover"}));
}

TEST_F(EventTest, ListenerAddedDuringDeliveryIsCalledFromTheNextRaise) {
    Event<int>* target = &event;
    Listener* newcomer = &b;
    const char* name = "adder";
    int key = 0;
    // The adder fills the reserved storage, so its own subscription reallocates while it runs and
    // it must still read its captures afterwards.
    event.Subscribe(&key, [target, newcomer, name](int) {
        target->Subscribe<&Listener::OnValue>(newcomer);
        calls.push_back(name);
    });
    // Counts from 1 because the adder already takes one place; the list is then exactly full and
    // the next subscription has to grow it.
    for (size_t i = 1; i < Event<int>::INITIAL_CAPACITY; ++i) event.Subscribe<&Listener::OnValue>(&a);

    const std::vector<std::string> first = RaiseAndTake(1);
    EXPECT_EQ(first.front(), "adder");
    EXPECT_EQ(std::count(first.begin(), first.end(), "b:1"), 0);
    const std::vector<std::string> second = RaiseAndTake(2);
    EXPECT_EQ(std::count(second.begin(), second.end(), "b:2"), 1);
}

TEST_F(EventTest, NestedRaiseReachesEveryoneAndRemovalsInsideApplyOutside) {
    struct Reentrant {
        Event<int>* Target;
        Listener* Victim;
        // Raising 0 logs "outer:0", removes b and raises 1 from inside. That inner call logs
        // "outer:1" and returns at the guard, which ends the recursion. Back in the outer delivery
        // b is skipped, though it was present at the start.
        void OnValue(int value) const {
            calls.push_back("outer:" + std::to_string(value));
            if (value > 0) return;
            Target->Unsubscribe<&Listener::OnValue>(Victim);
            Target->Raise(value + 1);
        }
    } reentrant{&event, &b};
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Reentrant::OnValue>(&reentrant);
    event.Subscribe<&Listener::OnValue>(&b);
    EXPECT_EQ(RaiseAndTake(0), (Strings{"a:0", "outer:0", "a:1", "outer:1"}));
    EXPECT_EQ(RaiseAndTake(1), (Strings{"a:1", "outer:1"}));
}

TEST_F(EventTest, ThrowingListenerLeavesTheEventUsable) {
    struct Thrower {
        Event<int>* Target;
        void OnValue(int) {
            // Unsubscribes before throwing, so the removal happens in the middle of a delivery
            // that never finishes normally. The later raise would throw again if the entry
            // survived.
            Target->Unsubscribe<&Thrower::OnValue>(this);
            throw std::runtime_error("configuration fault");
        }
    } thrower{&event};
    event.Subscribe<&Thrower::OnValue>(&thrower);
    event.Subscribe<&Listener::OnValue>(&a);
    EXPECT_THROW(event.Raise(1), std::runtime_error);

    // The removal marked before the throw is compacted; a listener added now is heard at once.
    event.Subscribe<&Listener::OnValue>(&b);
    EXPECT_EQ(RaiseAndTake(2), (Strings{"a:2", "b:2"}));
}

TEST_F(EventTest, TakesReferenceArgumentsAndNone) {
    Event<const std::string&, int&> named;
    int key = 0;
    // Both arguments arrive by reference, so the listener writes to the caller's counter: 1 plus
    // the length of "abc" gives 4. The event without arguments then makes it 5, with the same key
    // reused in a separate event.
    named.Subscribe(&key,
                    [](const std::string& text, int& counter) { counter += static_cast<int>(text.size()); });
    int counter = 1;
    named.Raise("abc", counter);
    EXPECT_EQ(counter, 4);

    Event<> bare;
    bare.Subscribe(&key, [&counter] { ++counter; });
    EXPECT_TRUE(bare.RaiseIfListened());
    EXPECT_EQ(counter, 5);
}

}  // namespace
