/*
 * Fills the tables that exam mark sheets depend on and writes the sheets themselves in bulk.
 * Levels, subjects, terms and assessment types are inserted only when their id is missing, while
 * grade bands and sheets are added anew on each call. divisionRolls turns a year's roll into one
 * student list per class division, in the form ExamSheetWriter::add takes. Bands and sheets pass
 * through InsertRows, which needs finish() after the last add.
 */
#include "exam_sheets.h"

#include "school_data.h"

namespace bench {

void addGradeBands(db::Database& database, int levelId, const QList<std::pair<int, QString>>& bands)
{
    // Bands are kept for a stored level.
    database.exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) SELECT CAST(? AS INTEGER), CAST(? AS VARCHAR(50)) "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Levels WHERE nLevelID = ?)"),
                  {levelId, QStringLiteral("LEVEL %1").arg(levelId), levelId});
    InsertRows band(database,
                    QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc)"),
                    QStringLiteral("(?, ?, ?, ?, '', '')"));
    // Bands must come from the highest down, as each lower end is taken from the next entry. Tops
    // of 100, 79 and 59 give 100 to 80, 79 to 60 and 59 to 0.
    for (qsizetype b = 0; b < bands.size(); ++b)
        band.add({levelId, bands[b].first, b + 1 < bands.size() ? bands[b + 1].first + 1 : 0, bands[b].second});
    band.finish();
}

namespace {

// Stores each of `ids` missing from `table`: `rows` selects the row of an id
// and a name (its first two placeholders), ending in a condition.
void storeMissing(db::Database& database, const QString& rows, const QString& table, const QString& key,
                  const QList<int>& ids, const QString& names)
{
    // The id is bound twice, as the new row's key and again in the appended check, which makes a
    // second run insert nothing.
    for (const int id : ids)
        database.exec(rows + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(table, key),
                      {id, names.arg(id), id});
}

} // namespace

void addSheetLists(db::Database& database, const QList<int>& subjects, const QList<int>& terms, const QList<int>& examTypes)
{
    const QString idAndName = QStringLiteral("CAST(? AS INTEGER), CAST(? AS VARCHAR(50))");
    storeMissing(database,
                 QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) SELECT %1, 0 WHERE 1 = 1")
                     .arg(idAndName),
                 QStringLiteral("Subjects"), QStringLiteral("nsubjectid"), subjects, QStringLiteral("SHEET SUBJECT %1"));
    // Dates and year come from the latest academic year's row; with no academic year stored the
    // select is empty and no term is added.
    storeMissing(database,
                 QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) SELECT %1, dfromdate, "
                                "dtodate, nYearID FROM AcademicYear WHERE nYearID = (SELECT max(nYearID) FROM AcademicYear)")
                     .arg(idAndName),
                 QStringLiteral("Terms"), QStringLiteral("Termid"), terms, QStringLiteral("TERM %1"));
    storeMissing(database,
                 QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) SELECT %1 WHERE 1 = 1").arg(idAndName),
                 QStringLiteral("ExamTypes"), QStringLiteral("nExamTypeid"), examTypes, QStringLiteral("SHEET TYPE %1"));
}

QList<DivisionRoll> divisionRolls(db::Database& database, int yearId, int exceptClassId)
{
    QList<DivisionRoll> divisions;
    Rows roll(database, QStringLiteral("SELECT nclassid, cdivisionid, sadmnno FROM StudentClass "
                                       "WHERE nYearID = ? AND nclassid <> ? ORDER BY nclassid, cdivisionid"),
              {yearId, exceptClassId});
    while (roll.next()) {
        // Comparing with the last entry alone is enough because the query sorts by class and
        // division, so a division's students arrive together. The empty test comes first, as
        // last() needs an element.
        if (divisions.isEmpty() || divisions.last().classId != roll.value(0).toInt()
            || divisions.last().division != roll.value(1).toString())
            divisions.append({roll.value(0).toInt(), roll.value(1).toString(), {}});
        divisions.last().students << roll.value(2).toString();
    }
    return divisions;
}

// m_row is built with m_head, so m_head must stay declared before it. The highest id is read once,
// as 0 for an empty table, so nothing else may add sheets while a writer is in use.
ExamSheetWriter::ExamSheetWriter(db::Database& database, const QVariant& examGrade)
    : m_head(database, QStringLiteral("INSERT INTO ExamMarkHDR"), QStringLiteral("(?, ?, ?, 0, ?, ?, ?, ?, 50, 20)")),
      m_row(database, QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, attendence)"),
            QStringLiteral("(?, ?, ?, 'NONE', ?, 'p')"), m_head),
      m_examGrade(examGrade),
      m_markId(database.scalar(QStringLiteral("SELECT COALESCE(max(MarkID), 0) FROM ExamMarkHDR")).toInt())
{
}

void ExamSheetWriter::add(int classId, const QString& division, int subjectId, int termId, int examTypeId, int yearId,
                          const QStringList& students)
{
    m_head.add({++m_markId, classId, division, subjectId, termId, examTypeId, yearId});
    // The count goes up before it is multiplied: the first marks are 17.5, 24.5 and 31.5, and the
    // sixth wraps round to 11.5.
    for (const QString& student : students)
        m_row.add({m_markId, student, QString::number(10 + (++m_marks * 7) % 41) + QStringLiteral(".5"), m_examGrade});
}

void ExamSheetWriter::finish()
{
    // Sheets go before their rows, which refer to them by MarkID.
    m_head.finish();
    m_row.finish();
}

} // namespace bench
