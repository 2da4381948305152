#include "Library/Util/Singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Counted : public Singleton<Counted> {
public:
    static inline int made = 0;

private:
    friend class Singleton<Counted>;
    Counted() { ++made; }
};

// Two services that say when they go, for the order at exit.
class First : public Singleton<First> {
public:
    ~First() override { std::fputs("First gone\n", stderr); }

private:
    friend class Singleton<First>;
    First() = default;
};

class Second : public Singleton<Second> {
public:
    ~Second() override { std::fputs("Second gone\n", stderr); }

private:
    friend class Singleton<Second>;
    Second() = default;
};

TEST(SingletonTest, TheInstanceIsMadeOnTheFirstCallAndOnlyThen) {
    EXPECT_EQ(Counted::made, 0);
    Counted* const first = Counted::Instance();
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::made, 1);
}

TEST(SingletonDeathTest, InstancesGoAtExitInTheReverseOrderOfMaking) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Second::Instance();
            First::Instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "First gone\nSecond gone\n");
}

}  // namespace
