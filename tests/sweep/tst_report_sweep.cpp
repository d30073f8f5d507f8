/*
 * Prints every report file in the Reports folder and fails those whose pages look wrong. One test
 * builds each report through ReportControl on the generated school, with the values its printing
 * window would give. The other takes the fields from the report's definition, makes up rows for
 * them and calls the layout directly, so long values and several groups occur whatever the school
 * holds. Both pass their document to pageFindings, and allowed() can excuse a finding by report
 * and kind.
 */
#include "platform/report/report_control.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "support/exceptions_as_failures.h"
#include "sweep/sweep_school.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>
#include <vector>

namespace {

// Report files whose pages the sweep knows to fall short, each with its reason.
struct Allowed {
    const char* report;
    const char* kind;
    const char* reason;
};

// Findings let stand, each with its reason (none today).
const std::vector<Allowed> kAllowed;

// The kinds asked for are "cut", "page", "date" and "word"; an entry of kind "*" excuses them all
// for its report. Report names are compared with case.
bool allowed(const QString& report, const QString& kind)
{
    for (const Allowed& entry : kAllowed)
        if (report == QLatin1String(entry.report) && (qstrcmp(entry.kind, "*") == 0 || kind == QLatin1String(entry.kind)))
            return true;
    return false;
}

// What the printing windows hand the reports that cannot run without it:
// parameters ("@Name;value;TRUE") and the procedure's values, as those windows give them.
struct Given {
    // Both lists are handed over by position, so the order of their entries matters as much as
    // their text.
    const char* report;
    QStringList parameters;
    QStringList procedureValues;
};

// The period from 01/09/2021 to 31/07/2022, split into day, month and year parameters for the two
// item issue reports.
QStringList issuePeriod()
{
    return {QStringLiteral("@dd1;01;true"), QStringLiteral("@mm1;09;true"), QStringLiteral("@yy1;2021;true"),
            QStringLiteral("@dd2;31;true"), QStringLiteral("@mm2;07;true"), QStringLiteral("@yy2;2022;true")};
}

const QList<Given>& givenValues()
{
    static const QList<Given> given{
        {"rptExamMarkSheet.rpt", {QStringLiteral("@Term;1;TRUE"), QStringLiteral("@ExamType;1;TRUE")}, {}},
        {"rptReceptionMarkSheet.rpt",
         {QStringLiteral("@TermID;1;TRUE"), QStringLiteral("@YearId;2;TRUE"), QStringLiteral("@ClassID;1;TRUE"),
          QStringLiteral("@Type;1;TRUE")},
         {}},
        {"rptPOrder.rpt", {QStringLiteral("@sFromDate;01/09/2021;TRUE"), QStringLiteral("@sToDate;31/07/2022;TRUE")},
         {QStringLiteral("09/01/2021"), QStringLiteral("07/31/2022"), QStringLiteral("0")}},
        {"rptPOrderReport.rpt", {QStringLiteral("@sFromDate;01/09/2021;TRUE"), QStringLiteral("@sToDate;31/07/2022;TRUE")},
         {QStringLiteral("09/01/2021"), QStringLiteral("07/31/2022")}},
        {"rptitemwiseIssue.rpt", issuePeriod(), {}},
        {"rptitemIssueEmploy.rpt", issuePeriod(), {}},
        {"rptShopstockitemwise.rpt", {}, {QStringLiteral("2021-09-01"), QStringLiteral("2022-07-31")}},
        {"rptshoppurchase.rpt", {}, {QStringLiteral("2021-09-01"), QStringLiteral("2022-07-31"), QStringLiteral("0")}},
    };
    return given;
}

// A value such a field holds in a school's data, told by its name and format;
// `n` varies it from group to group.
QVariant typicalValue(const QString& field, const QString& format, int n)
{
    // Unlike the other patterns this one minds case: "^d[A-Z]" takes dJoined but leaves
    // description alone.
    static const QRegularExpression dates(QStringLiteral("[Dd]ate|^dt|[Rr]enewal|^d[A-Z]"));
    static const QRegularExpression amounts(
        QStringLiteral("amount|amt|total|qty|quantity|reading|balance|value|rate|price|mileage|odo|percent|disc"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numbers(QStringLiteral("id$|no$|code|num|^n[A-Z]"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shortCodes(QStringLiteral("div|sex|gender|blood|grade|flag|status"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression classes(QStringLiteral("class"), QRegularExpression::CaseInsensitiveOption);
    // The order of these tests decides names that fit several patterns: ClassDiv gives "B", not
    // "GRADE 10", and ClassID gives "GRADE 10", not a number.
    if (shortCodes.match(field).hasMatch())
        return QStringLiteral("B");
    if (classes.match(field).hasMatch())
        return QStringLiteral("GRADE 10");
    // A format with "yy" makes the field a date whatever its name; in the same way a format
    // starting with 0 makes it an amount below.
    if (dates.match(field).hasMatch() || format.contains(QLatin1String("yy")))
        return QDate(2026, 12, 7).addDays(n);
    if (amounts.match(field).hasMatch() || format.startsWith(QLatin1Char('0')))
        return 12345.5 + n;
    if (numbers.match(field).hasMatch())
        return 1234 + n;
    // A name that fits no pattern gets a long sentence, which a narrow column has to wrap.
    return QStringLiteral("Taking the school team to the games at Nakuru %1").arg(n);
}

QString reportsFolder()
{
    return QDir(QStringLiteral(SCHOOL_SOURCE_DIR)).filePath(QStringLiteral("Reports"));
}

} // namespace

// What is wrong with a printed report: texts cut, a page left half empty
// before the next begins, a date printed month first.
QStringList pageFindings(const QString& file, const report::ReportDocument& document)
{
    QStringList findings;
    if (!document.cutTexts.isEmpty() && !allowed(file, QStringLiteral("cut")))
        findings << QStringLiteral("texts cut: ") + document.cutTexts.mid(0, 5).join(QStringLiteral(" / "));
    // The last page may end anywhere, so the loop stops before it and a report of one page has no
    // finding here.
    for (int page = 0; page + 1 < document.pages.size(); ++page) {
        const report::ReportPage& shown = document.pages.at(page);
        const double body = shown.bodyBottom - shown.bodyTop;
        // With a body from 100 to 700 and content down to 340, used is 240 / 600 = 0.4, reported
        // as 40% full. A body without height counts as full, which also avoids dividing by zero.
        const double used = body > 0 ? (shown.usedTo - shown.bodyTop) / body : 1;
        // A next page marked askedFor excuses the short page before it.
        if (!document.pages.at(page + 1).askedFor && used < 0.5 && !allowed(file, QStringLiteral("page")))
            findings << QStringLiteral("page %1 of %2 is only %3% full before the next begins")
                            .arg(page + 1).arg(document.pages.size()).arg(int(used * 100));
    }
    const QString text = report::documentText(document);
    // Matches only where the second number cannot be a month: 07/31/2022 is found, 31/07/2022 is
    // not, and 07/12/2022, which reads both ways, is let through.
    static const QRegularExpression monthFirst(QStringLiteral("\\b(0?[1-9]|1[0-2])/(1[3-9]|2[0-9]|3[01])/\\d{4}\\b"));
    const QRegularExpressionMatch wrongDate = monthFirst.match(text);
    if (wrongDate.hasMatch() && !allowed(file, QStringLiteral("date")))
        findings << QStringLiteral("a date printed month first: ") + wrongDate.captured(0);
    return findings;
}

class ReportSweep : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        sweep::openSmallSchool();
        // The same year as the "@YearId;2" given to rptReceptionMarkSheet.rpt.
        modMain::gnYearId = 2;
    }

    void everyReport_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(reportsFolder()).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
        // A wrong or nearly empty folder would otherwise give few rows or none, and the sweep
        // would pass without having looked at the reports.
        QVERIFY(files.size() > 50);
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Every report file prints on the generated school with nothing cut, every
    // page full before the next begins, and dates as dd/mm/yyyy.
    void everyReport()
    {
        QFETCH(QString, file);
        // Made anew for each row, so parameters set for one report do not reach the next.
        report::ReportControl control(modMain::gcnMain());
        control.setReportFileName(QDir(reportsFolder()).filePath(file));
        for (const Given& given : givenValues()) {
            if (file != QLatin1String(given.report))
                continue;
            for (int i = 0; i < given.parameters.size(); ++i)
                control.setParameterField(i, given.parameters.at(i));
            for (int i = 0; i < given.procedureValues.size(); ++i)
                control.setStoredProcParam(i, given.procedureValues.at(i));
        }
        // Declared outside the try so that the findings can be read from it after build() has
        // returned.
        report::ReportDocument document;
        try {
            document = control.build();
        } catch (const report::ReportError& error) {
            QFAIL(qPrintable(error.description()));
        }
        const QStringList findings = pageFindings(file, document);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }

    // Every table report laid out on rows of typical values, enough for
    // several pages and groups: no value or heading is cut, no word is broken
    // inside a column, pages are full before the next begins.
    void everyTableOnTypicalRows_data() { everyReport_data(); }
    // Needs no query: the columns come from the definition, gathered from its table columns,
    // groups, totals and heading lines.
    void everyTableOnTypicalRows()
    {
        QFETCH(QString, file);
        const report::ReportDefinition definition = report::ReportDefinition::load(QDir(reportsFolder()).filePath(file));
        if (definition.body != report::BodyKind::Table)
            QSKIP("not a table");
        QHash<QString, QString> formats;
        QStringList groupFields;
        for (const report::GroupSpec& group : definition.groups)
            groupFields << group.field;
        // The first format met for a field stays, so a table column's format wins over that of a
        // total on the same field. Names holding a brace are left to usePlaceholders, which takes
        // the fields out of them.
        auto use = [&](const QString& field, const QString& format) {
            if (!field.isEmpty() && !field.contains(QLatin1Char('{')) && !formats.contains(field))
                formats.insert(field, format);
        };
        // In "{OrderDate|dd/MM/yyyy}" the first capture is OrderDate and the third dd/MM/yyyy;
        // without the bar the third is empty and the field has no format.
        static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_.]*)(\\|([^}]*))?\\}"));
        auto usePlaceholders = [&](const QString& text) {
            for (auto match = placeholder.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                use(found.captured(1), found.captured(3));
            }
        };
        for (const report::TableColumn& column : definition.columns) {
            use(column.field, column.format);
            usePlaceholders(column.field);
        }
        for (const report::GroupSpec& group : definition.groups) {
            use(group.field, QString());
            usePlaceholders(group.heading);
            usePlaceholders(group.footer);
            for (const report::TotalSpec& total : group.totals)
                use(total.field, total.format);
        }
        for (const report::TotalSpec& total : definition.totals)
            use(total.field, total.format);
        for (const report::TextLine& line : definition.heading)
            usePlaceholders(line.text);

        report::ReportData data;
        // A hash gives its keys in no set order, so each row below is filled by walking
        // data.columns, which keeps values and columns in step.
        data.columns = formats.keys();
        for (int row = 0; row < 90; ++row) {
            QVector<QVariant> values;
            for (const QString& field : data.columns) {
                // Rows 0 to 29 give 0, 30 to 59 give 1 and 60 to 89 give 2, so grouping fields
                // form three unbroken runs of 30 rows. Other fields get 0 and repeat the same
                // value in every row.
                const bool grouping = groupFields.contains(field, Qt::CaseInsensitive);
                // Only the part after the last dot is judged, so that patterns tied to the start
                // of a name work: Orders.dtIssued is seen as dtIssued.
                values << typicalValue(field.section(QLatin1Char('.'), -1), formats.value(field), grouping ? row / 30 : 0);
            }
            data.rows << values;
        }
        report::LayoutContext context;
        // Keys are stored in lower case, so names that differ only in case share one entry.
        for (auto it = definition.formulas.begin(); it != definition.formulas.end(); ++it)
            context.values.formulas.insert(it.key().toLower(), it.value());
        for (auto it = definition.parameters.begin(); it != definition.parameters.end(); ++it)
            context.values.parameters.insert(it.key().toLower(), it.value());
        // A fixed date keeps the printed pages the same from run to run.
        context.values.printDate = QDate(2026, 12, 12);
        context.letterhead.name = QStringLiteral("GREENFIELD ACADEMY");
        context.letterhead.address = QStringLiteral("P.O. BOX 1200, NAIROBI");
        context.letterhead.academicYear = QStringLiteral("2026-2027");
        const report::ReportDocument document = report::layoutReport(definition, data, context);
        const QString pictures = QStringLiteral(SWEEP_PICTURE_DIR "/reports");
        QDir().mkpath(pictures);
        // Saved before the findings are checked, so a report that fails has its picture to look at
        // too. The picture takes the report's name with .png for .rpt.
        report::pageImage(document, 0, 72).save(QDir(pictures).filePath(QString(file).replace(QLatin1String(".rpt"), QLatin1String(".png"))));
        QStringList findings = pageFindings(file, document);
        // Broken words are looked for here and not in pageFindings, so everyReport does not fail
        // for them.
        if (!document.brokenWords.isEmpty() && !allowed(file, QStringLiteral("word")))
            findings << QStringLiteral("words broken inside a column: ") + document.brokenWords.mid(0, 3).join(QStringLiteral(" / "));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(testsupport::ExceptionsAsFailures<ReportSweep>)
#include "tst_report_sweep.moc"
