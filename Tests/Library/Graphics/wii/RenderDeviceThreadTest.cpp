#include "Tests/Library/Graphics/TextureTestSetup.h"

#include "Library/Graphics/wii/RenderDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using RenderDeviceThreadTest = TextureTestSetup;

// A loader thread loads TIMG textures (each fill locks its level, which waits for the
// texture's fence) while the main thread creates and destroys textures (each destruction
// waits for its fence): both threads read the hardware's token and extend it by the wraps
// they see, in the one device.
TEST_F(RenderDeviceThreadTest, LoaderFillsWhileTheMainThreadWaitsForFences) {
    constexpr int files = 24;
    for (int i = 0; i < files; ++i) {
        Put("wii/fence" + std::to_string(i) + ".timg", Timg(8, 8, 1, 0x10203040u + u32(i)));
    }
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    std::vector<Texture*> loaded(files, nullptr);
    std::atomic<bool> loading{true};
    std::thread loader([&] {
        for (int i = 0; i < files; ++i) {
            loaded[size_t(i)] = manager->Load(("wii/fence" + std::to_string(i) + ".timg").c_str(), 1, false, false);
        }
        loading = false;
    });
    int destroyed = 0;
    while (loading || destroyed < files) {
        Texture* texture = manager->Create(8, 8, FORMAT_A8R8G8B8, 1);
        ASSERT_NE(texture, nullptr);
        texture->RemoveReference();
        ++destroyed;
    }
    loader.join();

    for (int i = 0; i < files; ++i) {
        Texture* texture = loaded[size_t(i)];
        ASSERT_NE(texture, nullptr) << "file " << i;
        ASSERT_NE(HandleOf(texture), nullptr) << "file " << i;
        // Level 0 holds the file's texels: the first tile's A, R pair of its colour.
        EXPECT_EQ(HandleOf(texture)->buffer[0], 0x40 + i) << "file " << i;
        EXPECT_EQ(HandleOf(texture)->buffer[1], 0x10) << "file " << i;
        texture->RemoveReference();
    }
    EXPECT_EQ(manager->Count(), baseCount);
    // No thread counted a wrap the hardware did not make: the reached token is one the device set.
    EXPECT_LT(device->GetToken(), device->GetNextToken());
}

}  // namespace
