#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/Random.h"

namespace {

struct ReferenceCase {
    uint32_t seed;
    std::vector<uint32_t> firstValues;
};

// Published first outputs of the reference MT19937 for these seeds.
const ReferenceCase kReferenceCases[] = {
    {5489u, {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u}},
    {1u, {1791095845u, 4282876139u, 3093770124u}},
};

TEST(RandomStream, MatchesReferenceValuesAfterSeeding)
{
    for (const ReferenceCase& c : kReferenceCases) {
        SeedRandomWith(c.seed);
        for (size_t i = 0; i < c.firstValues.size(); ++i) {
            EXPECT_EQ(RandomU32(), c.firstValues[i]) << "seed " << c.seed << " value " << i;
        }
    }
}

TEST(RandomStream, FollowsTheReferenceGeneratorAcrossManyRefills)
{
    // The 10000th output of the default-seeded MT19937 is fixed by the C++ standard.
    SeedRandomWith(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = RandomU32();
    }
    EXPECT_EQ(value, 4123659995u);

    // And a long run, crossing many refills, stays in step with an independent instance.
    std::mt19937 reference(20261216u);
    SeedRandomWith(20261216u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(RandomU32(), reference()) << "draw " << i;
    }
}

TEST(RandomStream, ReseedingRestartsTheSequence)
{
    SeedRandomWith(42u);
    std::vector<uint32_t> first;
    for (int i = 0; i < 700; ++i) {
        first.push_back(RandomU32());
    }
    SeedRandomWith(42u);
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(RandomU32(), first[i]) << "draw " << i;
    }
}

}  // namespace
