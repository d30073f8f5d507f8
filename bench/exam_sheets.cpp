#include "exam_sheets.h"

#include "school_data.h"

namespace bench {

void addGradeBands(db::Database& database, int levelId, const QList<std::pair<int, QString>>& bands)
{
    InsertRows band(database,
                    QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc)"),
                    QStringLiteral("(?, ?, ?, ?, '', '')"));
    for (qsizetype b = 0; b < bands.size(); ++b)
        band.add({levelId, bands[b].first, b + 1 < bands.size() ? bands[b + 1].first + 1 : 0, bands[b].second});
    band.finish();
}

QList<DivisionRoll> divisionRolls(db::Database& database, int yearId, int exceptClassId)
{
    QList<DivisionRoll> divisions;
    Rows roll(database, QStringLiteral("SELECT nclassid, cdivisionid, sadmnno FROM StudentClass "
                                       "WHERE nYearID = ? AND nclassid <> ? ORDER BY nclassid, cdivisionid"),
              {yearId, exceptClassId});
    while (roll.next()) {
        if (divisions.isEmpty() || divisions.last().classId != roll.value(0).toInt()
            || divisions.last().division != roll.value(1).toString())
            divisions.append({roll.value(0).toInt(), roll.value(1).toString(), {}});
        divisions.last().students << roll.value(2).toString();
    }
    return divisions;
}

ExamSheetWriter::ExamSheetWriter(db::Database& database, const QVariant& examGrade)
    : m_head(database, QStringLiteral("INSERT INTO ExamMarkHDR"), QStringLiteral("(?, ?, ?, 0, ?, ?, ?, ?, 50, 20)")),
      m_row(database, QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, attendence)"),
            QStringLiteral("(?, ?, ?, 'NONE', ?, 'p')")),
      m_examGrade(examGrade),
      m_markId(database.scalar(QStringLiteral("SELECT COALESCE(max(MarkID), 0) FROM ExamMarkHDR")).toInt())
{
}

void ExamSheetWriter::add(int classId, const QString& division, int subjectId, int termId, int examTypeId, int yearId,
                          const QStringList& students)
{
    m_head.add({++m_markId, classId, division, subjectId, termId, examTypeId, yearId});
    for (const QString& student : students)
        m_row.add({m_markId, student, QString::number(10 + (++m_marks * 7) % 41) + QStringLiteral(".5"), m_examGrade});
}

void ExamSheetWriter::finish()
{
    m_head.finish();
    m_row.finish();
}

} // namespace bench
