/*
 * Tests ColumnWidths against settings held in memory. Restore reads each column's width from one
 * section under a key built per column, falls back to the defaults, and raises both to an optional
 * minimum. Save writes each column's width back under the same keys so that a later Restore finds
 * them. Restored gathers the (column, width) pairs that Restore reports into a vector indexed by
 * column.
 */
#include "presenters/ColumnWidths.h"

#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovl::ui {
namespace {

constexpr int kDefaults[] = {30, 230, 140};

std::string WidthKey(int column) {
    return "Width " + std::to_string(column);
}

std::string ColKey(int column) {
    return "Col " + std::to_string(column);
}

std::vector<int> Restored(const ColumnWidths& widths) {
    // Every slot starts at -1, so a column that Restore never reports stands out in the
    // comparison.
    std::vector<int> out(std::size(kDefaults), -1);
    widths.Restore([&out](int column, int width) { out[static_cast<size_t>(column)] = width; });
    return out;
}

TEST(ColumnWidths, RestoresStoredWidthsOverTheListsOwnAndSavesEveryColumn) {
    MemorySettingsStore settings;
    settings.WriteInt("List\\Tab cols", "Width 1", 321);
    settings.WriteInt("List\\Tab cols", "Width 2", 5);
    settings.WriteInt("Other", "Width 0", 99); // another list's section
    EXPECT_EQ(Restored({settings, "List\\Tab cols", WidthKey, kDefaults}),
              (std::vector<int>{30, 321, 5}));
    // A minimum raises a stored width, and a default below it too.
    EXPECT_EQ(Restored({settings, "List\\Tab cols", WidthKey, kDefaults, 40}),
              (std::vector<int>{40, 321, 40}));

    const ColumnWidths widths(settings, "List\\Tab cols", ColKey, kDefaults);
    // Save asks the callback for each column. Here 7*(column+1) gives 7, 14 and 21 for columns 0
    // to 2.
    widths.Save([](int column) { return 7 * (column + 1); });
    EXPECT_EQ(settings.GetInt("List\\Tab cols", "Col 0", 0), 7);
    EXPECT_EQ(settings.GetInt("List\\Tab cols", "Col 2", 0), 21);
    EXPECT_EQ(Restored(widths), (std::vector<int>{7, 14, 21}));
}

} // namespace
} // namespace ovl::ui
