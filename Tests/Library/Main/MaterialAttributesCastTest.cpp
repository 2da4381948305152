#include "CastTestSupport.h"

#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/CastMember.h"

#include <gtest/gtest.h>

namespace {

class MaterialAttributesCastTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        MaterialAttributesManager::Instance()->Reset();
    }
    void TearDown() override {
        MaterialAttributesManager::Instance()->Reset();
        CastTestBase::TearDown();
    }
};

// Streamed level geometry adds the attributes it makes to the level's cast, which names them
// after their material id and owns them; the registry finds them by that id until the cast
// destroys them.
TEST_F(MaterialAttributesCastTest, NewAttributesJoinTheCastUnderTheirId) {
    Cast* level = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    ASSERT_NE(level, nullptr);
    MaterialAttributesManager* attributes = MaterialAttributesManager::Instance();
    MaterialAttributes* made = attributes->CreateMaterialAttributes("course|hill|snow", nullptr, nullptr, true, "Level");
    ASSERT_NE(made, nullptr);
    CastMember* member = level->FindMember(made);
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->dynamic);
    EXPECT_STREQ(made->GetName(), "course|hill|snow");
    EXPECT_EQ(attributes->GetAttributes("course|hill|snow"), made);
    // The state's end destroys the cast's dynamic members, which leave the registry.
    manager->DestroyGroup(Cast::GROUP_GAMESTATE);
    EXPECT_EQ(attributes->GetAttributes("course|hill|snow"), nullptr);
}

}  // namespace
