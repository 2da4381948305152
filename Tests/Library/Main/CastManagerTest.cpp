/*
 * Checks CastManager over the counted test classes, with every test starting and ending with no
 * casts. Casts are looked up by exact name: GetCast reports a miss as an error and FindCast stays
 * quiet, and at most 64 casts exist at once. DestroyCast deletes members according to its two
 * flags and clears the active cast, and DestroyGroup removes one group's casts. The create calls
 * name new objects with a number, place them in a given cast or the Level cast, and pick between
 * the game element and object factories.
 */
#include "CastTestSupport.h"
#include "DualClasses.h"

#include "Library/Main/Cast.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CastManagerTest : public CastTestBase {};

}  // namespace

TEST_F(CastManagerTest, CastsAreFoundByName) {
    Cast* const misc = manager->CreateCast("Misc", "<CP>\\Settings\\misc.txt", Cast::GROUP_PERSISTENT);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(manager->FindCast("Misc"), misc);
    EXPECT_EQ(manager->GetCast("Misc"), misc);
    EXPECT_STREQ(misc->GetPath().c_str(), "<CP>\\Settings\\misc.txt");
    EXPECT_EQ(manager->GetAllCasts().size(), 1u);

    // Names are matched with case, so misc misses Misc. FindCast misses without an error, GetCast
    // with exactly one.
    const int before = Errors();
    EXPECT_EQ(manager->FindCast("misc"), nullptr);
    EXPECT_EQ(Errors(), before);
    EXPECT_EQ(manager->GetCast("Nothing"), nullptr);
    EXPECT_EQ(Errors(), before + 1);
}

TEST_F(CastManagerTest, ExitForgetsEveryCastAndTheManagerStaysUsable) {
    // kept is a stack object added as code-owned, so Exit must drop the cast without deleting it;
    // its name is still readable afterwards.
    Object kept;
    manager->CreateCast("Misc", "", Cast::GROUP_PERSISTENT)->AddMember(&kept, "Kept", false, false);
    manager->Exit();
    EXPECT_EQ(manager->FindCast("Misc"), nullptr);
    EXPECT_TRUE(manager->GetAllCasts().empty());
    EXPECT_STREQ(kept.GetName(), "Kept");
    EXPECT_NE(manager->CreateCast("Misc", "", Cast::GROUP_PERSISTENT), nullptr);
    EXPECT_NE(manager->FindCast("Misc"), nullptr);
}

TEST_F(CastManagerTest, A65thCastIsRefused) {
    // Sixty-four casts fill the manager. The 65th is refused with one error, and destroying any
    // one cast frees a slot for it.
    for (int i = 0; i < 64; ++i) {
        ASSERT_NE(manager->CreateCast(String::Create("Cast%d", i), "", Cast::GROUP_GAMESTATE), nullptr);
    }
    const int before = Errors();
    EXPECT_EQ(manager->CreateCast("OneTooMany", "", Cast::GROUP_GAMESTATE), nullptr);
    EXPECT_EQ(Errors(), before + 1);
    manager->DestroyCast("Cast3", false, false);
    EXPECT_NE(manager->CreateCast("OneTooMany", "", Cast::GROUP_GAMESTATE), nullptr);
}

TEST_F(CastManagerTest, DestroyCastDeletesWhatItIsAskedTo) {
    // Rows: no deletion keeps both objects, deleting dynamic members only keeps the code-owned
    // one, and deleting all members keeps neither.
    const struct {
        bool destroyMembers;
        bool dynamicOnly;
        int objectsLeft;  // of one code-owned and one dynamic member
    } cases[] = {
        {false, false, 2},
        {true, true, 1},
        {true, false, 0},
    };
    for (const auto& c : cases) {
        Cast* const cast = manager->CreateCast("Doomed", "", Cast::GROUP_GAMESTATE);
        CountedObject* const owned = new CountedObject;
        CountedObject* const dynamic = new CountedObject;
        cast->AddMember(owned, "Owned", false, false);
        cast->AddMember(dynamic, "Dynamic", true, false);
        manager->SetActiveCast(cast);

        manager->DestroyCast("Doomed", c.destroyMembers, c.dynamicOnly);
        EXPECT_EQ(CountedObject::alive, c.objectsLeft);
        EXPECT_EQ(manager->FindCast("Doomed"), nullptr);
        // Destroying the active cast also clears the manager's active cast.
        EXPECT_EQ(manager->GetActiveCast(), nullptr);
        // Survivors are deleted here, so the next row's count starts where this one began.
        if (c.objectsLeft >= 1) {
            // Code-owned objects survive and stay usable.
            EXPECT_STREQ(owned->GetName(), "Owned");
            delete owned;
        }
        if (c.objectsLeft == 2) {
            delete dynamic;
        }
    }
    // Destroying a name that was never created must just return, even when member deletion is
    // asked for.
    manager->DestroyCast("NeverWas", true, false);
}

TEST_F(CastManagerTest, DestroyGroupLeavesTheOtherGroup) {
    Cast* const global = manager->CreateCast("Global", "", Cast::GROUP_PERSISTENT);
    Cast* const level = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    manager->CreateCast("Event", "", Cast::GROUP_GAMESTATE);
    // Only the dynamic member of the game-state cast is deleted. Global and its member stay, and
    // Event goes with its group although it is empty.
    global->AddMember(new CountedObject, "Kept", true, false);
    level->AddMember(new CountedObject, "Gone", true, false);

    manager->DestroyGroup(Cast::GROUP_GAMESTATE);
    EXPECT_EQ(CountedObject::alive, 1);
    EXPECT_EQ(manager->GetAllCasts(), std::vector<Cast*>{global});
}

TEST_F(CastManagerTest, FindCastFromObjectAnswersTheHoldingCast) {
    Cast* const a = manager->CreateCast("A", "", Cast::GROUP_GAMESTATE);
    Cast* const b = manager->CreateCast("B", "", Cast::GROUP_GAMESTATE);
    Object inB;
    Object nowhere;
    a->AddMember(new CountedObject, "X", true, false);
    b->AddMember(&inB, "Y", false, false);
    // An object is matched by pointer, so A's own member does not make A answer for inB, and an
    // object in no cast gives null.
    EXPECT_EQ(manager->FindCastFromObject(&inB), b);
    EXPECT_EQ(manager->FindCastFromObject(&nowhere), nullptr);
}

TEST_F(CastManagerTest, CreateObjectNamesFromTheFirstFreeNumber) {
    Cast* const level = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    Cast* const other = manager->CreateCast("Other", "", Cast::GROUP_GAMESTATE);
    Object taken1;
    Object taken2;
    // CountedObject_1 is taken in this cast and CountedObject_2 in another, so the search for a
    // number spans all casts.
    level->AddMember(&taken1, "CountedObject_1", false, false);
    // The group path does not count: the short name is taken.
    other->AddMember(&taken2, "Group|CountedObject_2", false, false);

    // The first free number is 3, GameElementId is left at that number, and the member is marked
    // dynamic.
    Object* const made = manager->CreateObject(level, "CountedObject", nullptr, nullptr, true);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetName(), "CountedObject_3");
    EXPECT_EQ(GameElementId, 3u);
    EXPECT_TRUE(level->FindMember(made)->dynamic);

    // With CountedObject_3 now taken, the next call gets 4.
    Object* const next = manager->CreateObject(level, "CountedObject", nullptr, nullptr, true);
    EXPECT_STREQ(next->GetName(), "CountedObject_4");
    // The stack objects leave both casts before they go out of scope, so the fixture's reset finds
    // no pointer to them.
    level->RemoveMember(&taken1);
    other->RemoveMember(&taken2);
}

TEST_F(CastManagerTest, CreateObjectTakesGivenNamesGroupsAndTheLevelCast) {
    Cast* const level = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    const struct {
        const char* name;
        const char* group;
        const char* expected;
    } cases[] = {
        {"Named", nullptr, "Named"},
        {"Named", "", "Named"},
        {"Named", "Sector", "Sector|Named"},
        {nullptr, "Sector", "Sector|CountedElement_4"},
    };
    for (const auto& c : cases) {
        // A null cast sends every element to the Level cast. An empty group counts as none, a
        // group is joined to the name with a bar, and a missing name gets the class name and a
        // number. That number is 4 after three earlier creations, although no CountedElement name
        // is taken.
        GameElement* const made = manager->CreateGameElement(nullptr, "CountedElement", c.name, c.group, true);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetName(), c.expected);
        EXPECT_EQ(level->FindMember(made)->object, made);
    }
    // Duplicate names are accepted, so all four elements exist.
    EXPECT_EQ(CountedElement::alive, 4);
}

TEST_F(CastManagerTest, CreateObjectFailsCleanlyWithoutClassOrCast) {
    int before = Errors();
    // With a null cast the manager looks for the Level cast. None exists yet, so there is one
    // error and nothing is constructed.
    EXPECT_EQ(manager->CreateObject(nullptr, "CountedObject", "X", nullptr, true), nullptr);
    EXPECT_EQ(Errors(), before + 1);  // no cast "Level"
    EXPECT_EQ(CountedObject::alive, 0);

    Cast* const level = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    before = Errors();
    // An unknown class yields null without an error, while asking the game element factory for a
    // plain object's class yields null with one error.
    EXPECT_EQ(manager->CreateObject(level, "NoSuchClass", "X", nullptr, false), nullptr);
    EXPECT_EQ(Errors(), before);
    EXPECT_EQ(manager->CreateGameElement(level, "CountedObject", "X", nullptr, true), nullptr);
    EXPECT_EQ(Errors(), before + 1);
    // Neither failure leaves a member behind.
    EXPECT_EQ(level->GetMemberCount(), 0u);
}

TEST_F(CastManagerTest, CreateDynamicObjectPrefersGameElements) {
    Cast* const cast = manager->CreateCast("Event", "", Cast::GROUP_GAMESTATE);
    // A class name may carry a class prefix, a plain object class is made by the object factory,
    // and Dual comes out as a game element.
    const struct {
        const char* className;
        bool element;  // made by the game element factory
    } cases[] = {
        {"CountedElement", true},
        {"class CountedElement", true},
        {"CountedObject", false},
        {"Dual", true},
    };
    const int before = Errors();
    for (const auto& c : cases) {
        Object* const made = manager->CreateDynamicObject(cast, c.className, "Thing");
        ASSERT_NE(made, nullptr) << c.className;
        EXPECT_EQ(dynamic_cast<GameElement*>(made) != nullptr, c.element) << c.className;
        EXPECT_STREQ(made->GetName(), "Thing");
    }
    EXPECT_EQ(Errors(), before);
    // Member 3 is the fourth one created, from the Dual row.
    EXPECT_NE(dynamic_cast<DualElement*>(cast->GetMember(3)->object), nullptr);
}

TEST_F(CastManagerTest, CreateDynamicObjectOfAnUnknownClassIsReported) {
    Cast* const cast = manager->CreateCast("Event", "", Cast::GROUP_GAMESTATE);
    const int before = Errors();
    EXPECT_EQ(manager->CreateDynamicObject(cast, "class Nothing", "Thing"), nullptr);
    EXPECT_EQ(Errors(), before + 2);  // the object factory's report and the loader's
    // A null class name also yields null. Errors are not counted for it, and neither call adds a
    // member.
    EXPECT_EQ(manager->CreateDynamicObject(cast, nullptr, nullptr), nullptr);
    EXPECT_EQ(cast->GetMemberCount(), 0u);
}
