/*
 * Checks Delegate: calling a bound member function with zero, one or three arguments, passing
 * references through, copies that outlive the original, assignment that changes the target, and
 * the fatal call of a delegate with no target. Counter is the bound object, and its fields show
 * what each call did.
 */
#include "Library/Util/Delegate.h"
#include "Library/Util/String.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Counter {
public:
    void Tick() { ++ticks; }
    int Add(int amount) { return total += amount; }
    void Rename(const String& text) { name = text; }
    int Sum(int a, int b, int c) { return a + b + c; }
    void Bump(int& value) { ++value; }

    int ticks = 0;
    int total = 0;
    String name;
};

using Tick = Delegate<void, void, NullType, NullType>;
using AddAmount = Delegate<int, int>;

TEST(DelegateTest, CallsTheBoundMemberWithTheArguments) {
    Counter counter;
    // Both tick() and tick.Call() call the member, so there are 2 ticks.
    Tick tick(new Tick::MemberDelegate<Counter>(&counter, &Counter::Tick));
    tick();
    tick.Call();
    EXPECT_EQ(counter.ticks, 2);

    AddAmount add(new AddAmount::MemberDelegate<Counter>(&counter, &Counter::Add));
    EXPECT_EQ(add(5), 5);
    // Add returns the running total: 5, then 5 + 3 = 8.
    EXPECT_EQ(add(3), 8);

    Delegate<int, int, int, int> sum(
        new Delegate<int, int, int, int>::MemberDelegate<Counter>(&counter, &Counter::Sum));
    EXPECT_EQ(sum(1, 2, 3), 6);
}

TEST(DelegateTest, ReferenceArgumentsArePassedThrough) {
    Counter counter;
    using Bump = Delegate<void, int&>;
    Bump bump(new Bump::MemberDelegate<Counter>(&counter, &Counter::Bump));
    int value = 1;
    // The int& is passed as it is, so Bump changes value itself.
    bump(value);
    EXPECT_EQ(value, 2);

    using Rename = Delegate<void, const String&>;
    Rename rename(new Rename::MemberDelegate<Counter>(&counter, &Counter::Rename));
    rename(String("skier"));
    EXPECT_EQ(counter.name.Compare("skier"), 0);
}

TEST(DelegateTest, CopyStaysCallableAfterTheOriginalIsGone) {
    Counter counter;
    auto original = std::make_unique<AddAmount>(
        new AddAmount::MemberDelegate<Counter>(&counter, &Counter::Add));
    AddAmount copy(*original);
    // The original is destroyed, yet the copy still calls Counter::Add.
    original.reset();
    EXPECT_EQ(copy(4), 4);
}

TEST(DelegateTest, AssignmentReplacesTheTarget) {
    Counter first;
    Counter second;
    AddAmount add(new AddAmount::MemberDelegate<Counter>(&first, &Counter::Add));
    {
        const AddAmount other(new AddAmount::MemberDelegate<Counter>(&second, &Counter::Add));
        // After the assignment, other leaves scope, yet add still calls the second Counter, and
        // the first is never called.
        add = other;
    }
    add(7);
    EXPECT_EQ(first.total, 0);
    EXPECT_EQ(second.total, 7);
}

TEST(DelegateTest, CallingADelegateWithoutATargetIsFatal) {
    const Tick empty;
    EXPECT_FALSE(empty.IsSet());
    // Calling a delegate with no target ends the process with a message containing "without a
    // target".
    EXPECT_DEATH(empty(), "without a target");
}

}  // namespace
