#pragma once

#include "insert_rows.h"
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// Exam mark sheets the mark-sheet benchmarks generate on the large school.
namespace bench {

// The grade bands of a level (stored first when missing): each grade from its
// top percentage down to just above the next band's top, the last down to 0.
void addGradeBands(db::Database& database, int levelId, const QList<std::pair<int, QString>>& bands);

// The subjects, terms and assessment types a benchmark's sheets name, each
// stored when missing (a term in the latest year).
void addSheetLists(db::Database& database, const QList<int>& subjects, const QList<int>& terms, const QList<int>& examTypes);

// The students of one class division on a year's roll.
struct DivisionRoll {
    int classId = 0;
    QString division;
    QStringList students;
};

// Every class division of the year's roll but those of exceptClassId, in
// class and division order.
QList<DivisionRoll> divisionRolls(db::Database& database, int yearId, int exceptClassId = 0);

// Writes exam mark sheets (ExamMarkHDR, maximum 50, minimum 20) under the ids
// after the highest stored, each with a mark of some .5 for every student of
// the sheet, the marks running on from sheet to sheet; finish() writes the
// last of them.
class ExamSheetWriter {
public:
    // examGrade: the grade each row is stored with; none when null.
    explicit ExamSheetWriter(db::Database& database, const QVariant& examGrade = QVariant(QMetaType::fromType<QString>()));

    void add(int classId, const QString& division, int subjectId, int termId, int examTypeId, int yearId,
             const QStringList& students);
    void finish();

private:
    InsertRows m_head;
    InsertRows m_row;
    QVariant m_examGrade;
    int m_markId = 0;
    int m_marks = 0;
};

} // namespace bench
