// Every column of the migrated schema that holds another table's key is
// guarded, so that no row is left naming a deleted one: by a foreign key the
// database keeps, by a reference registered with the program's list of codes
// (db::registerCodeReference), by the student records' list of admission
// numbers, or it is listed below as free, with why. A new table or column
// that names a subject, class, division, group, term, teacher, exam type,
// item, vendor, supplier, room or any other table's key fails here until it
// is guarded, whether it repeats the key's name, takes one of the names the
// school gives that key, or abbreviates it otherwise (nSubjTopicID naming
// SubTopicID).
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace tst_schema_references {

namespace {

struct Column {
    QString table;
    QString name;
    bool text = false;
};

// The tables whose rows other tables name by the key, beyond those whose
// key column other tables repeat by name: each with the names its key takes
// elsewhere and the kind of value it is.
struct KeyFamily {
    QString parent;
    QRegularExpression column;
    bool text = false;
};

const QVector<KeyFamily>& keyFamilies()
{
    static const QVector<KeyFamily> families{
        {QStringLiteral("Subjects"), QRegularExpression(QStringLiteral("^(n|nfk)?subjectid$|^nmainid$"))},
        {QStringLiteral("Classes"),
         QRegularExpression(QStringLiteral("^(n|nfk)?(joined|current|left)?classid$|^n[ft]class$"))},
        {QStringLiteral("Division"), QRegularExpression(QStringLiteral("^(c|n|s)?div(ision)?(id|name)?$")), true},
        {QStringLiteral("Groups"), QRegularExpression(QStringLiteral("^n?groupid$"))},
        {QStringLiteral("Terms"), QRegularExpression(QStringLiteral("^n?termid$"))},
        {QStringLiteral("Employee"), QRegularExpression(QStringLiteral("^(t|n)?(emp|staff|teacher)_?(id|code)$")), true},
        {QStringLiteral("Employee"), QRegularExpression(QStringLiteral("^(t|n)?(emp|staff|teacher)_?(id|code)$"))},
        {QStringLiteral("ExamTypes"), QRegularExpression(QStringLiteral("^n?examtypeid$"))},
        {QStringLiteral("Items"), QRegularExpression(QStringLiteral("^n?itemcode$"))},
        {QStringLiteral("ShopItems"), QRegularExpression(QStringLiteral("^n?itemcode$")), true},
        {QStringLiteral("Vendor"), QRegularExpression(QStringLiteral("^vendorid$"))},
        {QStringLiteral("Supplier"), QRegularExpression(QStringLiteral("^supplierid$"))},
        {QStringLiteral("Rooms"), QRegularExpression(QStringLiteral("^n?i?rooms?id$"))},
        {QStringLiteral("section"), QRegularExpression(QStringLiteral("^t?sectionid$|^deptid$"))},
        {QStringLiteral("Levels"), QRegularExpression(QStringLiteral("^n?levelid$"))},
        {QStringLiteral("m_installment_plan_level"), QRegularExpression(QStringLiteral("^v(for|fee)month$")), true},
    };
    return families;
}

// Key column names too common to tell which table a column of that name
// names (a row's own number, a header's mark sheet, a session).
const QSet<QString>& unclearKeyNames()
{
    static const QSet<QString> names{QStringLiteral("id"),         QStringLiteral("nid"),
                                     QStringLiteral("nsno"),       QStringLiteral("nsessionid"),
                                     QStringLiteral("stablename"), QStringLiteral("sversion"),
                                     QStringLiteral("syskey")};
    return names;
}

// Columns that name another table's key and are deliberately left free, with why.
struct FreeColumn {
    QString column; // "table.column", or "*.column" for every table but the key's own
    QString reason;
};

const QVector<FreeColumn>& freeColumns()
{
    static const QVector<FreeColumn> free{
        {QStringLiteral("*.nyearid"),
         QStringLiteral("An academic year is never deleted: the Academic Year window adds and edits years, and no "
                        "path of the program deletes one.")},
        {QStringLiteral("ClassGroups.nclassid"),
         QStringLiteral("A class's own rows: written only with the class, in its transaction, refused for a class "
                        "deleted meanwhile (Classes::writeDependents), and deleted with it (Classes::DeleteClass).")},
        {QStringLiteral("ClassBreaks.nclassid"),
         QStringLiteral("A class's own rows: written only with the class, in its transaction, refused for a class "
                        "deleted meanwhile (Classes::writeDependents), and deleted with it (Classes::DeleteClass).")},
        {QStringLiteral("Classes.nLevelID"),
         QStringLiteral("Guarded by its own check under the level's lock: a level that classes, grade bands or "
                        "directors of studies name is not deleted (assessment::clsLevels::Delete), and a class naming "
                        "a level deleted meanwhile is refused (academic::lockStoredLevel); tst_levels races both.")},
        {QStringLiteral("Students.nParentCode"),
         QStringLiteral("Guarded by its own check under the account's lock: a parent account a student names is "
                        "neither deleted nor given another code (clsParentMaster), and a student saved naming one "
                        "deleted meanwhile names none (Student::SetParentCode); tst_parent_master races both.")},
        {QStringLiteral("Students.nrouteid"),
         QStringLiteral("Guarded by its own check under the route's lock (students::lockRoute): a route's deletion "
                        "leaves its students on no route (transport::routes::deleteRoute), and a student saved naming "
                        "a route deleted meanwhile is stored on none and told so (Student::boardingRemovedMeanwhile).")},
        {QStringLiteral("Students.nlocid"),
         QStringLiteral("Guarded by its own check under the route's lock (students::lockRoute): a boarding point a "
                        "student boards at is not removed (routes::saveBoardPoints, routes::deleteRoute), and a "
                        "student saved naming one removed meanwhile is stored on none and told so.")},
        {QStringLiteral("Students.schoolid"),
         QStringLiteral("Every student is written with school 1, a constant kept from a time of several schools: no "
                        "window or report reads it as a key (they take the school's first row).")},
        {QStringLiteral("KinDetails.divname"),
         QStringLiteral("A copy of a kin's division taken at the save beside the copied class name (sclassname), "
                        "shown as stored and never read as a key.")},
        {QStringLiteral("TCNoCount.nTCNo"),
         QStringLiteral("The counter of the last transfer certificate number given, not a reference to one.")},
        {QStringLiteral("EnquiryAdmStatus.nEnquiryId"),
         QStringLiteral("An enquiry's status history is kept when the enquiry is deleted, as the enquiry window "
                        "is meant to do; a new enquiry's number passes the largest of both tables, so a status never "
                        "comes to name another enquiry.")},
        {QStringLiteral("BoardLocation.nrouteid"),
         QStringLiteral("A route's own boarding points: deleted with it (routes::deleteRoute) and saved under its "
                        "lock, refused for a route deleted meanwhile (routes::saveBoardPoints).")},
        {QStringLiteral("*.vehicleid"),
         QStringLiteral("A vehicle is never deleted: the registration window adds and edits vehicles, and no path of "
                        "the program deletes one.")},
        {QStringLiteral("ShopPurchaseDetails.ItemCode"),
         QStringLiteral("The kitchen item's code as it stood on the line, kept as typed; the line names its item by "
                        "nItemNo, the registered reference.")},
        {QStringLiteral("VehicleDetails.InvoiceNo"),
         QStringLiteral("The number of the bill the vehicle was bought with, as typed: no invoice of the stores.")},
        {QStringLiteral("Fee_Class_Link.vSymbol"),
         QStringLiteral("Currency is supplied with the database and no path of the program deletes a currency; a fee "
                        "set without one holds '-'.")},
        {QStringLiteral("facParentFeeDetails.vForMonth"),
         QStringLiteral("An invoice names its fee plan month with its year (nYearID, vForMonth), a key of two columns: "
                        "the Fee Plan's deletion refuses a month that saved invoices name, and a save of invoices a "
                        "month deleted meanwhile, both under the term's lock (fees::FeePlan::deleteRow, SaveInvoices).")},
        {QStringLiteral("FeeReceiptHdr.nTranno"),
         QStringLiteral("The older ledger's transactions are kept by the program that collects the fees; this program "
                        "deletes one only with the student's receipts that name it (students::deleteStudentRows).")},
        {QStringLiteral("UserAccess.menuId"),
         QStringLiteral("The menu items come with the database (its migrations fill menu) and no path of the program "
                        "deletes one; a right naming an item no longer in the menu is kept and passed over.")},
        {QStringLiteral("YearPlanComplete.nYearPlanID"),
         QStringLiteral("Guarded by its own check under the year plans' lock: a year plan is never deleted alone but "
                        "saved again under a new id, and its schedule goes with it (lesson_plans::savePlan); a schedule "
                        "saved for a plan replaced meanwhile is refused (lesson_plans::saveSchedule); tst_schedule races "
                        "both.")},
        {QStringLiteral("TranDet.nTranno"),
         QStringLiteral("The older ledger's transaction lines are written by the program that collects the fees; this "
                        "program deletes a transaction only with its lines, when the student's receipts go.")},
    };
    return free;
}

db::Database& here()
{
    return modMain::gcnMain();
}

QStringList readColumn(const QString& sql)
{
    QStringList values;
    for (const QVariantList& row : here().readAll(sql).rows)
        values << row.value(0).toString();
    return values;
}

bool isTextType(const QString& type)
{
    const QString upper = type.toUpper();
    return upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("TEXT"));
}

QVector<Column> schemaColumns()
{
    QVector<Column> columns;
    const QString sql = testsupport::onPostgres()
                            ? QStringLiteral("SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
                                             "JOIN information_schema.tables t ON t.table_schema = c.table_schema "
                                             "AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
                                             "WHERE c.table_schema = current_schema()")
                            : QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m "
                                             "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' "
                                             "AND m.name NOT LIKE 'sqlite_%'");
    for (const QVariantList& row : here().readAll(sql).rows)
        columns << Column{row.value(0).toString(), row.value(1).toString(), isTextType(row.value(2).toString())};
    return columns;
}

// "table.column" in lower case, the form every set below holds.
QString columnKey(const QString& table, const QString& column)
{
    return (table + QLatin1Char('.') + column).toLower();
}

// The single-column primary keys: key column name -> its tables.
QHash<QString, QStringList> primaryKeys()
{
    const QString sql =
        testsupport::onPostgres()
            ? QStringLiteral("SELECT tc.table_name, min(k.column_name) FROM information_schema.table_constraints tc "
                             "JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name "
                             "AND k.table_schema = tc.table_schema AND k.table_name = tc.table_name "
                             "WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = current_schema() "
                             "GROUP BY tc.table_name HAVING count(*) = 1")
            : QStringLiteral("SELECT m.name, min(p.name) FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.pk > 0 GROUP BY m.name HAVING count(*) = 1");
    QHash<QString, QStringList> keys;
    for (const QVariantList& row : here().readAll(sql).rows)
        keys[row.value(1).toString().toLower()] << row.value(0).toString().toLower();
    return keys;
}

// Columns a foreign key of the schema keeps: declared with the table, or
// added later ({REFERENCE ...}: a constraint on PostgreSQL, triggers on SQLite).
QSet<QString> foreignKeyColumns()
{
    QSet<QString> columns;
    if (testsupport::onPostgres()) {
        const QString sql = QStringLiteral(
            "SELECT k.table_name || '.' || k.column_name FROM information_schema.table_constraints tc "
            "JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name "
            "AND k.table_schema = tc.table_schema AND k.table_name = tc.table_name "
            "WHERE tc.constraint_type = 'FOREIGN KEY' AND tc.table_schema = current_schema()");
        for (const QString& column : readColumn(sql))
            columns << column.toLower();
        return columns;
    }
    for (const QString& column : readColumn(QStringLiteral(
             "SELECT m.name || '.' || p.\"from\" FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) p "
             "WHERE m.type = 'table'")))
        columns << column.toLower();
    const db::QueryRows triggers = here().readAll(QStringLiteral(
        "SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'fk\\_%\\_insert' ESCAPE '\\'"));
    for (const QVariantList& row : triggers.rows) {
        const QString name = row.value(0).toString();
        const QString table = row.value(1).toString();
        const QString prefix = QStringLiteral("fk_") + table + QLatin1Char('_');
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            columns << columnKey(table, name.mid(prefix.size()).chopped(int(qstrlen("_insert"))));
    }
    return columns;
}

QSet<QString> registeredReferenceColumns()
{
    QSet<QString> columns;
    for (const db::CodeReference& reference : db::codeReferences())
        columns << columnKey(reference.table, reference.column);
    return columns;
}

QSet<QString> admissionNumberColumns()
{
    QSet<QString> columns;
    for (const QVariantList& row :
         here().readAll(QStringLiteral("SELECT sTableName, sColumnName FROM AdmnNoColumns")).rows)
        columns << columnKey(row.value(0).toString(), row.value(1).toString());
    return columns;
}

QSet<QString> workTables()
{
    QSet<QString> tables;
    for (const QString& table : readColumn(QStringLiteral("SELECT sTableName FROM WorkTables")))
        tables << table.toLower();
    return tables;
}

// A name less its key ending (id, code, no), in lower case, with and without
// a leading type letter ("nsubjtopic" and "subjtopic" of nSubjTopicID); no
// forms for a name without such an ending.
struct KeyNameForms {
    QStringList stems;
    QString ending;
};

KeyNameForms keyNameForms(const QString& name)
{
    static const QRegularExpression ending(QStringLiteral("(id|code|no)$"));
    static const QRegularExpression typeLetter(QStringLiteral("^(nfk|fk|[nsctvi])(.{2,})$"));
    const QString lower = name.toLower();
    const QRegularExpressionMatch end = ending.match(lower);
    if (!end.hasMatch())
        return {};
    const QString body = lower.left(end.capturedStart());
    KeyNameForms forms{{body}, end.captured(1)};
    if (const QRegularExpressionMatch typed = typeLetter.match(body); typed.hasMatch())
        forms.stems << typed.captured(2);
    return forms;
}

// Whether one stem is the other with a run of letters left out inside: it
// keeps the other's first letters (more than a type letter alone) and at
// least its last three ("subtopic" of "subjtopic", "yplan" of "yearplan").
bool abbreviates(const QString& one, const QString& other)
{
    if (one == other)
        return false;
    const QString& shorter = one.size() <= other.size() ? one : other;
    const QString& longer = one.size() <= other.size() ? other : one;
    static const QString typeLetters = QStringLiteral("nsctvi");
    for (qsizetype split = 1; split + 3 <= shorter.size(); ++split) {
        const QString head = shorter.left(split);
        if (split == 1 && typeLetters.contains(head))
            continue;
        if (longer.startsWith(head) && longer.endsWith(shorter.mid(split)))
            return true;
    }
    return false;
}

// Whether a column names a key under another name: both end as keys do, in
// the same way, and their stems differ by letters left out inside, as the
// school's names abbreviate a word (nSubjTopicID naming SubTopicID).
bool namesRenamedKey(const KeyNameForms& column, const KeyNameForms& key)
{
    if (column.ending.isEmpty() || column.ending != key.ending)
        return false;
    for (const QString& stem : column.stems)
        if (key.stems.contains(stem))
            return false;
    for (const QString& stem : column.stems)
        for (const QString& keyStem : key.stems)
            if (abbreviates(stem, keyStem))
                return true;
    return false;
}

// Every column holding another table's key, with the tables it may name:
// by the key's name, by a family of the key's names, or by the key's name
// abbreviated otherwise (namesRenamedKey), the column of the key's kind.
QMap<QString, QStringList> keyHoldingColumns()
{
    const QHash<QString, QStringList> keys = primaryKeys();
    const QSet<QString> work = workTables();
    const QVector<Column> columns = schemaColumns();
    // The keys other names may abbreviate: the key's table and column, whether it holds text.
    struct Key {
        QString table;
        KeyNameForms forms;
        bool text = false;
    };
    QVector<Key> renamable;
    QHash<QString, bool> textColumns;
    for (const Column& column : columns)
        textColumns.insert(columnKey(column.table, column.name), column.text);
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        if (!unclearKeyNames().contains(key.key()))
            for (const QString& table : key.value())
                renamable.append({table, keyNameForms(key.key()), textColumns.value(columnKey(table, key.key()))});
    QMap<QString, QStringList> holding;
    for (const Column& column : columns) {
        const QString table = column.table.toLower();
        if (work.contains(table))
            continue;
        const QString name = column.name.toLower();
        // A table's own key names its own rows.
        if (keys.value(name).contains(table))
            continue;
        QStringList parents;
        if (!unclearKeyNames().contains(name))
            for (const QString& parent : keys.value(name))
                if (parent != table)
                    parents << parent;
        for (const KeyFamily& family : keyFamilies())
            if (family.text == column.text && family.column.match(name).hasMatch()
                && family.parent.toLower() != table && !parents.contains(family.parent.toLower()))
                parents << family.parent.toLower();
        if (parents.isEmpty() && !keys.contains(name)) {
            const KeyNameForms forms = keyNameForms(name);
            for (const Key& key : renamable)
                if (key.table != table && key.text == column.text && namesRenamedKey(forms, key.forms))
                    parents << key.table;
        }
        if (!parents.isEmpty()) {
            parents.sort();
            holding.insert(columnKey(column.table, column.name), parents);
        }
    }
    return holding;
}

bool listedFree(const QString& column)
{
    const QString anyTable = QStringLiteral("*.") + column.section(QLatin1Char('.'), 1);
    for (const FreeColumn& free : freeColumns())
        if (free.column.toLower() == column || free.column.toLower() == anyTable)
            return true;
    return false;
}

} // namespace

class SchemaReferencesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    // The columns that name another table's key and nothing keeps.
    void everyKeyHoldingColumnIsGuarded()
    {
        const QSet<QString> foreignKeys = foreignKeyColumns();
        const QSet<QString> registered = registeredReferenceColumns();
        const QSet<QString> admissionNumbers = admissionNumberColumns();
        QStringList unguarded;
        const QMap<QString, QStringList> holding = keyHoldingColumns();
        for (auto column = holding.cbegin(); column != holding.cend(); ++column)
            if (!foreignKeys.contains(column.key()) && !registered.contains(column.key())
                && !admissionNumbers.contains(column.key()) && !listedFree(column.key()))
                unguarded << QStringLiteral("%1 (names %2)").arg(column.key(), column.value().join(QStringLiteral(" or ")));
        // Each on a line of its own: a failure's message is cut short.
        for (const QString& column : unguarded)
            qInfo("not guarded: %s", qPrintable(column));
        QVERIFY2(unguarded.isEmpty(),
                 qPrintable(QStringLiteral("%1 columns name another table's key and are not guarded, the first: %2")
                                .arg(unguarded.size())
                                .arg(unguarded.value(0))));
    }

    // A column listed as free names another table's key still, and a
    // registered reference is a column of the schema, so the lists do not
    // outlive what they describe.
    void listsNameColumnsOfTheSchema()
    {
        const QMap<QString, QStringList> holding = keyHoldingColumns();
        for (const FreeColumn& free : freeColumns()) {
            bool found = false;
            for (auto column = holding.cbegin(); column != holding.cend() && !found; ++column)
                found = listedFree(column.key()) && (free.column.toLower() == column.key()
                                                     || free.column.startsWith(QLatin1String("*.")));
            QVERIFY2(found, qPrintable(free.column + QStringLiteral(" names no other table's key")));
            QVERIFY2(!free.reason.trimmed().isEmpty(), qPrintable(free.column + QStringLiteral(" gives no reason")));
        }
        QSet<QString> columns;
        for (const Column& column : schemaColumns())
            columns << columnKey(column.table, column.name);
        for (const QString& reference : registeredReferenceColumns())
            QVERIFY2(columns.contains(reference), qPrintable(reference + QStringLiteral(" is not a column")));
    }
};

} // namespace tst_schema_references

SCHOOL_TEST_MAIN(tst_schema_references::SchemaReferencesTest)
#include "tst_schema_references.moc"
