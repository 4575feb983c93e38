#include "caches/IntIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace ovl {
namespace {

TEST(IntIndexTest, GrowsToTheSizeOfTheGrowthRule) {
    struct Case {
        std::int64_t key;
        std::int32_t size;
    } const cases[] = {{0, 100},   {99, 100},  {100, 150}, {120, 150},  {149, 200},
                       {150, 200}, {151, 200}, {250, 300}, {1000, 1050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        CIntIndex index;
        index.Set(c.key, 7);
        EXPECT_EQ(index.Size(), c.size);
        EXPECT_EQ(index.Lookup(c.key), 7);
    }
}

TEST(IntIndexTest, AbsentKeysGiveTheEmptyValue) {
    CIntIndex index;
    index.Set(150, 7);
    index.Set(-3, 9); // below the base: held aside
    for (std::int64_t key : {-1, -2, -4, 0, 149, 199, 200, 1000000})
        EXPECT_EQ(index.Lookup(key), -1) << "key " << key;
    EXPECT_EQ(index.Lookup(-3), 9);
    EXPECT_EQ(index.Size(), 200);

    index.Clear();
    EXPECT_EQ(index.Size(), 0);
    EXPECT_EQ(index.Lookup(150), -1);
    index.Set(5, 2); // a cleared index grows again
    EXPECT_EQ(index.Lookup(5), 2);
}

TEST(IntIndexTest, ReserveGrowsOnceAsSetWould) {
    CIntIndex index;
    index.Set(3, 1);
    index.Reserve(149);
    EXPECT_EQ(index.Size(), 200);
    EXPECT_EQ(index.Lookup(3), 1);
    EXPECT_EQ(index.Lookup(149), -1);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

// Keys the table would have to grow too far for, or cannot hold at all, are held aside and
// answered alike; their neighbours stay absent.
TEST(IntIndexTest, FarAndNegativeKeysAreHeldAside) {
    struct Case {
        std::int64_t key;
        std::int32_t size;
        size_t aside;
    } const cases[] = {
        {-1, 100, 1},         {kMin, 100, 1},        {2000000000, 100, 1}, {kMax, 100, 1},
        {kMax + 1, 100, 1},   {kMin - 1, 100, 1},    {65536, 100, 1},
        {65535, 65550, 0}, // the last slot a table of few keys grows to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        CIntIndex index;
        index.Set(3, 1);
        index.Set(c.key, 7);
        EXPECT_EQ(index.Size(), c.size);
        EXPECT_EQ(index.HeldAside(), c.aside);
        EXPECT_EQ(index.Lookup(c.key), 7);
        EXPECT_EQ(index.Lookup(c.key - 1), -1);
        EXPECT_EQ(index.Lookup(c.key + 1), -1);
        EXPECT_EQ(index.Lookup(3), 1);
        EXPECT_LT(index.MemoryUsed(), size_t{300000});

        index.Set(c.key, 8); // stored again: replaced, not added
        EXPECT_EQ(index.Lookup(c.key), 8);
        EXPECT_EQ(index.HeldAside(), c.aside);
        index.Set(c.key, -1); // the empty value forgets the key
        EXPECT_EQ(index.Lookup(c.key), -1);
        EXPECT_EQ(index.HeldAside(), 0u);
    }
}

// Keys held aside while the table was small move in once it grows past them.
TEST(IntIndexTest, TheTableGrowsWithTheKeysItHolds) {
    CIntIndex index;
    index.Set(100000, 1);
    EXPECT_EQ(index.HeldAside(), 1u);
    for (std::int32_t key = 0; key < 15000; ++key)
        index.Set(key, key + 10);
    index.Set(110000, 2); // 15,002 keys allow 120,016 slots
    EXPECT_EQ(index.Size(), 110050);
    EXPECT_EQ(index.HeldAside(), 0u);
    EXPECT_EQ(index.Lookup(100000), 1);
    EXPECT_EQ(index.Lookup(110000), 2);
    EXPECT_EQ(index.Lookup(14999), 15009);
    index.Set(100000, 3);
    EXPECT_EQ(index.Lookup(100000), 3);

    index.Set(-5, 4);
    index.Clear();
    EXPECT_EQ(index.HeldAside(), 0u);
    EXPECT_EQ(index.Lookup(-5), -1);
    EXPECT_EQ(index.Lookup(100000), -1);
}

TEST(IntIndexTest, SetRowsGrowsOnceForTheKeysTheTableTakes) {
    std::vector<std::int32_t> keys;
    for (std::int32_t key = 1; key <= 200000; ++key)
        keys.push_back(key);
    keys.push_back(2000000000);
    keys.push_back(-7);
    CIntIndex index;
    index.SetRows(keys);
    EXPECT_EQ(index.Size(), 200050);
    EXPECT_EQ(index.HeldAside(), 2u);
    EXPECT_EQ(index.Lookup(1), 0);
    EXPECT_EQ(index.Lookup(200000), 199999);
    EXPECT_EQ(index.Lookup(2000000000), 200000);
    EXPECT_EQ(index.Lookup(-7), 200001);
    EXPECT_EQ(index.Lookup(0), -1);
    EXPECT_EQ(index.Lookup(200001), -1);

    const std::vector<std::int32_t> strayKeys = {5, 2000000000, 3, -1};
    CIntIndex stray;
    stray.SetRows(strayKeys);
    EXPECT_EQ(stray.Size(), 100);
    EXPECT_EQ(stray.HeldAside(), 2u);
    for (size_t row = 0; row < strayKeys.size(); ++row)
        EXPECT_EQ(stray.Lookup(strayKeys[row]), static_cast<std::int32_t>(row));
    stray.Reserve(2000000000); // no growth for a key held aside either
    EXPECT_EQ(stray.Size(), 100);
}

// An index whose growth finds no memory.
class NoMemoryIndex : public CIntIndex {
public:
    bool m_bFail = false;

protected:
    std::unique_ptr<std::int32_t[]> AllocateSlots(std::int64_t nSlots) override {
        return m_bFail ? nullptr : CIntIndex::AllocateSlots(nSlots);
    }
};

TEST(IntIndexTest, FailedGrowthKeepsTheOldTable) {
    NoMemoryIndex index;
    index.Set(12, 4);
    index.m_bFail = true;
    index.Set(150, 7);
    EXPECT_EQ(index.Size(), 100);
    EXPECT_EQ(index.Lookup(150), -1);
    EXPECT_EQ(index.Lookup(12), 4);
    index.Set(13, 5); // within the table: still stored
    EXPECT_EQ(index.Lookup(13), 5);
}

} // namespace
} // namespace ovl
