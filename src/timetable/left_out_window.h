#pragma once

#include "timetable/generation_run.h"
#include "timetable/week_shape.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;

namespace timetable {

// The summary of a generation run, in one window that fits the screen: the
// lessons left out or placed without a teacher, each kind under its heading,
// grouped by cause with the periods and class subjects each cause left out, the
// lessons one a line (a long list scrolls); then the gaps and holes of the
// week made.
class LeftOutLessonsWindow : public QDialog {
    Q_OBJECT
public:
    LeftOutLessonsWindow(const GenerationResult& result, const WeekShape& shape, QWidget* parent = nullptr);

    const WeekShape& shape() const { return m_shape; }

    QLabel* lblLeftOut = nullptr;
    QTreeWidget* tvwLeftOut = nullptr;
    QDialogButtonBox* cmdClose = nullptr;

private:
    WeekShape m_shape;
    // The lessons of one kind under its heading, each cause counting what it `counted` ("left out").
    void addKind(const QString& heading, const QString& counted, const QVector<LeftOutLesson>& lessons);
};

} // namespace timetable
