/*
 * Stores each format as given, then passes the other by reference to be corrected, so the most
 * recent call wins.
 */
#include "lib/graph_layout/layouts/layout_settings.h"

namespace Lattenby::Layouts {
namespace {

using enum LayoutSettings::LayoutFormat;

bool RunsVertically(LayoutSettings::LayoutFormat format) { return format == TopToBottom || format == BottomToTop; }

void TurnAwayFrom(LayoutSettings::LayoutFormat fixed, LayoutSettings::LayoutFormat& other) {
    // With depth set to BottomToTop, a breadth of TopToBottom becomes LeftToRight, while
    // RightToLeft is already across it and stays.
    if (RunsVertically(other) == RunsVertically(fixed)) other = RunsVertically(fixed) ? LeftToRight : TopToBottom;
}

}  // namespace

void LayoutSettings::SetDepthFormat(LayoutFormat format) {
    m_DepthFormat = format;
    TurnAwayFrom(format, m_BreadthFormat);
}

void LayoutSettings::SetBreadthFormat(LayoutFormat format) {
    m_BreadthFormat = format;
    TurnAwayFrom(format, m_DepthFormat);
}

bool LayoutSettings::IsVertical() const { return RunsVertically(m_DepthFormat); }

}  // namespace Lattenby::Layouts
