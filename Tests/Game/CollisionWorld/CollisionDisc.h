#pragma once
#include "Console/dvd/DVD.h"
#include "Game/Physics/Physics.h"
#include "Library/Debug/Debug.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Colbin/ColbinWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// Within a small tolerance, component by component.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A fresh disc for collision files and a collision world that is shut down after each test.
class CollisionDisc : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(DVDSetRoot(folder.Path().c_str()));
        ASSERT_TRUE(Physics::Instance()->Init());
    }

    void TearDown() override { Physics::Instance()->Exit(); }

    // Writes the mesh as a file of the disc; answers its disc path.
    std::string Put(const std::string& name, const ColbinWriter& writer) const {
        const std::vector<std::uint8_t> bytes = writer.Build();
        std::ofstream out(folder.Path() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return name;
    }

    static int WarningCount() { return Debug::Instance()->GetWarningCount(); }

    TempFolder folder;
};
