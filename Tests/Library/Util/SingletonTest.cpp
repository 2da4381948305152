/*
 * Checks that Singleton makes its instance on the first Instance call and reuses it afterwards,
 * and that instances are destroyed at exit in the reverse order of their making.
 */
#include "Library/Util/Singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Counted : public Singleton<Counted> {
public:
    // Counts constructor calls; the first test expects zero, so nothing may call Counted::Instance
    // before it.
    static inline int made = 0;

private:
    // Lets the base class reach the private constructor, so Instance remains the only way to make
    // one.
    friend class Singleton<Counted>;
    Counted() { ++made; }
};

// A service that says when it goes, for the order at exit.
template <int N>
class Leaving : public Singleton<Leaving<N>> {
public:
    ~Leaving() override { std::fprintf(stderr, "service %d gone\n", N); }

private:
    friend class Singleton<Leaving<N>>;
    Leaving() = default;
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
    // Leaving<1> is made last, so its message must reach stderr first.
    EXPECT_EXIT(
        {
            Leaving<2>::Instance();
            Leaving<1>::Instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "service 1 gone\nservice 2 gone\n");
}

}  // namespace
