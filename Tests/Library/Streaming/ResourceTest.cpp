/*
 * Checks what a resource starts with, that it keeps its own copy of a filename, and that a failed
 * load leaves its state alone. It does this through a subclass that copies the loaded bytes and
 * marks itself ready.
 */
#include "Library/Streaming/Resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the bytes it is handed, as a resource turns them into its data.
class BytesResource : public Resource {
public:
    // Copies length bytes out of data, so the vector does not keep the caller's pointer. A length
    // of 0 leaves it empty.
    void OnDataLoaded(u8* data, u32 length) override {
        bytes.assign(data, data + length);
        SetState(RESOURCE_STATE_READY);
    }

    std::vector<u8> bytes;
};

TEST(ResourceTest, ANewResourceIsUndefinedUnnamedAndHeldOnce) {
    // Freed by dropping the one reference counted below, not by delete.
    BytesResource* resource = new BytesResource;
    EXPECT_EQ(resource->GetState(), RESOURCE_STATE_UNDEFINED);
    EXPECT_TRUE(resource->GetFilename().IsEmpty());
    EXPECT_FALSE(resource->AllowsCallbackInThread());
    EXPECT_EQ(resource->GetReferenceCount(), 1);
    resource->RemoveReference();
}

TEST(ResourceTest, KeepsItsOwnCopyOfTheName) {
    BytesResource resource;
    String name("<TP>/snow.timg");
    resource.SetFilename(name);
    // Changing the caller's String afterwards must not show through the resource.
    name = "<TP>/ice.timg";
    EXPECT_STREQ(resource.GetFilename().c_str(), "<TP>/snow.timg");
}

TEST(ResourceTest, AFailedLoadChangesNothingByItself) {
    BytesResource resource;
    resource.SetState(RESOURCE_STATE_LOAD_PENDING);
    resource.OnLoadFailed(LOADING_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(resource.GetState(), RESOURCE_STATE_LOAD_PENDING);
}

}  // namespace
