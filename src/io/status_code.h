// StatusCode: the signed 16-bit result of every procedure operation.
// 0 success, 1 input cannot be opened or read, 2 a file to be written fails, 3 and above content errors.
#pragma once

#include <cstdint>

using StatusCode = std::int16_t;

inline constexpr StatusCode StatusSuccess = 0;
inline constexpr StatusCode StatusInputUnreadable = 1;
inline constexpr StatusCode StatusOutputUnwritable = 2;
inline constexpr StatusCode StatusBadContent = 3;
inline constexpr StatusCode StatusTooLong = 4;
inline constexpr StatusCode StatusNoMatch = 5;
// A request (of the library's analyse) with a value out of its range: nothing was read or written.
inline constexpr StatusCode StatusBadRequest = 64;
// A run stopped at a record boundary on request (a signal); its report was thrown away.
inline constexpr StatusCode StatusInterrupted = -2;
