/*
 * Tests CListCtrlEx through an in-memory view that keeps what the control last told its window. It
 * covers the static comparison for each sort type, and sorting by header click and by code, with a
 * direction remembered per column and a sort mark. It also covers the stable order of equal rows,
 * rows that carry their checks and records along, and colours looked up in cell, row and defaults.
 * Change notices and the keys the list keeps finish it. SetUp adds three columns and declares sort
 * types on columns 1 and 2 only.
 */
#include "presenters/ListCtrlEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ovl::ui {
namespace {

// The list's window in memory: what the control told it last.
class MemoryListView : public ListCtrlExView {
public:
    // Inserts at the given index and shifts later columns, as a list view does. The alignment is
    // ignored.
    void InsertColumn(int column, const std::string& heading, ColumnAlignment, int width) override {
        headings.insert(headings.begin() + column, heading);
        widths.insert(widths.begin() + column, width);
    }
    int GetColumnCount() const override { return static_cast<int>(headings.size()); }
    // at() throws on a bad column index instead of reading past the vector.
    int GetColumnWidth(int column) const override { return widths.at(column); }
    void SetColumnWidth(int column, int width) override { widths.at(column) = width; }
    void EnableCheckBoxes(bool enable) override { checkBoxes = enable; }
    void SetRowCount(int count) override { rowCount = count; }
    void RedrawRow(int row) override { redrawn.push_back(row); }
    void SetRedraw(bool redraw) override { redrawing = redraw; }
    void ShowSortMark(int column, SortMark mark) override { marks[column] = mark; }
    Colour DefaultBackground() const override { return Colour::Rgb(250, 250, 240); }
    Colour DefaultText() const override { return Colour::Rgb(10, 10, 10); }

    // A column that never received a mark has no entry in marks and reads as None.
    SortMark MarkOf(int column) const {
        const auto it = marks.find(column);
        return it == marks.end() ? SortMark::None : it->second;
    }

    std::vector<std::string> headings;
    std::vector<int> widths;
    bool checkBoxes = false;
    bool redrawing = true;
    int rowCount = 0;
    std::vector<int> redrawn;
    std::map<int, SortMark> marks;
};

// A three-column list: 0 undeclared, 1 names (type 5), 2 dates (type 7).
class ListCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.Attach(view);
        list.InsertColumn(0, "", ColumnAlignment::Left, 30);
        list.InsertColumn(1, "Nom", ColumnAlignment::Left, 230);
        list.InsertColumn(2, "Mise \xE0 jour", ColumnAlignment::Centre, 140);
        list.SetColumnSortType(1, SortTextNoCase);
        list.SetColumnSortType(2, SortDateTime);
    }

    void AddRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        for (const auto& [name, date] : rows) {
            // Each row's column 0 text is its index at insertion time ("0", "1", ...), so later
            // checks can see where rows moved.
            const int row = list.InsertItem(std::to_string(list.GetItemCount()));
            list.SetItemText(row, 1, name);
            list.SetItemText(row, 2, date);
        }
    }

    std::vector<std::string> ColumnTexts(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }

    MemoryListView view;
    CListCtrlEx list;
};

using Texts = std::vector<std::string>;

// Only the sign of each result is checked. SortInteger reads a leading number and ignores the rest
// ("10 kg" > "9"), and a non-number counts as 0; an overlong number still ranks above 1. SortFloat
// treats values less than 1 apart as equal (1.5 vs 1.9, 0.5 vs -0.4). SortIntegerOrText compares
// numerically only when both texts are plain integers. "010", "9x" and "00" fall back to byte
// order, which is case-sensitive like SortText ("B" < "a", a high byte > "z"). The NoCase types
// fold the listed letter pairs, but not the 0xD7/0xF7 pair.
TEST(ListCtrlExCompareTest, EachTypeComparesAsDeclared) {
    struct Case {
        int type;
        const char* a;
        const char* b;
        int sign;
    } const cases[] = {
        {SortNone, "a", "b", 0},
        {SortInteger, "10 kg", "9", 1},
        {SortInteger, "abc", "0", 0},
        {SortInteger, "-3", "2", -1},
        {SortInteger, " +7", "7x", 0},
        {SortInteger, "99999999999999999999", "1", 1},
        {SortFloat, "1.5", "1.9", 0},
        {SortFloat, "2.6", "1.5", 1},
        {SortFloat, "0.5", "-0.4", 0},
        {SortFloat, "-1.5", "0", -1},
        {SortFloat, "3,9", "3", 0},
        {SortFloat, "nan", "5", 0},
        {SortText, "B", "a", -1},
        {SortText, "\xE9", "z", 1},
        {SortText, "ab", "abc", -1},
        {SortIntegerOrText, "10", "9", 1},
        {SortIntegerOrText, "-2", "1", -1},
        {SortIntegerOrText, "010", "9", -1},
        {SortIntegerOrText, "10", "9x", -1},
        {SortIntegerOrText, "0", "00", -1},
        {SortIntegerOrText, "abc", "ABC", 1},
        {SortTextNoCase, "abc", "ABC", 0},
        {SortTextNoCase, "Beta", "alpha", 1},
        {SortTextNoCase,
         "\xC9"
         "cole",
         "\xE9"
         "cole",
         0},
        {SortTextNoCase, "\x8A", "\x9A", 0},
        {SortTextNoCase, "\x8C", "\x9C", 0},
        {SortTextNoCase, "\x8E", "\x9E", 0},
        {SortTextNoCase, "\x9F", "\xFF", 0},
        {SortTextNoCase, "\xD7", "\xF7", -1},
        {SortTextNoCase, "z", "\xE0", -1},
        {SortIntegerOrTextNoCase, "10", "9", 1},
        {SortIntegerOrTextNoCase, "abc", "ABD", -1},
        {SortIntegerOrTextNoCase, "ABC", "abc", 0},
        {SortDateTime, "09/01/2024 10:00", "08/01/2024 23:00", 1},
        {SortDateTime, "08/01/2024", "08/01/2024 00:00:00", 0},
        {SortDateTime, "8/1/2024", "08/01/2024", 0},
        {SortDateTime, "01/02/2024", "31/01/2024", 1},
        {SortDateTime, "31/12/2023 23:59:59", "01/01/2024", -1},
        {SortDateTime, "29/12/1899 06:00", "29/12/1899 18:00", -1},
        {SortDateTime, "29/12/1899 18:00", "30/12/1899 00:00", -1},
        {SortDateTime, "01/01/1800 12:00", "01/01/1800 06:00", 1},
        {SortDateTime, "", "01/01/2000", 1},
        {SortDateTime, "01/01/2000", "n/a", -1},
        {SortDateTime, "31/02/2024", "01/01/2000", 1},
        {SortDateTime, "01/01/2000 25:00", "01/01/2000", 1},
        {SortDateTime, "01/01/2000 x", "01/01/2000", 1},
        {SortDateTime, "", "n/a", 0},
        {99, "B", "a", -1},
    };
    // SortDateTime reads day/month/year with an optional time. It accepts one-digit parts, and a
    // missing time equals midnight. Times still order forward on days in 1899 and 1800. Empty,
    // unparsable, impossible dates such as 31/02 and bad times all rank after every date and equal
    // each other. An undeclared type, 99, compares like SortText.
    for (const Case& c : cases) {
        const int result = CListCtrlEx::CompareTexts(c.type, c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << "type " << c.type << ": \"" << c.a << "\" against \"" << c.b << "\"";
    }
}

TEST(ListCtrlExCompareTest, DateValuesWithinHalfASecondAreEqual) {
    // Date values count days, so one second is 1/86400. A difference of 0.4 s compares equal; one
    // of 0.6 s does not.
    const double second = 1.0 / 86400;
    const double day = 45300.5;
    EXPECT_EQ(CListCtrlEx::CompareDateValues(day, day + 0.4 * second), 0);
    EXPECT_EQ(CListCtrlEx::CompareDateValues(day + 0.4 * second, day), 0);
    EXPECT_EQ(CListCtrlEx::CompareDateValues(day, day + 0.6 * second), -1);
    EXPECT_EQ(CListCtrlEx::CompareDateValues(day + 0.6 * second, day), 1);
}

// Column 0 has no sort type: a click leaves the order alone, sets no sorted column and shows no
// mark.
TEST_F(ListCtrlExTest, UndeclaredHeadingDoesNothingAndShowsNoMark) {
    AddRows({{"b", ""}, {"a", ""}});
    list.OnHeaderClick(0);
    EXPECT_EQ(ColumnTexts(1), (Texts{"b", "a"}));
    EXPECT_EQ(list.GetSortedColumn(), -1);
    EXPECT_TRUE(view.marks.empty());
}

// A type declared on column 3, which does not exist, creates no column info. Declared column 1
// gets kSortable and default colours.
TEST_F(ListCtrlExTest, SortTypeOfAMissingColumnIsIgnored) {
    list.SetColumnSortType(3, SortText);
    EXPECT_EQ(list.FindColumnInfo(3), nullptr);
    list.OnHeaderClick(3);
    EXPECT_EQ(list.GetSortedColumn(), -1);
    EXPECT_TRUE(view.marks.empty());

    const ColumnInfo* info = list.FindColumnInfo(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sortFlags, kSortable);
    EXPECT_EQ(info->sortType, SortTextNoCase);
    EXPECT_TRUE(info->background.isDefault);
    EXPECT_TRUE(info->text.isDefault);
}

// A user sort flips the column's own remembered direction. A sort by code reuses it, as step 4
// keeps Down and step 5 brings column 2 back to Up. Each column behaves as if it started
// descending: a first click gives Up, and a first sort by code gives Down, as the next test shows.
// Only the sorted column shows a mark.
TEST_F(ListCtrlExTest, EachColumnRemembersItsDirection) {
    AddRows({{"b", "02/01/2024"}, {"C", "03/01/2024"}, {"a", "01/01/2024"}});
    struct Step {
        int column;
        bool byUser;
        Texts names;
        SortMark mark1, mark2;
    } const steps[] = {
        {1, true, {"a", "b", "C"}, SortMark::Up, SortMark::None},
        {2, true, {"a", "b", "C"}, SortMark::None, SortMark::Up},
        {1, true, {"C", "b", "a"}, SortMark::Down, SortMark::None},
        {1, false, {"C", "b", "a"}, SortMark::Down, SortMark::None},
        {2, false, {"a", "b", "C"}, SortMark::None, SortMark::Up},
        {2, true, {"C", "b", "a"}, SortMark::None, SortMark::Down},
    };
    for (const Step& s : steps) {
        list.SortByColumn(s.column, s.byUser);
        const std::string where =
            "column " + std::to_string(s.column) + (s.byUser ? " by the user" : " by code");
        EXPECT_EQ(ColumnTexts(1), s.names) << where;
        EXPECT_EQ(view.MarkOf(1), s.mark1) << where;
        EXPECT_EQ(view.MarkOf(2), s.mark2) << where;
        EXPECT_EQ(list.GetSortedColumn(), s.column) << where;
    }
}

TEST_F(ListCtrlExTest, FirstSortByCodeIsDescending) {
    AddRows({{"a", ""}, {"b", ""}});
    list.SortByColumn(1, false);
    EXPECT_EQ(ColumnTexts(1), (Texts{"b", "a"}));
    EXPECT_EQ(view.MarkOf(1), SortMark::Down);
}

// Ascending puts the dates in order, then the non-dates. Descending puts the non-dates first,
// still in insertion order (empty before text), so descending is not a plain reversal.
TEST_F(ListCtrlExTest, NonDatesGoAfterDatesAscendingAndBeforeThemDescending) {
    AddRows({{"empty", ""},
             {"later", "09/01/2024 10:00"},
             {"text", "n/a"},
             {"earlier", "08/01/2024 23:00"}});
    list.OnHeaderClick(2);
    EXPECT_EQ(ColumnTexts(1), (Texts{"earlier", "later", "empty", "text"}));
    list.OnHeaderClick(2);
    EXPECT_EQ(ColumnTexts(1), (Texts{"empty", "text", "later", "earlier"}));
}

// Starting from b, A, a, B, the rows equal without case keep their insertion order both ways: A
// before a, and b before B.
TEST_F(ListCtrlExTest, EqualRowsKeepTheirOrderInBothDirections) {
    AddRows({{"b", ""}, {"A", ""}, {"a", ""}, {"B", ""}});
    list.OnHeaderClick(1);
    EXPECT_EQ(ColumnTexts(1), (Texts{"A", "a", "b", "B"}));
    list.OnHeaderClick(1);
    EXPECT_EQ(ColumnTexts(1), (Texts{"b", "B", "A", "a"}));
}

// Sorting moves row "a" to the top. Column 0 shows the original indices swapped, the check and
// user data move with the row, and the view's row count is unchanged.
TEST_F(ListCtrlExTest, RowsMoveWithTheirChecksAndRecords) {
    AddRows({{"b", ""}, {"a", ""}});
    list.SetCheck(0, true);
    list.SetItemUserData(0, 20);
    list.SetItemUserData(1, 10);
    list.OnHeaderClick(1);
    EXPECT_EQ(ColumnTexts(0), (Texts{"1", "0"}));
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetItemUserData(0), 10);
    EXPECT_EQ(list.GetItemUserData(1), 20);
    EXPECT_EQ(view.rowCount, 2);
}

TEST_F(ListCtrlExTest, InconsistentComparisonStillSortsEveryRow) {
    // Type 2 calls numbers less than 1 apart equal, which is no order: 0.5 = 1.2 = 1.9, but
    // 0.5 < 1.9. The sort must still end with every row once.
    list.SetColumnSortType(1, SortFloat);
    Texts values;
    for (int i = 0; i < 500; ++i)
        values.push_back(std::to_string((i * 7919 % 500) * 0.7));
    for (const std::string& v : values)
        AddRows({{v, ""}});
    list.OnHeaderClick(1);
    list.OnHeaderClick(1);
    // Both lists are sorted before comparing, so the test checks that every value appears once,
    // not the list's order.
    Texts sorted = ColumnTexts(1);
    std::sort(sorted.begin(), sorted.end());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(sorted, values);
}

TEST_F(ListCtrlExTest, ColoursComeFromCellThenRowThenDefaults) {
    AddRows({{"selected", ""}, {"not selected", ""}, {"selected too", ""}});
    const Colour white = Colour::Rgb(255, 255, 255);
    const Colour blue = Colour::Rgb(48, 48, 196);
    const Colour yellow = Colour::Rgb(255, 255, 0);
    // Rows 0 and 1 get records through their user data. Row 2 gets none, so it has no record.
    list.SetItemUserData(0, 1);
    list.SetItemUserData(1, 2);
    ItemData* data = list.GetItemData(1);
    ASSERT_NE(data, nullptr);
    data->background = white;
    data->text = blue;
    data->cells.push_back(CellInfo{0, kDefaultColour, kDefaultColour}); // sets nothing
    data->cells.push_back(CellInfo{2, yellow, kDefaultColour});
    // Asks the view to redraw only row 1.
    list.RedrawItem(1);
    EXPECT_EQ(view.redrawn.back(), 1);

    const CellColours defaults{view.DefaultBackground(), view.DefaultText()};
    struct Case {
        int row, column;
        CellColours expected;
    } const cases[] = {
        {0, 0, defaults}, // a record without colours
        {0, 1, defaults},
        {2, 1, defaults},      // no record at all
        {1, 0, {white, blue}}, // a cell entry without colours: the row's
        {1, 1, {white, blue}},
        {1, 2, {yellow, view.DefaultText()}}, // the cell's level, unset text from the defaults
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetCellColours(c.row, c.column), c.expected)
            << "row " << c.row << ", column " << c.column;

    // A view that colours whole rows takes the row's record and leaves the cells aside.
    EXPECT_EQ(list.GetRowColours(1), (CellColours{white, blue}));
    EXPECT_EQ(list.GetRowColours(0), defaults);
    EXPECT_EQ(list.GetRowColours(2), defaults);

    // With the row's background back to default, cell 1 takes the view's background but keeps the
    // row's text colour: each colour falls back on its own.
    data->background = kDefaultColour;
    EXPECT_EQ(list.GetCellColours(1, 1), (CellColours{view.DefaultBackground(), blue}));
}

// A notice comes only when a check state actually changes, so the repeated SetCheck adds nothing.
// Each toggle and each selection notifies, which gives 1, 0, 0, 1.
TEST_F(ListCtrlExTest, CheckChangesAndSelectionRaiseTheRowNotice) {
    list.EnableCheckBoxes(true);
    EXPECT_TRUE(view.checkBoxes);
    AddRows({{"a", ""}, {"b", ""}});
    std::vector<int> notices;
    list.m_onItemChanged = [&](int row) { notices.push_back(row); };

    list.SetCheck(1, true);
    list.SetCheck(1, true); // no change of state
    list.OnCheckToggled(0, true);
    list.OnCheckToggled(0, false);
    list.OnRowSelected(1);
    EXPECT_EQ(notices, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
}

// A row has no record until its user data is set. Reading beyond the rows gives nullopt, but
// setting on row 2 of two throws out_of_range. A second set reuses the same record.
TEST_F(ListCtrlExTest, UserDataRoundTripsThroughOneRecordPerRow) {
    AddRows({{"a", ""}, {"b", ""}});
    EXPECT_EQ(list.GetItemUserData(0), std::nullopt);
    EXPECT_EQ(list.GetItemData(0), nullptr);
    EXPECT_EQ(list.GetItemUserData(5), std::nullopt);

    list.SetItemUserData(0, 4711);
    ItemData* record = list.GetItemData(0);
    list.SetItemUserData(0, -3);
    EXPECT_EQ(list.GetItemData(0), record);
    EXPECT_EQ(list.GetItemUserData(0), -3);
    EXPECT_EQ(list.GetItemUserData(1), std::nullopt);
    EXPECT_THROW(list.SetItemUserData(2, 1), std::out_of_range);
}

// DeleteAllItems clears the rows and their records but keeps the sorted column and its mark. A new
// row 0 gets no user data from the deleted one.
TEST_F(ListCtrlExTest, DeletingAllRowsKeepsTheSortMark) {
    AddRows({{"a", ""}, {"b", ""}});
    list.SetItemUserData(0, 1);
    list.OnHeaderClick(1);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(view.rowCount, 0);
    EXPECT_EQ(view.MarkOf(1), SortMark::Up);
    EXPECT_EQ(list.GetSortedColumn(), 1);

    AddRows({{"c", ""}});
    EXPECT_EQ(list.GetItemUserData(0), std::nullopt);
    EXPECT_EQ(view.rowCount, 1);
}

TEST(ListCtrlExKeyTest, EnterAndEscapeStopAtTheList) {
    struct Case {
        int key;
        bool consumed;
    } const cases[] = {{13, true}, {370, true}, {27, true}, {9, false}, {32, false}, {'A', false}};
    for (const Case& c : cases)
        EXPECT_EQ(CListCtrlEx::ConsumesKey(c.key), c.consumed) << "key " << c.key;
}

} // namespace
} // namespace ovl::ui
