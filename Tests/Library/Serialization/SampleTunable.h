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

// Tunables of the text settings tests: a base class with a section of its own, and a class
// with a field of every type the serializers know, in the usual layout (the class's section,
// its base inside it, then its fields).
class SampleBase : public Object {
public:
    void Serialize(Serializer* s, const char* name) override {
        Object::Serialize(s, name);
        s->Section("SampleBase", name);
        s->Update("Speed", &speed);
        s->Update("Label", label);
        s->SectionEnd();
    }

    float speed = 1.0f;
    String label = "base";
};

class SampleTunable : public SampleBase {
public:
    void Serialize(Serializer* s, const char* name) override {
        s->Section("SampleTunable", name);
        SampleBase::Serialize(s, name);
        s->Update("Count", &count);
        s->Update("Speed", &speed2);
        s->Update("Enabled", &enabled);
        s->Update("Title", title);
        s->Update("Position", &position);
        s->Update("Area", &area);
        s->Update("Offset", &offset);
        s->Update("Plane", &plane);
        s->Update("Tint", &tint);
        s->Update("Turn", &turn);
        s->Update("Basis", &basis);
        s->Update("World", &world);
        s->SectionEnd();
    }

    int count = 3;
    float speed2 = 2.0f;
    bool enabled = false;
    String title = "none";
    Vector3 position{1.0f, 2.0f, 3.0f};
    FRect area{0.0f, 0.0f, 1.0f, 1.0f};
    Vector2 offset{0.5f, 0.5f};
    Vector4 plane{0.0f, 1.0f, 0.0f, 0.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Quaternion turn;
    Matrix3 basis;
    Matrix4 world;
};

// Changes every field of a SampleTunable away from its default.
inline void FillSample(SampleTunable& t) {
    t.speed = 4.5f;
    t.label = "changed base";
    t.count = -17;
    t.speed2 = 0.25f;
    t.enabled = true;
    t.title = "A \"quoted\" title";
    t.position = Vector3(-1.5f, 0.0f, 7.25f);
    t.area = FRect(10.0f, 20.0f, 30.0f, 40.0f);
    t.offset = Vector2(0.125f, -8.0f);
    t.plane = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    t.tint = Color(0.5f, 0.25f, 0.75f, 0.0f);
    t.turn = Quaternion(0.0f, 0.5f, 0.5f, 0.25f);
    for (int i = 0; i < 9; ++i) {
        t.basis.entry[i] = static_cast<float>(i) * 0.5f - 2.0f;
    }
    for (int i = 0; i < 16; ++i) {
        t.world.entry[i] = static_cast<float>(i) * 1.25f;
    }
}
