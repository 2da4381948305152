// Feeds arbitrary bytes to the model-file reader as a file held in memory, asks for its tree
// (converted when its type tag is not this version's) and reads everything the game would:
// every object the tree reaches and every knot of every curve. Any out-of-bounds access,
// undefined behaviour or leak is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MemberIterator.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile std::uint32_t sink = 0;

void Touch(const Gr2Curve2& curve) {
    const int knots = Curve::CurveGetKnotCount(curve);
    const int dimension = Curve::CurveGetDimensionUnchecked(curve);
    if (knots <= 0 || dimension <= 0 || dimension > 4096) {
        return;
    }
    std::vector<f32> times(static_cast<std::size_t>(knots));
    std::vector<f32> controls(static_cast<std::size_t>(knots) * static_cast<std::size_t>(dimension));
    Curve::CurveExtractKnotValues(curve, 0, knots, times.data(), controls.data(), nullptr);
    sink = sink + static_cast<std::uint32_t>(Curve::CurveFindKnot(curve, times[knots / 2]));
}

// Every member of every object the tree reaches, through the member iterator.
void Walk(MemberIterator members, std::set<std::pair<const void*, const void*>>& seen, int depth) {
    if (depth > 64) {
        return;
    }
    for (; members.IsValid(); members.Advance()) {
        const std::uint8_t* data = members.GetData();
        sink = sink + data[0];
        if (members.GetMemberType() == StringMember && members.GetObjectPointer() != nullptr) {
            sink = sink + *static_cast<const std::uint8_t*>(members.GetObjectPointer());
        }
        if (members.GetType()->ReferenceType == nullptr && members.GetMemberType() == InlineMember) {
            continue;
        }
        switch (members.GetMemberType()) {
            case InlineMember:
                if (members.GetType()->ReferenceType != nullptr) {
                    Walk(members.IterateOverSubMembers(), seen, depth + 1);
                }
                if (DataType::DataTypesAreEqualWithNames(members.GetType()->ReferenceType, Gr2TypeTree::Curve2Type)) {
                    Gr2Curve2 curve;
                    std::memcpy(&curve, data, sizeof curve);
                    Touch(curve);
                }
                break;
            case ReferenceMember:
            case VariantReferenceMember:
                if (members.GetObjectPointer() != nullptr &&
                    seen.emplace(members.GetObjectPointer(), members.GetReferenceType()).second) {
                    Walk(members.IterateOverSubMembers(), seen, depth + 1);
                }
                break;
            case ReferenceToArrayMember:
            case ArrayOfReferencesMember:
            case ReferenceToVariantArrayMember:
                if (members.GetArrayPointer() != nullptr &&
                    seen.emplace(members.GetArrayPointer(), members.GetReferenceType()).second) {
                    for (MemberIterator array = members.IterateOverSubArray(); array.IsValid(); array.Advance()) {
                        const void* element = array.GetObjectPointer();
                        if (element != nullptr && seen.emplace(element, array.GetType()).second) {
                            Walk(array.IterateOverElement(), seen, depth + 1);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gr2MemoryReader reader(data, size);
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    if (file == nullptr) {
        return 0;
    }
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    if (info != nullptr) {
        std::set<std::pair<const void*, const void*>> seen;
        Walk(MemberIterator::IterateOverMembers(Gr2TypeTree::FileInfoType, info), seen, 0);
    }
    return 0;
}
