#pragma once

#include <functional>
#include <limits>
#include <span>
#include <string>

namespace ovl {

class SettingsStore;

namespace ui {

// The column widths of one list as the settings keep them: one whole number per column, named
// from the column's index, in one section. A column with no stored width takes the list's own.
class ColumnWidths {
public:
    // Names the stored value of one column's width (the keys:: functions).
    using KeyName = std::string (*)(int column);

    // `minimum` is the narrowest width a stored value gives; none unless given.
    ColumnWidths(SettingsStore& settings, std::string section, KeyName keyOf,
                 std::span<const int> defaults, int minimum = std::numeric_limits<int>::min());

    // Gives every column its stored width.
    void Restore(const std::function<void(int column, int width)>& setWidth) const;
    // Stores every column's width as the list has it now.
    void Save(const std::function<int(int column)>& getWidth) const;

private:
    SettingsStore& m_settings;
    std::string m_strSection;
    KeyName m_keyOf;
    std::span<const int> m_defaults;
    int m_nMinimum;
};

} // namespace ui
} // namespace ovl
