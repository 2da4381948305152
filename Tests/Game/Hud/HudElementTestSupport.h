#pragma once
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hudtest {

// A child of the parent under its path name, as a menu file names it.
template <class T>
T* AddNamedChild(MenuItem& parent, const char* name) {
    T* const child = new T();
    child->SetName((std::string(parent.GetName() != nullptr ? parent.GetName() : "") + "|" + name).c_str());
    parent.AddChild(child);
    return child;
}

// The anchor points of the title-safe area, kept by a fixture's set-up and put back by its
// tear-down.
class SavedAnchors {
public:
    SavedAnchors() {
        for (int i = 0; i < Align2d::ANCHOR_COUNT; ++i) {
            anchors[i] = Align2d::anchorPositions[i];
        }
    }
    ~SavedAnchors() {
        for (int i = 0; i < Align2d::ANCHOR_COUNT; ++i) {
            Align2d::anchorPositions[i] = anchors[i];
        }
    }
    SavedAnchors(const SavedAnchors&) = delete;
    SavedAnchors& operator=(const SavedAnchors&) = delete;

private:
    Vector2 anchors[Align2d::ANCHOR_COUNT];
};

// An item of class T named name below parent, which owns it.
template <class T>
T* AddChild(MenuItem& parent, const char* name) {
    T* const child = new T();
    child->SetName(name);
    parent.AddChild(child);
    return child;
}

// The HUD elements on items built by hand, the texts they read in the database, and a 640 x
// 480 screen drawn 1:1 with its title-safe area.
class HudElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScreen.Save();
        Align2d::SetReferenceScreen(640.0f, 480.0f, 640.0f, 480.0f, Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f));
        Align2d::CalcSafeArea(Vector2(640.0f, 480.0f), false);
        TextManager::Instance()->Exit();
    }
    void TearDown() override {
        TextManager::Instance()->Exit();
        savedScreen.Restore();
    }

    static void AddTexts(const std::string& lines) { TextManager::Instance()->AddText(lines.data(), lines.size()); }

private:
    menutest::SavedReferenceScreen savedScreen;
    const SavedAnchors savedAnchors;
};

}  // namespace hudtest
