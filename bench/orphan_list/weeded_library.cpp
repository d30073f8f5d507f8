#include "orphan_list/weeded_library.h"

#include "school_data.h"

#include "library/lending.h"
#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"

#include <algorithm>

namespace bench::weeded {

void writeWeededLibrary(db::Database& database, int loans, LoanNumbers loanNumbers)
{
    const bool numbered = loanNumbers == LoanNumbers::Kept;
    // A loan's columns and values, its number first where the school keeps one.
    const QString numberColumn = numbered ? QStringLiteral("nloanid, ") : QString();
    const QString numberValue = numbered ? QStringLiteral("?, ") : QString();
    const auto withNumber = [numbered](int number, QVariantList values) {
        if (numbered)
            values.prepend(number);
        return values;
    };
    const int titles = bench::scaled(kTitles);
    const int goneSubjects = bench::scaled(kGoneSubjects);
    const QStringList roll = bench::yearRoll(database, modMain::gnYearId);
    db::Transaction transaction(database);
    const int firstTitle = database.scalar(QStringLiteral("SELECT COALESCE(MAX(ntitleid), 0) FROM Titles")).toInt() + 1;
    bench::InsertRows title(database, QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies, stitlekey)"),
        QStringLiteral("(?, ?, ?, name_key(?))"));
    for (int t = 0; t <= titles + 1; ++t) {
        const QString name = QStringLiteral("ORPHAN LIST TITLE %1").arg(t, 4, 10, QLatin1Char('0'));
        title.add({firstTitle + t, name, kCopiesATitle, name});
    }
    title.finish();
    bench::InsertRows copy(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
        QStringLiteral("(?, ?, ?, 'X')"));
    for (int t = 0; t < titles; ++t)
        for (int c = 1; c <= kCopiesATitle; ++c)
            copy.add({QStringLiteral("OL%1-%2").arg(t).arg(c), firstTitle + t, library::kCopyAvailable});
    // The title of the mended loan: its first copy out, its second on the shelf.
    copy.add({kMendedCopy, firstTitle + titles, library::kCopyIssued});
    copy.add({kGivenCopy, firstTitle + titles, library::kCopyAvailable});
    copy.add({kPaddedMendedCopy, firstTitle + titles + 1, library::kCopyIssued});
    copy.add({kPaddedGivenCopy, firstTitle + titles + 1, library::kCopyAvailable});
    copy.finish();
    // Years of returned loans, each copy lent in turn, a fine now and then.
    bench::InsertRows loan(database,
        QStringLiteral("INSERT INTO IssueBook (%1sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, nfineamt)")
            .arg(numberColumn),
        QStringLiteral("(%1?, ?, ?, ?, 'R', ?, ?)").arg(numberValue));
    int loanNumber =
        numbered ? database.scalar(QStringLiteral("SELECT COALESCE(max(nloanid), 0) FROM IssueBook")).toInt() : 0;
    const int copies = titles * kCopiesATitle;
    const QDate first(2016, 1, 4);
    for (int i = 0; i < loans; ++i) {
        const int at = i % copies;
        const QDate issued = first.addDays(i / copies);
        loan.add(withNumber(++loanNumber, {roll.at(i % roll.size()), issued, issued.addDays(14),
            QStringLiteral("OL%1-%2").arg(at / kCopiesATitle).arg(at % kCopiesATitle + 1), issued.addDays(10),
            i % 10 == 0 ? QStringLiteral("1.50") : QStringLiteral("0")}));
    }
    loan.finish();
    // Teachers whose codes the earlier release kept with leading zeros.
    bench::InsertRows teacher(database,
        QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name)"),
        QStringLiteral("(?, 'MR', 'GONE', ?, ?)"));
    for (int t = 0; t < kGoneTeachers; ++t)
        teacher.add({kFirstGoneTeacher + t, QStringLiteral("TEACHER %1").arg(t), QStringLiteral("GT%1").arg(t)});
    teacher.finish();
    transaction.commit();
    for (const QString& copyNamed : {kMendedCopy, kPaddedMendedLoan})
        testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (%1sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                           "VALUES (%2?, ?, ?, ?, 'I')")
                .arg(numberColumn, numberValue),
            withNumber(++loanNumber, {roll.constFirst(), QDate(2026, 1, 5), QDate(2026, 1, 19), copyNamed}));
    // The copies' numbers as the earlier release stored them on the loans:
    // the first copy of the first titles with trailing blanks, on every other
    // day's loans; the second copy of the next titles in lower case; the
    // last copy, which stands, in either form now and then.
    const auto numbers = [](int from, int to, int copy) {
        QStringList named;
        for (int t = from; t < to; ++t)
            named << QStringLiteral("OL%1-%2").arg(t).arg(copy);
        return db::textListValue(named);
    };
    const QString list = database.dialect().textList();
    const QString ofCopies = QStringLiteral("naceno IN (SELECT k.t FROM %1 k)").arg(list);
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = naceno || '  ' WHERE %1 AND day(dissuedate) % 2 = 0").arg(ofCopies),
        {numbers(0, std::min(titles, kPaddedTitles), 1)});
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = lower(naceno) WHERE %1").arg(ofCopies),
        {numbers(std::min(titles, kPaddedTitles), std::min(titles, kPaddedTitles + kLowerCaseTitles), 2)});
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = CASE WHEN day(dissuedate) % 3 = 0 THEN lower(naceno) "
                       "ELSE naceno || ' ' END WHERE %1 AND day(dissuedate) % 3 <> 2").arg(ofCopies),
        {numbers(0, titles, kCopiesATitle)});
    // Subjects deleted while a class and a teacher still named each, as the
    // earlier release left them: one statement a table.
    QStringList classRows;
    QStringList teacherRows;
    QVariantList classValues;
    QVariantList teacherValues;
    for (int s = 0; s < goneSubjects; ++s) {
        classRows << QStringLiteral("(?, ?, 0, ?, 1)");
        classValues << modMain::gnYearId << 1 + s % 12 << kFirstGoneSubject + s;
        // Standing teachers named now and then with leading zeros, a
        // division in lower case with a trailing blank.
        teacherRows << QStringLiteral("(?, ?, ?, ?, ?, 1)");
        teacherValues << modMain::gnYearId
                      << (s % 4 == 0 ? QStringLiteral("00%1").arg(1 + s % 100) : QString::number(1 + s % 100))
                      << 1 + s % 12 << (s % 4 == 1 ? QStringLiteral("a ") : QStringLiteral("A")) << kFirstGoneSubject + s;
    }
    // Subjects of the gone teachers, named with leading zeros.
    for (int t = 0; t < kGoneTeachers; ++t) {
        teacherRows << QStringLiteral("(?, ?, ?, 'A', ?, 1)");
        teacherValues << modMain::gnYearId << QStringLiteral("00%1").arg(kFirstGoneTeacher + t) << 1 + t % 12
                      << 1 + t % 10;
    }
    testsupport::writeAsEarlierRelease(QStringLiteral("ClassSubjects"),
        QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, "
                       "nsubjectid, hoursperweek) VALUES %1")
            .arg(classRows.join(QStringLiteral(", "))),
        classValues);
    testsupport::writeAsEarlierRelease(QStringLiteral("TeacherSubjects"),
        QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, "
                       "divisionid, nsubjectid, nmax) VALUES %1")
            .arg(teacherRows.join(QStringLiteral(", "))),
        teacherValues);
    // The weeded copies, their loans kept.
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"),
        QStringLiteral("naceno IN (?, ?) OR (naceno LIKE 'OL%' AND naceno NOT LIKE 'OLM%' "
                       "AND CAST(substr(naceno, length(naceno), 1) AS INTEGER) <= ?)"),
        {kMendedCopy, kPaddedMendedCopy, kGoneCopiesATitle});
    testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code >= ?"),
                                        {kFirstGoneTeacher});
}

} // namespace bench::weeded
