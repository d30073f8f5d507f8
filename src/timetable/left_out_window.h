#pragma once

#include "timetable/generation_run.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;

namespace timetable {

// The lessons a generation run left out or placed without a teacher, in one
// window that fits the screen: each kind under its heading, grouped by
// cause with the lessons and periods of each cause counted, the lessons one
// a line; a long list scrolls.
class LeftOutLessonsWindow : public QDialog {
    Q_OBJECT
public:
    LeftOutLessonsWindow(const GenerationResult& result, QWidget* parent = nullptr);

    QLabel* lblLeftOut = nullptr;
    QTreeWidget* tvwLeftOut = nullptr;
    QDialogButtonBox* cmdClose = nullptr;

private:
    void addKind(const QString& heading, const QVector<LeftOutLesson>& lessons);
};

} // namespace timetable
