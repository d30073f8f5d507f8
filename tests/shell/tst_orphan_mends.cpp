// Every kind of row the list of rows naming deleted entries can show has a
// mend that takes it off the list: for each reference the scan looks
// through (every registered one and every one the schema declares, so that
// one added later joins this table), a row naming a gone entry, left as an
// earlier release left it, is given another entry of its list or taken out
// by the list, or mended through the window the list names; a scan then
// lists nothing, and nothing else changed. A key meaning "none" is never
// listed.
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>

namespace tst_orphan_mends {

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

QString kindName(const db::ScannedReference& reference)
{
    return (reference.table + QLatin1Char('.') + reference.column).toLower();
}

db::ScannedReference scannedReference(const QString& name)
{
    for (const db::ScannedReference& reference : db::scannedReferences(conn()))
        if (kindName(reference) == name)
            return reference;
    throw std::runtime_error("No such reference is scanned.");
}

int columnLength(const QString& table, const QString& column)
{
    for (const testsupport::ColumnShape& shape : testsupport::columnShapes(table))
        if (shape.name.compare(column, Qt::CaseInsensitive) == 0)
            return shape.length;
    return 0;
}

// The key a row names, as the row's column holds it and as its list would:
// the gone one (1) or the one given (2). A text code fits both columns.
std::pair<QVariant, QVariant> keyOf(const db::ScannedReference& reference, int which)
{
    const bool rowText = db::isTextColumn(conn(), reference.table, reference.column);
    const bool listText = db::isTextColumn(conn(), reference.parentTable, reference.parentKey);
    if (!listText) {
        const int number = 9000 + which;
        return {rowText ? QVariant(QString::number(number)) : QVariant(number), number};
    }
    int length = 2;
    for (const int limit : {columnLength(reference.table, reference.column),
                            columnLength(reference.parentTable, reference.parentKey)})
        if (limit > 0)
            length = std::min(length, limit);
    const QString code = QString::fromLatin1(which == 1 ? "QZ" : "QY").right(length);
    return {code, code};
}

// What the table's checks need of a row beside the key it names, with the
// rows those values name: an issue's quantity, a transfer's particular and
// its two places, or its item and quantity.
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference)
{
    const QString table = reference.table.toLower();
    const QString column = reference.column.toLower();
    if (table == QLatin1String("stockissuedet"))
        return {{QStringLiteral("Qty"), 1}};
    if (table != QLatin1String("stocktransferdetails"))
        return {};
    if (column != QLatin1String("particularid") && column != QLatin1String("toloc"))
        return {{QStringLiteral("ItemCode"), 0}, {QStringLiteral("Qty"), 1}};
    return {{QStringLiteral("ParticularId"), 1}, {QStringLiteral("fromLoc"), 1}, {QStringLiteral("ToLoc"), 2}};
}

// The rows those values name.
void plantRowsTheChecksName(const db::ScannedReference& reference)
{
    if (!valuesTheChecksNeed(reference).contains(QStringLiteral("ParticularId")))
        return;
    testsupport::plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 1}});
    testsupport::plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 2}});
    testsupport::plantRow(QStringLiteral("ItemDesc"), {{QStringLiteral("particularid"), 1}});
}

// The row naming the gone key, of the reference's kind.
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key)
{
    QVariantMap values = valuesTheChecksNeed(reference);
    values.insert(reference.column, key);
    if (!reference.kindColumn.isEmpty())
        values.insert(reference.kindColumn, reference.kind);
    testsupport::plantRow(reference.table, values);
}

QStringList listedGroups()
{
    QStringList groups;
    for (const db::OrphanRows& rows : db::listedOrphanRows(conn()))
        groups << QStringLiteral("%1.%2 %3: %4")
                      .arg(rows.table.toLower(), rows.column.toLower(), rows.missingKey)
                      .arg(rows.rows);
    return groups;
}

// The rows of the reference's kind whose column holds `key`.
int rowsNaming(const db::ScannedReference& reference, const QVariant& key)
{
    QString where = QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100))) = ?").arg(reference.column);
    QVariantList params{key.toString()};
    if (!reference.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND %1 = ?").arg(reference.kindColumn);
        params << reference.kind;
    }
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(reference.table, where), params);
}

// Every table's rows but the list's own notes.
QMap<QString, int> countsOfTheSchool()
{
    QMap<QString, int> counts = testsupport::tableCounts();
    counts.remove(QStringLiteral("schemaorphans"));
    counts.remove(QStringLiteral("deletedcodes"));
    return counts;
}

// How a kind the list does not mend is mended through its window: the calls
// the window's buttons make, for the row planted naming `gone`.
using WindowMend = std::function<void(const db::ScannedReference&, const QVariant& gone)>;

const QHash<QString, WindowMend>& windowMends()
{
    static const QHash<QString, WindowMend> mends;
    return mends;
}

} // namespace

class OrphanMendsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void everyKindIsMended_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("way");
        for (const db::ScannedReference& reference : db::scannedReferences(conn())) {
            const QString name = kindName(reference);
            const std::optional<db::OrphanMend> mend = db::orphanMendOf(reference.table, reference.column);
            const bool listMends = mend && (mend->give || mend->takeOut != db::OrphanTakeOut::Never);
            if (mend && mend->give)
                QTest::newRow(qPrintable(name + QStringLiteral(" given another"))) << name << QStringLiteral("give");
            if (mend && mend->takeOut != db::OrphanTakeOut::Never)
                QTest::newRow(qPrintable(name + QStringLiteral(" taken out"))) << name << QStringLiteral("take out");
            if (!listMends)
                QTest::newRow(qPrintable(name + QStringLiteral(" in its window"))) << name << QStringLiteral("window");
        }
    }
    void everyKindIsMended()
    {
        QFETCH(QString, kind);
        QFETCH(QString, way);
        const db::ScannedReference reference = scannedReference(kind);
        const auto [gone, goneInList] = keyOf(reference, 1);
        const auto [given, givenInList] = keyOf(reference, 2);
        plantRowsTheChecksName(reference);
        plantRowNaming(reference, gone);
        if (way == QLatin1String("give"))
            testsupport::plantRow(reference.parentTable, {{reference.parentKey, givenInList}});
        db::scanOrphanRows(conn());
        QCOMPARE(listedGroups(), QStringList{QStringLiteral("%1 %2: 1").arg(kind, gone.toString())});
        const db::OrphanRows group = db::listedOrphanRows(conn()).constFirst();
        QMap<QString, int> expected = countsOfTheSchool();

        const db::OrphanMend mend = db::orphanMendOf(reference.table, reference.column).value_or(db::OrphanMend{});
        if (way == QLatin1String("give")) {
            QCOMPARE(db::giveOrphanRows(conn(), group, givenInList), 1);
            QCOMPARE(rowsNaming(reference, given), 1);
        } else if (way == QLatin1String("take out")) {
            QCOMPARE(db::takeOutOrphanRows(conn(), group), 1);
            if (mend.takeOut == db::OrphanTakeOut::DeleteRows)
                expected[reference.table.toLower()] -= 1;
        } else {
            QVERIFY2(!mend.window.isEmpty(), "neither the list nor a window mends these rows");
            const auto windowMend = windowMends().constFind(kind);
            QVERIFY2(windowMend != windowMends().cend(), qPrintable(QStringLiteral("no test follows: ") + mend.window));
            windowMend.value()(reference, gone);
        }
        QCOMPARE(rowsNaming(reference, gone), 0);
        QCOMPARE(countsOfTheSchool(), expected);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(listedGroups(), QStringList{});
    }

    // What the program and its earlier releases store where a row names none
    // of a list: a null, 0, a blank, "0" for a staff code kept as text, the
    // list's own key for none. None of it is listed, in any column.
    void keysMeaningNoneAreNotListed_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            QTest::newRow(qPrintable(kindName(reference))) << kindName(reference);
    }
    void keysMeaningNoneAreNotListed()
    {
        QFETCH(QString, kind);
        const db::ScannedReference reference = scannedReference(kind);
        const bool rowText = db::isTextColumn(conn(), reference.table, reference.column);
        const bool listText = db::isTextColumn(conn(), reference.parentTable, reference.parentKey);
        QVariantList nones;
        if (!rowText)
            nones << 0;
        else
            nones << QStringLiteral("") << QStringLiteral("  ");
        if (rowText && !listText)
            nones << QStringLiteral("0");
        if (reference.noCode.isValid() && !reference.noCode.toString().isEmpty())
            nones << reference.noCode;
        bool required = false;
        for (const testsupport::ColumnShape& shape : testsupport::columnShapes(reference.table))
            if (shape.name.compare(reference.column, Qt::CaseInsensitive) == 0)
                required = shape.required;
        if (!required)
            nones << QVariant();
        plantRowsTheChecksName(reference);
        for (const QVariant& none : nones) {
            try {
                plantRowNaming(reference, none);
            } catch (const db::DbError& refused) {
                // The schema's own check refuses an empty column here, so no row holds one.
                QVERIFY2(none.isNull() && refused.kind() == db::DbError::Kind::IntegrityRule, refused.what());
                continue;
            }
            db::scanOrphanRows(conn());
            QVERIFY2(listedGroups().isEmpty(), qPrintable(none.toString() + QStringLiteral(": ") + listedGroups().join(' ')));
            conn().exec(QStringLiteral("DELETE FROM %1").arg(reference.table));
        }
    }
};

} // namespace tst_orphan_mends

SCHOOL_TEST_MAIN(tst_orphan_mends::OrphanMendsTest)

#include "tst_orphan_mends.moc"
