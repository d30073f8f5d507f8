#pragma once

#include "platform/ui/lookup_combo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLatin1String>
#include <initializer_list>
#include <utility>

// Widgets the report-card windows make alike.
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

// Labels named lblFields_<first>, lblFields_<first + 1>, ... with the
// captions, in parent, into labels[0], labels[1], ...
inline void makeFieldLabels(QLabel** labels, std::initializer_list<const char*> captions, QWidget* parent, int first = 0)
{
    int index = 0;
    for (const char* caption : captions) {
        labels[index] = new QLabel(QLatin1String(caption), parent);
        labels[index]->setObjectName(QStringLiteral("lblFields_%1").arg(first + index));
        ++index;
    }
}

// Label and box pairs side by side in one row of a grid: the first pair in
// columns 0 and 1, the next in 2 and 3, and so on.
inline void addFieldRow(QGridLayout* grid, int row, std::initializer_list<std::pair<QWidget*, QWidget*>> fields)
{
    int column = 0;
    for (const auto& [label, box] : fields) {
        grid->addWidget(label, row, column++);
        grid->addWidget(box, row, column++);
    }
}

} // namespace report_cards
