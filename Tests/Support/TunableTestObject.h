#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

// A tunable object with a field of every serialized type, for the settings tests: its
// Serialize names each field once, in a section of its class, as the game's classes do.
class TunableTestObject : public Object {
public:
    int count = 7;
    float speed = 1.5f;
    bool enabled = true;
    String label = "default";
    Vector2 size{1.0f, 2.0f};
    Vector3 position{3.0f, 4.0f, 5.0f};
    Vector4 weights{0.1f, 0.2f, 0.3f, 0.4f};
    FRect area{0.0f, 0.0f, 640.0f, 480.0f};
    Color tint{0.5f, 0.5f, 0.5f, 1.0f};
    Quaternion rotation;
    Matrix3 basis;
    Matrix4 transform;

    void Serialize(Serializer* serializer, const char* section) override {
        serializer->Section("TunableTestObject", section);
        Object::Serialize(serializer, section);
        serializer->Update("Count", &count);
        serializer->Update("Speed", &speed);
        serializer->Update("Enabled", &enabled);
        serializer->Update("Label", label);
        serializer->Update("Size", &size);
        serializer->Update("Position", &position);
        serializer->Update("Weights", &weights);
        serializer->Update("Area", &area);
        serializer->Update("Tint", &tint);
        serializer->Update("Rotation", &rotation);
        serializer->Update("Basis", &basis);
        serializer->Update("Transform", &transform);
        serializer->SectionEnd();
    }

    // Every field changed from its default, each to a value of its own.
    void SetDistinctValues() {
        count = -42;
        speed = 0.25f;
        enabled = false;
        label = "Quoted \"inner\" text";
        size.Set(10.0f, 20.0f);
        position.Set(-1.0f, 0.5f, 2.0f);
        weights.x = 4.0f;
        weights.y = 3.0f;
        weights.z = 2.0f;
        weights.w = 1.0f;
        area.Set(8.0f, 16.0f, 32.0f, 64.0f);
        tint.Set(1.0f, 0.25f, 0.0f, 0.75f);
        rotation.y = 0.6f;
        rotation.w = 0.8f;
        for (int i = 0; i < 9; ++i) {
            basis.entry[i] = static_cast<float>(i) + 0.5f;
        }
        for (int i = 0; i < 16; ++i) {
            transform.entry[i] = static_cast<float>(i) - 8.0f;
        }
    }
};

// An object holding another: the nested one is serialized through Update(key, Object*).
class NestedTestObject : public Object {
public:
    int level = 1;
    TunableTestObject inner;
    String tag;

    void Serialize(Serializer* serializer, const char* section) override {
        serializer->Section("NestedTestObject", section);
        serializer->Update("Level", &level);
        serializer->Update("Inner", &inner);
        serializer->Update("Tag", tag);
        serializer->SectionEnd();
    }
};
