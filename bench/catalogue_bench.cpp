// The library catalogue on a large school: saving a title with a hundred
// copies, new and stored again unchanged, among 5,000 titles and 10,000 copies.
#include "school_data.h"
#include "floor_counters.h"
#include "statement_count.h"

#include "library/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the catalogue once for both benchmarks, in one transaction.
void openCatalogue()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // The BN prefix marks the copies written below; finding one means the whole set was committed.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BooksInfo WHERE naceno LIKE 'BN%'")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // The titles below all name category 1, publisher 1 and author 1. A row is added only to an
    // empty table; a filled one is relied on to have that id.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BookCategory")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'GENERAL')"));
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Publishers")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'PRESS')"));
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Authors")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (1, 'WRITER')"));
    // Ids go on from the highest one stored. An empty table gives 0, so the titles then run from 1
    // to 5000.
    const int first = database.scalar(QStringLiteral("SELECT COALESCE(MAX(ntitleid), 0) FROM Titles")).toInt() + 1;
    // The name is bound twice, once as the title and once for name_key, which makes the search key
    // in the database.
    bench::InsertRows title(database,
                            QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, npubid, ncopies, "
                                           "stitlekey)"),
                            QStringLiteral("(?, ?, 1, 1, 2, name_key(?))"));
    bench::InsertRows link(database, QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid)"),
                           QStringLiteral("(?, 1)"));
    bench::InsertRows copy(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
                           QStringLiteral("(?, ?, 1, 'X')"));
    // The titles are stored before the rows that name them.
    for (int i = 0; i < 5000; ++i) {
        const QString name = QStringLiteral("BENCH TITLE %1").arg(i);
        title.add({first + i, name, name});
    }
    title.finish();
    for (int i = 0; i < 5000; ++i) {
        const int id = first + i;
        link.add({id});
        // Two copies for each title, matching the 2 stored in ncopies: title 0 has BN0-1 and
        // BN0-2.
        copy.add({QStringLiteral("BN%1-1").arg(i), id});
        copy.add({QStringLiteral("BN%1-2").arg(i), id});
    }
    // Finished before the commit, so that the last links and copies are part of it.
    for (bench::InsertRows* rows : {&link, &copy})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

QVector<library::CopyRow> hundredCopies()
{
    QVector<library::CopyRow> rows;
    for (int i = 1; i <= 100; ++i)
        rows.append({QString::number(i), 1});
    return rows;
}

} // namespace

// Each pass stores a new title and deletes it again, so the catalogue does not grow. The deletion
// is kept out of the clock and out of the statement count.
static void BM_TitleInsertHundredCopies(benchmark::State& state)
{
    openCatalogue();
    db::Database& database = modMain::gcnMain();
    const QVector<library::CopyRow> copies = hundredCopies();
    // Each insertion starts from a fresh object, so nothing set by an earlier insertion or
    // deletion carries over.
    const auto newTitle = [&] {
        library::Title title(database);
        title.TitleText = QStringLiteral("HUNDRED COPIES");
        title.Category = 1;
        title.Publisher = 1;
        title.Author = {1};
        return title;
    };
    bench::BatchClock batch;
    {
        // Lives only in this block, so the insertion and the queries made for the floor afterwards
        // are not counted.
        bench::StatementCount statements(state, database);
        for (auto _ : state) {
            library::Title title = newTitle();
            // This clock covers the insertion alone and is handed to reportFloor, to be set
            // against the floor.
            batch.start();
            const int id = title.InsertRecord(QStringLiteral("ZZ"), copies, 100);
            batch.stop();
            state.PauseTiming();
            statements.pause();
            // The object is told its id here, because DeleteRecord takes no argument and goes by
            // the object.
            title.TitleId = id;
            title.DeleteRecord();
            statements.resume();
            state.ResumeTiming();
        }
    }
    // The floor: the title, its author and its hundred copies.
    library::Title title = newTitle();
    // The loop deleted each title it stored, so one is stored again to give the floor its rows.
    title.TitleId = title.InsertRecord(QStringLiteral("ZZ"), copies, 100);
    bench::Floor floor(database);
    floor.inserted(QStringLiteral("Titles"), QStringLiteral("ntitleid = ?"), {title.TitleId});
    floor.inserted(QStringLiteral("TitleAuthor"), QStringLiteral("ntitleid = ?"), {title.TitleId});
    floor.inserted(QStringLiteral("BooksInfo"), QStringLiteral("ntitleid = ?"), {title.TitleId});
    bench::reportFloor(state, batch, floor);
    // Deleted only after the floor is reported, since the floor is taken from this title's rows.
    title.DeleteRecord();
}
BENCHMARK(BM_TitleInsertHundredCopies)->Unit(benchmark::kMillisecond);

// The title is stored once before the loop and deleted after it. Each pass times the whole round:
// finding the title, reading its copies and saving them unchanged.
static void BM_TitleResaveHundredCopies(benchmark::State& state)
{
    openCatalogue();
    db::Database& database = modMain::gcnMain();
    library::Title stored(database);
    stored.TitleText = QStringLiteral("HUNDRED COPIES KEPT");
    stored.Category = 1;
    stored.Publisher = 1;
    stored.Author = {1};
    const int id = stored.InsertRecord(QStringLiteral("ZY"), hundredCopies(), 100);
    for (auto _ : state) {
        library::Title title(database);
        title.FindTitle(id);
        QString code;
        // The code of the copies comes back through the pointer and goes into the save as it was
        // read.
        const QVector<library::CopyRow> copies = title.StoredCopies(id, &code);
        // As the copies window saves: with the copies it read.
        QStringList read;
        for (const library::CopyRow& copy : copies)
            read << copy.number;
        // Copies, their number and the list of numbers read all come from the stored title, so the
        // save finds nothing to add or remove.
        title.UpdateRecord(code, copies, title.Copies, read);
    }
    // The id was only returned by InsertRecord above, so it is set here for the deletion.
    stored.TitleId = id;
    stored.DeleteRecord();
}
BENCHMARK(BM_TitleResaveHundredCopies)->Unit(benchmark::kMillisecond);
