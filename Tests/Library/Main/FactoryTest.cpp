/*
 * Checks the per-base-class singleton GenericFactory. FactoryRegister binds a name to a derived
 * class. Create builds a new object by name, which the tests hold in a unique_ptr. IsOfType checks
 * an object against the class behind a name. An unknown name gives null, and an error is counted
 * with Debug only when Create's second argument is true.
 */
#include "CastTestSupport.h"
#include "DualClasses.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Base/GenericFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The virtual destructor lets dynamic_cast work on Gadget pointers and lets a unique_ptr<Gadget>
// delete a Sprocket or a Widget.
class Gadget {
public:
    virtual ~Gadget() = default;
};
class Sprocket : public Gadget {};
class Widget : public Gadget {};

// Debug's count grows over the whole process, so tests compare it before and after a call rather
// than against a fixed number.
int Errors() { return Debug::Instance()->GetErrorCount(); }

}  // namespace

TEST(GenericFactoryTest, CreatesRegisteredClassesByName) {
    GenericFactory<Gadget>* const factory = GenericFactory<Gadget>::Instance();
    const FactoryRegister<Gadget, Sprocket> registration("Sprocket");
    ASSERT_TRUE(factory->IsRegistered("Sprocket"));

    const std::unique_ptr<Gadget> made(factory->Create("Sprocket", true));
    EXPECT_NE(dynamic_cast<Sprocket*>(made.get()), nullptr);
    EXPECT_TRUE(factory->IsOfType("Sprocket", made.get()));
    Widget widget;
    // Widget also derives from Gadget, but only the registered Sprocket class matches the name.
    EXPECT_FALSE(factory->IsOfType("Sprocket", &widget));
}

TEST(GenericFactoryTest, UnknownClassGivesNullAndReportsOnlyWhenAsked) {
    GenericFactory<Gadget>* const factory = GenericFactory<Gadget>::Instance();
    const int before = Errors();
    EXPECT_EQ(factory->Create("NoSuchGadget", false), nullptr);
    EXPECT_EQ(Errors(), before);
    EXPECT_EQ(factory->Create("NoSuchGadget", true), nullptr);
    EXPECT_EQ(Errors(), before + 1);
    EXPECT_EQ(factory->Create(nullptr, true), nullptr);
}

TEST(GenericFactoryTest, NamesCompareAsTextAndTheFirstRegistrationStays) {
    GenericFactory<Gadget>* const factory = GenericFactory<Gadget>::Instance();
    const FactoryRegister<Gadget, Widget> first("Widget");
    // Two classes are registered under one name; the Widget made below shows the first binding is
    // kept.
    const FactoryRegister<Gadget, Sprocket> second("Widget");
    // A name built at run time finds the literal it was registered under.
    char name[] = "Widget";
    const std::unique_ptr<Gadget> made(factory->Create(name, true));
    EXPECT_NE(dynamic_cast<Widget*>(made.get()), nullptr);
    // Case counts: "widget" is not "Widget", and false asks for no error report.
    EXPECT_EQ(factory->Create("widget", false), nullptr);
}

// "Dual" names a different class in the Object factory and in the GameElement factory, so each
// base type keeps its own table.
TEST(GenericFactoryTest, StaticRegistrationsAreInPlaceBeforeMain) {
    const std::unique_ptr<Object> object(GenericFactory<Object>::Instance()->Create("Dual", true));
    const std::unique_ptr<GameElement> element(
        GenericFactory<GameElement>::Instance()->Create("Dual", true));
    EXPECT_NE(dynamic_cast<DualObject*>(object.get()), nullptr);
    EXPECT_NE(dynamic_cast<DualElement*>(element.get()), nullptr);
}
