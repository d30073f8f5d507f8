/*
 * Checks how a record selection formula turns into an SQL condition with bound values, first as
 * text and then by the rows it selects. Table-driven tests take their rows from the function of
 * the same name ending in _data, and hand each formula to translateSelection with a resolver that
 * maps table and column to an SQL expression. Expected SQL and messages are compared exactly, so
 * their spacing, brackets and wording are pinned too. The last two tests fill a reset database
 * with three academic years and run the translated condition through yearsWhere.
 */
#include "platform/db/database.h"
#include "platform/report/report_error.h"
#include "platform/report/selection_formula.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QtTest>

namespace tst_selection_formula {

using report::ReportError;
using report::translateSelection;

namespace {

// The fields of an imaginary report; most name themselves, the fee date shows
// that the resolver's expression, not the written name, reaches the SQL.
QString resolveKnownField(const QString& table, const QString& column)
{
    // Lookup is by exact spelling, upper and lower case included, so a formula in these tests must
    // write a field just as its key does.
    static const QHash<QString, QString> fields{
        {QStringLiteral("Students.sadmnno"), QStringLiteral("Students.sadmnno")},
        {QStringLiteral("Students.sname"), QStringLiteral("Students.sname")},
        {QStringLiteral("StudentClass.nyearid"), QStringLiteral("StudentClass.nyearid")},
        {QStringLiteral("StudentClass.nclassid"), QStringLiteral("StudentClass.nclassid")},
        {QStringLiteral("Purchase.InvoiceDate"), QStringLiteral("Purchase.InvoiceDate")},
        {QStringLiteral("Purchase.DueDate"), QStringLiteral("Purchase.DueDate")},
        {QStringLiteral("Fees.amount"), QStringLiteral("Fees.amount")},
        {QStringLiteral("facParentFeeDetails.dInvDate"), QStringLiteral("f.dinvdate")},
    };
    // A missing key gives a null QString, which is how a resolver says it does not know the field;
    // the refusal of {Students.nosuch} rests on this.
    return fields.value(table + QLatin1Char('.') + column);
}

// Expected whole numbers go through here because translates() also compares types: a bare 3 would
// make an int variant and fail against the qlonglong that the translation yields.
QVariant whole(qlonglong number)
{
    return QVariant(number);
}

// The ids of the academic years (as "y") that the condition lets through, in order.
QList<int> yearsWhere(db::Database& database, const report::SqlCondition& condition)
{
    // The condition must name its columns through the alias y and must not be empty, as WHERE
    // would then run straight into ORDER BY. Its values are bound in the order of the question
    // marks, and the sorting lets callers compare whole lists.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT y.nYearID FROM AcademicYear y WHERE %1 ORDER BY y.nYearID").arg(condition.sql),
        condition.values);
    QList<int> found;
    while (query.next())
        found << query.value(0).toInt();
    return found;
}

} // namespace

class SelectionFormulaTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a formula, the SQL expected and the values in the order of their question
    // marks. Conditions joined by AND or OR come out inside one pair of brackets; a single
    // comparison has none.
    void translates_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");

        QTest::newRow("admission number") << "{Students.sadmnno}='1001'" << "Students.sadmnno = ?"
                                          << QVariantList{QStringLiteral("1001")};
        QTest::newRow("year and class") << "{StudentClass.nyearid}=3 and {StudentClass.nclassid}=12"
                                        << "(StudentClass.nyearid = ? AND StudentClass.nclassid = ?)"
                                        << QVariantList{whole(3), whole(12)};
        // Leading zeros in a date's parts are accepted: Date(2026,04,01) binds the same QDate as
        // 2026, 4, 1.
        QTest::newRow("date range") << "{Purchase.InvoiceDate}>=Date(2026,04,01) AND {Purchase.InvoiceDate}<=Date(2026,4,30)"
                                    << "(Purchase.InvoiceDate >= ? AND Purchase.InvoiceDate <= ?)"
                                    << QVariantList{QDate(2026, 4, 1), QDate(2026, 4, 30)};
        QTest::newRow("resolved expression, lower-case date")
            << "{facParentFeeDetails.dInvDate} = date(2026,3,5)" << "f.dinvdate = ?" << QVariantList{QDate(2026, 3, 5)};
        QTest::newRow("blanks inside a date") << "{Purchase.InvoiceDate}<>DaTe( 2026 , 12 ,31 )"
                                              << "Purchase.InvoiceDate <> ?" << QVariantList{QDate(2026, 12, 31)};
        // A doubled apostrophe inside a text stands for one, and the bound value holds the single
        // one.
        QTest::newRow("apostrophe in text") << "{Students.sname}='O''Brien'" << "Students.sname = ?"
                                            << QVariantList{QStringLiteral("O'Brien")};
        // The word "and" between apostrophes belongs to the text, so this formula has two
        // comparisons and not three.
        QTest::newRow("and inside text") << "{Students.sname}='Bread and Butter' and {StudentClass.nyearid}=3"
                                         << "(Students.sname = ? AND StudentClass.nyearid = ?)"
                                         << QVariantList{QStringLiteral("Bread and Butter"), whole(3)};
        // The doubled apostrophe does not end the text, so everything up to the last apostrophe is
        // one bound value and the SQL holds only a question mark.
        QTest::newRow("SQL inside text stays a value")
            << "{Students.sname}='x''; DROP TABLE Students; --'" << "Students.sname = ?"
            << QVariantList{QStringLiteral("x'; DROP TABLE Students; --")};
        QTest::newRow("brackets around or")
            << "({StudentClass.nclassid}=1 or {StudentClass.nclassid}=2) and {StudentClass.nyearid}=3"
            << "((StudentClass.nclassid = ? OR StudentClass.nclassid = ?) AND StudentClass.nyearid = ?)"
            << QVariantList{whole(1), whole(2), whole(3)};
        // The AND in the middle gets its own brackets, while the two ORs around it share one flat
        // group: a OR (b AND c) OR d. The values still follow reading order: 4, 20, 3, '7'.
        QTest::newRow("and binds tighter than or")
            << "{StudentClass.nclassid}<4 OR {StudentClass.nclassid}>20 And {StudentClass.nyearid}=3 oR {Students.sadmnno}='7'"
            << "(StudentClass.nclassid < ? OR (StudentClass.nclassid > ? AND StudentClass.nyearid = ?) OR Students.sadmnno = ?)"
            << QVariantList{whole(4), whole(20), whole(3), QStringLiteral("7")};
        QTest::newRow("brackets that change nothing, new lines")
            << "( ( {Students.sadmnno} = '1001' ) )\n" << "Students.sadmnno = ?" << QVariantList{QStringLiteral("1001")};
        // The type follows the way the number is written: -2.5 is bound as a double, 100 as a
        // whole number.
        QTest::newRow("negative and decimal numbers") << "{Fees.amount}>-2.5 and {Fees.amount}<=100"
                                                      << "(Fees.amount > ? AND Fees.amount <= ?)"
                                                      << QVariantList{-2.5, whole(100)};
        // The sides stay in the order written; the field is not moved to the left.
        QTest::newRow("value on the left") << "'1001'={Students.sadmnno}" << "? = Students.sadmnno"
                                           << QVariantList{QStringLiteral("1001")};
        QTest::newRow("field against field") << "{Purchase.InvoiceDate}<={Purchase.DueDate}"
                                             << "Purchase.InvoiceDate <= Purchase.DueDate" << QVariantList{};
        // An empty or blank formula is no error: it gives empty SQL and no values, so the result
        // cannot follow a WHERE as it stands.
        QTest::newRow("empty") << "" << "" << QVariantList{};
        QTest::newRow("blank") << " \t\n " << "" << QVariantList{};
    }
    void translates()
    {
        QFETCH(QString, formula);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const report::SqlCondition condition = translateSelection(formula, resolveKnownField);
        QCOMPARE(condition.sql, sql);
        // The sizes must agree before the loop, which reads both lists by the same index.
        QCOMPARE(condition.values.size(), values.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Types are compared on their own because QVariant's equality converts between numeric
            // types: an int 3 equals a qlonglong 3, and the value check alone would let a changed
            // type through.
            QCOMPARE(condition.values.at(i).metaType(), values.at(i).metaType());
            QCOMPARE(condition.values.at(i), values.at(i));
        }
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");

        // For a part that cannot be understood, the message quotes the formula from the start of
        // that part onwards, so each expected text shows where reading stopped.
        const QString near = QStringLiteral("The record selection could not be understood near \"%1\".");
        QTest::newRow("unknown field") << "{Students.nosuch}='1'"
                                       << "The record selection uses the field {Students.nosuch}, which this report does not have.";
        // The quote starts at the unclosed bracket and is cut after 40 characters, with three dots
        // to show it.
        QTest::newRow("bracket not closed") << "({Students.sadmnno}='1' or {Students.sadmnno}='2'"
                                            << "A bracket opened in the record selection is not closed: "
                                               "\"({Students.sadmnno}='1' or {Students.sad...\".";
        QTest::newRow("bracket not opened") << "{Students.sadmnno}='1')"
                                            << "The record selection closes a bracket that was not opened, near \")\".";
        QTest::newRow("empty brackets") << "()" << near.arg(")");
        QTest::newRow("missing value at the end") << "{Students.sadmnno}="
                                                  << "The record selection is incomplete after \"{Students.sadmnno}=\".";
        // The formula goes on after the gap, so the message points at the word found instead of a
        // value; "incomplete after" is for a formula that simply ends, as in the row before.
        QTest::newRow("missing value before and") << "{Students.sadmnno}= and {StudentClass.nyearid}=3"
                                                  << near.arg("and {StudentClass.nyearid}=3");
        QTest::newRow("field without comparison") << "{Students.sadmnno}"
                                                   << "The record selection is incomplete after \"{Students.sadmnno}\".";
        // The trailing blank of the formula is left out of the quote.
        QTest::newRow("dangling and") << "{Students.sadmnno}='1' AND "
                                      << "The record selection is incomplete after \"{Students.sadmnno}='1' AND\".";
        // A date with three parts that name no calendar day has its own message; one with the
        // wrong number of parts, as in "date with two parts", is reported as not understood.
        QTest::newRow("month 13") << "{Purchase.InvoiceDate}=Date(2026,13,1)"
                                  << "The record selection holds a date that does not exist: \"Date(2026,13,1)\".";
        QTest::newRow("31 April") << "{Purchase.InvoiceDate}=date(2026, 4, 31)"
                                  << "The record selection holds a date that does not exist: \"date(2026, 4, 31)\".";
        QTest::newRow("date with two parts") << "{Purchase.InvoiceDate}=Date(2026,4)" << near.arg("Date(2026,4)");
        QTest::newRow("like") << "{Students.sadmnno} LIKE 'x'" << near.arg("LIKE 'x'");
        QTest::newRow("not") << "not {Students.sadmnno}='1'" << near.arg("not {Students.sadmnno}='1'");
        QTest::newRow("other function") << "{Students.sname}=Left('abc',1)" << near.arg("Left('abc',1)");
        QTest::newRow("statement after the condition") << "{Students.sadmnno}='x'; DROP TABLE Students"
                                                       << near.arg("; DROP TABLE Students");
        QTest::newRow("trailing value") << "{Students.sadmnno}='1' 2" << near.arg("2");
        QTest::newRow("double equals") << "{Students.sadmnno}=='1'" << near.arg("='1'");
        // The quote begins at the 3, so the number is not taken first with the x left over as the
        // unreadable part.
        QTest::newRow("number glued to a word") << "{StudentClass.nyearid}=3x" << near.arg("3x");
        QTest::newRow("text in double quotes") << "{Students.sname}=\"abc\"" << near.arg("\"abc\"");
        QTest::newRow("text not closed") << "{Students.sname}='abc"
                                         << "A text in the record selection has no closing apostrophe near \"'abc\".";
        // A malformed name is refused as unreadable text, unlike {Students.nosuch}, which is well
        // formed and fails only when resolved.
        QTest::newRow("name that is not a name") << "{Students.s-name}='1'" << near.arg("{Students.s-name}='1'");
        QTest::newRow("field without table") << "{sadmnno}='1'" << near.arg("{sadmnno}='1'");
        QTest::newRow("two values") << "1=1" << "The record selection compares two values without a field, near \"1=1\".";
        QTest::newRow("unknown field on the right of a field") << "{Students.sadmnno}={Students.nosuch}"
                                                         << "The record selection uses the field {Students.nosuch}, which this report does not have.";
        // The brackets balance and the comparison inside is valid, so the depth alone causes the
        // refusal. Two levels, as in translates_data(), are accepted.
        QTest::newRow("brackets nested too deep")
            << QString(1000, u'(') + QStringLiteral("{Students.sadmnno}='1'") + QString(1000, u')')
            << "The record selection has too many brackets inside one another.";
    }
    void refuses()
    {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        try {
            translateSelection(formula, resolveKnownField);
            // Reached only if translateSelection returned without throwing; without it, an
            // accepted formula would pass the test unnoticed.
            QFAIL("the formula was accepted");
        } catch (const ReportError& error) {
            QCOMPARE(error.description(), message);
        }
    }

    // A field compared as the original server compared text: both sides lose
    // case and trailing blanks when the other side is a text or a field.
    void comparesLooseText_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("sql");

        QTest::newRow("text with a trailing blank") << "{Students.sname}='Fiction '"
                                                    << "name_key(rtrim(Students.sname)) = name_key(rtrim(?))";
        QTest::newRow("field on the right") << "'x'<>{Students.sname}" << "name_key(rtrim(?)) <> name_key(rtrim(Students.sname))";
        // Only sname is loose here, yet both sides are wrapped: one loose field is enough to
        // change the whole comparison.
        QTest::newRow("field against field") << "{Students.sadmnno}={Students.sname}"
                                             << "name_key(rtrim(Students.sadmnno)) = name_key(rtrim(Students.sname))";
        // Against a number, even a loose field is compared plainly.
        QTest::newRow("a number stays as it is") << "{Students.sname}=3" << "Students.sname = ?";
        // The choice is made for each comparison, so one formula can mix both forms; '1001 '
        // against sadmnno gets no rtrim because that field is not loose.
        QTest::newRow("other fields keep exact text")
            << "{StudentClass.nyearid}={StudentClass.nclassid} and {Students.sadmnno}='1001 ' and {Students.sname}='a'"
            << "(StudentClass.nyearid = StudentClass.nclassid AND Students.sadmnno = ? AND name_key(rtrim(Students.sname)) = name_key(rtrim(?)))";
    }
    void comparesLooseText()
    {
        QFETCH(QString, formula);
        QFETCH(QString, sql);
        // This optional third argument tells which fields compare loosely. translates() leaves it
        // out and so expects plain comparisons throughout.
        const auto loose = [](const QString& table, const QString& column) {
            return table == u"Students" && column == u"sname";
        };
        QCOMPARE(translateSelection(formula, resolveKnownField, loose).sql, sql);
    }

    void selectsRowsOnTheDatabase_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<int>>("years");
        // Years 2 and 3 start on or after 1 June 2025, year 2 exactly on it. Inside the brackets,
        // year 3 matches by its period and year 2 by its id, so both stay.
        QTest::newRow("dates, text and numbers")
            << "{AcademicYear.dfromdate}>=Date(2025,06,01) and ({AcademicYear.speriod}='2026-2027' or {AcademicYear.nyearid}<=2)"
            << QList<int>{2, 3};
                // Year 1 ends on 31 March 2025 and passes the date test; year 3 ends too late but
                // its period differs. Year 2 fails both sides.
                QTest::newRow("different from, or") << "{AcademicYear.dtodate}<date(2026,1,1) OR {AcademicYear.speriod}<>'2025-2026'"
                                             << QList<int>{1, 3};
    }
    void selectsRowsOnTheDatabase()
    {
        QFETCH(QString, formula);
        QFETCH(QList<int>, years);
        // The expected lists count only the three years added below, so the reset has to come
        // before them.
        testsupport::resetDatabase();
        db::Database& database = modMain::gcnMain();
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        testsupport::addYear(2, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        testsupport::addYear(3, QStringLiteral("2026-2027"), QDate(2026, 6, 1), QDate(2027, 3, 31));

        // Column names are matched in any case but passed on as written, behind the alias y that
        // yearsWhere gives the table. Another table or column yields a null string, meaning
        // unknown.
        const auto resolveYearField = [](const QString& table, const QString& column) {
            const QStringList columns{"nyearid", "speriod", "dfromdate", "dtodate"};
            return table == u"AcademicYear" && columns.contains(column.toLower()) ? QStringLiteral("y.") + column : QString();
        };
        const report::SqlCondition condition = translateSelection(formula, resolveYearField);
        const QList<int> found = yearsWhere(database, condition);
        QCOMPARE(found, years);
    }

    // Two fields of one row compared, and a text found whatever its case and
    // trailing blanks, on the database itself.
    void comparesFieldsAndLooseTextOnTheDatabase()
    {
        testsupport::resetDatabase();
        db::Database& database = modMain::gcnMain();
        testsupport::addYear(1, QStringLiteral("Year One"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        // Years 2 and 3 differ from each other, and from the text in the formula, only in case and
        // a trailing blank.
        testsupport::addYear(2, QStringLiteral("Year Two "), QDate(2025, 6, 1), QDate(2026, 3, 31));
        testsupport::addYear(3, QStringLiteral("year two"), QDate(2026, 6, 1), QDate(2027, 3, 31));
        const auto field = [](const QString&, const QString& column) { return QStringLiteral("y.") + column; };
        const auto loose = [](const QString&, const QString& column) { return column == u"speriod"; };
        // Every year starts before it ends, so the first comparison drops none and the text
        // decides: 'YEAR TWO ' finds years 2 and 3 and leaves out 'Year One'.
        const report::SqlCondition condition = translateSelection(
            QStringLiteral("{AcademicYear.dfromdate}<{AcademicYear.dtodate} and {AcademicYear.speriod}='YEAR TWO '"), field, loose);
        const QList<int> found = yearsWhere(database, condition);
        // The brackets around the list keep the preprocessor from reading the comma in {2, 3} as
        // one between macro arguments.
        QCOMPARE(found, (QList<int>{2, 3}));
    }
};

} // namespace tst_selection_formula

// Stands outside the namespace, hence the qualified name. The .moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file rather than a header.
SCHOOL_TEST_MAIN(tst_selection_formula::SelectionFormulaTest)
#include "tst_selection_formula.moc"
