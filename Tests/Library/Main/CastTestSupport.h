#pragma once
#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Main/CastManager.h"

#include <gtest/gtest.h>

// Objects that count how many of them are alive, so tests see which ones a cast deleted.
class CountedObject : public Object {
public:
    CountedObject() { ++alive; }
    ~CountedObject() override { --alive; }
    static inline int alive = 0;
};

class CountedElement : public GameElement {
public:
    CountedElement() { ++alive; }
    ~CountedElement() override { --alive; }
    void Update(float) override {}
    void Render() override {}
    static inline int alive = 0;
};

// Every test starts and ends with no casts: the casts' dynamic members are deleted, code-owned
// ones are the test's own.
class CastTestBase : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        GameElementId = 0;
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        CastManager* const manager = CastManager::Instance();
        manager->DestroyGroup(Cast::GROUP_PERSISTENT);
        manager->DestroyGroup(Cast::GROUP_GAMESTATE);
        manager->Clear();
    }

    static int Errors() { return Debug::Instance()->GetErrorCount(); }

    CastManager* const manager = CastManager::Instance();
};
