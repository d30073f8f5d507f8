/*
 * Builds the dialog that reports how a generation run ended: a summary label above a tree of the
 * lessons left out or placed without a teacher. The constructor does all the work. It makes the
 * widgets, writes the label, has addKind fill the tree once per kind and sizes the window last,
 * because the size is computed from the filled tree. The result itself is not kept; only the week
 * shape stays, in m_shape.
 */
#include "timetable/left_out_window.h"

#include "platform/ui/window_placement.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace timetable {

LeftOutLessonsWindow::LeftOutLessonsWindow(const GenerationResult& result, const WeekShape& shape, QWidget* parent)
    : QDialog(parent), m_shape(shape)
{
    setObjectName(QStringLiteral("frmLeftOutLessons"));
    setWindowTitle(QStringLiteral("TIMETABLE"));
    // Closing deletes the window, so it has to be created with new, and a pointer to it must not
    // be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    lblLeftOut = new QLabel(this);
    lblLeftOut->setObjectName(QStringLiteral("lblLeftOut"));
    lblLeftOut->setWordWrap(true);
    tvwLeftOut = new QTreeWidget(this);
    tvwLeftOut->setObjectName(QStringLiteral("tvwLeftOut"));
    tvwLeftOut->setHeaderHidden(true);
    tvwLeftOut->setColumnCount(1);
    tvwLeftOut->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmdClose = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QDialogButtonBox::accepted, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLeftOut);
    layout->addWidget(tvwLeftOut, 1);
    layout->addWidget(cmdClose);

    // The counts are of what the run left out, never of a teacher's or a class's whole load.
    QString summary = result.leftOut.isEmpty() ? QStringLiteral("Nothing left out.")
                                               : QStringLiteral("Left out: %1.").arg(missedCounts(result.leftOut));
    if (!result.withoutTeacher.isEmpty())
        summary += QStringLiteral(" Placed without a teacher: %1.").arg(missedCounts(result.withoutTeacher));
    lblLeftOut->setText(summary + QLatin1Char('\n') + weekShapeLine(shape));
    addKind(QStringLiteral("These lessons could not be placed:"), QStringLiteral("left out"), result.leftOut);
    addKind(QStringLiteral("These lessons were placed without a teacher:"), QStringLiteral("placed without a teacher"),
            result.withoutTeacher);
    // Has to come before the measuring below: the column width is taken from the rows laid out,
    // and the children of a collapsed item would not count.
    tvwLeftOut->expandAll();

    // Wide enough for the longest line, as tall as the list needs; the work
    // area caps both and the list scrolls beyond.
    tvwLeftOut->resizeColumnToContents(0);
    // Headings, causes and lessons all count, since the expanded tree shows each of them as a row.
    int rows = 0;
    for (QTreeWidgetItemIterator it(tvwLeftOut); *it; ++it)
        ++rows;
    // A run that left nothing out shows its summary alone.
    tvwLeftOut->setVisible(rows > 0);
    // An empty tree has no first row and the hint is then -1, so the height is held at 1 or more.
    const int rowHeight = std::max(1, tvwLeftOut->sizeHintForRow(0));
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(560, tvwLeftOut->header()->sectionSize(0) + 40 + margins.left() + margins.right());
    // One heading, two causes and seven lessons are 10 rows; at 20 pixels each and a spacing of 6
    // that gives 200 + 24 + 6 = 230. A hidden list takes no height.
    const int list = rows > 0 ? rows * rowHeight + 24 + layout->spacing() : 0;
    const int height = list + lblLeftOut->sizeHint().height() + cmdClose->sizeHint().height() + layout->spacing()
                       + margins.top() + margins.bottom();
    ui::fitToWorkArea(this, QSize(width, height));
}

void LeftOutLessonsWindow::addKind(const QString& heading, const QString& counted, const QVector<LeftOutLesson>& lessons)
{
    // A kind without lessons gets no heading either, so the row count stays 0 when both kinds are
    // empty.
    if (lessons.isEmpty())
        return;
    auto* kind = new QTreeWidgetItem(tvwLeftOut, {heading});
    QFont bold = kind->font(0);
    bold.setBold(true);
    kind->setFont(0, bold);
    for (const LeftOutGroup& group : groupByReason(lessons)) {
        auto* cause =
            new QTreeWidgetItem(kind, {QStringLiteral("%1 - %2: %3").arg(group.reason, counted, missedCounts(group.lessons))});
        for (const LeftOutLesson& lesson : group.lessons)
            new QTreeWidgetItem(cause, {leftOutLine(lesson)});
    }
}

} // namespace timetable

#include "moc_left_out_window.cpp"
