#include "NameKey.h"

#include <array>

namespace {

// Windows-1251 bytes as their key bytes: a small letter for a capital, 0 for a byte left out.
constexpr std::array<unsigned char, 256> KeyBytes = [] {
    std::array<unsigned char, 256> bytes{};
    for (unsigned c = 0; c < 256; ++c)
        bytes[c] = static_cast<unsigned char>(c);
    for (unsigned c = 'A'; c <= 'Z'; ++c)
        bytes[c] = static_cast<unsigned char>(c + 0x20);
    for (unsigned c = 0xC0; c <= 0xDF; ++c) // А..Я
        bytes[c] = static_cast<unsigned char>(c + 0x20);
    // The capitals outside that run, each with its small letter: Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Є Ї І Ѕ.
    constexpr unsigned char pairs[][2]
        = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
            {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (const auto& pair : pairs)
        bytes[pair[0]] = pair[1];
    bytes[0xA8] = 0xE5; // Ё as е
    bytes[0xB8] = 0xE5; // ё as е
    for (const unsigned char skipped : {' ', '\t', '\n', '\v', '\f', '\r', '.', '/', '\xA0'})
        bytes[skipped] = 0;
    return bytes;
}();

} // namespace

AnsiString NameKey(std::string_view name)
{
    AnsiString key;
    key.reserve(name.size());
    for (const char c : name) {
        if (const unsigned char byte = KeyBytes[static_cast<unsigned char>(c)])
            key.push_back(static_cast<char>(byte));
    }
    return key;
}
