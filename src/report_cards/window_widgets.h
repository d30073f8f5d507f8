#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"

#include <QFont>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLatin1String>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>
#include <initializer_list>
#include <optional>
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

// A selector that may list a gone code by its words ("division C - no longer
// exists"): after each refill it is at least as wide as its longest entry
// (and as its own minimum), the window growing with it, so no entry is cut.
// Measured at the refill rather than by a list adjusting itself to its
// contents, which builds its pop-up at once, in every window opened.
inline void keepEntriesWhole(ui::LookupCombo* selector)
{
    const int least = selector->minimumWidth();
    QObject::connect(selector, &ui::LookupCombo::refilled, selector,
                     [selector, least] { selector->setMinimumWidth(std::max(least, selector->widthShowingEntries())); });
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

// A stored line of a sheet or card naming a subject gone under an earlier
// release: its name cell (showing the subject's words) holds the subject's
// id in this role and is drawn in italics, as lists draw a gone code.
constexpr int kGoneLineRole = Qt::UserRole + 1;

inline void markGoneLineCell(QTableWidgetItem* name, int subjectId)
{
    name->setData(kGoneLineRole, subjectId);
    QFont italic = name->font();
    italic.setItalic(true);
    name->setFont(italic);
}

// The gone subject a line's name cell is marked with; nothing for a line of a
// subject that exists.
inline std::optional<int> goneLineSubject(const QTableWidgetItem* name)
{
    if (!name || !name->data(kGoneLineRole).isValid())
        return std::nullopt;
    return name->data(kGoneLineRole).toInt();
}

// Columns of a grid widened to their longest text (a gone code's words), never narrowed.
inline void widenColumnsToContents(QTableWidget* grid, std::initializer_list<int> columns)
{
    for (const int column : columns) {
        const int laidOut = grid->columnWidth(column);
        grid->resizeColumnToContents(column);
        grid->setColumnWidth(column, std::max(laidOut, grid->columnWidth(column)));
    }
}

// What a line of a subject holds of its pupil on the sheets whose heads
// are `sheetHeads`, in the office's words: the line goes with them.
inline QString pupilsLineHolding(const QString& sheetHeads)
{
    static const QHash<QString, QString> holding{
        {QStringLiteral("primarymarkhead"), QStringLiteral("grades and comments")},
        {QStringLiteral("secondarymarkheader"), QStringLiteral("mark")},
        {QStringLiteral("primaryrephdr"), QStringLiteral("grades and comment")},
        {QStringLiteral("receptionrephdr"), QStringLiteral("comment")},
        {QStringLiteral("secnewrptcrdhead"), QStringLiteral("grades, comment and work-habit grades")}};
    return holding.value(sheetHeads.toLower(), QStringLiteral("marks and grades"));
}

// Asks before a gone line (shown as `words`) is taken out of the grid of a
// sheet whose heads are `sheetHeads`; its save then deletes it from the
// sheet, with the pupil's marks on it, which the question says.
inline bool confirmTakingOutGoneLine(const QString& words, const QString& title, const QString& sheetHeads)
{
    return ui::MsgBox(QStringLiteral("Take the line of %1 out of this sheet? It goes when the sheet is saved, and with "
                                     "it this pupil's %2 of that subject.")
                          .arg(words, pupilsLineHolding(sheetHeads)),
                      ui::MsgButtons::YesNo, ui::MsgIcon::Question, title)
        == ui::MsgAnswer::Yes;
}

} // namespace report_cards
