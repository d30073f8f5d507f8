#include "timetable/timetable_store.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include "staff/teachers.h"
#include "timetable/cell_text.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <optional>
#include <set>

namespace timetable {

bool hasStoredTimetable(db::Database& database, int classId)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM TimeTableHdr WHERE nclassid = ?"), {classId}).toInt() > 0;
}

namespace {

constexpr qlonglong kLargestHeader = 2147483647;
const QString kTimetableNotSaved = QStringLiteral("the timetable is not saved.");

struct Employee {
    QString code;
    QString shortName;
    QString name;
};

// A teacher's or a subject's short name as lessons are matched by it.
QString shortNameKey(const QString& shortName)
{
    return shortName.trimmed().toUpper();
}

// An entry that names its teacher by short name alone.
bool namesTeacherByShortName(const StoredEntry& entry)
{
    return entry.teacherCode.isEmpty() && !shortNameKey(entry.teacher).isEmpty();
}

// The staff list as the save finds it, by code and by short name (the first
// code of a short name two share).
struct StaffList {
    QHash<QString, Employee> byCode;
    QHash<QString, Employee> byShortName;

    // The employee an entry names: by its code when it has one (a code no
    // longer on the list names an employee of that code and no name), else by
    // the short name it shows; none when neither names one.
    Employee employeeOf(const StoredEntry& entry) const
    {
        if (!entry.teacherCode.isEmpty())
            return byCode.value(entry.teacherCode, Employee{entry.teacherCode, entry.teacher, QString()});
        if (!entry.teacher.isEmpty())
            return byShortName.value(shortNameKey(entry.teacher));
        return Employee();
    }
};

StaffList readStaffList(db::Database& database)
{
    StaffList staff;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT Emp_Code, Short_Name, COALESCE(Other_Names, '') || ' ' || COALESCE(SurName, '') "
                                     "FROM Employee ORDER BY Emp_Code"))
             .rows) {
        const Employee employee{row.value(0).toString(), row.value(1).toString().trimmed(), row.value(2).toString().trimmed()};
        staff.byCode.insert(employee.code, employee);
        const QString key = shortNameKey(employee.shortName);
        if (!key.isEmpty() && !staff.byShortName.contains(key))
            staff.byShortName.insert(key, employee);
    }
    return staff;
}

// The staff list read in the save. A lesson naming its teacher by short
// name alone brings no code whose lock a deletion of that member would
// meet: the codes its short name names are locked first and the list read
// again, so that a member dropped at another workstation meanwhile is found
// gone by the short name the week shows, not by a code the user never saw.
StaffList staffListOfSave(db::Database& database, const QVector<StoredDayRow>& rows)
{
    StaffList staff = readStaffList(database);
    QStringList codes;
    for (const StoredDayRow& row : rows)
        for (const StoredEntry& entry : row.entries)
            if (namesTeacherByShortName(entry))
                if (const QString code = staff.employeeOf(entry).code; !code.isEmpty())
                    codes << code;
    if (codes.isEmpty())
        return staff;
    // In the order of their names, as the check of the codes named takes
    // them again below.
    std::set<QString> locks;
    const db::NamedCodes named = staff::namedStaff(codes);
    for (const QVariant& key : named.keys)
        locks.insert(db::codeLockName(named.codeTable, key));
    db::lockNamesShared(database, QStringList(locks.cbegin(), locks.cend()));
    return readStaffList(database);
}

// The codes one class and division's stored week names.
struct WeekCodes {
    QVariantList subjects;
    QStringList staff;
    // The short names (keys) of its lessons stored without a teacher code.
    QSet<QString> uncodedStaff;
};

// The codes the classes' stored weeks name now, which the save may keep as
// they stand: divisions, subjects and members of staff, with the full name
// stored beside each member's code (a member gone from the staff list has
// no other).
struct StoredWeekCodes {
    // By class and division (trimmed): a code kept from before passes only in
    // the week that names it, never in a new place.
    QHash<std::pair<int, QString>, WeekCodes> weeks;
    QStringList staff;
    QHash<QString, QString> staffNames;
};

StoredWeekCodes storedWeekCodes(db::Database& database, const QVector<int>& classIds)
{
    StoredWeekCodes codes;
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT DISTINCT h.nclassid, h.cdivisionid, d.nSubjectID, d.tempid, d.vName, d.tShortName "
                       "FROM TimeTableHdr h LEFT JOIN TimeTableDet d ON d.nfkTTHDR = h.nTTHDR WHERE h.nclassid IN %1")
            .arg(database.dialect().numberList()),
        {db::numberListValue(classIds)});
    for (const QVariantList& row : rows.rows) {
        WeekCodes& week = codes.weeks[{row.value(0).toInt(), row.value(1).toString().trimmed()}];
        week.subjects << row.value(2);
        const QString code = row.value(3).toString().trimmed();
        week.staff << code;
        codes.staff << code;
        if (const QString name = row.value(4).toString().trimmed(); !name.isEmpty())
            codes.staffNames.insert(code, name);
        if (const QString shortName = shortNameKey(row.value(5).toString()); code.isEmpty() && !shortName.isEmpty())
            week.uncodedStaff.insert(shortName);
    }
    return codes;
}

// The stored lessons of the teachers in the weeks of every class not in
// `exceptClassIds`, as places. The other classes' day rows are looked for
// first: a save of every class reads none of the lessons it replaces.
QVector<LessonPlace> otherClassesLessons(db::Database& database, const QVector<int>& exceptClassIds,
                                         const QStringList& teachers)
{
    QHash<qint64, QString> placeOfHeader;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT h.nTTHDR, COALESCE(c.sclassname, ''), h.cdivisionid FROM TimeTableHdr h "
                                     "LEFT JOIN Classes c ON c.nclassid = h.nclassid WHERE h.nclassid NOT IN %1")
                          .arg(database.dialect().numberList()),
                      {db::numberListValue(exceptClassIds)})
             .rows)
        placeOfHeader.insert(row.value(0).toLongLong(),
                             QStringLiteral("%1 %2").arg(row.value(1).toString().trimmed(), row.value(2).toString().trimmed()));
    QVector<LessonPlace> lessons;
    if (placeOfHeader.isEmpty())
        return lessons;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT d.nfkTTHDR, d.tempid, d.sDay, d.speriod FROM TimeTableDet d "
                                     "WHERE d.tempid IN %1")
                          .arg(database.dialect().textList()),
                      {db::textListValue(teachers)})
             .rows) {
        const auto place = placeOfHeader.constFind(row.value(0).toLongLong());
        if (place != placeOfHeader.cend())
            lessons << LessonPlace{row.value(1).toString().trimmed(), QString(), row.value(2).toString().trimmed(), row.value(3).toInt(),
                                   *place};
    }
    return lessons;
}

// The rows' teachers (their codes: `teachers`) in two places at once, among
// the rows and against the stored weeks of the other classes as the save
// finds them.
QVector<TeacherClash> clashesOfSave(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows,
                                    const StaffList& staff, const QSet<QString>& teachers)
{
    if (teachers.isEmpty())
        return {};
    QHash<int, QString> classNames;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT nclassid, sclassname FROM Classes WHERE nclassid IN %1").arg(database.dialect().numberList()),
                      {db::numberListValue(classIds)})
             .rows)
        classNames.insert(row.value(0).toInt(), row.value(1).toString().trimmed());
    QVector<LessonPlace> week;
    for (const StoredDayRow& row : rows) {
        const QString place = QStringLiteral("%1 %2").arg(classNames.value(row.classId), row.division.trimmed());
        for (const StoredEntry& entry : row.entries)
            if (const QString code = staff.employeeOf(entry).code; !code.isEmpty())
                week << LessonPlace{code, entry.teacher, row.day, entry.column, place};
    }
    return teacherClashes(week, otherClassesLessons(database, classIds, QStringList(teachers.cbegin(), teachers.cend())));
}

// Whether a member of staff once had the short name: one deleted through
// the program since, or one a stored lesson names.
bool shortNameWasOnStaff(db::Database& database, const QString& shortName)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM DeletedCodes WHERE sCodeTable = 'employee' AND upper(rtrim(sCodeName)) = ? "
                               "UNION ALL SELECT 1 FROM TimeTableDet WHERE upper(rtrim(tShortName)) = ?"),
                {shortName.trimmed().toUpper(), shortName.trimmed().toUpper()})
        .isValid();
}

// A lesson naming its teacher by a short name no member of staff on the
// list has is refused, unless the stored week of its class and division
// holds that short name without a code already (kept from before).
void refuseUnknownShortNames(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows,
                             const StaffList& staff, std::optional<StoredWeekCodes>& stored)
{
    for (const StoredDayRow& row : rows)
        for (const StoredEntry& entry : row.entries) {
            if (!namesTeacherByShortName(entry) || staff.byShortName.contains(shortNameKey(entry.teacher)))
                continue;
            if (!stored)
                stored = storedWeekCodes(database, classIds);
            if (!stored->weeks.value({row.classId, row.division.trimmed()}).uncodedStaff.contains(shortNameKey(entry.teacher)))
                throw db::CodeRefusal(QStringLiteral("The member of staff %1 is %2 on the staff list: %3")
                                          .arg(entry.teacher.trimmed(),
                                               shortNameWasOnStaff(database, entry.teacher) ? QStringLiteral("no longer")
                                                                                            : QStringLiteral("not"),
                                               kTimetableNotSaved));
        }
}

// One run of the save, in its transaction: the stored weeks replaced, or
// the clashes not among `keptClashes` given back with nothing written.
// The classes, subjects and teachers the rows name as the grid showed them,
// each once; those a stored week keeps from before (`stored`, read when a
// code named is gone) are saved again as they stand, and left out.
QVector<db::ShownEntry> shownEntriesOfWeeks(const QVector<StoredDayRow>& rows, const std::optional<StoredWeekCodes>& stored)
{
    QSet<QString> kept;
    if (stored) {
        for (const WeekCodes& week : stored->weeks) {
            for (const QVariant& subject : week.subjects)
                kept.insert(QStringLiteral("s") + subject.toString());
        }
        for (const QString& code : stored->staff)
            kept.insert(QStringLiteral("e") + code.trimmed());
    }
    QVector<db::ShownEntry> shown;
    QSet<QString> listed;
    const auto add = [&](const QString& key, db::ShownEntry entry) {
        if (!kept.contains(key) && !listed.contains(key)) {
            listed.insert(key);
            shown << std::move(entry);
        }
    };
    for (const StoredDayRow& row : rows) {
        add(QStringLiteral("c") + QString::number(row.classId), {QStringLiteral("Classes"), row.classId, row.className});
        for (const StoredEntry& entry : row.entries) {
            if (entry.subjectId != 0)
                add(QStringLiteral("s") + QString::number(entry.subjectId),
                    {QStringLiteral("Subjects"), entry.subjectId, entry.subject, QStringLiteral("e.sshortname")});
            if (!entry.teacherCode.trimmed().isEmpty())
                add(QStringLiteral("e") + entry.teacherCode.trimmed(),
                    {QStringLiteral("Employee"), entry.teacherCode.trimmed(), entry.teacher});
        }
    }
    return shown;
}

QVector<TeacherClash> writeWeeks(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows,
                                 const QVector<TeacherClash>& keptClashes)
{
    // The lock of the header ids comes first: a second workstation waits here
    // and deletes only after this save's rows are in. Every timetable save
    // takes it, so the clashes looked for below stand until the commit.
    const QList<int> headerIds =
        db::nextIds(database, QStringLiteral("TimeTableHdr"), QStringLiteral("nTTHDR"), kLargestHeader, int(rows.size()));
    // The staff list is read in the save, so that a member of staff
    // dropped from it since the week was set is found gone below.
    const StaffList staff = staffListOfSave(database, rows);
    std::optional<StoredWeekCodes> stored;
    refuseUnknownShortNames(database, classIds, rows, staff, stored);
    // The classes, divisions, subjects and teachers the rows name, each once.
    QSet<int> classesNamed;
    QSet<QString> divisionsNamed;
    QSet<int> subjectsNamed;
    QSet<QString> teachersNamed;
    // A refusal names a teacher as the cells show him: by his short name.
    QHash<QString, QString> shortNameOfCode;
    for (const StoredDayRow& row : rows) {
        classesNamed.insert(row.classId);
        divisionsNamed.insert(row.division);
        for (const StoredEntry& entry : row.entries) {
            if (entry.subjectId != 0)
                subjectsNamed.insert(entry.subjectId);
            if (const QString code = staff.employeeOf(entry).code; !code.isEmpty()) {
                teachersNamed.insert(code);
                if (const std::optional<qlonglong> number = staff::storedCodeNumber(code); number && !entry.teacher.trimmed().isEmpty())
                    shortNameOfCode.insert(QString::number(*number), entry.teacher.trimmed());
            }
        }
    }
    const auto namedTeachers = [&shortNameOfCode](const QStringList& codes) {
        db::NamedCodes named = staff::namedStaff(codes);
        named.keyWords = shortNameOfCode;
        return named;
    };
    QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {}},
                                  {QStringLiteral("Division"), {}},
                                  {QStringLiteral("Subjects"), {}},
                                  namedTeachers(teachersNamed.values())};
    for (const int classId : classesNamed)
        named[0].keys << classId;
    for (const QString& division : divisionsNamed)
        named[1].keys << division;
    for (const int subjectId : subjectsNamed)
        named[2].keys << subjectId;
    // Before the stored weeks go: every code named is still stored, under
    // its lock, unless the stored week of that class and division holds it
    // already (kept from before, saved again as it stands).
    // The stored weeks are read for this only when a code is missing, and
    // each week is then looked at alone.
    try {
        db::refuseDeletedCodes(database, named, kTimetableNotSaved);
    } catch (const db::CodeRefusal&) {
        if (!stored)
            stored = storedWeekCodes(database, classIds);
        QHash<std::pair<int, QString>, QVector<const StoredDayRow*>> rowsOfWeek;
        for (const StoredDayRow& row : rows)
            rowsOfWeek[{row.classId, row.division.trimmed()}] << &row;
        for (auto week = rowsOfWeek.cbegin(); week != rowsOfWeek.cend(); ++week) {
            const auto found = stored->weeks.constFind(week.key());
            const bool weekStored = found != stored->weeks.cend();
            QSet<int> subjects;
            QSet<QString> teachers;
            for (const StoredDayRow* row : week.value())
                for (const StoredEntry& entry : row->entries) {
                    if (entry.subjectId != 0)
                        subjects.insert(entry.subjectId);
                    if (const QString code = staff.employeeOf(entry).code; !code.isEmpty())
                        teachers.insert(code);
                }
            QVector<db::NamedCodes> weekNamed{
                {QStringLiteral("Classes"), {week.key().first}},
                {QStringLiteral("Division"), {week.key().second},
                 weekStored ? QVariantList{week.key().second} : QVariantList()},
                {QStringLiteral("Subjects"), QVariantList(subjects.cbegin(), subjects.cend()),
                 weekStored ? found->subjects : QVariantList()},
                namedTeachers(teachers.values())};
            if (weekStored)
                weekNamed[3].kept = staff::namedStaff(found->staff).keys;
            db::refuseDeletedCodes(database, weekNamed, kTimetableNotSaved);
        }
    }
    // A class, subject or teacher deleted since the week was shown and its
    // number given again names another entry than the one the cells show.
    db::refuseReplacedEntries(database, shownEntriesOfWeeks(rows, stored), kTimetableNotSaved);
    // A teacher's code that is no number names nobody on the staff list.
    for (const QString& code : teachersNamed) {
        if (staff::storedCodeNumber(code))
            continue;
        if (!stored)
            stored = storedWeekCodes(database, classIds);
        if (!stored->staff.contains(code.trimmed()))
            throw db::CodeRefusal(
                QStringLiteral("The member of staff %1 does not exist: %2").arg(code.trimmed(), kTimetableNotSaved));
    }
    // The week as it would stand: a teacher in two places at once that the
    // user was not asked about stops the save here.
    if (const QVector<TeacherClash> clashes = clashesOfSave(database, classIds, rows, staff, teachersNamed);
        !everyClashAsked(clashes, keptClashes))
        db::rollBackWith(clashes);
    // The classes' stored weeks go in one statement a table, whatever the
    // number of classes.
    const QString classes = db::numberListValue(classIds);
    const QString classList = database.dialect().numberList();
    database.exec(QStringLiteral("DELETE FROM TimeTableDet WHERE nfkTTHDR IN "
                                 "(SELECT nTTHDR FROM TimeTableHdr WHERE nclassid IN %1)")
                      .arg(classList),
                  {classes});
    database.exec(QStringLiteral("DELETE FROM TimeTableHdr WHERE nclassid IN %1").arg(classList), {classes});
    // A detail names its header: every header is written before the details.
    db::RowChunks headers(database,
                          db::insertStatement(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid)")),
                          QStringLiteral("(?, ?, ?, ?)"));
    qsizetype header = 0;
    for (const StoredDayRow& row : rows)
        headers.add({headerIds.at(header++), row.row, row.classId, row.division});
    headers.finish();
    db::RowChunks details(database,
                          db::insertStatement(QStringLiteral(
                              "INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, nSubjectID, tempid, "
                              "tShortName, vName, nRow, nCol, nEntry)")),
                          QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    header = 0;
    const QVariant noText(QMetaType(QMetaType::QString));
    const QVariant noNumber(QMetaType(QMetaType::Int));
    for (const StoredDayRow& row : rows) {
        QHash<int, int> entryOfColumn;
        for (const StoredEntry& entry : row.entries) {
            Employee employee = staff.employeeOf(entry);
            // A member of staff no longer on the list (kept from before:
            // the check above let it pass) keeps the name stored with it.
            if (employee.name.isEmpty() && stored)
                employee.name = stored->staffNames.value(employee.code.trimmed());
            const int number = ++entryOfColumn[entry.column];
            const QVariant code = employee.code.isEmpty() ? noText : QVariant(employee.code);
            const QVariant name = employee.name.isEmpty() ? noText : QVariant(employee.name);
            const QVariant subject = entry.subjectId == 0 ? noNumber : QVariant(entry.subjectId);
            details.add({headerIds.at(header), row.row, row.day, entry.column, entry.subject, subject, code, entry.teacher, name,
                         row.row, entry.column, number});
        }
        ++header;
    }
    details.finish();
    // A school's first save fills the tables from empty: the server plans
    // the statements on them again for what they now hold, instead of
    // keeping plans made for empty tables until its next statistics run.
    if (!headerIds.isEmpty() && headerIds.first() == 1)
        db::gatherStatistics(database, {QStringLiteral("TimeTableHdr"), QStringLiteral("TimeTableDet")});
    database.announceChange(QStringLiteral("TimeTableHdr"));
    database.announceChange(QStringLiteral("TimeTableDet"));
    return {};
}

} // namespace

bool saveTimetables(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows,
                    const KeepClashes& keepClashes)
{
    QVector<TeacherClash> kept;
    for (;;) {
        const QVector<TeacherClash> unasked =
            db::runInTransaction(database, [&] { return writeWeeks(database, classIds, rows, kept); });
        if (unasked.isEmpty())
            return true;
        if (!keepClashes(unasked))
            return false;
        kept = unasked;
    }
}

QStringList staffCodesOf(db::Database& database, const QStringList& shortNames)
{
    const StaffList staff = readStaffList(database);
    QStringList codes;
    for (const QString& shortName : shortNames)
        codes << staff.byShortName.value(shortNameKey(shortName)).code;
    return codes;
}

QVector<TeacherLesson> storedTeacherLessons(db::Database& database, const QVector<int>& exceptClassIds)
{
    QVector<TeacherLesson> lessons;
    // The classes left out stay on the server: a check of the whole school's
    // grid would otherwise fetch every stored lesson only to drop it.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.tempid, d.sDay, d.speriod, h.nclassid, COALESCE(c.sclassname, ''), h.cdivisionid FROM TimeTableDet d "
                       "JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR LEFT JOIN Classes c ON c.nclassid = h.nclassid "
                       "WHERE d.tempid IS NOT NULL AND d.tempid <> '' AND h.nclassid NOT IN %1 "
                       "ORDER BY d.tempid, d.sDay, d.speriod, h.nclassid, h.cdivisionid")
            .arg(database.dialect().numberList()),
        {db::numberListValue(exceptClassIds)});
    while (rows.next())
        lessons << TeacherLesson{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(), rows.value(2).toInt(),
                                 rows.value(3).toInt(), rows.value(4).toString().trimmed(), rows.value(5).toString().trimmed()};
    return lessons;
}

QVector<StoredPeriod> storedTeacherPeriods(db::Database& database, const QVector<int>& exceptClassIds)
{
    QVector<StoredPeriod> periods;
    for (const TeacherLesson& lesson : storedTeacherLessons(database, exceptClassIds)) {
        const int day = dayCodes().indexOf(lesson.day);
        if (day >= 0)
            periods << StoredPeriod{lesson.teacherCode, day, lesson.column};
    }
    return periods;
}

QVector<LoadedEntry> storedEntries(db::Database& database, const QVector<int>& classIds)
{
    QVector<LoadedEntry> entries;
    for (const int classId : classIds) {
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT h.nclassid, h.cdivisionid, d.sDay, d.speriod, d.sshortname, d.tShortName, d.tempid, d.nSubjectID "
                           "FROM TimeTableDet d JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR WHERE h.nclassid = ? "
                           "ORDER BY h.id, h.nTTHDR, d.speriod, d.nEntry"),
            {classId});
        while (rows.next()) {
            LoadedEntry entry;
            entry.classId = rows.value(0).toInt();
            entry.division = rows.value(1).toString().trimmed();
            entry.day = rows.value(2).toString().trimmed();
            entry.column = rows.value(3).toInt();
            entry.subject = rows.value(4).toString().trimmed();
            entry.teacher = rows.value(5).toString().trimmed();
            entry.teacherCode = rows.value(6).toString().trimmed();
            entry.subjectId = rows.value(7).toInt();
            entries << entry;
        }
    }
    return entries;
}

namespace {

// A short name two subjects share names neither: 0.
void addLessonSubject(QHash<QString, int>& subjects, const QString& shortName, int subjectId)
{
    const QString key = shortNameKey(shortName);
    if (key.isEmpty())
        return;
    const auto found = subjects.constFind(key);
    subjects.insert(key, found == subjects.cend() || found.value() == subjectId ? subjectId : 0);
}

} // namespace

LessonSubjects LessonSubjects::read(db::Database& database, int yearId, const QVector<int>& classIds)
{
    LessonSubjects subjects;
    // A lesson shows the short name, or the name of a subject without one.
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT cs.nclassid, s.nsubjectid, COALESCE(s.sshortname, s.ssubjectname) "
                                     "FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                                     "OR s.nMainId = cs.nsubjectid WHERE cs.nyearid = ? AND cs.nclassid IN %1")
                          .arg(database.dialect().numberList()),
                      {yearId, db::numberListValue(classIds)})
             .rows)
        addLessonSubject(subjects.m_ofClass[row.value(0).toInt()], row.value(2).toString(), row.value(1).toInt());
    for (const QVariantList& row :
         database.readAll(QStringLiteral("SELECT nsubjectid, COALESCE(sshortname, ssubjectname) FROM Subjects")).rows)
        addLessonSubject(subjects.m_ofSchool, row.value(1).toString(), row.value(0).toInt());
    return subjects;
}

int LessonSubjects::subjectOf(int classId, const QString& shortName) const
{
    const QString key = shortNameKey(shortName);
    const auto ofClass = m_ofClass.constFind(classId);
    if (ofClass != m_ofClass.cend() && ofClass->contains(key))
        return ofClass->value(key);
    return m_ofSchool.value(key);
}

bool LessonSubjects::knows(int classId, const QString& shortName) const
{
    const QString key = shortNameKey(shortName);
    return m_ofSchool.contains(key) || m_ofClass.value(classId).contains(key);
}

void LessonSubjects::keep(int classId, const QString& shortName, int subjectId)
{
    if (subjectId != 0 && !shortNameKey(shortName).isEmpty())
        m_ofClass[classId].insert(shortNameKey(shortName), subjectId);
}

void LessonSubjects::addUnknown(const LessonSubjects& later)
{
    // The classes' names first: knowing a name for the school would hide them.
    for (auto ofClass = later.m_ofClass.cbegin(); ofClass != later.m_ofClass.cend(); ++ofClass)
        for (auto name = ofClass->cbegin(); name != ofClass->cend(); ++name)
            if (!knows(ofClass.key(), name.key()))
                m_ofClass[ofClass.key()].insert(name.key(), name.value());
    for (auto name = later.m_ofSchool.cbegin(); name != later.m_ofSchool.cend(); ++name)
        if (!m_ofSchool.contains(name.key()))
            m_ofSchool.insert(name.key(), name.value());
}

} // namespace timetable
