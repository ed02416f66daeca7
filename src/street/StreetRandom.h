#pragma once

// The street's draws, all from the engine's seeded sources so that a seeded run repeats
// itself frame for frame.

// Uniform in [lo, hi) from the shared Mersenne-Twister engine (a 32-bit value × 2^-32).
[[nodiscard]] float randomRange(float lo, float hi);
// Uniform among lo..hi, both included, from the shared Mersenne-Twister engine.
[[nodiscard]] int randomInt(int lo, int hi);
// Uniform in [lo, hi) from the 48-bit generator (its 31-bit value ÷ 2^31).
[[nodiscard]] float randomRange48(float lo, float hi);
