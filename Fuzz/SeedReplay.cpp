// The entry point of a fuzz target outside libFuzzer: runs the target once on an empty input and
// once on every file of the folders it is given, in name order, each whole (as libFuzzer runs
// them: Fuzz/run.sh gives every target a longest input above its largest seed) in a block of
// exactly its length, so the sanitizers see a read past its end. The sanitizer build runs every
// target this way over its seed corpus as a test; Fuzz/run.sh builds the same targets with
// libFuzzer for real fuzzing.
//
//   <target> <folder>...
//
// The file about to run is named on the error output first: when an input makes the target
// crash or abort, the last name there is the input that did it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some targets prepare anything once; the others leave this undefined.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Every regular file of the folders, sorted so that each run takes the same order.
bool ListSeeds(const std::vector<std::filesystem::path>& folders,
               std::vector<std::filesystem::path>& seeds) {
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file()) {
                seeds.push_back(entry.path());
            }
        }
        if (error) {
            std::fprintf(stderr, "seed replay: cannot read the folder %s\n", folder.c_str());
            return false;
        }
    }
    std::sort(seeds.begin(), seeds.end());
    return true;
}

bool ReadSeed(const std::filesystem::path& seed, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(seed, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Hands the target a copy in a block of its own, so that nothing lies right behind the input.
void RunInput(const std::vector<std::uint8_t>& bytes) {
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    LLVMFuzzerTestOneInput(block.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> folders(argv + 1, argv + argc);
    if (folders.empty()) {
        std::fprintf(stderr, "usage: %s <seed folder>...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> seeds;
    if (!ListSeeds(folders, seeds)) {
        return 1;
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "seed replay: no seeds found\n");
        return 1;
    }
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    std::fprintf(stderr, "seed replay: the empty input\n");
    RunInput({});
    std::vector<std::uint8_t> bytes;
    for (const std::filesystem::path& seed : seeds) {
        std::fprintf(stderr, "seed replay: %s\n", seed.c_str());
        if (!ReadSeed(seed, bytes)) {
            std::fprintf(stderr, "seed replay: cannot read %s\n", seed.c_str());
            return 1;
        }
        RunInput(bytes);
    }
    std::fprintf(stderr, "seed replay: %zu seeds ran\n", seeds.size());
    return 0;
}
