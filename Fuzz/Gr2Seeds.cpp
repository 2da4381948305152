// Writes the seed files of the model-file fuzzer with the tools' model writer into the folder
// given as the argument: the sample disc's crate and strip in both byte orders, the strip with
// a type tag that asks for conversion, its types in a section of their own, stored with each
// section compressor, a file of curves in every encoding, and the console's own layout (32-bit
// pointers, either byte order, plain and compressed), which the reader rebuilds for this host. They are small so that the fuzzer's mutations reach every field.
//
//   Gr2Seeds Fuzz/corpus/gr2

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes one seed. The tree is encoded with the given options, then the file's parent is prepared
// and the bytes are saved. The chain stops at the first step that fails, and that step's message
// in error is printed with the path.
bool Save(const std::filesystem::path& folder, const char* name, const Gr2ObjectPtr& root,
          Gr2FileWriter::Options options) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::filesystem::path path = folder / name;
    if (!Gr2FileWriter(options).Write(root, bytes, error) || !HostFile::MakeParent(path, error) ||
        !HostFile::WriteAll(path, bytes, error)) {
        std::fprintf(stderr, "Gr2Seeds: %s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// Builds a file-info root whose one track group holds one vector track for each encoder call
// below, so one seed carries a curve of each encoding. The shared inputs are sized for the three
// knots: v3 holds three values of dimension 3 (9 floats), q holds three values of dimension 4 (12
// floats), and s holds one value per knot.
Gr2ObjectPtr Curves() {
    const std::vector<float> knots{0, 0.5f, 1};
    const std::vector<float> v3{0, 1, 2, 1, 0, 1, 2, 2, 0};
    const std::vector<float> q{0, 0, 0, 1, 0, 0.5f, 0.5f, 0.70710677f, 0.5f, 0.5f, 0.5f, 0.5f};
    const std::vector<float> s{1, 2, 3};
    // Several encoders are called twice with inputs that differ only in their first argument, so
    // both variants land in the same file.
    std::vector<Gr2ObjectPtr> data{
        CurveEncoder::DaKeyframes32f(3, v3), CurveEncoder::DaK32fC32f(2, knots, v3), CurveEncoder::DaIdentity(3),
        CurveEncoder::DaConstant32f({1, 2}), CurveEncoder::D3Constant32f({1, 2, 3}), CurveEncoder::D4Constant32f(q),
        CurveEncoder::DaQuantised(6, 2, 3, knots, v3), CurveEncoder::DaQuantised(7, 2, 3, knots, v3),
        CurveEncoder::PackedQuaternion(8, 2, knots, q), CurveEncoder::PackedQuaternion(9, 2, knots, q),
        CurveEncoder::D3Quantised(10, 2, knots, v3), CurveEncoder::D3Quantised(11, 2, knots, v3),
        CurveEncoder::D9I1(12, 2, knots, s), CurveEncoder::D9I3(13, 2, knots, v3), CurveEncoder::D9I1(14, 2, knots, s),
        CurveEncoder::D9I3(15, 2, knots, v3), CurveEncoder::D3I1(16, 2, knots, s, {1, 1, 1}, {0, 0, 0}),
        CurveEncoder::D3I1(17, 2, knots, s, {1, 1, 1}, {0, 0, 0}), CurveEncoder::D3I1(18, 2, knots, s, {1, 1, 1}, {0, 0, 0})};
    std::vector<Gr2ObjectPtr> tracks;
    // Each curve is wrapped by CurveEncoder::Curve and referenced from the ValueCurve member of a
    // track of its own, so the reader reaches every curve through the track array.
    for (const Gr2ObjectPtr& curve : data) {
        Gr2ObjectPtr track = Gr2Object::Make(Gr2TypeTree::VectorTrackType);
        track->Reference("ValueCurve", CurveEncoder::Curve(curve));
        tracks.push_back(track);
    }
    Gr2ObjectPtr group = Gr2Object::Make(Gr2TypeTree::TrackGroupType);
    group->Array("VectorTracks", tracks);
    Gr2ObjectPtr info = Gr2Object::Make(Gr2TypeTree::FileInfoType);
    info->Array("TrackGroups", {group});
    return info;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: Gr2Seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A set left at its defaults serves as the little-endian layout. Each other set changes only
    // the fields it names.
    Gr2FileWriter::Options little;
    Gr2FileWriter::Options big;
    big.littleEndian = false;
    Gr2FileWriter::Options converted;
    converted.typeTag = 0x80000010u;
    Gr2FileWriter::Options oodle0;
    oodle0.compression = 1;
    Gr2FileWriter::Options oodle1;
    oodle1.compression = 2;
    oodle1.littleEndian = false;
    // The type descriptions go into section 1 of two, written big-endian, so the reader must
    // resolve references across sections.
    Gr2FileWriter::Options split;
    split.littleEndian = false;
    split.sectionCount = 2;
    split.typeSection = 1;
    // The 32-bit sets are built by copying. console32le is console with the byte order flipped.
    // console0 adds a compression setting to the big-endian 32-bit layout. console1le adds
    // compression and a separate type section to the little-endian one.
    Gr2FileWriter::Options console;
    console.pointerSize = 32;
    console.littleEndian = false;
    Gr2FileWriter::Options console32le = console;
    console32le.littleEndian = true;
    Gr2FileWriter::Options console0 = console;
    console0.compression = 1;
    Gr2FileWriter::Options console1le = console32le;
    console1le.compression = 2;
    console1le.sectionCount = 2;
    console1le.typeSection = 1;
    // The && chain stops at the first Save that fails, so the seeds after it are not written.
    // Curves() builds a fresh tree for each of its three uses.
    const bool ok = Save(folder, "crate-le.gr2", SampleModels::RigidProp(), little) &&
                    Save(folder, "crate-be.gr2", SampleModels::RigidProp(), big) &&
                    Save(folder, "strip-le.gr2", SampleModels::SkinnedStrip(), little) &&
                    Save(folder, "strip-be.gr2", SampleModels::SkinnedStrip(), big) &&
                    Save(folder, "strip-converted.gr2", SampleModels::SkinnedStrip(), converted) &&
                    Save(folder, "strip-types-apart.gr2", SampleModels::SkinnedStrip(), split) &&
                    Save(folder, "strip-oodle0.gr2", SampleModels::SkinnedStrip(), oodle0) &&
                    Save(folder, "crate-oodle1-be.gr2", SampleModels::RigidProp(), oodle1) &&
                    Save(folder, "curves-le.gr2", Curves(), little) && Save(folder, "curves-be.gr2", Curves(), big) &&
                    Save(folder, "strip-32be.gr2", SampleModels::SkinnedStrip(), console) &&
                    Save(folder, "crate-32le.gr2", SampleModels::RigidProp(), console32le) &&
                    Save(folder, "strip-32be-oodle0.gr2", SampleModels::SkinnedStrip(), console0) &&
                    Save(folder, "strip-32le-oodle1-split.gr2", SampleModels::SkinnedStrip(), console1le) &&
                    Save(folder, "curves-32be.gr2", Curves(), console);
    // Returns 0 only when all fifteen files were written. A wrong argument count has already
    // returned 2.
    return ok ? 0 : 1;
}
