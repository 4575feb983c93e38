#pragma once

#include <functional>
#include <limits>
#include <span>
#include <string>

namespace ovl {

class SettingsStore;

namespace ui {

// The column widths of one list as the settings keep them: one whole number per column, named
// by a prefix and the column's index, in one section. A column with no stored width takes the
// list's own.
class ColumnWidths {
public:
    // `minimum` is the narrowest width a stored value gives; none unless given.
    ColumnWidths(SettingsStore& settings, std::string section, std::string prefix,
                 std::span<const int> defaults, int minimum = std::numeric_limits<int>::min());

    // Gives every column its stored width.
    void Restore(const std::function<void(int column, int width)>& setWidth) const;
    // Stores every column's width as the list has it now.
    void Save(const std::function<int(int column)>& getWidth) const;

private:
    std::string KeyOf(int column) const;

    SettingsStore& m_settings;
    std::string m_strSection;
    std::string m_strPrefix;
    std::span<const int> m_defaults;
    int m_nMinimum;
};

} // namespace ui
} // namespace ovl
