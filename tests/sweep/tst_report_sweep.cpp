#include "platform/report/report_control.h"
#include "platform/report/report_error.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "sweep/sweep_school.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Report files whose pages the sweep knows to fall short, each with its reason.
struct Allowed {
    const char* report;
    const char* kind;
    const char* reason;
};

const Allowed kAllowed[] = {
    // Changed by the timetable's own work at the same time; checked there.
    {"rptTimeTable.rpt", "*", "the timetable report is laid out by the timetable's own change"},
    {"rptTeacherwise.rpt", "*", "the timetable report is laid out by the timetable's own change"},
};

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
    const char* report;
    QStringList parameters;
    QStringList procedureValues;
};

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

QString reportsFolder()
{
    return QDir(QStringLiteral(SCHOOL_SOURCE_DIR)).filePath(QStringLiteral("Reports"));
}

} // namespace

class ReportSweep : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        sweep::openSmallSchool();
        modMain::gnYearId = 2;
    }

    void everyReport_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(reportsFolder()).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
        QVERIFY(files.size() > 50);
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Every report file prints on the generated school with nothing cut, every
    // page full before the next begins, and dates as dd/mm/yyyy.
    void everyReport()
    {
        QFETCH(QString, file);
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
        report::ReportDocument document;
        try {
            document = control.build();
        } catch (const report::ReportError& error) {
            QFAIL(qPrintable(error.description()));
        }
        QStringList findings;
        if (!document.cutTexts.isEmpty() && !allowed(file, QStringLiteral("cut")))
            findings << QStringLiteral("texts cut: ") + document.cutTexts.mid(0, 5).join(QStringLiteral(" / "));
        for (int page = 0; page + 1 < document.pages.size(); ++page) {
            const report::ReportPage& shown = document.pages.at(page);
            const double body = shown.bodyBottom - shown.bodyTop;
            const double used = body > 0 ? (shown.usedTo - shown.bodyTop) / body : 1;
            if (!document.pages.at(page + 1).askedFor && used < 0.5 && !allowed(file, QStringLiteral("page")))
                findings << QStringLiteral("page %1 of %2 is only %3% full before the next begins")
                                .arg(page + 1).arg(document.pages.size()).arg(int(used * 100));
        }
        const QString text = report::documentText(document);
        static const QRegularExpression monthFirst(QStringLiteral("\\b(0?[1-9]|1[0-2])/(1[3-9]|2[0-9]|3[01])/\\d{4}\\b"));
        const QRegularExpressionMatch wrongDate = monthFirst.match(text);
        if (wrongDate.hasMatch() && !allowed(file, QStringLiteral("date")))
            findings << QStringLiteral("a date printed month first: ") + wrongDate.captured(0);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ReportSweep)
#include "tst_report_sweep.moc"
