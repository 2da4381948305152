#include "Library/Util/StringTokenizer.h"

#include "Console/os/OSReport.h"
#include "Library/Util/FreeVector.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The one loop behind every scanner: skip delimiters, stop at the end, take the run of other
// characters as a token. Each token is as long as String's storage allows (it cuts longer
// text with a warning), so no token is written past a buffer.
template <typename IsDelimiter>
void Scan(const char* text, IsDelimiter isDelimiter, std::vector<String>& tokens) {
    const char* p = text;
    for (;;) {
        while (*p != '\0' && isDelimiter(*p)) {
            ++p;
        }
        if (*p == '\0') {
            return;
        }
        const char* start = p;
        while (*p != '\0' && !isDelimiter(*p)) {
            ++p;
        }
        tokens.emplace_back();
        tokens.back().Assign(start, p);
    }
}

const String& EmptyToken() {
    static const String empty;
    return empty;
}

}  // namespace

StringTokenizer::StringTokenizer(const char* text, const char* delimiters) : line(text) {
    Create(text, delimiters);
}

StringTokenizer::~StringTokenizer() {
    FreeVector(tokens);
    line.Free();
}

// Whitespace and single-character delimiters, the common cases, get scanners that test only
// those characters.
bool StringTokenizer::Create(const char* text, const char* delimiters) {
    tokens.clear();
    actToken = 0;
    if (!text) {
        return true;
    }
    const char* set = delimiters ? delimiters : "";
    if (std::strcmp(set, " \t") == 0) {
        Scan(text, [](char c) { return c == ' ' || c == '\t'; }, tokens);
    } else if (set[0] != '\0' && set[1] == '\0') {
        const char delimiter = set[0];
        Scan(text, [delimiter](char c) { return c == delimiter; }, tokens);
    } else {
        Scan(text, [set](char c) { return std::strchr(set, c) != nullptr; }, tokens);
    }
    return true;
}

void StringTokenizer::SkipToken(int n) {
    const long long target = static_cast<long long>(actToken) + n;
    actToken = static_cast<int>(target < 0 ? 0 : (target > TokenCount() ? TokenCount() : target));
}

const String& StringTokenizer::GetString() {
    if (actToken >= TokenCount()) {
        OSReportProgramError("Token %d asked for, but the line has only %d\n", actToken + 1, TokenCount());
        return EmptyToken();
    }
    return tokens[actToken++];
}

std::string_view StringTokenizer::FirstToken(const char* text) {
    const auto isDelimiter = [](char c) { return c == ' ' || c == '\t'; };
    while (isDelimiter(*text)) {
        ++text;
    }
    const char* end = text;
    while (*end != '\0' && !isDelimiter(*end)) {
        ++end;
    }
    return std::string_view(text, static_cast<std::size_t>(end - text));
}

namespace {

// The converters read a terminated text and would otherwise run on into the next token: a
// number of the usual length is copied beside them, a longer one into a string.
template <typename Convert>
auto ConvertAlone(std::string_view token, Convert convert) {
    char text[64];
    if (token.size() < sizeof(text)) {
        std::memcpy(text, token.data(), token.size());
        text[token.size()] = '\0';
        return convert(text);
    }
    String copy;
    copy.Assign(token.data(), token.data() + token.size());
    return convert(copy.c_str());
}

int ConvertInt(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text) {
        return 0;
    }
    return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}

float ConvertFloat(const char* text) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    return end == text ? 0.0f : value;
}

}  // namespace

int StringTokenizer::GetInt() { return ConvertInt(GetString().c_str()); }

float StringTokenizer::GetFloat() { return ConvertFloat(GetString().c_str()); }

int StringTokenizer::ToInt(std::string_view token) { return ConvertAlone(token, ConvertInt); }

float StringTokenizer::ToFloat(std::string_view token) { return ConvertAlone(token, ConvertFloat); }

bool StringTokenizer::GetBool() { return GetInt() != 0; }

void StringTokenizer::GetFloats(float* values, int count) {
    for (int i = 0; i < count && TokensLeft() > 0; ++i) {
        values[i] = GetFloat();
    }
}
