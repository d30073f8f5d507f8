#include "academic/main_subjects.h"
#include "platform/db/code_references.h"
#include "platform/ui/window_registry.h"
#include "shell/payroll_copy.h"
#include "shell/main_window.h"
#include "timetable/cell_text.h"
#include "timetable/generator.h"
#include "timetable/timetable_store.h"
#include "timetable/timetable_window.h"
#include "old_timetable_fixture.h"
#include "timetable_fixture.h"
#include "left_out_lines.h"
#include "../staff/refused_inserts.h"
#include "support/earlier_release.h"
#include "support/payroll_file.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace tst_timetable_setter {

using timetable::frmTimeTableold;
using namespace timetabletest;

namespace {

QString text(const frmTimeTableold& window, int row, int column)
{
    const QTableWidgetItem* item = window.flxTimeTable->item(row, column);
    return item ? item->text() : QString();
}

// The stored entries of a class as "day|division|column|subject|teacher|code".
QStringList stored(int classId)
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT d.sDay, h.cdivisionid, d.speriod, d.sshortname, COALESCE(d.tShortName, ''), COALESCE(d.tempid, '') "
                       "FROM TimeTableDet d JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR WHERE h.nclassid = ? "
                       "ORDER BY h.id, d.speriod, d.nEntry"),
        {classId});
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows.value(0).toString(), rows.value(1).toString())
                     .arg(rows.value(2).toInt())
                     .arg(rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString());
    return found;
}

// The stored lessons of class ONE as "day|short name|subject key".
QStringList lessonSubjects()
{
    QStringList found;
    for (const QVariantList& row :
         modMain::gcnMain()
             .readAll(QStringLiteral("SELECT d.sDay, d.sshortname, d.nSubjectID FROM TimeTableDet d "
                                     "JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR WHERE h.nclassid = 10 "
                                     "ORDER BY h.id, d.speriod, d.nEntry"))
             .rows)
        found << QStringLiteral("%1|%2|%3").arg(row.value(0).toString(), row.value(1).toString(),
                                                row.value(2).isNull() ? QString() : row.value(2).toString());
    return found;
}

} // namespace

class TimetableSetterTest : public QObject, OldTimetableFixture {
    Q_OBJECT
private slots:
    void init()
    {
        openOnFreshSchool();
    }
    void cleanup() { closeWindow(); }

    // Opening: the headings, the durations and "<ALL>" then the classes.
    void opens()
    {
        frmTimeTableold& window = *m_window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Time Table"));
        QCOMPARE(window.flxTimeTable->columnCount(), 4 + 10);
        QCOMPARE(text(window, 0, 1), QStringLiteral("Class"));
        QCOMPARE(text(window, 1, 1), QStringLiteral("Duration"));
        QCOMPARE(text(window, 0, 7), QStringLiteral("BREAK"));
        QCOMPARE(text(window, 1, 4), QStringLiteral("8:00-8:40"));
        // The duration row is read whole: no period's times nor the heading are cut.
        const QFontMetrics metrics(window.flxTimeTable->font());
        for (int column = 1; column < window.flxTimeTable->columnCount(); ++column) {
            const QString times = text(window, 1, column);
            QVERIFY2(window.flxTimeTable->columnWidth(column) >= metrics.horizontalAdvance(times) + 8, qPrintable(times));
        }
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("<ALL>"));
        QCOMPARE(window.cmbClass->count(), 3);
        QVERIFY(window.cmdSetTeacher->isHidden());
        QVERIFY(window.Command3->isHidden());
        QVERIFY(!window.chkManual->isChecked());
    }

    // A class's rows: one block per division, one row per week day, an empty
    // row after each block; break letters down Monday to Friday.
    void laysOutClasses_data()
    {
        QTest::addColumn<int>("weekDays");
        QTest::addColumn<QStringList>("divisions");
        QTest::newRow("4 days, 1 division") << 4 << QStringList{"A"};
        QTest::newRow("5 days, 2 divisions") << 5 << QStringList{"A", "B"};
        QTest::newRow("6 days, 3 divisions") << 6 << QStringList{"A", "B", "C"};
    }
    void laysOutClasses()
    {
        QFETCH(int, weekDays);
        QFETCH(QStringList, divisions);
        addClass(30, QStringLiteral("THREE"), weekDays, divisions);
        m_window = std::make_unique<frmTimeTableold>();
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("THREE")));
        window.Command2->click();
        const int blocks = int(divisions.size());
        QCOMPARE(window.flxTimeTable->rowCount(), 2 + blocks * (weekDays + 1) + blocks + 2);
        QCOMPARE(text(window, 2, 1), QStringLiteral("THREE"));
        for (int block = 0; block < blocks; ++block) {
            const int first = 2 + block * (weekDays + 1);
            QCOMPARE(text(window, first, 2), divisions[block]);
            for (int day = 0; day < weekDays; ++day) {
                const int row = first + day;
                QCOMPARE(text(window, row, 0), QStringLiteral("30"));
                QCOMPARE(text(window, row, 3), timetable::dayCodes().at(day));
                QCOMPARE(text(window, row, 7), QString(day < 5 ? QString(QStringLiteral("BREAK").at(day)) : QString()));
                QCOMPARE(window.flxTimeTable->item(row, 7)->background().color(), QColor(255, 255, 0));
                QCOMPARE(window.flxTimeTable->item(row, 7)->foreground().color(), QColor(255, 0, 0));
                QCOMPARE(text(window, row, 11), QString(day < 5 ? QString(QStringLiteral("BREAK").at(day)) : QString()));
            }
            QCOMPARE(text(window, first + weekDays, 3), QString());
            QCOMPARE(text(window, first + weekDays, 0), QStringLiteral("30"));
            QCOMPARE(window.flxTimeTable->item(first + weekDays, 11)->background().color(), QColor(255, 255, 0));
        }
        QCOMPARE(text(window, window.flxTimeTable->rowCount() - 1, 0), QString());
    }

    // "<ALL>" lays the classes out one below the other in id order and
    // generates each in its own rows.
    void generatesEveryClass()
    {
        frmTimeTableold& window = *m_window;
        window.cmdSetTimeTable->click();
        QCOMPARE(text(window, 2, 1), QStringLiteral("ONE"));
        QCOMPARE(text(window, 14, 1), QStringLiteral("TWO"));
        QCOMPARE(text(window, 14, 0), QStringLiteral("20"));
        QCOMPARE(text(window, 19, 3), QStringLiteral("SAT"));
        QCOMPARE(window.flxTimeTable->rowCount(), 2 + 12 + 7 + 3);
        int twoCells = 0;
        for (int row = 14; row < 20; ++row)
            for (int column = 4; column < 14; ++column)
                if (window.flxTimeTable->item(row, column) && !timetable::splitCell(text(window, row, column)).isEmpty())
                    ++twoCells;
        QCOMPARE(twoCells, 9);
        QCOMPARE(m_log->texts().size(), 0);
        QCOMPARE(timetabletest::leftOutLines(window), QStringList());
        QVERIFY(window.pbTimeTable->isHidden());

        // Save stores every class of the grid; a second run gives the same grid.
        QStringList first;
        for (int row = 2; row < window.flxTimeTable->rowCount(); ++row)
            for (int column = 4; column < 14; ++column)
                first << text(window, row, column);
        window.cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(stored(10).size(), 2 * (6 + 5 + 4 * 2));
        QCOMPARE(stored(20).size(), 9);
        window.cmdSetTimeTable->click();
        QStringList second;
        for (int row = 2; row < window.flxTimeTable->rowCount(); ++row)
            for (int column = 4; column < 14; ++column)
                second << text(window, row, column);
        QCOMPARE(second, first);
    }

    // One class: each division gets its subjects' periods, a subject with
    // sub-subjects shows each with its teacher; nothing lands in a break.
    void generatesOneClass()
    {
        exec(QStringLiteral("UPDATE ClassSubjects SET IsMust = 1 WHERE nsubjectid = 2"));
        exec(QStringLiteral("UPDATE Subjects SET lastperiod = 1 WHERE nsubjectid = 32"));
        exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, 10, 'A', '102', 'Y')"),
             {kYear});
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.cmdSetTimeTable->click();
        QCOMPARE(m_log->texts().size(), 0);
        QCOMPARE(timetabletest::leftOutLines(window), QStringList());
        // What each division is taught, kept for this workstation: MAT, ENG, PHY and CHE, each in A then B,
        // by sub-subject, with the weekly hours, the doubles, the last-period and must flags.
        QStringList taught;
        QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
            "SELECT divisionid, nsubjectid, sshortname, hrsweek, tempid, doubleperiods, lastperiod, DailyMust FROM TempSubjects "
            "WHERE nclassid = 10"));
        while (rows.next())
            taught << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                          .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString())
                          .arg(rows.value(3).toInt())
                          .arg(rows.value(4).toString())
                          .arg(rows.value(5).toInt())
                          .arg(rows.value(6).toInt())
                          .arg(rows.value(7).toInt());
        QCOMPARE(taught, (QStringList{"A|1|MAT|6|101|1|0|0", "B|1|MAT|6|101|1|0|0", "A|2|ENG|5|102|0|0|1", "B|2|ENG|5|102|0|0|1",
                                      "A|31|PHY|4|103|0|0|0", "B|31|PHY|4|103|0|0|0", "A|32|CHE|4|101|0|1|0", "B|32|CHE|4|101|0|1|0"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpFlxTime WHERE Class = 10")), 2 * 15);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpTimeTableDouble WHERE SubjectId = 1 "
                                                   "AND DoublePrd = 1 AND PrdAlloted = 1")),
                 1);
        for (int block = 0; block < 2; ++block) {
            QMap<QString, int> counts;
            for (int row = 2 + block * 6; row < 7 + block * 6; ++row) {
                QCOMPARE(text(window, row, 7).size(), 1);
                for (int column = 4; column < 14; ++column)
                    if (column != 7 && column != 11)
                        ++counts[text(window, row, column)];
            }
            QCOMPARE(counts.value(QStringLiteral("MAT - JSM")), 6);
            QCOMPARE(counts.value(QStringLiteral("ENG - MJO")), 5);
            QCOMPARE(counts.value(QStringLiteral("PHY - POT") + timetable::kEntrySeparator + QStringLiteral("CHE - JSM")), 4);
        }
        // The class teacher of A, who takes the first period, has ENG there every day.
        for (int row = 2; row < 7; ++row)
            QCOMPARE(text(window, row, 4), QStringLiteral("ENG - MJO"));
    }

    // Each period column is as wide as its longest lesson line within the
    // grid's width; lessons too long for the width share it, no column
    // narrower than its headings.
    void cellsAsWideAsTheirLessons_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<bool>("fits");
        QTest::newRow("lessons that fit") << "P1002" << "WIHLM" << true;
        QTest::newRow("lessons wider than the grid") << "P1002-MATHEMATICS" << "WILHELMINA-OKAFOR" << false;
    }
    void cellsAsWideAsTheirLessons()
    {
        QFETCH(QString, subject);
        QFETCH(QString, teacher);
        QFETCH(bool, fits);
        exec(QStringLiteral("UPDATE Subjects SET sshortname = ? WHERE nsubjectid = 1"), {subject});
        exec(QStringLiteral("UPDATE Employee SET Short_Name = ? WHERE Emp_Code = 101"), {teacher});
        m_window = std::make_unique<frmTimeTableold>();
        frmTimeTableold& window = *m_window;
        window.resize(1366, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* grid = window.flxTimeTable;
        QVector<int> headings;
        for (int column = 4; column < grid->columnCount(); ++column)
            headings << grid->columnWidth(column);
        window.cmdSetTimeTable->click();
        const QString lesson = subject + QStringLiteral(" - ") + teacher;
        const QFontMetrics metrics(grid->font());
        int total = 0;
        int lessonsSeen = 0;
        for (int column = 0; column < grid->columnCount(); ++column) {
            total += grid->isColumnHidden(column) ? 0 : grid->columnWidth(column);
            if (column < 4)
                continue;
            QVERIFY(grid->columnWidth(column) >= headings[column - 4]);
            for (int row = 2; row < grid->rowCount(); ++row)
                for (const QString& line : text(window, row, column).split(timetable::kEntrySeparator)) {
                    lessonsSeen += line == lesson ? 1 : 0;
                    if (fits)
                        QVERIFY2(grid->columnWidth(column) >= metrics.horizontalAdvance(line) + 8, qPrintable(line));
                }
        }
        QVERIFY(lessonsSeen > 0);
        QVERIFY2(total <= grid->viewport()->width(), qPrintable(QString::number(total)));
        QCOMPARE(total > grid->viewport()->width() - 40, !fits);
    }

    // A run that cannot place everything lists in one window which lessons
    // and why, grouped by cause with the counts, and keeps them for this
    // workstation.
    void namesLessonsLeftOut()
    {
        addClassSubject(10, 4, 30); // ART: no teacher, and more than the week holds
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.cmdSetTimeTable->click();
        QCOMPARE(m_log->texts().size(), 0);
        QStringList lines = timetabletest::leftOutLines(window);
        // Lessons not placed (five periods over the 40 of each division's
        // week) under their one cause, then apart the sub-subjects placed
        // without a teacher.
        const QStringList withoutTeacher{QStringLiteral("These lessons were placed without a teacher:"),
                                         QStringLiteral("  no teacher for a sub-subject this year - placed without a teacher: "
                                                        "60 period(s) in 2 class subject(s)"),
                                         QStringLiteral("    ONE A, ART: 30 period(s) missing"),
                                         QStringLiteral("    ONE B, ART: 30 period(s) missing")};
        QVERIFY(lines.size() > 2 + withoutTeacher.size());
        QCOMPARE(lines.mid(lines.size() - withoutTeacher.size()), withoutTeacher);
        lines = lines.mid(0, lines.size() - withoutTeacher.size());
        QCOMPARE(lines.takeFirst(), QStringLiteral("These lessons could not be placed:"));
        const QString cause = lines.takeFirst();
        QVERIFY2(cause.startsWith(QLatin1String("  more periods than the week holds: the division's week is full - "))
                     && cause.contains(QStringLiteral(" - left out: 10 period(s) in ")),
                 qPrintable(cause));
        QMap<QString, int> missing;
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(QLatin1String("    ONE ")) && line.endsWith(QLatin1String(" period(s) missing")), qPrintable(line));
            missing[line.mid(4, 5)] += line.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        }
        QCOMPARE(missing, (QMap<QString, int>{{"ONE A", 5}, {"ONE B", 5}}));
        QVERIFY(cause.endsWith(QStringLiteral(" in %1 class subject(s)").arg(lines.size())));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods WHERE sReason LIKE 'no teacher%'")), 2);
        // A second run replaces the window of the first.
        window.cmdSetTimeTable->click();
        int shown = 0;
        for (const QWidget* list : window.findChildren<timetable::LeftOutLessonsWindow*>())
            shown += list->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    // "<ALL>" over a school with a class that cannot be laid out (no week
    // days, or no division this year) lays out the others and names that
    // class as left out whole, kept with a blank division.
    void leavesOutWholeClass_data()
    {
        QTest::addColumn<int>("weekDays");
        QTest::addColumn<QStringList>("divisions");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no week days") << 0 << QStringList{QStringLiteral("A")} << timetable::reasons::kNoWeekDays;
        QTest::newRow("no divisions") << 5 << QStringList() << timetable::reasons::kNoDivisions;
    }
    void leavesOutWholeClass()
    {
        QFETCH(int, weekDays);
        QFETCH(QStringList, divisions);
        QFETCH(QString, reason);
        addClass(30, QStringLiteral("THREE"), weekDays, divisions);
        addClassSubject(30, 1, 4);
        frmTimeTableold& window = *m_window;
        window.cmdSetTimeTable->click();
        QCOMPARE(m_log->texts().size(), 0);
        const QStringList lines = timetabletest::leftOutLines(window);
        QVERIFY2(lines.contains(QStringLiteral("  %1 - left out: 1 whole class(es)").arg(reason)), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("    THREE")), qPrintable(lines.join('\n')));
        QCOMPARE(text(window, 2, 1), QStringLiteral("ONE"));
        QCOMPARE(text(window, 14, 1), QStringLiteral("TWO"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods WHERE nclassid = 30 "
                                                   "AND divisionid = ''")),
                 1);
    }

    // A school that has not set up what the setter needs is told, in the
    // window's own words where it has them, which menu item sets it up, and
    // nothing is generated.
    void namesTheMissingSetUp_data()
    {
        QTest::addColumn<QStringList>("removals");
        QTest::addColumn<QString>("className"); // empty: said on opening
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("no class periods") << QStringList{"DELETE FROM ClassPeriod"} << QString()
                                          << "Input Data for Lessons and Duration" << "Setup, Class - Periods";
        QTest::newRow("no classes") << QStringList{"DELETE FROM ClassSubjects", "DELETE FROM TeacherSubjects",
                                                   "DELETE FROM ClassDivision", "DELETE FROM Classes"}
                                    << QString() << "First Enter Classes and Divisions and try!" << "Setup, Class";
        QTest::newRow("no class subjects") << QStringList{"DELETE FROM ClassSubjects WHERE nclassid = 10"} << "ONE"
                                           << "ONE has no subjects this year" << "Setup, Class - Subjects";
        QTest::newRow("no class subjects, every class") << QStringList{"DELETE FROM ClassSubjects"} << "<ALL>"
                                                        << "No class has subjects this year" << "Setup, Class - Subjects";
        QTest::newRow("no teachers") << QStringList{"DELETE FROM TeacherSubjects", "DELETE FROM Employee"} << "<ALL>"
                                     << "There are no teachers yet" << "Payroll, Update Employee";
        QTest::newRow("no subject teachers") << QStringList{"DELETE FROM TeacherSubjects WHERE nclassid = 20"} << "TWO"
                                             << "No teacher is given a subject of TWO this year"
                                             << "Setup, Subject - Teachers";
    }
    void namesTheMissingSetUp()
    {
        QFETCH(QStringList, removals);
        QFETCH(QString, className);
        QFETCH(QString, said);
        QFETCH(QString, menuItem);
        for (const QString& removal : removals)
            exec(removal);
        m_window = std::make_unique<frmTimeTableold>();
        frmTimeTableold& window = *m_window;
        if (!className.isEmpty()) {
            QCOMPARE(m_log->texts().size(), 0);
            window.cmbClass->setCurrentIndex(window.cmbClass->findText(className));
            window.cmdSetTimeTable->click();
        }
        QCOMPARE(m_log->texts().size(), 1);
        const QString message = m_log->last();
        QVERIFY2(message.startsWith(said), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("under %1.").arg(menuItem)) || message.contains(QStringLiteral("under %1,").arg(menuItem)),
                 qPrintable(message));
        for (int row = 2; row < window.flxTimeTable->rowCount(); ++row)
            for (int column = 4; column < window.flxTimeTable->columnCount(); ++column)
                QVERIFY(timetable::splitCell(text(window, row, column)).isEmpty());
        QCOMPARE(timetabletest::leftOutLines(window), QStringList());
    }

    // Save stores every cell form of the grid; reloading shows them again;
    // the other class's stored week stays whole.
    void savesAndReloads()
    {
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("TWO")));
        window.cmdSetTimeTable->click();
        window.cmdSave->click();
        const QStringList two = stored(20);
        QCOMPARE(two.size(), 9);

        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.Command2->click();
        QTableWidget* grid = window.flxTimeTable;
        const auto put = [grid](int row, int column, const QString& value) {
            if (!grid->item(row, column))
                grid->setItem(row, column, new QTableWidgetItem);
            grid->item(row, column)->setText(value);
        };
        put(2, 4, QStringLiteral("MAT - JSM"));
        put(2, 5, QStringLiteral("PHY - POT") + timetable::kEntrySeparator + QStringLiteral("CHE - JSM"));
        put(3, 4, QStringLiteral("ENG/MJO"));
        put(3, 5, QStringLiteral("ART/"));
        put(4, 13, QStringLiteral("MATHS - POT"));
        put(8, 6, QStringLiteral("ENG - MJO"));
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(stored(10), (QStringList{"MON|A|4|MAT|JSM|101", "MON|A|5|PHY|POT|103", "MON|A|5|CHE|JSM|101",
                                          "TUE|A|4|ENG|MJO|102", "TUE|A|5|ART||", "WED|A|13|MATHS|POT|103", "MON|B|6|ENG|MJO|102"}));
        QCOMPARE(stored(20), two);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr WHERE nclassid = 10")), 10);

        window.cmdSetTimeTable->click(); // stored: loaded, not generated
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 2, 5), QStringLiteral("PHY - POT") + timetable::kEntrySeparator + QStringLiteral("CHE - JSM"));
        QCOMPARE(text(window, 3, 4), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 3, 5), QStringLiteral("ART/"));
        QCOMPARE(text(window, 4, 13), QStringLiteral("MATHS - POT"));
        QCOMPARE(text(window, 8, 6), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 2, 6), QString());
        QCOMPARE(text(window, 2, 7), QStringLiteral("B"));
    }

    // The Save of a week names each lesson's subject by key: the subject of
    // its short name among the class's subjects and their sub-subjects.
    // Loaded and saved again, a stored week keeps the subjects its lessons
    // named (a class's lessons of one short name name one subject), even
    // where the short name would now name another, and a lesson whose short
    // name names no subject is stored again as it stood.
    void lessonsNameTheirSubjects()
    {
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.cmdSetTimeTable->click();
        window.cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QVERIFY(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")) > 0);
        QCOMPARE(testsupport::count(QStringLiteral(
                     "SELECT count(*) FROM TimeTableDet d LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                     "WHERE s.sshortname IS NULL OR s.sshortname <> d.sshortname")),
                 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet WHERE sshortname = 'PHY' AND nSubjectID = 31")),
                 2 * 4);

        // A subject of another class's short name, and a lesson no subject names.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (5, 'MATHS EXTRA', 'MAT', 0)"));
        exec(QStringLiteral("UPDATE TimeTableDet SET nSubjectID = 5 WHERE sshortname = 'MAT'"));
        exec(QStringLiteral("UPDATE TimeTableDet SET sshortname = 'GYM', nSubjectID = NULL WHERE sshortname = 'ENG' AND sDay = 'TUE'"));
        const QStringList before = lessonSubjects();
        window.cmdSetTimeTable->click(); // stored: loaded
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(lessonSubjects(), before);
        QVERIFY(before.contains(QStringLiteral("MON|MAT|5")) && before.contains(QStringLiteral("TUE|GYM|")));
    }

    // A subject or a member of staff of the week gone between "<ALL>" and
    // Save (deleted in Setup - Subjects, dropped by Update Employee, at
    // another workstation): the Save is refused in words and stores nothing,
    // never a lesson naming a subject that is gone or without the teacher the
    // week showed.
    void saveRefusesWhatWentSinceTheWeekWasSet_data()
    {
        QTest::addColumn<bool>("subjectGoes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("subject deleted")
            << true << "The subject \"ENGLISH\" was deleted: the timetable is not saved.";
        QTest::newRow("teacher dropped")
            << false << "The member of staff \"MJO\" was deleted: the timetable is not saved.";
    }
    void saveRefusesWhatWentSinceTheWeekWasSet()
    {
        QFETCH(bool, subjectGoes);
        QFETCH(QString, refusal);
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("<ALL>")));
        window.cmdSetTimeTable->click();
        QVERIFY(text(window, 3, 5).size() + text(window, 3, 6).size() > 0);
        // Taken off the classes and teachers first, then deleted.
        if (subjectGoes) {
            exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE nsubjectid = 2"));
            exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nsubjectid = 2"));
            academic::deleteSubjects(modMain::gcnMain(), {}, {2});
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 2")), 0);
        } else {
            exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE tempid = '102'"));
            const shell::PayrollCopy copy = shell::CopyPayrollEmployees(
                modMain::gcnMain(),
                testsupport::payrollWith(
                    {{101, QStringLiteral("MR"), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("JSM")},
                     {103, QStringLiteral("MR"), QStringLiteral("Peter"), QStringLiteral("Otieno"), QStringLiteral("POT")}}));
            QVERIFY(copy.kept.isEmpty());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code = 102")), 0);
        }
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{refusal});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), 0);
    }

    // A stored lesson whose division is gone is left out and named once.
    void loadingSkipsLessonsOfLostDivisions()
    {
        exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES (1, 2, 10, 'A'), (2, 8, 10, 'C')"));
        exec(QStringLiteral("INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, nRow, "
                            "nCol, nEntry) VALUES (1, 2, 'MON', 4, 'MAT', '101', 'JSM', 'John Smith', 2, 4, 1), "
                            "(2, 8, 'MON', 4, 'ENG', '102', 'MJO', 'Mary Jones', 8, 4, 1)"));
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.cmdSetTimeTable->click();
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 8, 4), QString());
        QCOMPARE(m_log->texts().size(), 1);
        QVERIFY(m_log->last().contains(QStringLiteral("C MON, period 1: ENG")));
    }

    // A lesson whose teacher went under an earlier release is saved again as
    // it stands: code, short name and the full name stored with it, the only
    // one left.
    void keptTeacherKeepsStoredName()
    {
        exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES (1, 2, 10, 'A')"));
        exec(QStringLiteral("INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, nRow, "
                            "nCol, nEntry) VALUES (1, 2, 'MON', 4, 'MAT', '101', 'JSM', 'John Smith', 2, 4, 1), "
                            "(1, 2, 'MON', 5, 'ENG', '102', 'MJO', 'Mary Jones', 2, 5, 1)"));
        exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE tempid = '102'"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 102"));
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.cmdSetTimeTable->click();
        QCOMPARE(text(window, 2, 5), QStringLiteral("ENG - MJO"));
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(stored(10), (QStringList{"MON|A|4|MAT|JSM|101", "MON|A|5|ENG|MJO|102"}));
        QStringList names;
        for (const QVariantList& row :
             modMain::gcnMain().readAll(QStringLiteral("SELECT vName FROM TimeTableDet ORDER BY speriod")).rows)
            names << row.value(0).toString();
        QCOMPARE(names, (QStringList{"John Smith", "Mary Jones"}));
    }

    // A teacher gone under an earlier release is kept only in the week that
    // names him: placed in another class's week he is refused in words, and
    // nothing is saved.
    void keptTeacherStaysInHisOwnWeek()
    {
        exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES (1, 2, 10, 'A')"));
        exec(QStringLiteral("INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, nRow, "
                            "nCol, nEntry) VALUES (1, 2, 'MON', 5, 'ENG', '102', 'MJO', 'Mary Jones', 2, 5, 1)"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 102"));
        const timetable::StoredEntry gone{5, QStringLiteral("ENG"), QStringLiteral("MJO"), QStringLiteral("102"), 0};
        const QVector<timetable::StoredDayRow> keptInPlace{{2, 10, QStringLiteral("A"), QStringLiteral("MON"), {gone}}};
        timetable::saveTimetables(modMain::gcnMain(), {10}, keptInPlace, keepEveryClash);
        QCOMPARE(stored(10), QStringList{"MON|A|5|ENG|MJO|102"});
        const QVector<timetable::StoredDayRow> movedElsewhere{keptInPlace.constFirst(),
                                                             {2, 20, QStringLiteral("A"), QStringLiteral("MON"), {gone}}};
        try {
            timetable::saveTimetables(modMain::gcnMain(), {10, 20}, movedElsewhere, keepEveryClash);
            QFAIL("a teacher gone was placed in another week");
        } catch (const db::CodeRefusal& refusal) {
            QCOMPARE(refusal.description(),
                     QStringLiteral("The member of staff \"MJO\" no longer exists: the timetable is not saved."));
        }
        QCOMPARE(stored(10), QStringList{"MON|A|5|ENG|MJO|102"});
        QVERIFY(stored(20).isEmpty());
    }

    // A save refused at its last insert leaves the stored week as it was.
    void failedSaveKeepsStoredWeek()
    {
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("TWO")));
        window.cmdSetTimeTable->click();
        window.cmdSave->click();
        const QStringList before = stored(20);
        QTableWidget* grid = window.flxTimeTable;
        grid->setItem(7, 13, new QTableWidgetItem(QStringLiteral("ENG - MJO")));
        stafftest::refuseInserts(QStringLiteral("TimeTableDet"), QStringLiteral("NEW.speriod = 13"));
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts().size(), 1);
        QVERIFY(m_log->last() != QStringLiteral("Record Saved Successfully"));
        QCOMPARE(stored(20), before);
    }

    // A teacher picked into a cell comes with his code whichever list he is
    // picked from: with his subject from the class's subjects, or alone from
    // the subject's teachers over a cell holding the subject or an empty one.
    void teacherPickedInEitherListModeComesWithHisCode_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("subjectList");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("subject list") << QString() << true << "MATHEMATICS" << "MAT - JSM" << QStringList{"101"};
        QTest::newRow("teachers, over the subject") << "MAT - JSM" << false << "POT" << "MAT/POT" << QStringList{"103"};
        QTest::newRow("teachers, over the subject alone") << "MAT/" << false << "POT" << "MAT/POT" << QStringList{"103"};
    }
    void teacherPickedInEitherListModeComesWithHisCode()
    {
        QFETCH(QString, before);
        QFETCH(bool, subjectList);
        QFETCH(QString, picked);
        QFETCH(QString, after);
        QFETCH(QStringList, codes);
        addTeacherSubject(10, QStringLiteral("A"), 1, QStringLiteral("103"));
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.Command2->click();
        window.chkManual->setChecked(true);
        QTableWidget* grid = window.flxTimeTable;
        if (!before.isEmpty())
            grid->setItem(2, 5, new QTableWidgetItem(before));
        grid->setCurrentCell(2, 5);
        if (subjectList)
            window.mnuSubject_Click();
        else
            window.mnuTeacher_Click();
        window.cmbSubjectTeacher_Click(window.cmbSubjectTeacher->findText(picked));
        QCOMPARE(text(window, 2, 5), after);
        QCOMPARE(grid->item(2, 5)->data(frmTimeTableold::kTeacherCodesRole).toStringList(), codes);
    }

    // The cell menu opened over an open list, as a right click opens it,
    // takes the list away with the list mode it was laid for: a pick can
    // then land in no list mode but the one the menu's next item sets, and
    // the teacher picked through the menu's "&Teacher" comes with his code.
    void cellMenuOverAnOpenListLeavesNoStrayPick()
    {
        addTeacherSubject(10, QStringLiteral("A"), 1, QStringLiteral("103"));
        auto main = std::make_unique<shell::mdiORVIK>();
        // The menu rights that show "&Teacher".
        main->menuControl(QStringLiteral("mnuTeacher"))->setVisible(true);
        std::unique_ptr<QWidget> opened(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTimeTableold")));
        auto* setter = qobject_cast<frmTimeTableold*>(opened.get());
        QVERIFY(setter);
        frmTimeTableold& window = *setter;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.Command2->click();
        QTableWidget* grid = window.flxTimeTable;
        grid->setItem(2, 5, new QTableWidgetItem(QStringLiteral("MAT - JSM")));
        grid->item(2, 5)->setData(frmTimeTableold::kTeacherCodesRole, QStringList{QStringLiteral("101")});
        const QPoint cell = grid->visualRect(grid->model()->index(2, 5)).center();
        // A right click where the office clicks, its menu answered by `key`.
        const auto rightClick = [&](QWidget* on, const QPoint& at, Qt::Key key) {
            bool menuShown = false;
            QTimer::singleShot(0, [&] {
                QWidget* menu = QApplication::activePopupWidget();
                menuShown = qobject_cast<QMenu*>(menu) != nullptr;
                if (menu)
                    QTest::keyClick(menu, key);
            });
            QTest::mousePress(on, Qt::RightButton, {}, at);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
            QApplication::sendEvent(on, &request);
            QTest::mouseRelease(on, Qt::RightButton, {}, at);
            return menuShown;
        };
        QVERIFY(rightClick(grid->viewport(), cell, Qt::Key_T));
        QCOMPARE(window.gnListMode, 2);
        QVERIFY(window.cmbSubjectTeacher->isVisible());
        QCOMPARE(window.cmbSubjectTeacher->count(), 2);

        // The menu again, on the next day's cell while the list stands open,
        // closed with nothing chosen.
        const QPoint nextDay = grid->visualRect(grid->model()->index(3, 5)).center();
        QVERIFY(rightClick(grid->viewport(), nextDay, Qt::Key_Escape));
        QCOMPARE(window.gnListMode, 0);
        QVERIFY(!window.cmbSubjectTeacher->isVisible());
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 3, 5), QString());
        grid->setCurrentCell(2, 5);

        // "&Teacher" again, and a teacher picked by the arrow key.
        QVERIFY(rightClick(grid->viewport(), cell, Qt::Key_T));
        QTest::keyClick(window.cmbSubjectTeacher, Qt::Key_Down);
        const QString picked = window.cmbSubjectTeacher->currentText();
        const QString code = window.cmbSubjectTeacher->currentData().toString();
        QVERIFY(!picked.isEmpty() && !code.isEmpty());
        QVERIFY(!window.cmbSubjectTeacher->isVisible());
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT/") + picked);
        QCOMPARE(grid->item(2, 5)->data(frmTimeTableold::kTeacherCodesRole).toStringList(), QStringList{code});
    }

    // Hand changes: the weekly maximum of the division's subject, cut and
    // assign, a teacher picked for a cell, "&Clear Teacher".
    void changesCellsByHand()
    {
        addTeacherSubject(10, QStringLiteral("A"), 1, QStringLiteral("103"));
        addClassSubject(10, 4, 2);
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.Command2->click();
        QTableWidget* grid = window.flxTimeTable;
        window.chkManual->setChecked(true);
        const auto pick = [&](int row, int column, const QString& subject) {
            grid->setCurrentCell(row, column);
            window.mnuSubject_Click();
            QCOMPARE(window.gnListMode, 1);
            window.cmbSubjectTeacher_Click(window.cmbSubjectTeacher->findText(subject));
        };
        pick(2, 4, QStringLiteral("ART"));
        pick(3, 4, QStringLiteral("ART"));
        QCOMPARE(m_log->texts().size(), 0);
        pick(4, 4, QStringLiteral("ART"));
        QCOMPARE(m_log->last(), QStringLiteral("The number of periods in a week can be maximum 2") + timetable::kEntrySeparator
                                    + QStringLiteral("This period cannot be allocated"));
        QCOMPARE(text(window, 4, 4), QString());
        QCOMPARE(text(window, 3, 4), QStringLiteral("ART/"));
        pick(8, 4, QStringLiteral("ART")); // division B counts its own block
        // Typing into the list changes nothing; Enter hides it.
        grid->setCurrentCell(9, 4);
        window.mnuSubject_Click();
        QTest::keyClick(window.cmbSubjectTeacher, Qt::Key_M);
        QTest::keyClick(window.cmbSubjectTeacher, Qt::Key_Delete);
        QCOMPARE(text(window, 9, 4), QString());
        QTest::keyClick(window.cmbSubjectTeacher, Qt::Key_Return);
        QVERIFY(window.cmbSubjectTeacher->isHidden());
        QCOMPARE(text(window, 8, 4), QStringLiteral("ART/"));

        pick(2, 5, QStringLiteral("MATHEMATICS"));
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT - JSM"));
        grid->setCurrentCell(2, 5);
        window.mnuTeacher_Click();
        QCOMPARE(window.cmbSubjectTeacher->count(), 2);
        window.cmbSubjectTeacher_Click(window.cmbSubjectTeacher->findText(QStringLiteral("POT")));
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT/POT"));

        // Cut Monday's cell and assign it to Wednesday; a second assign asks for a period.
        grid->setCurrentCell(2, 5);
        window.mnuSTcopy_Click();
        QCOMPARE(text(window, 2, 5), QString());
        QVERIFY(timetable::CountCutNoofTimes);
        grid->setCurrentCell(4, 6);
        window.mnuSTassgn_Click();
        QCOMPARE(text(window, 4, 6), QStringLiteral("MAT/POT"));
        QVERIFY(!timetable::CountCutNoofTimes);
        grid->setCurrentCell(4, 8);
        window.mnuSTassgn_Click();
        QCOMPARE(m_log->last(), QStringLiteral("Please select a Period before Assigning"));
        grid->setCurrentCell(2, 7);
        window.mnuSTcopy_Click(); // a break cell is not cut
        QCOMPARE(text(window, 2, 7), QStringLiteral("B"));

        // "&Clear Teacher" takes the teachers off the current cell only.
        grid->setItem(5, 9, new QTableWidgetItem(QStringLiteral("ENG - MJO")));
        grid->setItem(5, 10, new QTableWidgetItem(QStringLiteral("ENG - MJO")));
        grid->setCurrentCell(5, 9);
        window.mnuClear_Click();
        QCOMPARE(text(window, 5, 9), QStringLiteral("ENG/"));
        QCOMPARE(text(window, 5, 10), QStringLiteral("ENG - MJO"));

        m_log->clear();
        window.cmdSave->click();
        QVERIFY(stored(10).contains(QStringLiteral("WED|A|6|MAT|POT|103")));
    }

    // A teacher picked into a cell (the list of another cell's teachers taken
    // in an empty one) or pasted with a text copied elsewhere, or cut from a
    // cell that showed him by short name alone, comes with his code: the
    // week is stored with the teachers it shows. A pasted short name that
    // names nobody is refused at Save in words, and nothing is stored.
    void pickedAndPastedTeachersComeWithTheirCodes()
    {
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        window.Command2->click();
        QTableWidget* grid = window.flxTimeTable;
        const auto codesAt = [grid](int row, int column) {
            return grid->item(row, column)->data(frmTimeTableold::kTeacherCodesRole).toStringList();
        };
        const auto paste = [&](int row, int column, const QString& copied) {
            QGuiApplication::clipboard()->setText(copied);
            timetable::CountCutNoofTimes = true;
            grid->setCurrentCell(row, column);
            window.mnuSTassgn_Click();
        };
        grid->setItem(2, 5, new QTableWidgetItem(QStringLiteral("ENG/")));
        grid->setCurrentCell(2, 5);
        window.mnuTeacher_Click();
        grid->setCurrentCell(3, 4);
        window.cmbSubjectTeacher_Click(window.cmbSubjectTeacher->findText(QStringLiteral("MJO")));
        QCOMPARE(text(window, 3, 4), QStringLiteral("/MJO"));
        QCOMPARE(codesAt(3, 4), QStringList{"102"});

        paste(4, 4, QStringLiteral("PHY - POT") + timetable::kEntrySeparator + QStringLiteral("CHE/jsm ")
                        + timetable::kEntrySeparator + QStringLiteral("ENG/"));
        QCOMPARE(codesAt(4, 4), (QStringList{"103", "101", ""}));
        grid->setItem(5, 4, new QTableWidgetItem(QStringLiteral("ENG - MJO")));
        grid->setCurrentCell(5, 4);
        window.mnuSTcopy_Click();
        grid->setCurrentCell(5, 6);
        window.mnuSTassgn_Click();
        QCOMPARE(codesAt(5, 6), QStringList{"102"});

        paste(6, 4, QStringLiteral("ART - NOBODY"));
        QCOMPARE(codesAt(6, 4), QStringList{""});
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(),
                 QStringList{"The member of staff NOBODY is not on the staff list: the timetable is not saved."});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), 0);
        grid->setCurrentCell(6, 4);
        window.mnuSTClear_Click();
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(stored(10), (QStringList{"MON|A|5|ENG||", "WED|A|4|PHY|POT|103", "WED|A|4|CHE|jsm|101", "WED|A|4|ENG||",
                                         "THU|A|6|ENG|MJO|102"}));
    }

    // The cell menu of the main window acts on the setter; the remaining-
    // periods list offers each subject once per period still free.
    void cellMenuOfMainWindow()
    {
        m_window.reset();
        auto main = std::make_unique<shell::mdiORVIK>();
        auto* window = qobject_cast<frmTimeTableold*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTimeTableold")));
        QVERIFY(window);
        window->cmbClass->setCurrentIndex(window->cmbClass->findText(QStringLiteral("ONE")));
        window->cmdSetTimeTable->click();
        QTableWidget* grid = window->flxTimeTable;
        grid->setCurrentCell(2, 4);
        const QString first = grid->item(2, 4)->text();
        main->clickMenu(QStringLiteral("mnuSTcopy"));
        QCOMPARE(grid->item(2, 4)->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), first);
        main->clickMenu(QStringLiteral("mnuSTassgn"));
        QCOMPARE(grid->item(2, 4)->text(), first);
        // A lesson of MAT in division A is cleared.
        int row = -1;
        int mat = -1;
        for (int r = 2; r < 7 && row < 0; ++r)
            for (int c = 4; c < 14 && row < 0; ++c)
                if (grid->item(r, c) && grid->item(r, c)->text().startsWith(QLatin1String("MAT - "))) {
                    row = r;
                    mat = c;
                }
        QVERIFY(row >= 0);
        grid->setCurrentCell(row, mat);
        main->clickMenu(QStringLiteral("mnuSTClear"));
        main->clickMenu(QStringLiteral("mnuSubject")); // "Assign Manually" unticked: the remaining periods
        QCOMPARE(window->cmbAllSub->count(), 1);
        window->cmbAllSub_Click(0);
        QCOMPARE(window->cmbAllSub->itemText(0), QStringLiteral("MAT"));
        QCOMPARE(grid->item(row, mat)->text(), QStringLiteral("MAT/"));
        delete window;
    }

};

} // namespace tst_timetable_setter

SCHOOL_TEST_MAIN(tst_timetable_setter::TimetableSetterTest)
#include "tst_timetable_setter.moc"
