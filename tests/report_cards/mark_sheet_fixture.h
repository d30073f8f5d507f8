#pragma once

#include "report_card_fixture.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/primary_mark_window.h"
#include "report_cards/report_card_form.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDate>
#include <QtTest>
#include <memory>

// The school the mark-sheet tests share: a reception, a primary and a
// secondary class with two divisions in the signed-in year 3, terms of years
// 2 and 3, two assessment types, students in division A of each class.
namespace marksheettest {

constexpr int kYear = 3;

using reportcardtest::entries;
using reportcardtest::exec;
using reportcardtest::openWindow;
using reportcardtest::pick;

inline void seedSchool()
{
    modMain::gnYearId = kYear;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                        "(1, 'BABY CLASS', 1), (2, 'STD 1', 2), (3, 'FORM 1', 3), (4, 'STD 2', 2)"));
    reportcardtest::seedLevels({1, 2, 3});
    reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                        "(3, 1, 'A', 0), (3, 1, 'B', 0), (3, 2, 'A', 0), (3, 2, 'B', 0), (3, 3, 'A', 0), "
                        "(3, 3, 'B', 0), (2, 2, 'C', 0)"));
    reportcardtest::seedAcademicYears();
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) VALUES "
                        "(1, 'TERM 1', ?, ?, 2, 50), (2, 'TERM 2', ?, ?, 3, 60), (3, 'TERM 1', ?, ?, 3, 0)"),
         {QDate(2025, 1, 5), QDate(2025, 4, 1), QDate(2026, 5, 5), QDate(2026, 8, 1), QDate(2026, 1, 5),
          QDate(2026, 4, 1)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'END TERM')"));
    exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Good work'), (2, 'Can''t stop')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                        "('1001', 'AMY', NULL, NULL, 'BABY', 'Y'), ('1002', 'JOHN', NULL, NULL, 'DOE', 'Y'), "
                        "('1003', 'JOHN', NULL, NULL, 'DOE', 'Y'), ('1004', 'GONE', NULL, NULL, 'AWAY', 'N'), "
                        "('1005', 'FRED', NULL, NULL, 'FORM', 'Y')"));
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                        "('1001', 3, 1, 'A'), ('1002', 3, 2, 'A'), ('1003', 3, 2, 'A'), ('1004', 3, 2, 'A'), "
                        "('1005', 3, 3, 'A')"));
    exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) VALUES "
                        "(1, 'HALVERIN', 'PRINCIPAL P', 'PRIMARY HEAD', 'SECONDARY HEAD', NULL)"));
}

// An empty database holding the shared school.
inline void startWithSchool()
{
    testsupport::resetDatabase();
    seedSchool();
}

// The shared school with MATHS (its part NUMBERS) and BIOLOGY taught to STD 1.
inline void seedStdOneSubjects()
{
    seedSchool();
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (11, 'NUMBERS', 'NUM', 1), (12, 'BIOLOGY', 'BIO', 0)"));
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 2, 0, 1, 6), (3, 2, 0, 12, 4)"));
}

// The primary sheet of STD 1's division A for the assessment type and
// pupil, as a user picks them, opened for editing by its Edit button.
inline std::unique_ptr<report_cards::frmPrimaryMark> primarySheetBeingEdited(const QString& examType,
                                                                              const QString& pupil)
{
    auto window = openWindow<report_cards::frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
    if (!window)
        return window;
    pick(window->dbcClass, QStringLiteral("STD 1"));
    pick(window->dbcDivision, QStringLiteral("A"));
    pick(window->dbcExamType, examType);
    pick(window->dbcSubject, pupil);
    window->cmdOprn.editButton()->click();
    return window;
}

} // namespace marksheettest
