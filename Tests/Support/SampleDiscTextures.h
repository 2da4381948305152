#pragma once
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <string>

// The texture manager over a copy of the sample disc, with the texture folder named as the
// program names it, for tests that a texture the game asks for is on the disc. A name that finds
// no file gets the missing-texture stand-in (a glaring red), and each such load takes one more
// reference to it: that is how these tests see a fallback.
class SampleDiscTextures : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        missing = manager->LoadMissingTexture();
        ASSERT_NE(missing, nullptr);
        standIns = missing->GetReferenceCount();
    }
    void TearDown() override {
        if (missing != nullptr) {
            missing->RemoveReference();
        }
        TextureTestSetup::TearDown();
    }

    // The loads so far that found no file.
    int FallBacks() const { return missing->GetReferenceCount() - standIns; }

    // Whether the texture of this name is absent from the disc.
    bool IsAbsent(const char* name) const {
        Texture* const texture = manager->Load(name, 1, true, true);
        const bool absent = texture == nullptr || texture == missing;
        if (texture != nullptr) {
            texture->RemoveReference();
        }
        return absent;
    }

    Texture* missing = nullptr;
    int standIns = 0;
};
