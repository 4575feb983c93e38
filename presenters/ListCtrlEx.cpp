/*
 * Keeps a list's rows apart from the window that draws them: each row holds its texts, its check
 * state and an optional pointer to a record owned by m_itemData, and the attached ListCtrlExView
 * is told of row counts, redraws and sort marks. Because rows only point at records, sorting moves
 * rows while every record, and any pointer a caller holds to it, stays where it is. A heading
 * click finds the column's ColumnInfo, flips its direction flags and stable-sorts the rows with
 * CompareTexts under the column's type, negated for descending. Colours resolve from cell to row
 * to column, then to the view's defaults read at Attach. Calls made before a view is attached
 * change only the model.
 */
#include "presenters/ListCtrlEx.h"

#include "platform/DateTime.h"
#include "search/ListSorting.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace ovl::ui {

namespace {

// Half a second as a fraction of a day: closer date values are the same time.
constexpr double kHalfSecond = 5.787037037037037e-6;

// The six characters std::isspace accepts in the C locale, tested directly so the result does not
// depend on a locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where a number may start: after leading white space and a '+' sign, which from_chars
// does not take.
const char* NumberStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && IsSpace(*p))
        ++p;
    // A '+' is skipped only when something other than '-' follows it, so "+-5" and a lone "+" keep
    // the '+', from_chars then fails and the value is 0; "  +7" reads 7.
    if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-')
        ++p;
    return p;
}

// The integer at the start of a text, 0 without one; too large values saturate.
long long LeadingInteger(const std::string& text) {
    const char* start = NumberStart(text);
    const char* end = text.data() + text.size();
    long long value = 0;
    // from_chars stops at the first non-digit, so "12abc" gives 12; an overflow saturates by the
    // first character's sign, so a twenty-digit "-9…" gives LLONG_MIN.
    const auto [ptr, ec] = std::from_chars(start, end, value);
    if (ec == std::errc::result_out_of_range)
        return *start == '-' ? LLONG_MIN : LLONG_MAX;
    return ec == std::errc() ? value : 0;
}

// The number at the start of a text in the C locale's form, 0 without one.
double LeadingNumber(const std::string& text) {
    const char* start = NumberStart(text);
    const char* end = text.data() + text.size();
    double value = 0;
    // The decimal point is always '.', whatever the locale: "3,5" reads 3.
    const auto [ptr, ec] = std::from_chars(start, end, value, std::chars_format::general);
    return ec == std::errc() ? value : 0;
}

int Sign(long long difference) {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

int CompareIntegers(long long a, long long b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A non-zero integer written exactly as it prints in decimal: no sign, no zeros or spaces.
std::optional<long long> PlainInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The round trip through to_string rejects "007", "+7", " 7", "7 " and "0"; a negative such as
    // "-12" passes, since to_string writes it the same way.
    if (ec != std::errc() || ptr != end || value == 0 || std::to_string(value) != text)
        return std::nullopt;
    return value;
}

unsigned char FoldCp1252(unsigned char c) {
    // Upper-case ASCII letters and most of one high range move up by 0x20 and four other bytes map
    // individually; one byte inside that range and every other byte stay as they are.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return c;
    }
}

// Unsigned bytes, so bytes of the high half sort after ASCII; when one text is a prefix of the
// other the shorter comes first: "ab" before "ABC".
int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char ca = FoldCp1252(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldCp1252(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Reads `count` digits (at least `minimum`) at `pos`, advancing it.
std::optional<int> ReadDigits(const std::string& text, std::size_t& pos, std::size_t minimum,
                              std::size_t count) {
    int value = 0;
    std::size_t read = 0;
    // Reading stops at count digits: with count 2, "123/" reads 12 and leaves pos on '3', which
    // then fails the following '/' check.
    while (read < count && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++read;
    }
    if (read < minimum)
        return std::nullopt;
    return value;
}

bool ReadChar(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// "dd/mm/yyyy", optionally followed by " hh:mm" or " hh:mm:ss", as an automation date.
std::optional<double> ParseDateTime(const std::string& raw) {
    // Trimming both ends lets " 1/2/2000 " parse; inner spaces are only allowed between date and
    // time.
    std::size_t first = 0, last = raw.size();
    while (first < last && IsSpace(raw[first]))
        ++first;
    while (last > first && IsSpace(raw[last - 1]))
        --last;
    const std::string text = raw.substr(first, last - first);

    std::size_t pos = 0;
    db::DateTime value;
    const auto day = ReadDigits(text, pos, 1, 2);
    if (!day || !ReadChar(text, pos, '/'))
        return std::nullopt;
    const auto month = ReadDigits(text, pos, 1, 2);
    if (!month || !ReadChar(text, pos, '/'))
        return std::nullopt;
    // The year needs exactly four digits, so a two-digit year makes the whole text a non-date.
    const auto year = ReadDigits(text, pos, 4, 4);
    if (!year)
        return std::nullopt;
    value.day = *day;
    value.month = *month;
    value.year = *year;
    // Anything after the year must be a time: one space is required, more are allowed, then "h:mm"
    // or "h:mm:ss".
    if (pos < text.size()) {
        std::size_t timePos = pos;
        if (!ReadChar(text, timePos, ' '))
            return std::nullopt;
        while (timePos < text.size() && text[timePos] == ' ')
            ++timePos;
        const auto hour = ReadDigits(text, timePos, 1, 2);
        if (!hour || !ReadChar(text, timePos, ':'))
            return std::nullopt;
        // Minutes and seconds need two digits, hours one or two: "9:05" is accepted, "9:5" is not.
        const auto minute = ReadDigits(text, timePos, 2, 2);
        if (!minute)
            return std::nullopt;
        value.hour = *hour;
        value.minute = *minute;
        if (ReadChar(text, timePos, ':')) {
            const auto second = ReadDigits(text, timePos, 2, 2);
            if (!second)
                return std::nullopt;
            value.second = *second;
        }
        // Any character left after the time rejects the whole text; trailing spaces were already
        // trimmed.
        if (timePos != text.size())
            return std::nullopt;
    }
    // The parser checks only the form; whether the day, month and time are in range is left to
    // db::DateTime::IsValid.
    if (!value.IsValid())
        return std::nullopt;
    return value.ToAutomationDate();
}

// Before 30 December 1899 an automation date counts its time of day forward from the
// day's start while the day counts backward; this makes the value a point on one line.
double TimeLine(double value) {
    // Example: -1.25 (day -1, a quarter day forward) gives 2 * -1 + 1.25 = -0.75, a quarter day
    // after the start of day -1 on one line. Values above -kHalfSecond pass unchanged.
    return value <= -kHalfSecond ? 2 * std::ceil(value) - value : value;
}

// Texts that are not dates, an empty one included, come after every date (ascending) and
// are equal to each other, so that the order stays consistent in both directions.
int CompareDateTimes(const std::string& a, const std::string& b) {
    const auto da = ParseDateTime(a);
    const auto db = ParseDateTime(b);
    if (!da || !db)
        return (da ? 0 : 1) - (db ? 0 : 1);
    return CListCtrlEx::CompareDateValues(*da, *db);
}

int CompareFloats(const std::string& a, const std::string& b) {
    // Truncated like the integer difference it stands for: less than 1 apart is equal.
    const double difference = std::trunc(LeadingNumber(a) - LeadingNumber(b));
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

int CompareTextBytes(const std::string& a, const std::string& b) {
    return Sign(CompareBytes(a, b));
}

int ComparePlainIntegersOr(const std::string& a, const std::string& b,
                           int (*fallback)(const std::string&, const std::string&)) {
    const auto ia = PlainInteger(a);
    const auto ib = PlainInteger(b);
    // Both must be plain and different to compare as integers, which puts "9" before "10" where
    // bytes would not; if only one is plain, both fall back to the text comparison.
    if (ia && ib && *ia != *ib)
        return CompareIntegers(*ia, *ib);
    return fallback(a, b);
}

// A level counts as set when either colour is set; its other colour then resolves to the default,
// not to a lower level's colour.
bool HasColour(Colour background, Colour text) {
    return !background.isDefault || !text.isDefault;
}

// Stable bottom-up merge sort. A row is taken from the right run only when it compares
// strictly before the left one, and every index is bounded by its run, so a comparator
// that is not a strict weak order gives some order but never reads out of range.
template <typename T, typename Compare>
void StableMergeSort(std::vector<T>& items, Compare compare) {
    const std::size_t n = items.size();
    std::vector<T> buffer(n);
    // Each pass merges runs of width rows into runs of 2 * width; every index of buffer is
    // written, so swapping leaves buffer holding moved-from rows that the next pass overwrites.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left, j = middle, out = left;
            while (i < middle && j < right)
                buffer[out++] =
                    compare(items[j], items[i]) < 0 ? std::move(items[j++]) : std::move(items[i++]);
            while (i < middle)
                buffer[out++] = std::move(items[i++]);
            while (j < right)
                buffer[out++] = std::move(items[j++]);
        }
        items.swap(buffer);
    }
}

} // namespace

// The defaults are read once here; a view attached after rows were added gets their count at once.
void CListCtrlEx::Attach(ListCtrlExView& view) {
    m_pView = &view;
    m_defaultBackground = view.DefaultBackground();
    m_defaultText = view.DefaultText();
    if (!m_rows.empty())
        view.SetRowCount(GetItemCount());
}

void CListCtrlEx::InsertColumn(int column, const std::string& heading, ColumnAlignment alignment,
                               int width) {
    // The position is clamped to [0, count], so -3 inserts first and 99 appends; only rows that
    // already have a text at that position get an empty one inserted.
    column = std::clamp(column, 0, m_nColumnCount);
    ++m_nColumnCount;
    for (Row& row : m_rows)
        if (static_cast<int>(row.texts.size()) > column)
            row.texts.insert(row.texts.begin() + column, std::string());
    if (m_pView)
        m_pView->InsertColumn(column, heading, alignment, width);
}

int CListCtrlEx::GetColumnWidth(int column) const {
    return m_pView ? m_pView->GetColumnWidth(column) : 0;
}

void CListCtrlEx::SetColumnWidth(int column, int width) {
    if (m_pView)
        m_pView->SetColumnWidth(column, width);
}

void CListCtrlEx::EnableCheckBoxes(bool enable) {
    if (m_pView)
        m_pView->EnableCheckBoxes(enable);
}

int CListCtrlEx::GetItemCount() const {
    return static_cast<int>(m_rows.size());
}

// Rows are only appended, with column 0 filled; the returned index holds until the next sort.
int CListCtrlEx::InsertItem(const std::string& text) {
    Row row;
    row.texts.push_back(text);
    m_rows.push_back(std::move(row));
    if (m_pView)
        m_pView->SetRowCount(GetItemCount());
    return GetItemCount() - 1;
}

void CListCtrlEx::SetItemText(int row, int column, const std::string& text) {
    // A negative column or a bad row throws; a short row grows, so setting column 3 on a row with
    // one text adds empty texts for columns 1 and 2.
    if (column < 0)
        throw std::out_of_range("list column " + std::to_string(column));
    Row& r = RowAt(row);
    if (static_cast<int>(r.texts.size()) <= column)
        r.texts.resize(static_cast<std::size_t>(column) + 1);
    r.texts[static_cast<std::size_t>(column)] = text;
    RedrawItem(row);
}

std::string CListCtrlEx::GetItemText(int row, int column) const {
    // Out-of-range reads give an empty text instead of throwing.
    if (row < 0 || row >= GetItemCount() || column < 0)
        return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.texts.size()) ? r.texts[static_cast<std::size_t>(column)]
                                                     : std::string();
}

void CListCtrlEx::SetCheck(int row, bool checked) {
    Row& r = RowAt(row);
    // Like the platform's list, only a change of state is a change of the row.
    if (r.checked == checked)
        return;
    r.checked = checked;
    RedrawItem(row);
    NotifyChanged(row);
}

bool CListCtrlEx::GetCheck(int row) const {
    // Rows out of range read as unchecked.
    return row >= 0 && row < GetItemCount() && m_rows[static_cast<std::size_t>(row)].checked;
}

void CListCtrlEx::DeleteAllItems() {
    // Every record belongs to a row, so none outlives them.
    m_rows.clear();
    // Destroys every record, so pointers obtained from GetItemData before this no longer point to
    // anything; column sort settings and the sorted column are kept.
    m_itemData.clear();
    if (m_pView)
        m_pView->SetRowCount(0);
}

void CListCtrlEx::SetRedraw(bool redraw) {
    if (m_pView)
        m_pView->SetRedraw(redraw);
}

void CListCtrlEx::RedrawItem(int row) {
    if (m_pView)
        m_pView->RedrawRow(row);
}

void CListCtrlEx::SetItemUserData(int row, std::intptr_t value) {
    Row& r = RowAt(row);
    // A record is created on a row's first value and lives until DeleteAllItems; sorting moves
    // only the row's pointer, never the record.
    if (!r.data) {
        m_itemData.push_back(std::make_unique<ItemData>());
        r.data = m_itemData.back().get();
    }
    r.data->userValue = value;
}

std::optional<std::intptr_t> CListCtrlEx::GetItemUserData(int row) const {
    const ItemData* data = DataAt(row);
    if (!data)
        return std::nullopt;
    return data->userValue;
}

// Non-const so the caller can write the record's colours and cells through it; null also for a row
// out of range.
ItemData* CListCtrlEx::GetItemData(int row) {
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)].data;
}

// Columns outside [0, count) are ignored; the flags are reset to kSortable alone, so any direction
// is forgotten and the next sort starts over.
void CListCtrlEx::SetColumnSortType(int column, int type) {
    if (column < 0 || column >= m_nColumnCount)
        return;
    auto it = std::find_if(m_columns.begin(), m_columns.end(),
                           [column](const ColumnInfo& info) { return info.column == column; });
    if (it == m_columns.end()) {
        m_columns.push_back(ColumnInfo{});
        it = std::prev(m_columns.end());
        it->column = column;
    }
    it->sortFlags = kSortable;
    it->sortType = type;
}

const ColumnInfo* CListCtrlEx::FindColumnInfo(int column) const {
    const auto it =
        std::find_if(m_columns.begin(), m_columns.end(),
                     [column](const ColumnInfo& info) { return info.column == column; });
    return it == m_columns.end() ? nullptr : &*it;
}

void CListCtrlEx::SortByColumn(int column, bool byUser) {
    auto it = std::find_if(m_columns.begin(), m_columns.end(),
                           [column](const ColumnInfo& info) { return info.column == column; });
    // A column without a ColumnInfo, or with no flags, is not sorted and keeps no sort mark.
    if (it == m_columns.end() || it->sortFlags == 0)
        return;
    ColumnInfo& info = *it;
    if (info.sortFlags & kSortable) {
        const unsigned direction = kSortAscending | kSortDescending;
        // A first sort starts from descending, so that the user's first click gives ascending.
        if ((info.sortFlags & direction) == 0)
            info.sortFlags |= kSortDescending;
        if (byUser)
            info.sortFlags ^= direction;
    }
    // Only a different column's mark is cleared; this column's mark is overwritten below.
    if (m_pView && m_nSortedColumn >= 0 && m_nSortedColumn != column)
        m_pView->ShowSortMark(m_nSortedColumn, SortMark::None);
    m_nSortedColumn = column;

    const int sign = (info.sortFlags & kSortAscending) ? 1 : -1;
    const int type = info.sortType;
    const auto index = static_cast<std::size_t>(column);
    // Rows shorter than the column compare as an empty text; the static keeps the returned
    // reference valid.
    const auto text = [index](const Row& row) -> const std::string& {
        static const std::string empty;
        return index < row.texts.size() ? row.texts[index] : empty;
    };
    StableMergeSort(m_rows, [&](const Row& a, const Row& b) {
        return sign * CompareTexts(type, text(a), text(b));
    });

    if (m_pView) {
        // Resetting the row count is how every row gets redrawn in its new order.
        m_pView->SetRowCount(GetItemCount());
        const SortMark mark = (info.sortFlags & kSortAscending)    ? SortMark::Up
                              : (info.sortFlags & kSortDescending) ? SortMark::Down
                                                                   : SortMark::None;
        m_pView->ShowSortMark(column, mark);
    }
}

// Types not listed compare as bytes, like SortText.
int CListCtrlEx::CompareTexts(int type, const std::string& a, const std::string& b) {
    switch (type) {
    case SortNone:
        return 0;
    case SortInteger:
        return CompareIntegers(LeadingInteger(a), LeadingInteger(b));
    case SortFloat:
        return CompareFloats(a, b);
    case SortIntegerOrText:
        return ComparePlainIntegersOr(a, b, CompareTextBytes);
    case SortTextNoCase:
        return CompareNoCase(a, b);
    case SortIntegerOrTextNoCase:
        return ComparePlainIntegersOr(a, b, CompareNoCase);
    case SortDateTime:
        return CompareDateTimes(a, b);
    case SortText:
    default:
        return CompareTextBytes(a, b);
    }
}

int CListCtrlEx::CompareDateValues(double a, double b) {
    // Values less than half a second apart are equal; otherwise the time-line order decides and
    // the result is never 0.
    if (std::fabs(a - b) < kHalfSecond)
        return 0;
    return TimeLine(a) < TimeLine(b) ? -1 : 1;
}

CellColours CListCtrlEx::GetCellColours(int row, int column) const {
    // The first cell entry for the column wins only when it sets a colour; an entry with both
    // colours default falls through to the row's.
    if (const ItemData* data = DataAt(row)) {
        const auto cell = std::find_if(data->cells.begin(), data->cells.end(),
                                       [column](const CellInfo& c) { return c.column == column; });
        if (cell != data->cells.end() && HasColour(cell->background, cell->text))
            return Resolve(cell->background, cell->text);
        if (HasColour(data->background, data->text))
            return Resolve(data->background, data->text);
    }
    // The column's colours apply to rows with no record as well.
    const ColumnInfo* info = FindColumnInfo(column);
    if (info && HasColour(info->background, info->text))
        return Resolve(info->background, info->text);
    return Resolve(kDefaultColour, kDefaultColour);
}

CellColours CListCtrlEx::GetRowColours(int row) const {
    // Cell entries and column colours are not consulted here.
    const ItemData* data = DataAt(row);
    return data ? Resolve(data->background, data->text) : Resolve(kDefaultColour, kDefaultColour);
}

void CListCtrlEx::OnRowSelected(int row) {
    NotifyChanged(row);
}

bool CListCtrlEx::ConsumesKey(int keyCode) {
    // Static and stateless, so a view can ask before any row exists.
    constexpr int kReturn = 13, kEscape = 27, kNumpadEnter = 370;
    return keyCode == kReturn || keyCode == kEscape || keyCode == kNumpadEnter;
}

CListCtrlEx::Row& CListCtrlEx::RowAt(int row) {
    // The throwing access behind every setter; getters check the range themselves and return an
    // empty value instead.
    if (row < 0 || row >= GetItemCount())
        throw std::out_of_range("list row " + std::to_string(row));
    return m_rows[static_cast<std::size_t>(row)];
}

const CListCtrlEx::Row& CListCtrlEx::RowAt(int row) const {
    if (row < 0 || row >= GetItemCount())
        throw std::out_of_range("list row " + std::to_string(row));
    return m_rows[static_cast<std::size_t>(row)];
}

void CListCtrlEx::NotifyChanged(int row) {
    // Without a handler a change goes unreported.
    if (m_onItemChanged)
        m_onItemChanged(row);
}

const ItemData* CListCtrlEx::DataAt(int row) const {
    return row >= 0 && row < GetItemCount() ? m_rows[static_cast<std::size_t>(row)].data : nullptr;
}

CellColours CListCtrlEx::Resolve(Colour background, Colour text) const {
    return {background.isDefault ? m_defaultBackground : background,
            text.isDefault ? m_defaultText : text};
}

} // namespace ovl::ui
