/*
 * Tests for Parameters, a table with a fixed number of slots. Each slot is named and typed and
 * keeps a start value and a dynamic value. Slots are filled through AddParameter and SetValue and
 * read back through GetValue and GetStartValue, and RecordingObserver logs the notifications each
 * change sends. ReadInto and WriteOut pass a table through AsciiSerializer under the section name
 * "P": ReadInto parses text held in a MemFile, and WriteOut collects text in a TextBufferFile.
 * Error counts come from the Debug singleton, so each test reads the count first and expects a
 * difference from it, not an absolute number.
 */
#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Serialization/Parameters.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Logs every notification as a (table, id) pair, in the order received, so a test can compare the
// whole sequence at once.
class RecordingObserver : public Parameters::Observer {
public:
    // The id is a slot index for a change to one slot. After a serializer read it is -1, as the
    // expected calls in ObserversHearOfEveryChange show.
    void OnParametersChanged(Parameters* parameters, int id) override {
        calls.emplace_back(parameters, id);
    }

    std::vector<std::pair<Parameters*, int>> calls;
};

// The text is taken by value because OpenMemory needs a writable unsigned char buffer. That buffer
// lives until the function returns, which outlasts the read. The serializer is built with false,
// and this helper parses.
void ReadInto(Parameters& parameters, std::string text) {
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()),
                    nullptr);
    AsciiSerializer serializer(&file, false);
    parameters.Serialize(&serializer, "P");
}

// The serializer is built with true, and this helper writes. The text it produces is returned
// exactly as the file collected it, including the blank line after the closing brace.
std::string WriteOut(Parameters& parameters) {
    TextBufferFile file;
    AsciiSerializer serializer(&file, true);
    parameters.Serialize(&serializer, "P");
    return file.GetText();
}

}  // namespace

// Dynamic-follow mode is on by default. The first add of "Speed" sets both values to 1.5. The
// second add finds the same slot and writes only the dynamic value, 9.0. CopyStartToDynamicValues
// then puts 1.5 back into the dynamic value, and the slot count stays at 1.
TEST(ParametersTest, ASecondAddOfANameChangesOnlyTheDynamicValue) {
    Parameters parameters(4);
    EXPECT_EQ(parameters.AddParameter("Speed", 1.5f), 0);
    EXPECT_EQ(parameters.AddParameter("Speed", 9.0f), 0);
    EXPECT_EQ(parameters.GetStartValue<float>(0), 1.5f);
    EXPECT_EQ(parameters.GetValue<float>(0), 9.0f);
    parameters.CopyStartToDynamicValues();
    EXPECT_EQ(parameters.GetValue<float>(0), 1.5f);
    EXPECT_EQ(parameters.GetNumParameters(), 1);
}

TEST(ParametersTest, WithoutDynamicModeWritesGoToTheStartValue) {
    Parameters parameters(2);
    parameters.SetFollowDynamicMode(false);
    parameters.AddParameter("Speed", 1.5f);
    parameters.AddParameter("Speed", 9.0f);
    EXPECT_EQ(parameters.GetStartValue<float>(0), 9.0f);
    EXPECT_EQ(parameters.GetValue<float>(0), 9.0f);  // and reads come from it too
}

// "B" is placed in slot 1 by its explicit index, so "A", given no index, takes slot 0. Once "C"
// fills slot 2 no free id is left. "D" then fails because the table is full, and "E" fails because
// index 7 lies past its three slots. Each failure adds one error, and slot 1 still holds 2.
TEST(ParametersTest, SlotsAreFoundByNameAndByFreedom) {
    Parameters parameters(3);
    EXPECT_EQ(parameters.AddParameter("B", 2, 1), 1);
    EXPECT_EQ(parameters.AddParameter("A", true), 0);  // the lowest free slot
    EXPECT_EQ(parameters.FindParameterByName("B"), 1);
    EXPECT_EQ(parameters.FindParameterByName("b"), -1);  // exact names
    EXPECT_EQ(parameters.GetNextAvailableParameterId(), 2);
    EXPECT_EQ(parameters.AddParameter("C", Color(1, 0, 0, 1)), 2);
    EXPECT_EQ(parameters.GetNextAvailableParameterId(), -1);
    EXPECT_EQ(parameters.GetNumParameters(), 3);

    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(parameters.AddParameter("D", 1.0f), -1);  // full: reported, nothing overwritten
    EXPECT_EQ(parameters.AddParameter("E", 1.0f, 7), -1);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
    EXPECT_EQ(parameters.GetValue<int>(1), 2);
}

// The name pointers are compared, not their text. The second add passes a temporary buffer, so
// equal pointers show that both tables hold one shared copy of "Shared".
TEST(ParametersTest, NamesAreInternedOnce) {
    Parameters a(1);
    Parameters b(1);
    a.AddParameter("Shared", 1.0f);
    b.AddParameter(std::string("Shared").c_str(), 2.0f);
    EXPECT_EQ(a.GetParameter(0)->name, b.GetParameter(0)->name);
}

// One slot of each of the seven value types fills slots 0 to 6 of eight, which leaves slot 7 empty
// for the zero-read checks below.
TEST(ParametersTest, ValuesOfEveryTypeAndOfAnotherType) {
    Parameters parameters(8);
    parameters.AddParameter("f", 0.5f);
    parameters.AddParameter("i", -4);
    parameters.AddParameter("b", true);
    parameters.AddParameter("c", Color(0.1f, 0.2f, 0.3f, 0.4f));
    parameters.AddParameter("v2", Vector2(1, 2));
    parameters.AddParameter("v3", Vector3(1, 2, 3));
    parameters.AddParameter("v4", Vector4(1, 2, 3, 4));
    EXPECT_EQ(parameters.GetValue<float>(0), 0.5f);
    EXPECT_EQ(parameters.GetValue<int>(1), -4);
    EXPECT_TRUE(parameters.GetValue<bool>(2));
    EXPECT_EQ(parameters.GetValue<Color>(3).blue, 0.3f);
    EXPECT_EQ(parameters.GetValue<Vector2>(4), Vector2(1, 2));
    EXPECT_EQ(parameters.GetValue<Vector3>(5), Vector3(1, 2, 3));
    EXPECT_EQ(parameters.GetValue<Vector4>(6), Vector4(1, 2, 3, 4));
    // The wrong type, an empty slot and an id outside the table read as zero.
    EXPECT_EQ(parameters.GetValue<int>(0), 0);
    EXPECT_EQ(parameters.GetValue<float>(7), 0.0f);
    EXPECT_EQ(parameters.GetValue<float>(-1), 0.0f);
    EXPECT_EQ(parameters.GetValue<float>(8), 0.0f);

    // A value of another type remakes the slot for that type.
    parameters.AddParameter("f", Vector3(7, 8, 9));
    // Slot 0 is found by its name "f", but because the new value's type differs the slot is
    // rebuilt as a Vector3. The new value becomes the start value, even though dynamic-follow mode
    // is on.
    EXPECT_EQ(parameters.GetParameter(0)->dataType, Parameters::TYPE_VECTOR3);
    EXPECT_EQ(parameters.GetStartValue<Vector3>(0), Vector3(7, 8, 9));
}

// SetValue on a filled slot changes only the dynamic value. On an empty slot inside the table it
// creates a slot with no name that is not serialized and whose start value is the value given. An
// index past the table changes nothing.
TEST(ParametersTest, SetValueWritesTheCurrentValueOrMakesAnUnnamedSlot) {
    Parameters parameters(2);
    parameters.AddParameter("On", false);
    parameters.SetValue(0, true);
    EXPECT_FALSE(parameters.GetStartValue<bool>(0));
    EXPECT_TRUE(parameters.GetValue<bool>(0));

    parameters.SetValue(1, Color(0.5f, 0.5f, 0.5f, 1.0f));
    const Parameters::InternalParam* made = parameters.GetParameter(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, nullptr);
    EXPECT_FALSE(made->serialize);
    EXPECT_EQ(parameters.GetStartValue<Color>(1).red, 0.5f);
    parameters.SetValue(5, true);  // outside the table: nothing
    EXPECT_EQ(parameters.GetNumParameters(), 2);
}

// The add reports slot 0 and SetValue reports the new slot 1 to both observers. The text read
// reports -1, and only the first observer hears it because the second was removed before the read.
TEST(ParametersTest, ObserversHearOfEveryChange) {
    Parameters parameters(3);
    RecordingObserver first;
    RecordingObserver second;
    parameters.AddObserver(&first);
    parameters.AddObserver(&second);
    parameters.AddParameter("A", 1.0f);
    parameters.SetValue(1, true);
    parameters.RemoveObserver(&second);
    ReadInto(parameters, "[Parameters] \"P\"\n{\n    \"A\" 2\n}\n");

    using Calls = std::vector<std::pair<Parameters*, int>>;
    EXPECT_EQ(first.calls, (Calls{{&parameters, 0}, {&parameters, 1}, {&parameters, -1}}));
    EXPECT_EQ(second.calls, (Calls{{&parameters, 0}, {&parameters, 1}}));
}

// "Hidden" is marked not serializable before the read, so its 60 in the text is ignored. "Count"
// is missing from the text and keeps 5. "Speed" had a dynamic 8.0, and the read sets both its
// values to 2.5.
TEST(ParametersTest, ReadingFromDiskLoadsStartAndDynamicValues) {
    Parameters parameters(4);
    parameters.AddParameter("Speed", 1.0f);
    parameters.AddParameter("Tint", Color(0.0f, 0.0f, 0.0f, 1.0f));
    parameters.AddParameter("Count", 5);
    parameters.AddParameter("Hidden", 6);
    parameters.SetSerializable(3, false);
    parameters.AddParameter("Speed", 8.0f);  // a dynamic change the load replaces

    ReadInto(parameters,
             "[Parameters] \"P\"\n{\n"
             "    \"Speed\" 2.5\n"
             "    \"Tint\" 1 0.5 0.25 1\n"
             "    \"Hidden\" 60\n"
             "}\n");
    EXPECT_EQ(parameters.GetStartValue<float>(0), 2.5f);
    EXPECT_EQ(parameters.GetValue<float>(0), 2.5f);
    EXPECT_EQ(parameters.GetValue<Color>(1).green, 0.5f);
    EXPECT_EQ(parameters.GetValue<int>(2), 5);  // absent: unchanged
    EXPECT_EQ(parameters.GetValue<int>(3), 6);  // not serialisable: not read
}

// Only start values are written, so "Speed" shows 1.000000 and not its dynamic 8.0. Slot 2,
// "Hidden", is excluded because it is not serializable.
TEST(ParametersTest, WritesTheStartValuesOfSerialisableSlots) {
    Parameters parameters(3);
    parameters.AddParameter("Speed", 1.0f);
    parameters.AddParameter("Speed", 8.0f);
    parameters.AddParameter("On", true);
    parameters.AddParameter("Hidden", 6);
    parameters.SetSerializable(2, false);
    EXPECT_EQ(WriteOut(parameters),
              "[Parameters] \"P\"\n{\n"
              "    \"Speed\" 1.000000\n"
              "    \"On\" 1\n"
              "}\n\n");
}

// Assignment copies by slot index. The target gets slots 0 and 2 with their names, serialize flags
// and start values, and slot 1 stays empty. The dynamic Vector3(4, 5, 6) in the source is not
// carried over, and the target's observer receives two calls.
TEST(ParametersTest, AssignmentTakesOtherSlotsByIndex) {
    Parameters source(3);
    source.AddParameter("First", 1.0f, 0);
    source.AddParameter("Third", Vector3(1, 2, 3), 2);
    source.AddParameter("Third", Vector3(4, 5, 6));  // dynamic only: not copied
    Parameters target(3);
    RecordingObserver observer;
    target.AddObserver(&observer);

    target = source;
    EXPECT_EQ(target.GetNumParameters(), 2);
    EXPECT_EQ(target.GetParameter(1), nullptr);
    EXPECT_EQ(target.GetValue<float>(0), 1.0f);
    EXPECT_EQ(target.GetValue<Vector3>(2), Vector3(1, 2, 3));
    EXPECT_STREQ(target.GetParameter(2)->name, "Third");
    EXPECT_TRUE(target.GetParameter(2)->serialize);
    EXPECT_EQ(observer.calls.size(), 2u);
}

// An empty table hashes to the seed 0x12345678. Each filled slot XORs in the first 32-bit word of
// its storage, so adding 1.0f gives 0x12345678 ^ 0x3F800000.
TEST(ParametersTest, HashCodeXorsTheFirstWordOfEachSlot) {
    Parameters parameters(3);
    EXPECT_EQ(parameters.GetHashCode(), 0x12345678u);
    parameters.AddParameter("One", 1.0f);  // 0x3F800000
    EXPECT_EQ(parameters.GetHashCode(), 0x12345678u ^ 0x3F800000u);
    // A bool's storage beyond its two values is zero, so equal tables hash alike.
    Parameters a(1);
    Parameters b(1);
    a.AddParameter("On", true);
    b.AddParameter("On", true);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

// Each size is the byte size of the stored value: 4 for float and int, 1 for bool, 8, 12 and 16
// for the vectors, and 16 for Color. TYPE_UNKNOWN returns 0 and counts one error.
TEST(ParametersTest, DataTypeSizes) {
    const std::pair<Parameters::DataType, u32> cases[] = {
        {Parameters::TYPE_FLOAT, 4},    {Parameters::TYPE_BOOL, 1},
        {Parameters::TYPE_INT, 4},      {Parameters::TYPE_COLOR, 16},
        {Parameters::TYPE_VECTOR2, 8},  {Parameters::TYPE_VECTOR3, 12},
        {Parameters::TYPE_VECTOR4, 16},
    };
    for (const auto& [type, size] : cases) {
        EXPECT_EQ(Parameters::GetDataTypeSize(type), size) << type;
    }
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(Parameters::GetDataTypeSize(Parameters::TYPE_UNKNOWN), 0u);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
}
