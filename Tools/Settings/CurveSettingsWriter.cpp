/*
 * Fills a TweakableFunction by running its own Serialize against CurveReader, a reading serializer
 * whose Update overloads answer known keys from the writer's fields and leave every other value
 * untouched. GetText and GetBytes build a fresh named curve this way, then write it through the
 * text or the binary settings writer, so both outputs come from the class's own Serialize.
 */
#include "Tools/Settings/CurveSettingsWriter.h"

#include "Library/Curves/TweakableFunction.h"
#include "Library/Serialization/Serializer.h"
#include "Tools/Settings/BnsWriter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cstdio>
#include <cstring>

namespace {

// A reading serializer that answers the curve's keys from the writer's settings.
class CurveReader : public Serializer {
public:
    explicit CurveReader(const CurveSettingsWriter& curve) : curve(curve) {}

    bool IsWriting() override { return false; }

    void Update(const char* key, int* value) override {
        // Without an explicit keypointCount, the count is the number of key points given.
        if (Is(key, "keypointCount")) {
            *value = curve.keypointCount.value_or(static_cast<int>(curve.keypoints.size()));
        } else if (Is(key, "Interpolation")) {
            *value = curve.interpolation;
        } else if (Is(key, "SmoothSteps")) {
            *value = curve.smoothSteps;
        }
    }
    void Update(const char* key, float* value) override {
        if (Is(key, "minInput")) {
            *value = curve.minInput;
        } else if (Is(key, "maxInput")) {
            *value = curve.maxInput;
        } else if (Is(key, "minOutput")) {
            *value = curve.minOutput;
        } else if (Is(key, "maxOutput")) {
            *value = curve.maxOutput;
        }
    }
    void Update(const char* key, bool* value) override {
        if (Is(key, "clampInput")) {
            *value = curve.clampInput;
        } else if (Is(key, "clampOutput")) {
            *value = curve.clampOutput;
        }
    }
    // "Point01" is the first key point.
    void Update(const char* key, Vector2* value) override {
        // Example: "Point03" parses to 3 and takes keypoints[2]. A key not of that form, or a
        // number outside 1 to the number of points, leaves the value as the function had it.
        int number = 0;
        if (std::sscanf(key, "Point%d", &number) == 1 && number >= 1 &&
            number <= static_cast<int>(curve.keypoints.size())) {
            *value = curve.keypoints[static_cast<size_t>(number - 1)];
        }
    }

    // The curve's other kinds of values are left as the function had them.
    void Update(const char*, Object*) override {}
    void Update(const char*, GameElementPointer&) override {}
    void Update(const char*, String&) override {}
    void Update(const char*, Vector3*) override {}
    void Update(const char*, FRect*) override {}
    void Update(const char*, Vector4*) override {}
    void Update(const char*, Color*) override {}
    void Update(const char*, Quaternion*) override {}
    void Update(const char*, Matrix3*) override {}
    void Update(const char*, Matrix4*) override {}
    using Serializer::Update;
    void Section(const char*, const char*) override {}
    void SectionEnd() override {}

private:
    // Keys must match exactly, case included.
    static bool Is(const char* key, const char* name) { return std::strcmp(key, name) == 0; }

    const CurveSettingsWriter& curve;
};

}  // namespace

void CurveSettingsWriter::Fill(TweakableFunction* function) const {
    CurveReader reader(*this);
    // The reader holds a reference to this writer, so it is used only within this call.
    function->Serialize(&reader, function->GetName());
}

std::string CurveSettingsWriter::GetText(const char* name) const {
    TweakableFunction function;
    // The name given becomes the object's name in the written file.
    function.SetName(name);
    Fill(&function);
    TextSettingsWriter writer;
    writer.AddObject(&function, false);
    return writer.GetText();
}

std::vector<unsigned char> CurveSettingsWriter::GetBytes(const char* name) const {
    TweakableFunction function;
    function.SetName(name);
    Fill(&function);
    BnsWriter writer;
    writer.AddObject(&function, false);
    return writer.GetBytes();
}
