// What the program and its earlier releases store where a row names none of
// a list: a null, 0, a blank, "0" for a staff code kept as text, the list's
// own key for none. None of it is listed as naming a deleted entry, in any
// column the scan looks through (each registered reference and each the
// schema declares).
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_orphan_none_keys {

namespace {

using namespace testsupport::orphankinds;

QStringList listedGroups()
{
    QStringList groups;
    for (const db::OrphanRows& rows : db::listedOrphanRows(conn()))
        groups << QStringLiteral("%1.%2 %3").arg(rows.table, rows.column, rows.missingKey);
    return groups;
}

} // namespace

class OrphanNoneKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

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

} // namespace tst_orphan_none_keys

SCHOOL_TEST_MAIN(tst_orphan_none_keys::OrphanNoneKeysTest)

#include "tst_orphan_none_keys.moc"
