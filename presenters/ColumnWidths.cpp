/*
 * Saves and restores the widths of one list's columns. The number of columns is the size of the
 * defaults span, which must outlive the object. Each column's key comes from keyOf, within one
 * settings section.
 */
#include "presenters/ColumnWidths.h"

#include "platform/SettingsStore.h"

#include <algorithm>
#include <utility>

namespace ovl::ui {

ColumnWidths::ColumnWidths(SettingsStore& settings, std::string section, KeyName keyOf,
                           std::span<const int> defaults, int minimum)
    : m_settings(settings), m_strSection(std::move(section)), m_keyOf(keyOf), m_defaults(defaults),
      m_nMinimum(minimum) {}

void ColumnWidths::Restore(const std::function<void(int column, int width)>& setWidth) const {
    for (int column = 0; column < static_cast<int>(m_defaults.size()); ++column) {
        // A column with no stored value takes its default.
        const int stored = m_settings.GetInt(m_strSection, m_keyOf(column),
                                             m_defaults[static_cast<std::size_t>(column)]);
        // Only restoring applies the floor: with minimum 20, a stored 5 becomes 20, and the
        // default minimum never raises a width.
        setWidth(column, std::max(m_nMinimum, stored));
    }
}

void ColumnWidths::Save(const std::function<int(int column)>& getWidth) const {
    for (int column = 0; column < static_cast<int>(m_defaults.size()); ++column)
        m_settings.WriteInt(m_strSection, m_keyOf(column), getWidth(column));
}

} // namespace ovl::ui
