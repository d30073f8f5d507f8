/*
 * Checks, for a family of windows, that a save refers to the entry the user was shown and not to a
 * newer one that took over its number. Each case seeds its rows and opens its window; a second
 * connection then replaces, renames or leaves the entry, and the window saves. A replaced entry
 * must bring the refusal and write nothing, while the other two must save as usual. The test class
 * runs every registered case through all three situations.
 */
#include "support/replaced_entry_family.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "support/test_support.h"

#include <QtTest>
#include <limits>

namespace testsupport {

namespace {

// Another workstation deletes the entry as its list's window does (under
// its lock, refused while rows name it) and makes a new one, which the
// numbering gives the number again.
void replaceAt(db::Database& other, const ShownEntryCase& row)
{
    // A case may bring its own way of replacing the entry, which then stands in for both
    // transactions below.
    if (row.giveAgain) {
        row.giveAgain(other);
        return;
    }
    db::runInTransaction(other, [&] {
        // Rows that name the entry are cleared first, since refuseCodeInUse is there to stop the
        // deletion while any remain.
        if (!row.freed.isEmpty())
            other.exec(row.freed, {row.key});
        db::refuseCodeInUse(other, row.table, row.key);
        other.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(row.table, row.keyColumn), {row.key});
    });
    // A second transaction, so the deletion is already committed when the next number is worked
    // out.
    const int given = db::runInTransaction(other, [&] {
        const int next = db::nextId(other, row.table, row.keyColumn, std::numeric_limits<int>::max());
        other.exec(row.insertNew, {next});
        return next;
    });
    // Unless the old number comes round again the case proves nothing. A mismatch records a
    // failure and returns from this function only.
    QCOMPARE(given, row.key);
}

} // namespace

void givePupilAgain(db::Database& other, const QString& number, const QString& placed)
{
    students::deleteAdmissionNumber(other, number);
    db::runInTransaction(other, [&] {
        const QString given = students::nextAdmissionNumber(other);
        // On a mismatch this returns from the lambda, so neither insert below is run.
        QCOMPARE(given, number);
        other.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'AMA', 'Y')"), {given});
        if (!placed.isEmpty())
            other.exec(placed, {given});
    });
}

void addShownEntryRows(QStringList names)
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("meanwhile");
    // Sorted so that the rows come in the same order whatever order the caller's names had.
    names.sort();
    for (const QString& name : names)
        for (const char* meanwhile : {"given again", "renamed", "unchanged"})
            QTest::addRow("%s, %s", qPrintable(name), meanwhile) << name << QString::fromLatin1(meanwhile);
}

void checkSaveNamesShownEntry(const ShownEntryCase& row, const QString& meanwhile)
{
    row.seed();
    MessageLog log;
    ShownEntryWindow open;
    row.show(open);
    QVERIFY(open.window && open.save);
    QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join('\n')));

    // Opened and used only after the window has loaded the entry, so the window still holds what
    // it read before the change.
    const std::unique_ptr<db::Database> other = openSecondConnection();
    if (meanwhile == QLatin1String("given again"))
        replaceAt(*other, row);
    else if (meanwhile == QLatin1String("renamed"))
        db::runInTransaction(*other, [&] { other->exec(row.rename, {row.key}); });
    open.save();
    open.done();

    if (meanwhile == QLatin1String("given again")) {
        QVERIFY2(log.texts().contains(row.refusal), qPrintable(log.texts().join('\n')));
        QCOMPARE(count(row.written), 0);
    } else {
        // The whole list is compared, so an unexpected extra message fails the case too; an empty
        // `saved` means the save must stay silent.
        QCOMPARE(log.texts(), row.saved.isEmpty() ? QStringList() : QStringList{row.saved});
        QCOMPARE(count(row.written), row.writtenRows);
    }
}

void ShownEntryTest::init()
{
    // Qt Test calls init before each data row, so no case sees rows or changes left by another.
    resetSharedDatabase();
}

void ShownEntryTest::theSaveNamesTheEntryTheListShowed_data()
{
    addShownEntryRows(m_cases.keys());
}

void ShownEntryTest::theSaveNamesTheEntryTheListShowed()
{
    QFETCH(QString, family);
    QFETCH(QString, meanwhile);
    checkSaveNamesShownEntry(m_cases.value(family), meanwhile);
}

} // namespace testsupport
