// The list of rows naming deleted entries at a school's size: the scan walks
// each naming table once and, for each row, searches the index of the list's
// key; a listed group is counted again through the naming column's index, so
// that a mend or a refill costs the rows of the groups, not the table.
#include "platform/db/database.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_orphan_plans {

namespace {

db::Database& here()
{
    return modMain::gcnMain();
}

} // namespace

class OrphanPlansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    // Every reference the list looks through, the program's and the
    // schema's: a row's key is looked up in its list by the list's key index,
    // text keys without their trailing blanks included (no function of the
    // list's key), and a listed key's rows by the naming column's index.
    void everyReferenceSearchesItsIndexes()
    {
        const QVector<db::ScannedReference> references = db::scannedReferences(here());
        QVERIFY2(references.size() > 100, "the references were not found");
        QStringList walked;
        for (const db::ScannedReference& reference : references) {
            const QString named = QStringLiteral("%1.%2").arg(reference.table, reference.column);
            const QStringList scan = testsupport::planLines(db::scanStatementOf(here(), reference), true);
            if (const QString line = testsupport::lineWalking(scan, reference.parentTable, QStringLiteral("p")); !line.isEmpty())
                walked << QStringLiteral("%1: the scan reads %2 through: %3").arg(named, reference.parentTable, line);
            const bool text = db::isTextColumn(here(), reference.table, reference.column);
            const db::OrphanRows group{reference.table, reference.column, reference.parentTable,
                                       text ? QStringLiteral("GONE") : QStringLiteral("999999"), 1};
            const QMap<QString, db::ListedReference> listed = db::groupsByReference(here(), {group});
            QCOMPARE(listed.size(), 1);
            const QStringList count = testsupport::planLines(db::countStatementOf(here(), listed.first()), true);
            for (const auto& [table, alias] : {std::pair{reference.table, QStringLiteral("r")},
                                               std::pair{reference.parentTable, QStringLiteral("p")}})
                if (const QString line = testsupport::lineWalking(count, table, alias); !line.isEmpty())
                    walked << QStringLiteral("%1: the count reads %2 through: %3").arg(named, table, line);
        }
        // Each on a line of its own: a failure's message is cut short.
        for (const QString& line : walked)
            qInfo("%s", qPrintable(line));
        QVERIFY2(walked.isEmpty(), qPrintable(QStringLiteral("%1 statements read a table through, the first: %2")
                                                  .arg(walked.size())
                                                  .arg(walked.value(0))));
    }
};

} // namespace tst_orphan_plans

SCHOOL_TEST_MAIN(tst_orphan_plans::OrphanPlansTest)
#include "tst_orphan_plans.moc"
