// Feeds arbitrary bytes to the animation-library reader as a library file, then plays,
// advances, queries and stops every sequence and transition it made, as the animation system
// would on a model without trackers. Any out-of-bounds access, undefined behaviour, leak,
// runaway recursion or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/File/MemFile.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

void Exercise(AnimationSequence* sequence) {
    sequence->Play(nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        sequence->Update(0.25f);
        sequence->UpdateSyncPoints(0.25f);
    }
    sequence->SetWeight(0.5f);
    for (unsigned int i = 0; i <= sequence->GetSyncPointCount(); ++i) {
        sequence->GetSyncPoint(i);
    }
    for (int part = 0; part <= sequence->GetAnimationSequencePartCount(); ++part) {
        sequence->GetAnimationSequencePart(part);
    }
    sequence->HasSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, "");
    sequence->Pause();
    sequence->Resume();
    sequence->Stop(sequence->GetStartSequenceName(), sequence->GetEndSequenceName());
    sequence->Stop(nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    XmlParser parser;
    const std::unique_ptr<XmlNode> root(parser.ParseFile(&file, false));
    if (!root) {
        return 0;
    }
    AnimationLibrary library("Fuzz");
    library.Read(root.get(), nullptr);
    for (unsigned int i = 0; i < library.GetSequenceCount(); ++i) {
        Exercise(library.GetSequence<AnimationSequence>(i));
    }
    for (unsigned int i = 0; i < library.GetTransitionCount(); ++i) {
        AnimationSequence* transition = library.GetTransition(i);
        library.GetTransition(transition->GetStartSequenceName(), transition->GetEndSequenceName());
        Exercise(transition);
    }
    return 0;
}
