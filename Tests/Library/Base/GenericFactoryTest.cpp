#include "Library/Base/FactoryRegister.h"
#include "Library/Base/GenericFactory.h"
#include "Tests/Support/FactoryStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A base of its own, so that nothing else registers with its factory.
class Sled {
public:
    virtual ~Sled() = default;
    virtual const char* Kind() const = 0;
};

class RealSled : public Sled {
public:
    const char* Kind() const override { return "real"; }
};

class StandInSled : public Sled {
public:
    const char* Kind() const override { return "stand-in"; }
};

GenericFactory<Sled>* Sleds() {
    return GenericFactory<Sled>::Instance();
}

std::string MadeKind(const char* name) {
    const std::unique_ptr<Sled> made(Sleds()->Create(name, false));
    return made != nullptr ? made->Kind() : "nothing";
}

bool IsListed(const char* name) {
    const auto& names = Sleds()->GetClassNames();
    return std::any_of(names.begin(), names.end(), [name](const char* listed) { return std::strcmp(listed, name) == 0; });
}

// A stand-in takes the name whether or not the real class registered it first, and gives back
// exactly what was there: the real class, or no class at all.
TEST(GenericFactoryStandIn, TakesTheNameAndGivesBackWhatHeldIt) {
    FactoryRegister<Sled, RealSled>::RegisterOnce("Bobsled");
    const struct {
        const char* name;
        const char* before;
    } cases[] = {{"Bobsled", "real"}, {"Toboggan", "nothing"}};
    for (const auto& c : cases) {
        {
            const FactoryStandIn<Sled, StandInSled> standIn(c.name);
            EXPECT_EQ(MadeKind(c.name), "stand-in") << c.name;
            EXPECT_TRUE(IsListed(c.name)) << c.name;
            const std::unique_ptr<Sled> made(Sleds()->Create(c.name, false));
            EXPECT_TRUE(Sleds()->IsOfType(c.name, made.get())) << c.name;
        }
        EXPECT_EQ(MadeKind(c.name), c.before) << c.name;
        EXPECT_EQ(Sleds()->IsRegistered(c.name), std::strcmp(c.before, "real") == 0) << c.name;
        EXPECT_EQ(IsListed(c.name), Sleds()->IsRegistered(c.name)) << c.name;
    }
}

}  // namespace
