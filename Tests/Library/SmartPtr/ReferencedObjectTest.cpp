/*
 * Checks the reference counting of ReferencedObject: a new object starts at one reference and is
 * deleted when its count falls to zero, and a copy or assignment keeps its own count. Tracked sets
 * a flag owned by the caller in its destructor, so the tests can see when the object is deleted.
 */
#include "Library/SmartPtr/ReferencedObject.h"

#include <gtest/gtest.h>

namespace {

// Tells through a flag when it is deleted.
class Tracked : public ReferencedObject {
public:
    explicit Tracked(bool& deleted) : deleted(deleted) {}
    ~Tracked() override { deleted = true; }

private:
    // Refers to the test's local flag, which outlives every Tracked object here.
    bool& deleted;
};

TEST(ReferencedObjectTest, ANewObjectReleasedOnceIsDeleted) {
    bool deleted = false;
    Tracked* object = new Tracked(deleted);
    EXPECT_EQ(object->GetReferenceCount(), 1);
    object->RemoveReference();
    EXPECT_TRUE(deleted);
}

TEST(ReferencedObjectTest, TheObjectLivesUntilItsLastReferenceGoes) {
    bool deleted = false;
    Tracked* object = new Tracked(deleted);
    object->AddReference();
    object->AddReference();
    EXPECT_EQ(object->GetReferenceCount(), 3);
    object->RemoveReference();
    object->RemoveReference();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->GetReferenceCount(), 1);
    object->RemoveReference();
    EXPECT_TRUE(deleted);
}

TEST(ReferencedObjectTest, CopiesCountTheirOwnReferences) {
    ReferencedObject original;
    original.AddReference();
    ReferencedObject copy(original);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    // Assignment is expected to leave both counts as they were.
    copy = original;
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_EQ(original.GetReferenceCount(), 2);
}

}  // namespace
