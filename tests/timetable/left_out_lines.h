#pragma once

#include "timetable/left_out_window.h"

#include <QStringList>
#include <QTreeWidget>

// What the window of left-out lessons of a generation run lists, one text a
// line indented by its depth (kind, cause, lesson); empty when no such window
// is open.
namespace timetabletest {

inline void addTreeLines(QStringList& lines, const QTreeWidgetItem* item, int depth)
{
    lines << QString(2 * depth, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        addTreeLines(lines, item->child(i), depth + 1);
}

inline timetable::LeftOutLessonsWindow* leftOutWindow(const QObject& timetableWindow)
{
    for (timetable::LeftOutLessonsWindow* window : timetableWindow.findChildren<timetable::LeftOutLessonsWindow*>())
        if (window->isVisible())
            return window;
    return nullptr;
}

inline QStringList leftOutLines(const QObject& timetableWindow)
{
    QStringList lines;
    if (const timetable::LeftOutLessonsWindow* window = leftOutWindow(timetableWindow))
        for (int i = 0; i < window->tvwLeftOut->topLevelItemCount(); ++i)
            addTreeLines(lines, window->tvwLeftOut->topLevelItem(i), 0);
    return lines;
}

} // namespace timetabletest
