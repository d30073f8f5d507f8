// Window files gather input, call record classes and show results: no SQL
// statement may stand in them. This test scans the sources and fails on any
// window file that holds one.
#include "support/source_tree.h"
#include "support/test_main.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace tst_window_sql {

namespace {

// Every class under `root` built on a widget, at any depth: a class whose base
// is a Qt widget, a form or window base of ours, or another such class.
QSet<QString> widgetClasses(const QString& root)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)?(\w+))"));
    static const QSet<QString> qtWidgets{QStringLiteral("QWidget"), QStringLiteral("QDialog"),
                                         QStringLiteral("QMainWindow"), QStringLiteral("QFrame"),
                                         QStringLiteral("QGroupBox"), QStringLiteral("QTabWidget"),
                                         QStringLiteral("QMdiSubWindow")};
    QHash<QString, QString> baseOf;
    testsupport::forEachSourceFile(root, [&](const QString&, const QString&, const QString& text) {
        auto found = declaration.globalMatch(text);
        while (found.hasNext()) {
            const auto match = found.next();
            baseOf.insert(match.captured(1), match.captured(2));
        }
    });
    QSet<QString> widgets;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        for (int depth = 0; depth < 16; ++depth) {
            if (qtWidgets.contains(base) || base.endsWith(QLatin1String("Form")) || base.endsWith(QLatin1String("Window"))) {
                widgets.insert(it.key());
                break;
            }
            if (!baseOf.contains(base))
                break;
            base = baseOf.value(base);
        }
    }
    return widgets;
}

// A file is a window file when its name says so, when it or the header of the
// same name beside it declares a widget class, or when it defines a member of one (a window split over several
// files: its layout, its save, its panels).
bool isWindowFile(const QString& path, const QString& text, const QSet<QString>& widgets)
{
    static const QRegularExpression byName(
        QStringLiteral(R"((_window|_form|_tab|_panel|_dialog|_widget|_windows)\.(cpp|h)$)"));
    static const QRegularExpression declared(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s)"));
    static const QRegularExpression memberDefined(QStringLiteral(R"(^[\w:<>\*&, ]*?\b(\w+)::~?\w+\s*\()"),
                                                  QRegularExpression::MultilineOption);
    if (byName.match(path).hasMatch())
        return true;
    for (const QRegularExpression* pattern : {&declared, &memberDefined}) {
        auto found = pattern->globalMatch(text);
        while (found.hasNext())
            if (widgets.contains(found.next().captured(1)))
                return true;
    }
    if (!path.endsWith(QLatin1String(".cpp")))
        return false;
    QFile header(path.chopped(4) + QLatin1String(".h"));
    if (!header.open(QIODevice::ReadOnly))
        return false;
    auto found = declared.globalMatch(QString::fromUtf8(header.readAll()));
    while (found.hasNext())
        if (widgets.contains(found.next().captured(1)))
            return true;
    return false;
}

// The lines of a file that hold an SQL statement inside a string literal.
QStringList sqlLines(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    // Statements in capitals as the program writes them, and in small letters
    // only with a shape no caption has ("select ... from T where").
    static const QRegularExpression statement(QStringLiteral(
        R"(^"\s*SELECT\b|\bSELECT\b.*\bFROM\b|\bINSERT\s+INTO\b|\bDELETE\s+FROM\b|\bUPDATE\s+\w+\s+SET\b|)"
        R"(\b(CREATE|DROP|ALTER)\s+TABLE\b|\bFROM\s+\w+\s+WHERE\b|)"
        R"(\bselect\s.*\bfrom\s+\w+\s+(where|order|group)\b|\binsert\s+into\s+\w+\s*\(|\bdelete\s+from\s+\w+\s+where\b|)"
        R"(\bupdate\s+\w+\s+set\s+\w+\s*=)"));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        auto literals = literal.globalMatch(lines.at(i));
        while (literals.hasNext()) {
            if (statement.match(literals.next().captured(0)).hasMatch()) {
                found << QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed());
                break;
            }
        }
    }
    return found;
}

// Every offending line under `root`, as "file:line: text", file relative to root.
QStringList windowFilesWithSql(const QString& root)
{
    const QSet<QString> widgets = widgetClasses(root);
    return testsupport::sourceLinesFound(
        root, [&](const QString& path, const QString&, const QString& text) { return isWindowFile(path, text, widgets); },
        sqlLines);
}

} // namespace

class TestWindowSql : public QObject {
    Q_OBJECT
private slots:
    void theProgramsWindowsHoldNoSql()
    {
        const QStringList found = windowFilesWithSql(QStringLiteral(SCHOOL_SOURCE_DIR "/src"));
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("SQL in window files (move it into the record classes):\n") +
                             found.join(QLatin1Char('\n'))));
    }

    void theCheckFindsPlantedStatements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flagged");
        const QString window = QStringLiteral("people/people_window.cpp");
        QTest::newRow("select in a window") << window << R"x(auto q = db.exec("SELECT x FROM People");)x" << true;
        QTest::newRow("lower case insert") << window << R"x(db.exec(QStringLiteral("insert into People (a) values (?)"));)x" << true;
        QTest::newRow("update") << window << R"(QString s = "UPDATE People SET x = ?";)" << true;
        QTest::newRow("delete") << window << R"x(run("DELETE FROM People WHERE id = ?");)x" << true;
        QTest::newRow("select split over lines") << window << "const char* q =\n  \"SELECT a, b \"\n  \"FROM People\";" << true;
        QTest::newRow("widget class in another name")
            << QStringLiteral("people/people_view.cpp")
            << "class frmPeople : public QDialog {};\nconst char* q = \"SELECT a FROM b\";" << true;
        QTest::newRow("lower case select") << window << R"x(run("select a from People where b = ?");)x" << true;
        QTest::newRow("caption only") << window << R"x(label->setText("Select a class from the list");)x" << false;
        QTest::newRow("caption in capitals") << window << R"x(MsgBox("Select the Class FROM the list to UPDATE");)x" << false;
        QTest::newRow("comment only") << window << "// SELECT x FROM People\nint a = 0;" << false;
        QTest::newRow("window declared in its header")
            << QStringLiteral("people/rooms.cpp") << R"x(const char* q = "SELECT a FROM Rooms";)x" << true;
        QTest::newRow("a window's part in a file of its own")
            << QStringLiteral("people/rooms_layout.cpp")
            << "void frmRooms::buildLayout()\n{\n    run(\"SELECT a FROM Rooms\");\n}" << true;
        QTest::newRow("a window built on another window")
            << QStringLiteral("people/big_rooms_save.cpp")
            << "class frmBigRooms : public frmRooms {};\nvoid frmBigRooms::save() { run(\"DELETE FROM Rooms WHERE id = ?\"); }"
            << true;
        QTest::newRow("record class") << QStringLiteral("people/people.cpp") << R"x(db.exec("SELECT x FROM People");)x"
                                      << false;
    }
    void theCheckFindsPlantedStatements()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, flagged);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        testsupport::writeSourceFile(root.filePath(file), text);
        testsupport::writeSourceFile(root.filePath(QStringLiteral("people/rooms.h")),
                                     QStringLiteral("class frmRooms : public ui::CodeTableForm {};"));
        QCOMPARE(!windowFilesWithSql(root.path()).isEmpty(), flagged);
    }
};

} // namespace tst_window_sql

SCHOOL_TEST_GUILESS_MAIN(tst_window_sql::TestWindowSql)
#include "tst_window_sql.moc"
