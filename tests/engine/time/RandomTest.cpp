/*
 * Checks two random number generators against independent references, and the shared pair behind
 * Random for repeatable runs. Rand48 is compared draw by draw with the C library, MersenneTwister
 * with fixed outputs and with std::mt19937. Comparisons are exact, since one differing bit would
 * change every sequence built on a seed.
 */
#include "engine/time/MersenneTwister.h"
#include "engine/time/Rand48.h"
#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The parameter is the seed; a long, as srand48 takes it.
class Rand48MatchesLibc : public ::testing::TestWithParam<long> {};

// Both calls share one state in the C library; mixing them checks that ours does too.
TEST_P(Rand48MatchesLibc, InterleavedLongsAndDoubles) {
    const long seed = GetParam();
    eng::Rand48 ours;
    ours.seed(seed);
    ::srand48(seed);
    for (int i = 0; i < 500; ++i) {
        // The pattern is long, long, double, so each kind of draw is checked right after the other
        // has moved the state on.
        if (i % 3 == 2) {
            ASSERT_EQ(ours.nextDouble(), ::drand48()) << "draw " << i;
        } else {
            ASSERT_EQ(ours.nextLong(), ::lrand48()) << "draw " << i;
        }
    }
}

// 0x1'0000'0007 checks that only the seed's low 32 bits count, as in srand48.
INSTANTIATE_TEST_SUITE_P(Seeds, Rand48MatchesLibc,
                         ::testing::Values(0L, 1L, 42L, -7L, 123456789L, 0x100000007L, 0x7FFFFFFFL));

TEST(Rand48, DoublesStayInUnitInterval) {
    eng::Rand48 r;
    r.seed(99);
    for (int i = 0; i < 10000; ++i) {
        const double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(MersenneTwister, ReferenceOutputsForDefaultSeed) {
    eng::MersenneTwister mt;
    mt.seed(5489U);
    const std::vector<uint32_t> first = {3499211612U, 581869302U,  3890346734U, 3586334585U, 545404204U,
                                         4161255391U, 3922919429U, 949333985U,  2715962298U, 1323567403U};
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(mt.next(), first[i]) << "output " << i;
    }
    // The 10000th output of the reference generator, well past several twists.
    for (size_t i = first.size(); i < 9999; ++i) {
        mt.next();
    }
    // Ten outputs were compared and 9989 skipped, which makes this call the 10000th.
    EXPECT_EQ(mt.next(), 4123659995U);
}

TEST(MersenneTwister, DefaultConstructedEqualsSeed5489AndReseedRestarts) {
    eng::MersenneTwister fresh;
    eng::MersenneTwister seeded;
    seeded.seed(5489U);
    // The generator refills its state every 624 outputs, so 700 draws cross a refill.
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(fresh.next(), seeded.next());
    }
    for (uint32_t seed : {0U, 1U, 0xDEADBEEFU}) {
        std::mt19937 reference(seed);
        // Here the generator is partway through a block, so seeding must also reset its position,
        // not just its state words. 1300 draws then cover more than two full blocks.
        seeded.seed(seed);
        for (int i = 0; i < 1300; ++i) {
            ASSERT_EQ(seeded.next(), reference()) << "seed " << seed << " output " << i;
        }
    }
}

TEST(Random, SeedAllMakesRunsRepeatable) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(eng::Random::rand48().nextDouble());
            // A 32-bit value fits a double exactly, so comparing the vectors still compares every
            // bit.
            out.push_back(static_cast<double>(eng::Random::mt().next()));
        }
        return out;
    };
    eng::Random::seedAll(2024);
    const std::vector<double> first = draw();
    eng::Random::seedAll(2025);
    const std::vector<double> other = draw();
    eng::Random::seedAll(2024);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
}

}  // namespace
