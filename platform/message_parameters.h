#pragma once

// The layout of window-message parameters, in Win32's own terms: two 16-bit words packed into
// one parameter (positions, sizes, wheel turns), and the key messages' second parameter with
// its previous-key-state bit. Backends pack with these, the window procedure unpacks with them.

#include <cstdint>

namespace Zeph::Native {

// Two 16-bit values as the low and high words of a parameter (MAKELPARAM); each keeps only its
// low 16 bits, so negative values come back through the signed readers.
constexpr std::int64_t pack_words(std::int32_t low, std::int32_t high) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                     ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}

// The words as signed values (GET_X_LPARAM, GET_Y_LPARAM): positions and wheel turns.
constexpr std::int32_t low_word_signed(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

constexpr std::int32_t high_word_signed(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

// The words as unsigned values (LOWORD, HIWORD): sizes.
constexpr std::int32_t low_word_unsigned(std::int64_t value) {
    return static_cast<std::int32_t>(value & 0xFFFF);
}

constexpr std::int32_t high_word_unsigned(std::int64_t value) {
    return static_cast<std::int32_t>((value >> 16) & 0xFFFF);
}

// Bit 30 of a key message's second parameter: the key was already down before this message,
// so a key-down with it set is an auto-repeat.
constexpr std::int64_t KEY_WAS_DOWN = std::int64_t{1} << 30;

// A key message's second parameter: a repeat count of 1 in the low word, the key's scan code
// from bit 16 and the previous key state in bit 30.
constexpr std::int64_t key_parameter(std::uint32_t scan_code, bool was_down) {
    return (static_cast<std::int64_t>(scan_code & 0xFFu) << 16) | 1 | (was_down ? KEY_WAS_DOWN : 0);
}

constexpr bool key_was_down(std::int64_t lparam) {
    return (lparam & KEY_WAS_DOWN) != 0;
}

}  // namespace Zeph::Native
