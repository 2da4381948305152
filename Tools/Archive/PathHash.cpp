#include "Tools/Archive/PathHash.h"

#include "Tools/Archive/ArchivePath.h"

#include <array>
#include <bit>

namespace {

std::uint32_t ByteValue(char c) {
    if (c == '/' || c == '\\') {
        return 0x20u;
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint32_t>(c - 'A' + 'a');
    }
    // Sign extension of bytes of 0x80 and more is part of the hash.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
}

std::uint32_t Continue(std::uint32_t hash, std::string_view text) {
    for (const char c : text) {
        hash = std::rotl(hash, 7) ^ ByteValue(c);
    }
    return hash;
}

// The hash only turns and combines with exclusive or, so the hash of a + b is the hash of a
// turned left by 7 bits per byte of b, combined with the hash of b alone.
std::uint32_t Turn(std::uint32_t hash, std::size_t byteCount) {
    return std::rotl(hash, static_cast<int>((7 * byteCount) % 32));
}

constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789_";
constexpr std::size_t PREFIX_LENGTH = 4;
constexpr std::size_t SUFFIX_LENGTH = 5;

bool InAlphabet(std::uint32_t value) {
    return value < 0x80u && ALPHABET.find(static_cast<char>(value)) != std::string_view::npos;
}

// Five 7-bit characters hash to c0 turned by 28 (bits 28-31 and 0-2), c1 at bits 21-27,
// c2 at 14-20, c3 at 7-13 and c4 at 0-6: given the wanted hash, c1 to c3 and the low four
// bits of c0 are fixed, and each choice of c0's top three bits fixes c4.
std::optional<std::string> SolveSuffix(std::uint32_t wanted) {
    const std::uint32_t c1 = (wanted >> 21) & 0x7Fu;
    const std::uint32_t c2 = (wanted >> 14) & 0x7Fu;
    const std::uint32_t c3 = (wanted >> 7) & 0x7Fu;
    if (!InAlphabet(c1) || !InAlphabet(c2) || !InAlphabet(c3)) {
        return std::nullopt;
    }
    for (std::uint32_t top = 0; top < 8; ++top) {
        const std::uint32_t c0 = (top << 4) | (wanted >> 28);
        const std::uint32_t c4 = (wanted & 0x7Fu) ^ top;
        if (InAlphabet(c0) && InAlphabet(c4)) {
            const std::array<char, SUFFIX_LENGTH> chars = {
                static_cast<char>(c0), static_cast<char>(c1), static_cast<char>(c2),
                static_cast<char>(c3), static_cast<char>(c4)};
            return std::string(chars.begin(), chars.end());
        }
    }
    return std::nullopt;
}

std::string Prefix(std::size_t number) {
    std::string prefix(PREFIX_LENGTH, ALPHABET[0]);
    for (std::size_t i = PREFIX_LENGTH; i-- > 0;) {
        prefix[i] = ALPHABET[number % ALPHABET.size()];
        number /= ALPHABET.size();
    }
    return prefix;
}

}  // namespace

std::uint32_t PathHash::Of(std::string_view path) {
    return Continue(0, path);
}

std::optional<std::string> PathHash::FindCollision(std::string_view path) {
    const std::uint32_t target = Of(path);
    const auto [folder, fileName] = ArchivePath::Split(path);
    const std::size_t dot = fileName.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot);
    const std::uint32_t folderHash = Of(folder);
    const std::uint32_t extensionHash = Of(extension);

    std::size_t prefixCount = 1;
    for (std::size_t i = 0; i < PREFIX_LENGTH; ++i) {
        prefixCount *= ALPHABET.size();
    }
    for (std::size_t number = 0; number < prefixCount; ++number) {
        const std::string prefix = Prefix(number);
        const std::uint32_t headHash = Continue(folderHash, prefix);
        const std::uint32_t suffixHash =
            std::rotr(target ^ extensionHash ^ Turn(headHash, SUFFIX_LENGTH + extension.size()),
                      static_cast<int>((7 * extension.size()) % 32));
        const std::optional<std::string> suffix = SolveSuffix(suffixHash);
        if (!suffix) {
            continue;
        }
        std::string candidate = std::string(folder) + prefix + *suffix + std::string(extension);
        if (Of(candidate) == target && !ArchivePath::SameLookupPath(candidate, path)) {
            return candidate;
        }
    }
    return std::nullopt;
}
