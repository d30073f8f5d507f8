#pragma once

#include "platform/ui/lookup_combo.h"

#include <QLatin1String>
#include <utility>

namespace report_cards {

// A widget made with the given arguments (its parent last, as Qt takes it)
// under the object name the tests and the column checks find it by.
template <class Widget, class... Args>
Widget* namedWidget(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A selector of codes, at least `minimumWidth` wide (0: as wide as it asks).
inline ui::LookupCombo* namedSelector(const char* name, QWidget* parent, int minimumWidth = 0)
{
    auto* selector = namedWidget<ui::LookupCombo>(name, parent);
    if (minimumWidth > 0)
        selector->setMinimumWidth(minimumWidth);
    return selector;
}

} // namespace report_cards
