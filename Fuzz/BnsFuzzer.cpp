// Feeds arbitrary bytes to the binary settings reader as a settings file held in memory: the
// string pool, then object records for a cast holding a static object of every field type
// and a static object with a nested one, with dynamic records creating more of them. Any
// out-of-bounds access, undefined behaviour, leak or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Serialization/BinarySerializer.h"
#include "Tests/Support/TunableTestObject.h"

#include <cstdint>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

const FactoryRegister<Object, TunableTestObject> tunableRegister("TunableTestObject");
const FactoryRegister<Object, NestedTestObject> nestedRegister("NestedTestObject");

constexpr const char* CAST_NAME = "Fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader fixes the byte order in place, and the fuzzer's input must stay as it is.
    std::vector<unsigned char> bytes(data, data + size);
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);

    CastManager* const manager = CastManager::Instance();
    Cast* const cast = manager->CreateCast(CAST_NAME, "", Cast::GROUP_GAMESTATE);
    TunableTestObject player;
    NestedTestObject outer;
    cast->AddMember(&player, "Player", false, false);
    cast->AddMember(&outer, "Outer", false, false);
    {
        BinarySerializer serializer(&file, false);
        serializer.ParseObjects(cast);
    }
    // The objects the records created go with the cast; the two above are the fuzzer's.
    manager->DestroyCast(CAST_NAME, true, true);
    return 0;
}
