#include "Library/Util/Singleton.h"

#include <gtest/gtest.h>

namespace {

class Service : public Singleton<Service> {
public:
    int value = 0;

private:
    friend class Singleton<Service>;
    Service() = default;
};

TEST(SingletonTest, EveryCallAnswersTheSameInstance) {
    Service::Instance()->value = 4;
    EXPECT_EQ(Service::Instance(), Service::Instance());
    EXPECT_EQ(Service::Instance()->value, 4);
}

}  // namespace
