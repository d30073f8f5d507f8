// Every reference a refusal or the list of rows naming nothing can meet is
// told in the school's words: each reference the schema declares is
// registered (checked by the program, or kept by the schema and registered for
// its words), each list it names has words for one code, and each table whose
// rows name a code has words for one row, with the window where the office
// changes those rows. Every expression registered runs on both databases.
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSet>
#include <QtTest>

namespace tst_row_words {

namespace {

db::Database& here()
{
    return modMain::gcnMain();
}

QString lowerKey(const QString& table, const QString& column)
{
    return (table + QLatin1Char('.') + column).toLower();
}

// Every reference registered, checked by the program or kept by the schema.
QVector<db::CodeReference> allReferences()
{
    return db::codeReferences() + db::schemaReferences();
}

// Each on a line of its own, as a failure's message is cut short; the first
// in the failure.
QString firstOf(const QStringList& faults)
{
    for (const QString& fault : faults)
        qInfo("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0));
}

// What the menu's window rows are called ("Setup, Class - Subjects").
QSet<QString> menuWindowPaths()
{
    QSet<QString> paths;
    for (const shell::MenuItemDef& item : shell::menuTree())
        if (item.target)
            paths.insert(shell::menuPath(item.name));
    return paths;
}

} // namespace

class RowWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    void everyDeclaredReferenceIsRegistered()
    {
        QHash<QString, db::CodeReference> registered;
        for (const db::CodeReference& reference : allReferences())
            registered.insert(lowerKey(reference.table, reference.column), reference);
        QStringList faults;
        for (const db::DeclaredReference& declared : db::declaredReferences(here())) {
            const auto found = registered.constFind(lowerKey(declared.table, declared.column));
            if (found == registered.cend())
                faults << QStringLiteral("%1.%2 (names %3.%4) is not registered")
                              .arg(declared.table, declared.column, declared.parentTable, declared.parentKey);
            else if (found->codeTable.compare(declared.parentTable, Qt::CaseInsensitive) != 0)
                faults << QStringLiteral("%1.%2 is registered as naming %3, the schema says %4")
                              .arg(declared.table, declared.column, found->codeTable, declared.parentTable);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }

    void everyReferenceHasWords()
    {
        const QSet<QString> windows = menuWindowPaths();
        QStringList faults;
        for (const db::CodeReference& reference : allReferences()) {
            const QString name = reference.table + QLatin1Char('.') + reference.column;
            const std::optional<db::CodeTable> list = db::registeredCodeTable(reference.codeTable);
            if (!list || list->words.trimmed().isEmpty())
                faults << QStringLiteral("%1 names %2, a list with no words").arg(name, reference.codeTable);
            if (reference.users.trimmed().isEmpty())
                faults << QStringLiteral("%1 has no words for its rows' kind").arg(name);
            const std::optional<db::RowWords> words = db::rowWordsOf(reference.table, reference.column);
            if (!words || words->expression.trimmed().isEmpty())
                faults << QStringLiteral("%1: its table has no words for one row").arg(name);
            else if (!windows.contains(words->window.section(QLatin1String(" ("), 0, 0)))
                faults << QStringLiteral("%1: \"%2\" is no window of the menu").arg(name, words->window);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }

    // Each expression as a refusal runs it: a fault of syntax or of type
    // fails here on either database.
    void everyExpressionRuns()
    {
        QStringList faults;
        for (const db::CodeReference& reference : allReferences()) {
            try {
                db::rowsInWords(here(), reference.table, reference.column, reference.users,
                                QStringLiteral("r.%1 IS NOT NULL").arg(reference.column), {});
            } catch (const std::exception& error) {
                faults << QStringLiteral("%1.%2: %3")
                              .arg(reference.table, reference.column, QString::fromUtf8(error.what()));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }
};

} // namespace tst_row_words

SCHOOL_TEST_MAIN(tst_row_words::RowWordsTest)
#include "tst_row_words.moc"
