/*
 * Checks ObjectHierarchy, the tree that Insert builds from bar-separated names. Each component but
 * the last finds or makes a child of that name, while the last always adds a new child holding the
 * object, so shared prefixes share nodes and equal leaves stay apart. A node's name is a pointer
 * into a longer path plus a length. Flatten appends the objects in pre-order and skips path nodes
 * that hold none, and SetObject can fill such a node later.
 */
#include "Library/Base/ObjectHierarchy.h"

#include "Library/Base/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Uses the pointer and the length together because the pointer runs on into the rest of the path,
// as the node built from "Top|Mid" with length 3 below shows. The unnamed root has a null pointer,
// which becomes an empty string.
std::string NodeName(const ObjectHierarchy& node) {
    return std::string(node.GetName() ? node.GetName() : "", node.GetNameLength());
}

std::vector<std::string> ChildNames(const ObjectHierarchy& node) {
    std::vector<std::string> names;
    for (const ObjectHierarchy* child : node.GetChildren()) {
        names.push_back(NodeName(*child));
    }
    return names;
}

struct Named {
    explicit Named(const char* name) { object.SetName(name); }
    Object object;
};

TEST(ObjectHierarchyTest, FrontLengthCountsUpToTheFirstBar) {
    EXPECT_EQ(ObjectHierarchy::GetFrontLength("Top|Mid|Left"), 3u);
    EXPECT_EQ(ObjectHierarchy::GetFrontLength("Leaf"), 4u);
    EXPECT_EQ(ObjectHierarchy::GetFrontLength("|x"), 0u);
    EXPECT_EQ(ObjectHierarchy::GetFrontLength(nullptr), 0u);
}

TEST(ObjectHierarchyTest, NameEqualsComparesTheWholeComponent) {
    const char* path = "Top|Mid";
    const ObjectHierarchy node(nullptr, path, 3);
    // Only the length given counts: "Top|Other" with 3 matches, a longer or shorter length fails,
    // and case matters.
    EXPECT_TRUE(node.NameEquals("Top|Other", 3));
    EXPECT_TRUE(node.NameEquals("Top", 3));
    EXPECT_FALSE(node.NameEquals("Topper", 6));
    EXPECT_FALSE(node.NameEquals("To", 2));
    EXPECT_FALSE(node.NameEquals("top", 3));
}

TEST(ObjectHierarchyTest, PathsShareTheirPathNodes) {
    Named left("Top|Mid|Left");
    Named right("Top|Mid|Right");
    ObjectHierarchy root(nullptr, nullptr, 0);
    root.Insert(left.object.GetName(), &left.object);
    root.Insert(right.object.GetName(), &right.object);

    ASSERT_EQ(ChildNames(root), std::vector<std::string>{"Top"});
    const ObjectHierarchy& top = *root.GetChildren()[0];
    EXPECT_EQ(top.GetObject(), nullptr);
    ASSERT_EQ(ChildNames(top), std::vector<std::string>{"Mid"});
    const ObjectHierarchy& mid = *top.GetChildren()[0];
    EXPECT_EQ(ChildNames(mid), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(mid.GetChildren()[0]->GetObject(), &left.object);
    EXPECT_EQ(mid.GetChildren()[1]->GetObject(), &right.object);

    std::vector<Object*> flat;
    root.Flatten(flat);
    EXPECT_EQ(flat, (std::vector<Object*>{&left.object, &right.object}));
}

TEST(ObjectHierarchyTest, APathMayRepeatTheNameOfItsNode) {
    Named cast("Cast");
    Named member("Cast|Member");
    // The root is itself named Cast, so the leading Cast of "Cast|Member" is matched against the
    // root and Member becomes its direct child, not a grandchild.
    ObjectHierarchy root(&cast.object, cast.object.GetName(), 4);
    root.Insert(member.object.GetName(), &member.object);
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"Member"});

    std::vector<Object*> flat;
    root.Flatten(flat);
    EXPECT_EQ(flat, (std::vector<Object*>{&cast.object, &member.object}));
}

TEST(ObjectHierarchyTest, LeavesOfTheSamePathStaySiblings) {
    Named first("A|Leaf");
    Named second("A|Leaf");
    ObjectHierarchy root(nullptr, nullptr, 0);
    root.Insert(first.object.GetName(), &first.object);
    root.Insert(second.object.GetName(), &second.object);
    // The last component never reuses a sibling, so the second insert adds a second Leaf under the
    // one shared A.
    EXPECT_EQ(ChildNames(*root.GetChildren()[0]), (std::vector<std::string>{"Leaf", "Leaf"}));
}

TEST(ObjectHierarchyTest, FlattenIsPreOrderAndAppends) {
    Named a("a");
    Named ab("a|b");
    Named abc("a|b|c");
    Named ad("a|d");
    Named e("e");
    Named existing("existing");
    ObjectHierarchy root(nullptr, nullptr, 0);
    for (Named* named : {&a, &abc, &ab, &ad, &e}) {
        root.Insert(named->object.GetName(), &named->object);
    }
    // The leaf a takes the rest of every later path through a; the leaf b of a|b stays beside
    // the path node b that a|b|c made.
    std::vector<Object*> flat{&existing.object};
    // Flatten appends after the existing entry and does not clear. The order is a, then its path
    // child b whose child c holds abc, then the leaf b of ab, then d, then e.
    root.Flatten(flat);
    EXPECT_EQ(flat, (std::vector<Object*>{&existing.object, &a.object, &abc.object, &ab.object,
                                          &ad.object, &e.object}));
}

TEST(ObjectHierarchyTest, NullPathInsertsNothing) {
    Object object;
    ObjectHierarchy root(nullptr, nullptr, 0);
    root.Insert(nullptr, &object);
    EXPECT_TRUE(root.GetChildren().empty());
}

TEST(ObjectHierarchyTest, SetObjectFillsAPathNode) {
    Named mid("Top|Mid");
    Named top("Top");
    ObjectHierarchy root(nullptr, nullptr, 0);
    root.Insert(mid.object.GetName(), &mid.object);
    ObjectHierarchy& topNode = *root.GetChildren()[0];
    // Top was made only as a path node by Top|Mid; once filled, it flattens before its child.
    topNode.SetObject(&top.object);
    std::vector<Object*> flat;
    root.Flatten(flat);
    EXPECT_EQ(flat, (std::vector<Object*>{&top.object, &mid.object}));
}

TEST(ObjectHierarchyTest, VeryDeepPathsAreBuiltWalkedAndFreed) {
    std::string path;
    // Alternating names: a component repeating its node's name would not go deeper.
    for (int i = 0; i < 50000; ++i) {
        path += "a|b|";
    }
    path += "leaf";
    Object leaf;
    {
        ObjectHierarchy root(nullptr, nullptr, 0);
        root.Insert(path.c_str(), &leaf);
        std::vector<Object*> flat;
        root.Flatten(flat);
        EXPECT_EQ(flat, std::vector<Object*>{&leaf});
        const ObjectHierarchy* node = &root;
        int depth = 0;
        while (!node->GetChildren().empty()) {
            node = node->GetChildren()[0];
            ++depth;
        }
        // 50000 repeats of a|b give 100000 nodes, plus the leaf: 100001 levels below the root.
        // Insert, Flatten and the destructor at the end of the block must all cope with a chain
        // that deep.
        EXPECT_EQ(depth, 100001);
    }
}

}  // namespace
