// The achievements window on a large school: opening it and loading a
// student, and the main Save.
#include "quiet_messages.h"
#include "school_data.h"

#include "achievements/proficiency_group_panel.h"
#include "achievements/proficiency_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

// The number of rows in each code table, the modulus that spreads students over them, and the
// count by which openAchievements knows its data is in place.
constexpr int kItems = 20;

// Twenty arts, sports, achievement kinds, discipline records and levels, and
// for every student on the roll two arts, a sport and their achievements.
void openAchievements()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // Arts stands for the whole set: everything below is committed together, so once twenty arts
    // are there a later call returns at once.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Arts")).toInt() >= kItems)
        return;
    db::Transaction transaction(database);
    // The rows below bring their own ids from 1 to 20, so rows already there would clash or mix
    // with them. The table name goes into the text because SQL takes no bound parameter in its
    // place.
    for (const char* table : {"Arts", "Sports", "ArtsAchievements", "SportsAchievements", "Discipline",
                              "DisciplineLevel", "studProficiency", "Achievements"})
        database.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    for (int i = 1; i <= kItems; ++i) {
        database.exec(QStringLiteral("INSERT INTO Arts VALUES (?, ?)"), {i, QStringLiteral("ART %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO Sports VALUES (?, ?)"), {i, QStringLiteral("SPORT %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO ArtsAchievements VALUES (?, ?)"), {i, QStringLiteral("PRIZE %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO SportsAchievements VALUES (?, ?)"), {i, QStringLiteral("MEDAL %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO Discipline (DisciplineID, Discipline) VALUES (?, ?)"),
                      {i, QStringLiteral("RECORD %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO DisciplineLevel (nLevelID, vLevel) VALUES (?, ?)"),
                      {i, QStringLiteral("LEVEL %1").arg(i)});
    }
    bench::InsertRows proficiency(database, QStringLiteral("INSERT INTO studProficiency (sadmnno, pid, status)"),
                                  QStringLiteral("(?, ?, ?)"));
    bench::InsertRows achievement(database,
                                  QStringLiteral("INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, "
                                                 "Status)"),
                                  QStringLiteral("(?, ?, ?, ?)"));
    bench::Rows students(database, QStringLiteral("SELECT sadmnno FROM Students"));
    int n = 0;
    while (students.next()) {
        const QString admnNo = students.value(0).toString();
        // Student 0 gets arts 1 and 8, student 13 gets arts 14 and 1. The offset 7 is no multiple
        // of twenty, so the two arts of a student always differ.
        const int art = 1 + n % kItems;
        const int second = 1 + (n + 7) % kItems;
        proficiency.add({admnNo, art, QStringLiteral("A")});
        proficiency.add({admnNo, second, QStringLiteral("A")});
        // The sport has the same number as the first art, so only the status, S against A, tells
        // the two rows apart.
        proficiency.add({admnNo, 1 + n % kItems, QStringLiteral("S")});
        // Student 19 gets prizes 20 and 1 for art 20, and medal 1 for sport 20.
        achievement.add({admnNo, art, 1 + n % kItems, QStringLiteral("A")});
        achievement.add({admnNo, art, 1 + (n + 1) % kItems, QStringLiteral("A")});
        achievement.add({admnNo, 1 + n % kItems, 1, QStringLiteral("S")});
        ++n;
    }
    // Both are finished before the commit, so that their last rows belong to the same transaction.
    proficiency.finish();
    achievement.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

void BM_AchievementsOpenAndLoad(benchmark::State& state)
{
    openAchievements();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        // The window is made inside the loop, so building it and closing it are timed along with
        // finding the student.
        achievements::frmProficiency window;
        window.txtAdmnNo->setText(bench::studentNumber(499));
        window.FindStudent();
        if (window.student().isEmpty()) {
            state.SkipWithError("the student was not found");
            break;
        }
    }
}
BENCHMARK(BM_AchievementsOpenAndLoad)->Unit(benchmark::kMillisecond);

// One window serves every round. The student is loaded again and the ticks are set while the clock
// stands still, so only the Save is timed.
void BM_AchievementsSave(benchmark::State& state)
{
    openAchievements();
    bench::QuietMessages quiet;
    achievements::frmProficiency window;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.txtAdmnNo->setText(bench::studentNumber(499));
        window.FindStudent();
        // In a list of twenty, round 0 ticks rows 0, 5, 10 and 15, and round 1 ticks rows 4, 9, 14
        // and 19. The ticks therefore move from each round to the next, and the save has changes
        // to write.
        for (QListWidget* list : {window.lstArts, window.lstSports, window.lstDiscipline})
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setCheckState((row + round) % 5 == 0 ? Qt::Checked : Qt::Unchecked);
        ++round;
        state.ResumeTiming();
        window.cmdSave_Click();
        // A save counts as done when the Save button is disabled again and no message was shown.
        if (window.cmdSave->isEnabled() || !quiet.last.isEmpty()) {
            state.SkipWithError(qPrintable(quiet.last));
            break;
        }
    }
}
BENCHMARK(BM_AchievementsSave)->Unit(benchmark::kMillisecond);

} // namespace
