// countTemplateMatches: for every template of an embedding length, how many candidates match it
// on m positions and on m + 1, exactly the counts of comparing every pair, found from sorted values.
#pragma once

#include <cstdint>

// The longest embedding length; the template bounds hold MaxEmbeddingLength + 1 positions.
inline constexpr std::int16_t MaxEmbeddingLength = 10;

// The longest series counted from sorted values; longer ones, and values that do not fit the
// faster path, are counted pair by pair with the same result.
inline constexpr int SortedMatchCapacity = 1024;

// For each template i = 0 .. n-m-1: matchedOnM[i] = the number of starts k = 0 .. n-m-1 with
// x[i+s] - distance <= x[k+s] <= x[i+s] + distance for every s < m, the bounds and values
// compared as doubles; matchedOnNext[i] = those of them that also hold for s = m.
// Requires: 1 <= m <= MaxEmbeddingLength, n > m, |x[j]| <= 2^53, room for n - m counts in each array.
void countTemplateMatches(const std::int64_t* x, int n, int m, double distance, int* matchedOnM, int* matchedOnNext);

// The same counts by comparing every template with every candidate in doubles.
void countTemplateMatchesDirect(const std::int64_t* x, int n, int m, double distance, int* matchedOnM,
                                int* matchedOnNext);
