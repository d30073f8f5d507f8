#pragma once

#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>
#include <initializer_list>
#include <memory>

// The helpers the report-card tests share: statements on the program's
// connection, the entries of a list, a user's pick and a window opened by name.
namespace reportcardtest {

inline void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Rows of a query on the program's connection, their cells joined by "|", a
// null shown as nullText; with trimCells, each cell without the blanks around
// it (a fixed-width column comes back padded from some servers).
inline QStringList queryRows(const QString& sql, const QVariantList& params = {},
                             const QString& nullText = QStringLiteral("~"), bool trimCells = false)
{
    QSqlQuery rows = modMain::gcnMain().exec(sql, params);
    QStringList found;
    while (rows.next()) {
        QStringList cells;
        for (int column = 0; column < rows.record().count(); ++column) {
            const QString text = rows.value(column).toString();
            cells << (rows.value(column).isNull() ? nullText : trimCells ? text.trimmed() : text);
        }
        found << cells.join(QLatin1Char('|'));
    }
    return found;
}

constexpr int kSignedInYear = 3;

// The divisions sheets and cards name.
inline void seedDivisions(const QStringList& names)
{
    for (const QString& name : names)
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {name});
}

// The class levels grade bands are kept for, "LEVEL <n>" each.
inline void seedLevels(std::initializer_list<int> levels)
{
    for (const int level : levels)
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (?, ?)"),
             {level, QStringLiteral("LEVEL %1").arg(level)});
}

// Last year (2) and the signed-in year (3), a calendar year each.
inline void seedAcademicYears()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES "
                        "(2, '2025-2026', ?, ?), (3, '2026-2027', ?, ?)"),
         {QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)});
}

// An empty database holding the two years of seedAcademicYears, the program
// signed in to the later one.
inline void startInSignedInYear()
{
    testsupport::resetDatabase();
    seedAcademicYears();
    modMain::gnYearId = kSignedInYear;
}

// The empty database of startInSignedInYear with classes of every kind of
// card: FORM 1 and FORM 2 (secondary levels 3 and 4), STD 8 (primary) and
// NURSERY (no level).
inline void startWithClassesOfEveryLevel()
{
    startInSignedInYear();
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                        "(1, 'FORM 1', 3), (2, 'FORM 2', 4), (3, 'STD 8', 2), (4, 'NURSERY', NULL)"));
}

// Last year's TERM 1 (listed first), this year's TERM 2 and TERM 1, and the
// mid-term and end-term assessments.
inline void seedTermsAndExamTypes()
{
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                        "(1, 'TERM 1', ?, ?, 2), (2, 'TERM 2', ?, ?, 3), (3, 'TERM 1', ?, ?, 3)"),
         {QDate(2025, 1, 5), QDate(2025, 4, 1), QDate(2026, 5, 5), QDate(2026, 8, 1), QDate(2026, 1, 5),
          QDate(2026, 4, 1)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'END TERM')"));
}

// Maths (1) with its parts Algebra (11) and Geometry (12), English (2) with
// its part Grammar (21).
inline void seedSubjectsAndParts()
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0), (11, 'ALGEBRA', 'ALG', 1), "
                        "(12, 'GEOMETRY', 'GEO', 1), (21, 'GRAMMAR', 'GRA', 2)"));
}

// The subjects and parts of seedSubjectsAndParts, maths and English taken by
// class 1 in year 3. Maths is held under two groups of the class: its parts
// are listed once.
inline void seedFormOneSubjects()
{
    seedSubjectsAndParts();
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 1, 0, 1, 6), (3, 1, 1, 1, 6), (3, 1, 0, 2, 5)"));
}

// The window's grid as shown: per row, the texts of `columns` joined by "|".
template <class Window>
QStringList gridTexts(const Window& window, std::initializer_list<int> columns)
{
    QStringList rows;
    for (int row = 0; row < window.flxGrid->rowCount(); ++row) {
        QStringList texts;
        for (const int column : columns)
            texts << window.cellText(row, column);
        rows << texts.join(QLatin1Char('|'));
    }
    return rows;
}

// The five selectors a user chooses a card by: class, term, assessment
// type, division and student.
template <class Window>
QList<const QComboBox*> cardSelectors(const Window& window)
{
    return {window.dbcClass, window.dbcTerm, window.dbcExamType, window.dbcDivision, window.dbcSubject};
}

inline QStringList entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// A pick by the user of the entry at that place: the entry chosen and its click handler run.
inline void pickAt(QComboBox* list, int index)
{
    QVERIFY(index >= 0 && index < list->count());
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A pick by the user of the entry with that text (the occurrence-th of equal
// entries): the entry chosen and its click handler run.
inline void pick(QComboBox* list, const QString& text, int occurrence = 0)
{
    int index = -1;
    for (int i = 0, seen = 0; i < list->count(); ++i)
        if (list->itemText(i) == text && seen++ == occurrence) {
            index = i;
            break;
        }
    QVERIFY2(index >= 0, qPrintable(text));
    pickAt(list, index);
}

// The window the registry opens under that name; null when it is not of that class.
template <class Window>
std::unique_ptr<Window> openWindow(const QString& name)
{
    std::unique_ptr<QWidget> opened(ui::WindowRegistry::instance().instanceOf(name));
    auto* window = qobject_cast<Window*>(opened.get());
    if (window)
        opened.release();
    return std::unique_ptr<Window>(window);
}

// The window shown on what `choose` picks in it, as a user picks.
template <class Window, class Choose>
std::unique_ptr<Window> shownOn(std::unique_ptr<Window> window, Choose choose)
{
    window->show();
    choose(*window);
    return window;
}

} // namespace reportcardtest
