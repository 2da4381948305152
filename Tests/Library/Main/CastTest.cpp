/*
 * Checks a single Cast built directly in the fixture. Members keep their insertion order and take
 * the given name, and lookups by name ignore case and count duplicates. Removal by object or by
 * index ignores misses, and Clear deletes objects only when asked. It also checks the bar rule for
 * child names, the hierarchy built below an object, and that observers registered with the manager
 * hear only additions flagged for them.
 */
#include "CastTestSupport.h"

#include "Library/Base/ObjectHierarchy.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CastTest : public CastTestBase {
protected:
    // Built directly rather than through CreateCast; most members added below are stack objects
    // passed as code-owned.
    Cast cast{"Test", "<CP>\\Settings\\test.txt", Cast::GROUP_GAMESTATE};
};

class RecordingObserver : public CastObserver {
public:
    // Records each notification's cast, object and dynamic flag in arrival order.
    void OnMemberAdded(Cast* cast, CastMember* member, bool dynamic) override {
        calls.push_back({cast, member->object, dynamic});
    }
    struct Call {
        Cast* cast;
        Object* object;
        bool dynamic;
    };
    std::vector<Call> calls;
};

}  // namespace

TEST_F(CastTest, AddMemberNamesTheObjectAndKeepsTheOrder) {
    Object first;
    Object second;
    CastMember* const member = cast.AddMember(&first, "First", false, false);
    EXPECT_EQ(member->object, &first);
    EXPECT_FALSE(member->dynamic);
    cast.AddMember(&second, "Second", true, false);

    EXPECT_STREQ(first.GetName(), "First");
    ASSERT_EQ(cast.GetMemberCount(), 2u);
    EXPECT_EQ(cast.GetMember(1)->object, &second);
    EXPECT_TRUE(cast.GetMember(1)->dynamic);
    // Index 2 is past the two members and answers null.
    EXPECT_EQ(cast.GetMember(2), nullptr);
    EXPECT_TRUE(cast.GetDoSave());
}

TEST_F(CastTest, FindMemberCountsMatchesWithoutCase) {
    Object gates[3];
    Object other;
    cast.AddMember(&gates[0], "Gate", false, false);
    cast.AddMember(&other, "Other", false, false);
    cast.AddMember(&gates[1], "GATE", false, false);
    // num picks the num-th match counting from 0. gate matches Gate and then GATE, so 2 is past
    // both; a prefix such as Gat never matches, and a null name finds nothing.
    const struct {
        const char* name;
        int num;
        Object* expected;
    } cases[] = {
        {"gate", 0, &gates[0]}, {"gate", 1, &gates[1]}, {"gate", 2, nullptr},
        {"other", 0, &other},   {"Gat", 0, nullptr},    {nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        CastMember* const found = cast.FindMember(c.name, c.num);
        EXPECT_EQ(found ? found->object : nullptr, c.expected) << (c.name ? c.name : "null") << " " << c.num;
    }
    EXPECT_EQ(cast.FindMember(&other)->object, &other);
    // gates[2] was never added, so the search by pointer misses.
    EXPECT_EQ(cast.FindMember(&gates[2]), nullptr);
}

TEST_F(CastTest, RemoveMemberByObjectAndIndex) {
    Object a;
    Object b;
    Object c;
    cast.AddMember(&a, "A", false, false);
    cast.AddMember(&b, "B", false, false);
    cast.AddMember(&c, "C", false, false);

    // Removing by object reports whether the object was there, so the second call finds nothing.
    // Indexes 5 and -1 are out of range and change nothing.
    EXPECT_TRUE(cast.RemoveMember(&b));
    EXPECT_FALSE(cast.RemoveMember(&b));
    cast.RemoveMember(5);
    cast.RemoveMember(-1);
    ASSERT_EQ(cast.GetMemberCount(), 2u);
    // Index 0 removes A, leaving C as the only member.
    cast.RemoveMember(0);
    ASSERT_EQ(cast.GetMemberCount(), 1u);
    EXPECT_EQ(cast.GetMember(0)->object, &c);
}

TEST_F(CastTest, ClearDeletesTheObjectsOnlyWhenAsked) {
    CountedObject kept;
    cast.AddMember(&kept, "Kept", false, false);
    // Clear(false) empties the list but leaves the object alive, and the stack object must not be
    // deleted by the cast.
    cast.Clear(false);
    EXPECT_EQ(cast.GetMemberCount(), 0u);
    EXPECT_EQ(CountedObject::alive, 1);

    cast.AddMember(new CountedObject, "Owned", true, false);
    cast.AddMember(new CountedObject, "Owned2", true, false);
    EXPECT_EQ(CountedObject::alive, 3);
    // Clear(true) deletes the two heap members, and alive falls back to 1, the stack object.
    cast.Clear(true);
    EXPECT_EQ(cast.GetMemberCount(), 0u);
    EXPECT_EQ(CountedObject::alive, 1);
}

TEST_F(CastTest, IsChildNeedsTheBarRightAfterTheParent) {
    // The child must start with the parent exactly, case included, and have a bar right after it.
    // Deeper paths count; an equal name or one that merely continues the parent's text does not,
    // and a null on either side answers false.
    const struct {
        const char* parent;
        const char* child;
        bool expected;
    } cases[] = {
        {"Level", "Level|Prop_1", true},   {"Level", "LevelProp", false},
        {"Level", "Level", false},         {"Level", "Level|A|B", true},
        {"Level|A", "Level|A|B", true},    {"level", "Level|Prop_1", false},
        {"Level", nullptr, false},         {nullptr, "Level|Prop_1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cast.IsChild(c.parent, c.child), c.expected)
            << (c.parent ? c.parent : "null") << " / " << (c.child ? c.child : "null");
    }
}

TEST_F(CastTest, CreateHierarchyHoldsTheMembersBelowTheObject) {
    Object menu;
    Object button;
    Object label;
    Object elsewhere;
    cast.AddMember(&menu, "Menu", false, false);
    cast.AddMember(&button, "Menu|Button", false, false);
    cast.AddMember(&label, "Menu|Button|Label", false, false);
    cast.AddMember(&elsewhere, "MenuBar", false, false);

    // The caller owns the returned hierarchy. MenuBar shares the text Menu but has no bar after
    // it, so it stays out, and Flatten gives menu, button, label.
    const std::unique_ptr<ObjectHierarchy> tree(cast.CreateHierarchy(&menu));
    std::vector<Object*> objects;
    tree->Flatten(objects);
    EXPECT_EQ(objects, (std::vector<Object*>{&menu, &button, &label}));
}

TEST_F(CastTest, ObserversHearOnlyAdditionsThatAskForThem) {
    RecordingObserver observer;
    manager->AddObserver(&observer);
    Object quiet;
    Object told;
    cast.AddMember(&quiet, "Quiet", false, false);
    // The last AddMember argument asks for notification. Quiet does not ask, Told does, and Late
    // asks but is added after the observer is removed.
    cast.AddMember(&told, "Told", true, true);
    manager->RemoveObserver(&observer);
    Object late;
    cast.AddMember(&late, "Late", false, true);

    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].cast, &cast);
    EXPECT_EQ(observer.calls[0].object, &told);
    EXPECT_TRUE(observer.calls[0].dynamic);
}
