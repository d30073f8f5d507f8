/*
 * Plays the deletion of a code against a save naming it, in either order, and puts what went wrong
 * into words, empty when the race held. failureOfCodeRace looks up the registered reference, seeds
 * an emptied database, hands both steps to saveWhileAnotherSaves, then judges the rows left before
 * the wording of the refusal. CodeRaceTest makes two data rows of a race and finds it again by its
 * reference. The remaining functions build steps for a race, which must throw to report a failure.
 */
#include "support/code_races.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/records/master_record.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"

#include <QtTest>
#include <stdexcept>

namespace testsupport {

namespace {

std::optional<db::CodeReference> registeredReference(const QString& reference)
{
    // The match is exact, case included, and the first registration that fits is taken.
    for (const db::CodeReference& known : db::codeReferences())
        if (known.table + QLatin1Char('.') + known.column == reference)
            return known;
    return std::nullopt;
}

// A deletion refused while the race's rows name the code names them among
// the kinds of rows naming it, as the platform words the rows stored:
// "is used by class subjects of GRADE 1; teacher subjects of AMA MENSAH: it
// cannot be deleted."
QString deletionRefusalFault(const QString& refusal, const db::CodeReference& naming, const QVariant& code)
{
    QString where = QStringLiteral("r.%1 = ?").arg(naming.column);
    QVariantList params{code};
    // Where a kind column says which list a row's code belongs to, the kind must match too, or
    // rows naming the same number in another list would be put into words as well. Its parameter
    // follows the code's, in the order of the question marks.
    if (!naming.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND r.%1 = ?").arg(naming.kindColumn);
        params << naming.kind;
    }
    const QString rows =
        db::rowsInWords(modMain::gcnMain(), naming.table, naming.column, naming.users, where, params);
    const QString opening = QStringLiteral(" is used by ");
    const QString closing = QStringLiteral(": it cannot be deleted.");
    // The users stand between the two phrases: "... is used by A; B: it cannot be deleted." gives
    // "A; B", split into A and B. One part must equal the expected words entirely, so a longer
    // text merely holding them does not pass. An empty refusal, from a deletion that went through,
    // has no opening phrase and is reported as a fault.
    const qsizetype from = refusal.indexOf(opening);
    const qsizetype to = refusal.lastIndexOf(closing);
    if (from < 0 || to < from
        || !refusal.mid(from + opening.size(), to - from - opening.size()).split(QStringLiteral("; ")).contains(rows))
        return QStringLiteral("refused as \"%1\", expected the users \"%2\" among those named before \"%3\"")
            .arg(refusal, rows, closing);
    return QString();
}

} // namespace

QString failureOfCodeRace(const CodeRace& race, bool deletionFirst)
{
    const std::optional<db::CodeReference> naming = registeredReference(race.reference);
    if (!naming)
        return QStringLiteral("%1 is not registered as a reference").arg(race.reference);
    const std::optional<db::CodeTable> codes = db::registeredCodeTable(naming->codeTable);
    if (!codes)
        return QStringLiteral("%1 is not registered as a list of codes").arg(naming->codeTable);
    resetSharedDatabase();
    try {
        // A failing seed is told apart here, before either step of the race has run.
        race.seed();
    } catch (const std::exception& error) {
        return QStringLiteral("the seed failed: %1").arg(QString::fromUtf8(error.what()));
    }
    // What the code is called before it goes: a deletion through the
    // program notes it, and the refusal names the code by it.
    const QString name = modMain::gcnMain()
                             .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(codes->nameColumn, codes->table, codes->keyColumn),
                                     {race.code})
                             .toString()
                             .trimmed();
    // The first step's transaction is held open on another thread while the second runs on this
    // one. The text carries a prefix saying which of the two was refused, so the checks below look
    // for words inside it; it is empty when both went through.
    const QString second =
        saveWhileAnotherSaves(deletionFirst ? race.remove : race.save, deletionFirst ? race.save : race.remove);
    const int codeRows =
        count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(codes->table, codes->keyColumn), {race.code});
    const int namingRows =
        count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(naming->table, naming->column), {race.code});
    // With the deletion first, neither the code nor a row naming it may remain; with the save
    // first, the code's one row and the race's namingRows must stand. The counts come before the
    // wording, so a well-worded refusal cannot hide wrong rows.
    if (codeRows != (deletionFirst ? 0 : 1))
        return QStringLiteral("the code's rows: %1 (%2)").arg(codeRows).arg(second);
    if (namingRows != (deletionFirst ? 0 : race.namingRows))
        return QStringLiteral("the rows naming the code: %1, expected %2 (%3)")
            .arg(namingRows)
            .arg(deletionFirst ? 0 : race.namingRows)
            .arg(second);
    // A deletion the schema refuses (no window deletes the code: the race
    // deletes it as another program would) names the kind of rows alone.
    if (!deletionFirst && race.refusedBySchema
        && second.contains(
            QStringLiteral("The %1 is used by %2: it cannot be deleted.").arg(codes->words, naming->users)))
        return QString();
    if (!deletionFirst)
        return deletionRefusalFault(second, *naming, race.code);
    // The schema's refusal names the code as the program's own look does.
    const QString expected =
        name.isEmpty() || name == race.code.toString().trimmed()
            ? QStringLiteral("The %1 %2 was deleted").arg(codes->words, race.code.toString())
            : QStringLiteral("The %1 \"%2\" was deleted").arg(codes->words, name);
    // Silence is accepted here because the count above has already shown that no row names the
    // deleted code.
    if (race.passesOverDeleted && second.isEmpty())
        return QString();
    // For the words "subject", code 7 and name MATHS, the expected text is: The subject "MATHS"
    // was deleted. With a blank name, or the name "7", it is: The subject 7 was deleted.
    if (!second.contains(expected))
        return QStringLiteral("refused as \"%1\", expected a text holding \"%2\"").arg(second, expected);
    return QString();
}

void addCodeRaceRows(const QVector<CodeRace>& races)
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("deletionFirst");
    for (const CodeRace& race : races) {
        QTest::addRow("%s, deletion first", qPrintable(race.reference)) << race.reference << true;
        QTest::addRow("%s, save first", qPrintable(race.reference)) << race.reference << false;
    }
}

std::function<void()> throwingShown(const std::function<bool()>& work)
{
    // The log is set up before the work runs, so that it is there when the box appears. The work
    // is copied into the returned function, which may therefore outlive the argument.
    return [work] {
        MessageLog log;
        if (!work())
            throw std::runtime_error(log.last().toStdString());
    };
}

// References must differ within a list, as the first match is given. The pointer leads into
// `races` and holds while that vector lives unchanged.
const CodeRace* codeRaceOf(const QVector<CodeRace>& races, const QString& reference)
{
    for (const CodeRace& race : races)
        if (race.reference == reference)
            return &race;
    return nullptr;
}

std::function<void()> navigatorDeletes(const char* table, const char* key, int code)
{
    // Only the pointers are captured, so both texts must outlive the returned function, as string
    // literals do. The connection is asked for when the step runs, on the thread running it.
    return [table, key, code] {
        records::MasterRecord record;
        record.setTable(modMain::gcnMain(), QLatin1String(table), QLatin1String(key), {QLatin1String(key)});
        record.deleteRow(code);
    };
}

std::function<void()> recordsetDeletes(const char* table, const char* key, int code)
{
    return [=] {
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(key));
        db::Recordset rows(modMain::gcnMain(), sql, QLatin1String(table), {QLatin1String(key)});
        rows.open();
        for (rows.moveFirst(); rows.hasCurrentRow(); rows.moveNext())
            if (rows.value(QLatin1String(key)).toInt() == code) {
                rows.deleteCurrent();
                // Leaves at once, so the loop does not move on from a row just deleted.
                return;
            }
        // Returning quietly would pass for a deletion that went through.
        throw std::runtime_error("the row to delete is not listed");
    };
}

void CodeRaceTest::secondWorkstationIsRefused_data()
{
    QVERIFY2(!m_races.isEmpty(), "The test lists no race.");
    addCodeRaceRows(m_races);
}

void CodeRaceTest::secondWorkstationIsRefused()
{
    QFETCH(QString, reference);
    QFETCH(bool, deletionFirst);
    const CodeRace* race = codeRaceOf(m_races, reference);
    QVERIFY2(race, qPrintable(reference));
    const QString failure = failureOfCodeRace(*race, deletionFirst);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

} // namespace testsupport
