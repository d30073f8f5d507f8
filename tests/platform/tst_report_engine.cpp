/*
 * Builds reports end to end against a small fee table and checks what they print, where it stands
 * on the page and what is refused. Apart from the decimal arithmetic test, a test writes a JSON
 * report definition into a temporary folder, points a ReportControl at it, adds parameters,
 * formulas or a selection, and then calls build() for a document or run() for a preview. The
 * document is mostly compared as text, one line per printed row with cells joined by " | ", and in
 * a few tests by the rectangles of its items. The database is set up afresh before each test,
 * while the folder and its files are shared by the whole run.
 */
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/report/printer.h"
#include "platform/report/report_control.h"
#include "platform/report/report_data.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/modal.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QPrinter>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_report_engine {

using report::ReportControl;
using report::ReportError;

namespace {

// Encodes a plain blue image in memory, ready to be bound to a picture column. The tests recognise
// a picture by its pixel size in the printed text, so the width and height matter and the colour
// does not.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A name of four words, too long for a narrow column or box.
const QString kLongName = QStringLiteral("Alexandrina Catherine Montgomery Fitz");

// Cuts the text of a document at its page markers, so index 0 is page 1 and the size is the number
// of pages. The empty piece before the first marker is dropped; keeping it would shift every index
// by one. A piece still begins with the rest of its marker, such as "1 ---".
QStringList pages(const QString& text)
{
    return text.split(QStringLiteral("--- Page "), Qt::SkipEmptyParts);
}

// Everything printed stands inside its own box and clear of everything else
// on its page: no text cut, nothing printed over a picture or another text.
void checkNothingOverlaps(const report::ReportDocument& document)
{
    // Pages are checked one by one, since items on different pages may share the same coordinates.
    for (int page = 0; page < document.pages.size(); ++page) {
        QVector<std::pair<QRectF, QString>> drawn;
        for (const report::PageItem& item : document.pages[page].items) {
            // A picture counts with its whole rectangle, whereas a text counts with the area its
            // glyphs take, so two boxes may overlap as long as what is printed in them does not.
            if (item.kind == report::PageItem::Kind::Picture) {
                drawn.append({item.rect, QStringLiteral("a picture")});
            } else if (item.kind == report::PageItem::Kind::Text && !item.text.isEmpty()) {
                // Measured with the item's own font and flags, so wrapping and alignment count as
                // they do in print.
                const QRectF bounds = QFontMetricsF(item.font).boundingRect(item.rect, item.flags, item.text);
                // One unit of slack on each side absorbs rounding in the font metrics. A failed
                // check leaves only this helper: the test is marked as failed, but its caller
                // carries on.
                QVERIFY2(item.rect.adjusted(-1, -1, 1, 1).contains(bounds), qPrintable(item.text + " leaves its box"));
                drawn.append({bounds, item.text});
            }
        }
        // Each pair is compared once, because b starts after a. The first rectangle is shrunk by
        // half a unit on each side, so neighbours that merely touch or round into each other are
        // not reported.
        for (int a = 0; a < drawn.size(); ++a)
            for (int b = a + 1; b < drawn.size(); ++b)
                QVERIFY2(!drawn[a].first.adjusted(0.5, 0.5, -0.5, -0.5).intersects(drawn[b].first),
                         qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"").arg(page + 1).arg(drawn[a].second,
                                                                                          drawn[b].second)));
    }
}

} // namespace

// QtTest creates one object for the run and calls the private slots as tests; a slot ending in
// _data fills the table for the slot of the same name. Files in m_folder therefore outlive the
// test that wrote them, and a test that reuses a name such as rptList.rpt writes its own content
// first.
class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row, so a test may change or add
    // rows without affecting the next one.
    void init()
    {
        testsupport::resetDatabase();
        db::Database& database = modMain::gcnMain();
        // The picture column needs the type name of the database in use, BYTEA on PostgreSQL and
        // BLOB otherwise.
        database.exec(QStringLiteral("CREATE TABLE FeeLines (sclass VARCHAR(10), sname VARCHAR(40), amount NUMERIC(12,2),"
                                     " dpaid DATE, sphoto %1)")
                          .arg(testsupport::onPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
        // Class 1 adds up to 10.10 + 0.20 + 20.00 = 30.30 and class 2 to 5.00 + 7.05 = 12.05,
        // together 42.35; the expected totals below rest on these rows. Amounts are given as text
        // to keep them out of binary floating point, and the rows are deliberately neither in name
        // nor in class order, so a report has to sort them itself.
        const QVariantList rows[] = {
            {QStringLiteral("1"), QStringLiteral("Asha"), QStringLiteral("10.10"), QDate(2026, 4, 1)},
            {QStringLiteral("2"), QStringLiteral("Ben"), QStringLiteral("5.00"), QDate(2026, 4, 2)},
            {QStringLiteral("1"), QStringLiteral("Chen"), QStringLiteral("0.20"), QDate(2026, 4, 2)},
            {QStringLiteral("2"), QStringLiteral("Dara"), QStringLiteral("7.05"), QDate(2026, 4, 1)},
            {QStringLiteral("1"), QStringLiteral("Asha"), QStringLiteral("20.00"), QDate(2026, 4, 3)},
        };
        // The photo column is left out and stays null until a test sets it.
        for (const QVariantList& row : rows)
            database.exec(QStringLiteral("INSERT INTO FeeLines (sclass, sname, amount, dpaid) VALUES (?, ?, ?, ?)"), row);
        QVERIFY(m_folder.isValid());
    }

    // Checks grouping, group totals and grand totals, first on all rows and then on a selection
    // made through the same control.
    void groupsRowsWithExactTotals()
    {
        // The query has no ORDER BY, and the sort entry names only the pupil, so bringing the rows
        // of a class together is left to the grouping.
        writeReport(QStringLiteral("rptGroups.rpt"), R"({
            "title": "Fees",
            "query": {"sql": "SELECT f.sclass, f.sname, f.amount FROM FeeLines f", "aliases": {"FeeLines": "f"}},
            "sort": ["sname"],
            "header": {"lines": [{"text": "{@Title}"}]},
            "table": {
              "columns": [{"heading": "Name", "field": "sname"}, {"heading": "Amount", "field": "amount", "format": "0.00", "align": "right"}],
              "groups": [{"field": "sclass", "heading": "Class {sclass}", "footer": "Total of class {sclass}",
                          "totals": [{"field": "amount", "format": "0.00"}]}],
              "totals": [{"field": "amount", "format": "0.00"}, {"field": "sname", "function": "count"}],
              "totalsLabel": "All classes"
            }})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptGroups.rpt")));
        // The formula takes the place of the report's own title "Fees" wherever the report prints
        // {@Title}.
        control.setFormula(0, QStringLiteral("Title = 'Fees of April'"));
        const QString text = report::documentText(control.build());
        // The name column has a count as its total, so the label and the count share the first
        // cell: "All classes 5". The amount beside it is 30.30 + 12.05 = 42.35.
        QVERIFY2(text.contains(QStringLiteral("Fees of April\nName | Amount\nClass 1\nAsha | 10.10\nAsha | 20.00\n"
                                              "Chen | 0.20\nTotal of class 1 | 30.30\nClass 2\nBen | 5.00\nDara | 7.05\n"
                                              "Total of class 2 | 12.05\nAll classes 5 | 42.35")),
                 qPrintable(text));

        // A selection on the report's own query, its table written by name though the query uses an alias.
        control.setSelectionFormula(QStringLiteral("{FEELINES.SCLASS}='2' and {FeeLines.dpaid}>=Date(2026,4,1)"));
        // The file and the formula set earlier still apply to this second build. Both class 2 rows
        // are dated 1 April or later, so the date condition drops neither and the total is 5.00 +
        // 7.05 = 12.05. The capitals in {FEELINES.SCLASS} show that names are matched without
        // regard to case.
        const QString selected = report::documentText(control.build());
        QVERIFY(!selected.contains(QStringLiteral("Asha")));
        QVERIFY(selected.contains(QStringLiteral("All classes 2 | 12.05")));
        // The statement the report reads its rows with, as it binds it.
        const db::BoundQuery query = control.dataQuery();
        // Run directly on the database, the statement and its bound values must give the same two
        // rows, so the selection is part of the SQL and not a filter applied after reading.
        QCOMPARE(modMain::gcnMain().readAll(query.sql, query.params).rows.size(), 2);
    }

    // A row holds the file name, its content, a selection, a formula and a piece of the expected
    // message. Empty content means that no file is written.
    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        // A report that is valid by itself. The rows that use it can only fail through the
        // selection or the formula they add.
        const QString table = QStringLiteral(R"({"query": {"sql": "SELECT sname FROM FeeLines"},
                                                "table": {"columns": [{"field": "sname"}]}})");
        // This name must not be written by another test, because the folder is shared by the whole
        // run.
        QTest::newRow("missing file") << "rptNone.rpt" << QString() << QString() << QString() << "rptNone.rpt could not be opened";
        QTest::newRow("not a report") << "rptBad.rpt" << "{ \"query\": " << QString() << QString() << "rptBad.rpt is not valid";
        // A misspelt entry is refused by name; if it were skipped, the report would print without
        // its table.
        QTest::newRow("unknown entry") << "rptOdd.rpt" << R"({"query": {"sql": "SELECT 1"}, "tabel": {}})" << QString()
                                       << QString() << "unknown entry \"tabel\"";
        // LIKE lies outside the selection syntax and is refused while the selection is being read.
        // The next row is well formed, so it gets as far as the database and fails there with a
        // different message.
        QTest::newRow("bad selection") << "rptList.rpt" << table << "{FeeLines.sname} LIKE 'A%'" << QString()
                                       << "could not be understood";
        QTest::newRow("unknown column") << "rptList.rpt" << table << "{FeeLines.nosuch}=1" << QString()
                                        << "The report's data could not be read";
        // A formula has to carry a name, an equals sign and a quoted text; this one lacks the last
        // two.
        QTest::newRow("bad formula") << "rptList.rpt" << table << QString() << "Title Fees" << "Name='text'";
        // The columns are compared with what the query returns, so a misspelt field is reported
        // instead of printing as an empty column.
        QTest::newRow("column the query lacks") << "rptCol.rpt"
                                                << R"({"query": {"sql": "SELECT sname FROM FeeLines"},
                                                      "table": {"columns": [{"field": "sname"}, {"field": "snmae"}]}})"
                                                << QString() << QString() << "\"snmae\", which its query does not give";
        QTest::newRow("cross-tab row the query lacks")
            << "rptCrossBad.rpt"
            << R"({"query": {"sql": "SELECT sname, dpaid FROM FeeLines"},
                  "crosstab": {"row": "sclass", "column": "dpaid", "function": "count"}})"
            << QString() << QString() << "\"sclass\", which its query does not give";
        QTest::newRow("cross-tab without width") << "rptCrossWide.rpt"
                                                 << R"({"query": {"sql": "SELECT sname, dpaid FROM FeeLines"},
                                                       "crosstab": {"row": "sname", "column": "dpaid", "function": "count",
                                                                    "columnWidth": 0}})"
                                                 << QString() << QString() << "widths must be above 0";
        // Row columns have no default width: an entry that gives only a field is refused, unlike
        // the value columns, whose width may be left out.
        QTest::newRow("cross-tab row column without width")
            << "rptCrossRowColumn.rpt"
            << R"({"query": {"sql": "SELECT sname, dpaid FROM FeeLines"},
                  "crosstab": {"row": "sname", "column": "dpaid", "function": "count", "rowColumns": [{"field": "sname"}]}})"
            << QString() << QString() << "row columns needs a field and a width above 0";
        QTest::newRow("cross-tab group the query lacks")
            << "rptCrossGroupBad.rpt"
            << R"({"query": {"sql": "SELECT sname, dpaid FROM FeeLines"},
                  "crosstab": {"row": "sname", "column": "dpaid", "function": "count", "group": "sclass"}})"
            << QString() << QString() << "\"sclass\", which its query does not give";
    }
    void refusesWhatItCannotRun()
    {
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, selection);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        if (!content.isEmpty())
            writeReport(file, content.toUtf8());
        // Declared before the control, which is given its address, so that it is destroyed after
        // it.
        report::PreviewHost host;
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(file));
        control.setSelectionFormula(selection);
        if (!formula.isEmpty())
            control.setFormula(0, formula);
        control.setWindowParent(&host);
        // Uses run() rather than build(), because the test also has to show that a refused report
        // opens no preview. Only ReportError is caught, so an exception of another type fails the
        // test.
        try {
            control.run();
            QFAIL("the report ran");
        } catch (const ReportError& error) {
            // Only part of the message is compared, since it may also hold details such as the
            // folder's path.
            QVERIFY2(error.description().contains(message), qPrintable(error.description()));
        }
        // Neither the host nor the control may be left with a half-made preview after the refusal.
        QCOMPARE(host.previewCount(), 0);
        QVERIFY(!control.lastPreview());
    }

    // Checks the card layout, in which the same set of items is drawn once for each row, with
    // pictures from the database and from a file.
    void repeatsRecordsWithPictures()
    {
        modMain::gcnMain().exec(QStringLiteral("UPDATE FeeLines SET sphoto = ? WHERE sname = 'Ben'"), {pngOf(40, 20)});
        // The Logo folder stands beside Reports, not inside it, so a picture's file name has to be
        // found from the folder above the report's own. In the JSON below, the doubled backslash
        // stands for a single one, a Windows path separator.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Logo")));
        QImage(10, 30, QImage::Format_RGB32).save(m_folder.filePath(QStringLiteral("Logo/crest.png")));
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Reports")));
        // The condition leaves Ben and Dara, and two cards fit across, so both stand in one row on
        // one page. The footer entries are switched off so that the text holds nothing but the
        // cards.
        writeReport(QStringLiteral("Reports/rptCards.rpt"), R"({
            "query": {"sql": "SELECT sname, sclass, sphoto FROM FeeLines", "where": "sclass = '2'"},
            "sort": ["sname"],
            "footer": {"pageNumbers": false, "printDate": false},
            "records": {"height": 120, "across": 2, "items": [
              {"kind": "box", "x": 0, "y": 0, "w": 250, "h": 110},
              {"kind": "picture", "field": "sphoto", "x": 5, "y": 5, "w": 80, "h": 80},
              {"kind": "picture", "file": "Logo\\crest.png", "x": 200, "y": 5, "w": 30, "h": 30},
              {"kind": "text", "text": "{sname} of class {sclass}", "x": 90, "y": 40, "w": 150, "h": 20}
            ]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("Reports/rptCards.rpt")));
        const report::ReportDocument document = control.build();
        QCOMPARE(document.pages.size(), 1);
        // Two cards side by side, each with the crest; only Ben has a photo, centred in its frame.
        QCOMPARE(report::documentText(document),
                 QStringLiteral("--- Page 1 ---\n[picture 10x30] | [picture 10x30]\n[picture 40x20]\n"
                                "Ben of class 2 | Dara of class 2"));
        // The photo is the one item whose image is 40 pixels wide: the crest has 10, and an item
        // without an image reports 0.
        const auto photo = std::find_if(document.pages[0].items.begin(), document.pages[0].items.end(),
                                        [](const report::PageItem& item) { return item.image.width() == 40; });
        // The 40 by 20 photo is enlarged twofold to fill the width of its 80 by 80 frame, and its
        // height follows to 40, so the proportions are kept.
        QCOMPARE(photo->rect.size(), QSizeF(80, 40));
    }

    // Checks a cross-tab with sums in its cells and totals along both edges.
    void crossTabulatesRowsAndColumns()
    {
        writeReport(QStringLiteral("rptCross.rpt"), R"({
            "query": {"sql": "SELECT sname, dpaid, amount FROM FeeLines"},
            "crosstab": {"row": "sname", "rowHeading": "Student", "column": "dpaid", "columnFormat": "dd",
                         "value": "amount", "function": "sum", "valueFormat": "0.00", "sortColumns": true,
                         "rowTotals": true, "columnTotals": true}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptCross.rpt")));
        const QString text = report::documentText(control.build());
        // Empty cells leave no trace in the text, so "Ben | 5.00 | 5.00" is his single payment
        // followed by his row total. The column totals are 10.10 + 7.05 = 17.15, 5.00 + 0.20 =
        // 5.20 and 20.00, which meet the row totals in 42.35.
        QVERIFY2(text.contains(QStringLiteral("Student | 01 | 02 | 03 | Total\nAsha | 10.10 | 20.00 | 30.10\n"
                                              "Ben | 5.00 | 5.00\nChen | 0.20 | 0.20\nDara | 7.05 | 7.05\n"
                                              "Total | 17.15 | 5.20 | 20.00 | 42.35")),
                 qPrintable(text));
    }

    void crossTabulatesEachGroupOnAPageOfItsOwn()
    {
        // Class 2 comes first through the descending order, and the value map prints it as II. The
        // two row columns are 40 and 80 wide, so the value cells begin 120 from the left edge.
        writeReport(QStringLiteral("rptCrossGroups.rpt"), R"({
            "query": {"sql": "SELECT sclass, sname, dpaid, amount FROM FeeLines", "orderBy": "sclass DESC, sname"},
            "valueMaps": {"sclass": {"2": "II"}},
            "crosstab": {"row": "sname", "column": "dpaid", "columnFormat": "d", "value": "amount", "function": "first",
                         "valueFormat": "0.00", "sortColumns": true, "group": "sclass", "groupHeading": "Class {sclass}",
                         "rowColumns": [{"heading": "Class", "field": "sclass", "width": 40},
                                        {"heading": "Student", "field": "sname", "width": 80, "align": "right"}]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptCrossGroups.rpt")));
        const report::ReportDocument document = control.build();
        // The groups in the query's order, each with only the columns of its own rows.
        const QStringList texts = pages(report::documentText(document));
        QCOMPARE(texts.size(), 2);
        // The mapped value appears in the group heading as well as in the row column. Class 2 has
        // no payment on the third, so that day has no column here, while the page for class 1 has
        // all three.
        QVERIFY2(texts[0].contains(QStringLiteral("Class II\nClass | Student | 1 | 2\nII | Ben | 5.00\nII | Dara | 7.05\n")),
                 qPrintable(texts[0]));
        QVERIFY2(texts[1].contains(QStringLiteral("Class 1\nClass | Student | 1 | 2 | 3\n1 | Asha | 10.10 | 20.00\n"
                                                  "1 | Chen | 0.20\n")),
                 qPrintable(texts[1]));
        // Each row column in its own width; the cells begin where the row columns end.
        auto itemOf = [&document](const QString& text) {
            // Gives the box of the first item on page 1 with exactly this text. If there is none,
            // the empty rectangle lies at 0 and the comparisons below fail.
            for (const report::PageItem& item : document.pages[0].items)
                if (item.text == text)
                    return item.rect;
            return QRectF();
        };
        const double left = document.pageLayout.paintRectPoints().left();
        // The box of a right-aligned row column ends 3 points before the column does, which keeps
        // its text off the first value.
        QCOMPARE(itemOf(QStringLiteral("Dara")).right(), left + 120 - 3);
        QCOMPARE(itemOf(QStringLiteral("7.05")).left(), left + 120);
        // Dara paid on the first and Ben on the second, so his amount stands one column further
        // right. The report gives no column width, which makes 30 the default being checked.
        QCOMPARE(itemOf(QStringLiteral("5.00")).left(), left + 120 + 30);
    }

    void numbersPagesAndRepeatsHeadings()
    {
        // With the five rows from init this makes 125, enough for three pages. The numbers are
        // padded with zeros so that sorting as text is also sorting by number.
        for (int i = 0; i < 120; ++i)
            modMain::gcnMain().exec(QStringLiteral("INSERT INTO FeeLines (sclass, sname, amount) VALUES ('3', ?, 1)"),
                                    {QStringLiteral("Pupil %1").arg(i, 3, 10, QLatin1Char('0'))});
        writeReport(QStringLiteral("rptLong.rpt"), R"({
            "query": {"sql": "SELECT sname FROM FeeLines", "orderBy": "sname"},
            "parameters": {"Mon": "all months"},
            "header": {"lines": ["Month: {?Mon}"]},
            "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptLong.rpt")));
        // The parts are the parameter's name, its value and a flag; the value July replaces the
        // default "all months" in the header.
        control.setParameterField(0, QStringLiteral("Mon;July;true"));
        const QStringList texts = pages(report::documentText(control.build()));
        QCOMPARE(texts.size(), 3);
        // The header and the column headings have to be repeated on each page, and each footer has
        // to know the total number of pages, which is settled only once all rows are laid out.
        for (int page = 0; page < texts.size(); ++page) {
            QVERIFY(texts[page].contains(QStringLiteral("Month: July\nName\n")));
            QVERIFY(texts[page].contains(QStringLiteral("Page %1 of 3").arg(page + 1)));
        }
        // The five names from init sort before "Pupil", so the first pupil still fits on page 1
        // and the last one ends page 3.
        QVERIFY(texts[0].contains(QStringLiteral("Pupil 000")));
        QVERIFY(texts[2].contains(QStringLiteral("Pupil 119")));
    }

    // A report's own condition may read the parameters it is given, as bound
    // values: a typed apostrophe selects nothing and harms nothing; a parameter
    // the condition reads but nobody set is refused.
    void conditionReadsParameters()
    {
        writeReport(QStringLiteral("rptClass.rpt"), R"({
            "query": {"sql": "SELECT sname FROM FeeLines", "where": "sclass = {?Cls} AND sname <> {?Skip}", "orderBy": "sname"},
            "parameters": {"Cls": "", "Skip": ""},
            "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptClass.rpt")));
        control.setParameterField(0, QStringLiteral("Cls;1;true"));
        control.setParameterField(1, QStringLiteral("Skip;Chen;true"));
        // Class 1 holds Asha and Chen, and Chen is skipped, so only Asha is left.
        QString text = report::documentText(control.build());
        QVERIFY(text.contains(QStringLiteral("Asha")));
        QVERIFY(!text.contains(QStringLiteral("Chen")));
        QVERIFY(!text.contains(QStringLiteral("Ben")));
        // Pasted into the statement, this value would change the condition and let Asha's rows
        // through. Bound, it is compared with sclass as one piece of text and matches no row.
        control.setParameterField(0, QStringLiteral("Cls;1' OR '1' = '1;true"));
        text = report::documentText(control.build());
        QVERIFY(!text.contains(QStringLiteral("Asha")));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM FeeLines")), 5);

        // This report declares no parameters, so {?Nobody} has neither a default nor a value when
        // the report is built.
        writeReport(QStringLiteral("rptUnset.rpt"), R"({
            "query": {"sql": "SELECT sname FROM FeeLines", "where": "sclass = {?Nobody}"},
            "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        ReportControl unset(modMain::gcnMain());
        unset.setReportFileName(path(QStringLiteral("rptUnset.rpt")));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, unset.build());
    }

    // The query itself may read parameters, in its sub-selects too, bound before
    // the condition's; {?SessionId} is the running program's work-table session
    // unless the report is given another, so two workstations each print their own rows.
    void queryReadsParametersAndItsOwnSession()
    {
        // The test needs two connections that see the same tables, so it replaces the database
        // from init before it takes a reference to the main connection.
        testsupport::resetSharedDatabase();
        db::Database& database = modMain::gcnMain();
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        database.exec(QStringLiteral("CREATE TABLE SessionNames (nSessionId BIGINT, sname VARCHAR(40), sclass VARCHAR(10))"));
        // Asha and Ben belong to the session of the first connection, Chen to that of the second.
        // Ben is in class 2, so that the class parameter also has something to leave out.
        const QVariantList rows[] = {
            {db::sessionId(database), QStringLiteral("Asha"), QStringLiteral("1")},
            {db::sessionId(database), QStringLiteral("Ben"), QStringLiteral("2")},
            {db::sessionId(*other), QStringLiteral("Chen"), QStringLiteral("1")},
        };
        for (const QVariantList& row : rows)
            database.exec(QStringLiteral("INSERT INTO SessionNames (nSessionId, sname, sclass) VALUES (?, ?, ?)"), row);
        // Three parameters are read, in the order SessionId, Cls and Skip. Binding is by position,
        // so the values of the sub-select must come before that of the condition. Only Skip has a
        // default.
        writeReport(QStringLiteral("rptOwn.rpt"), R"({
            "query": {"sql": "SELECT s.sname FROM (SELECT sname, sclass FROM SessionNames WHERE nSessionId = CAST({?SessionId} AS BIGINT) AND sclass = {?Cls}) s",
                      "where": "s.sname <> {?Skip}", "orderBy": "s.sname"},
            "parameters": {"Skip": ""},
            "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        // Prints through a new control on each call, so no parameter carries over from the call
        // before. Only lines that consist of one of the three names are kept, which drops headings
        // and footers, and they are joined by commas in printed order.
        const auto printed = [&](db::Database& connection, const QStringList& parameters) {
            ReportControl control(connection);
            control.setReportFileName(path(QStringLiteral("rptOwn.rpt")));
            for (int i = 0; i < parameters.size(); ++i)
                control.setParameterField(i, parameters.at(i));
            QStringList names;
            for (const QString& line : testsupport::bodyLines(report::documentText(control.build())))
                if (QStringList{"Asha", "Ben", "Chen"}.contains(line.trimmed()))
                    names << line.trimmed();
            return names.join(QLatin1Char(','));
        };
        // The leading @ and the capital TRUE are accepted too and mean the same as the form
        // "Cls;1;true" used in the previous test.
        const QString first = QStringLiteral("@Cls;1;TRUE");
        QCOMPARE(printed(database, {first}), QStringLiteral("Asha"));
        QCOMPARE(printed(*other, {first}), QStringLiteral("Chen"));
        // Asha is the only class 1 row of this session, so skipping her leaves an empty list.
        QCOMPARE(printed(database, {first, QStringLiteral("@Skip;Asha;TRUE")}), QString());
        // A session given as a parameter goes before the connection's own, so the first connection
        // prints the second one's row.
        QCOMPARE(printed(database, {first, QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(*other))}),
                 QStringLiteral("Chen"));
        // The session is filled in without being set and Skip has its default, so the missing Cls
        // alone causes the refusal.
        ReportControl unset(database);
        unset.setReportFileName(path(QStringLiteral("rptOwn.rpt")));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, unset.build());
        // The second connection is closed first, so that it cannot hold on to the table while it
        // is dropped.
        other.reset();
        database.exec(QStringLiteral("DROP TABLE SessionNames"));
    }

    void sortsNamesWithoutRegardToCase()
    {
        // These names separate the two orders: by character code "ADA" would come before "abel",
        // and "asha" would come after "Chen".
        for (const char* name : {"abel", "ADA", "asha"})
            modMain::gcnMain().exec(QStringLiteral("INSERT INTO FeeLines (sclass, sname, amount) VALUES ('4', ?, 1)"),
                                    {QString::fromLatin1(name)});
        writeReport(QStringLiteral("rptNames.rpt"), R"({
            "query": {"sql": "SELECT sname, amount FROM FeeLines", "where": "sclass = '4' OR sclass = '1'",
                      "orderByNames": ["sname"], "orderBy": "amount"},
            "table": {"columns": [{"heading": "Name", "field": "sname"}, {"heading": "Amount", "field": "amount", "format": "0.00"}]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptNames.rpt")));
        const QString text = report::documentText(control.build());
        // Amounts decide only between identical names: Asha's 10.10 comes before her 20.00. The
        // lower-case asha follows both although her 1.00 is smaller, so names that differ only in
        // case are still kept apart before the amount is looked at.
        QVERIFY2(text.contains(QStringLiteral("abel | 1.00\nADA | 1.00\nAsha | 10.10\nAsha | 20.00\nasha | 1.00\nChen | 0.20\n")),
                 qPrintable(text));
    }

    // Follows one control through a whole session: two previews, an export, a print and a reset.
    void previewsPrintsToPdfAndReuseSettings()
    {
        writeReport(QStringLiteral("rptList.rpt"), R"({"title": "Names", "query": {"sql": "SELECT sname FROM FeeLines"},
                                                       "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        report::PreviewHost host;
        ReportControl control(modMain::gcnMain());
        control.reset();
        // Backslashes and a step through a folder and back out again must lead to the same file.
        // The Reports folder need not exist, as only another test creates it.
        control.setReportFileName(m_folder.path() + QStringLiteral("\\Reports\\..\\rptList.rpt"));
        // This statement takes the place of the report's own query, so only the class 2 names Ben
        // and Dara are printed.
        control.setSqlQuery(QStringLiteral("SELECT sname FROM FeeLines WHERE sclass = ?"), {QStringLiteral("2")});
        control.setWindowParent(&host);
        report::ReportPreview* first = control.run();
        QCOMPARE(host.previewCount(), 1);
        QCOMPARE(first->pageCount(), 1);
        QVERIFY(report::documentText(first->document()).contains(QStringLiteral("Ben\nDara")));
        // The settings stay until the next reset: a second run opens a second preview in front.
        report::ReportPreview* second = control.run();
        QCOMPARE(host.previewCount(), 2);
        QCOMPARE(host.currentPreview(), second);

        // Export through the file dialog, and print through the print set-up's printer.
        const QString exported = m_folder.filePath(QStringLiteral("names.pdf"));
        const QString printed = m_folder.filePath(QStringLiteral("printed.pdf"));
        // With its output sent to a PDF file, the shared printer can be used on a machine without
        // a real one.
        report::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        report::sharedPrinter().setOutputFileName(printed);
        // Dialogs are answered here instead of waiting for a user: a file dialog gets the export
        // path, and any dialog counts as accepted. The path is captured by reference, so this
        // runner must not outlive the test.
        ui::setModalRunner([&exported](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog))
                files->selectFile(exported);
            return int(QDialog::Accepted);
        });
        second->exportPdf();
        second->printReport();
        // Replaces the runner that refers to this test's local path before that path goes out of
        // scope. The new one shows a dialog without waiting and returns 0, the value of a rejected
        // dialog.
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
        for (const QString& pdf : {exported, printed}) {
            QFile file(pdf);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(pdf));
            // Every PDF file starts with these five characters; an empty or failed output would
            // not.
            QVERIFY(file.read(5) == "%PDF-");
        }

        // The reset clears the statement and the report's file name, so building afterwards is
        // refused.
        control.reset();
        QVERIFY(control.sqlQuery().isEmpty());
        QVERIFY_THROWS_EXCEPTION(ReportError, control.build());
    }

    // A second report opened in a shown preview window keeps the zoom: its
    // page stands as wide as the first one's, the window's width, not as a
    // thumbnail; "Whole page" then fits the page's height.
    void secondPreviewKeepsItsZoom()
    {
        writeReport(QStringLiteral("rptList.rpt"), R"({"title": "Names", "query": {"sql": "SELECT sname FROM FeeLines"},
                                                       "table": {"columns": [{"heading": "Name", "field": "sname"}]}})");
        report::PreviewHost host;
        host.resize(900, 700);
        host.show();
        // Sizes are final only once the window is really on screen; measured earlier, the page
        // could still have a provisional size.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptList.rpt")));
        control.setWindowParent(&host);
        // Delivers the pending layout requests first and then the events they cause, so the size
        // returned is the settled one.
        const auto pageOf = [](report::ReportPreview* preview) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            return preview->findChild<QScrollArea*>()->widget()->size();
        };
        const QSize first = pageOf(control.run());
        // In a window 900 wide, a page wider than 700 can only be one fitted to the width.
        QVERIFY2(first.width() > 700, qPrintable(QString::number(first.width())));
        report::ReportPreview* second = control.run();
        QCOMPARE(pageOf(second), first);
        auto* zoom = second->findChild<QComboBox*>();
        // Setting the index from code does not emit activated(), which QComboBox sends only for a
        // user's choice, so the signal is emitted by hand. Index 0 is the "Whole page" entry.
        zoom->setCurrentIndex(0);
        emit zoom->activated(0);
        const QSize whole = pageOf(second);
        // The page must fit the visible height and still take up more than 500 of the window's
        // 700, so shrinking it to a thumbnail would fail too.
        QVERIFY(whole.height() <= second->findChild<QScrollArea*>()->viewport()->height());
        QVERIFY(whole.height() > 500);
    }

    void buildsOnAProcedure()
    {
        // A report may name a procedure instead of a query. It is a function registered under that
        // name, which receives the parameters as text in the order of their index and returns the
        // rows. A missing parameter would read as an empty string here and give an invalid date.
        report::registerProcedure(QStringLiteral("FeesBetween"), [](db::Database& database, const QStringList& parameters) {
            return report::runQuery(database, QStringLiteral("SELECT sname FROM FeeLines WHERE dpaid BETWEEN ? AND ? ORDER BY sname"),
                                    {QDate::fromString(parameters.value(0), Qt::ISODate),
                                     QDate::fromString(parameters.value(1), Qt::ISODate)});
        });
        writeReport(QStringLiteral("rptProc.rpt"), R"({"query": {"procedure": "FeesBetween"},
                                                       "table": {"columns": [{"field": "sname"}]}})");
        ReportControl control(modMain::gcnMain());
        control.setReportFileName(path(QStringLiteral("rptProc.rpt")));
        // BETWEEN includes both ends, so the same day given twice selects that day: Ben and Chen
        // paid on 2 April.
        control.setStoredProcParam(0, QStringLiteral("2026-04-02"));
        control.setStoredProcParam(1, QStringLiteral("2026-04-02"));
        QVERIFY(report::documentText(control.build()).contains(QStringLiteral("Ben\nChen")));
    }

    // Pages a school hands out: checked for what they print and for where.
    // An expected text "2:..." must stand on page 2, "!1:..." must not stand
    // on page 1, others anywhere; lines are read joined by blanks.
    void laysOutPrintedPages_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("school");
        QTest::addColumn<int>("extraRows");
        QTest::addColumn<QStringList>("expected");
        const QString longSchool = QStringLiteral("St. Bartholomew's Higher Secondary School and Junior College of Arts, "
                                                  "Science and Commerce");
        // The frame shared by several rows; %1 takes the inside of the table entry, either columns
        // alone or columns with groups.
        const QString list = QStringLiteral(R"({"query": {"sql": "SELECT sclass, sname, amount FROM FeeLines"},
            "sort": ["sname"], "header": {"school": true, "lines": ["FEES"]}, "table": {%1}})");
        QTest::newRow("long school name beside the emblem")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Name", "field": "sname"}])")) << longSchool << 0
            << QStringList{QStringLiteral("1:") + longSchool, QStringLiteral("FEES Name Alexandrina")};
        // Class 1 has three rows from init, the long name and 70 pupils, 74 in all, which is more
        // than one page holds. The heading is repeated with "(continued)" on page 2 only, and the
        // count in the footer covers both pages.
        QTest::newRow("group split over two pages")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Name", "field": "sname"}],
                                          "groups": [{"field": "sclass", "heading": "Class {sclass}",
                                                      "footer": "In class {sclass}",
                                                      "totals": [{"field": "sname", "function": "count"}]}])"))
            << QStringLiteral("Greenfield School") << 70
            << QStringList{QStringLiteral("1:Name Class 1 Alexandrina"), QStringLiteral("!1:(continued)"),
                           QStringLiteral("2:FEES Name Class 1 (continued) Pupil"), QStringLiteral("2:In class 1 74 Class 2 Ben")};
        // Only the long name has an amount above 30. It needs more lines than a box 24 high can
        // hold, so its last word is cut off and an ellipsis shows the cut.
        QTest::newRow("three-line name in a short box")
            << QStringLiteral(R"({"query": {"sql": "SELECT sname FROM FeeLines", "where": "amount > 30"},
                                 "records": {"height": 40, "items": [
                                   {"kind": "text", "text": "{sname}", "x": 0, "y": 0, "w": 90, "h": 24}]}})")
            << QString() << 0 << QStringList{QStringLiteral("1:Alexandrina"), QStringLiteral("…"),
                                             QStringLiteral("!1:Fitz")};
        // The first and last words of the heading are both looked for, so it has to wrap within
        // its 60 points and not be cut.
        QTest::newRow("heading wider than its column")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Odometer reading at the start", "field": "sname", "width": 60},
                                                      {"heading": "Amount", "field": "amount", "format": "0.00"}])"))
            << QStringLiteral("Greenfield School") << 0
            << QStringList{QStringLiteral("1:Odometer"), QStringLiteral("1:start"), QStringLiteral("1:Asha")};
        QTest::newRow("group heading wider than the page")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Name", "field": "sname"}],
                                          "groups": [{"field": "sclass", "heading": "Class {sclass} of the school year that began in September and ends in July, with every pupil listed by name"}])"))
            << QStringLiteral("Greenfield School") << 0
            << QStringList{QStringLiteral("1:listed by name")};
        // No amount is below 0. The column headings are still printed, with the message standing
        // where the rows would be.
        QTest::newRow("no rows under the column headings")
            << QStringLiteral(R"({"query": {"sql": "SELECT sname FROM FeeLines", "where": "amount < 0"},
                                 "header": {"lines": ["FEES"]}, "noRows": "Nothing to list.",
                                 "table": {"columns": [{"heading": "Name", "field": "sname"}]}})")
            << QString() << 0 << QStringList{QStringLiteral("1:FEES Name Nothing to list.")};
        // When each group starts a page, the column headings come below the group heading; in the
        // split group above they come before it.
        QTest::newRow("groups on pages of their own carry the column headings")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Name", "field": "sname"}],
                                          "groups": [{"field": "sclass", "heading": "Class {sclass}", "newPage": true}])"))
            << QStringLiteral("Greenfield School") << 0
            << QStringList{QStringLiteral("1:FEES Class 1 Name Alexandrina")};
        // The name wraps over several lines in its cell but still reads as one cell of one row,
        // with its amount beside it and the next row after it.
        QTest::newRow("long cell")
            << list.arg(QStringLiteral(R"("columns": [{"heading": "Name", "field": "sname", "width": 90, "wrap": true},
                                                      {"heading": "Amount", "field": "amount", "format": "0.00"}])"))
            << QStringLiteral("Greenfield School") << 0
            << QStringList{QStringLiteral("1:Name | Amount ") + kLongName + QStringLiteral(" | 40.00 Asha | 10.10")};
    }
    void laysOutPrintedPages()
    {
        QFETCH(QString, content);
        QFETCH(QString, school);
        QFETCH(int, extraRows);
        QFETCH(QStringList, expected);
        db::Database& database = modMain::gcnMain();
        // The long name sorts before Asha and joins class 1, so it is the first row in the sorted
        // layouts.
        database.exec(QStringLiteral("INSERT INTO FeeLines (sclass, sname, amount) VALUES ('1', ?, 40)"),
                      {kLongName});
        for (int i = 0; i < extraRows; ++i)
            database.exec(QStringLiteral("INSERT INTO FeeLines (sclass, sname, amount) VALUES ('1', ?, 1)"),
                          {QStringLiteral("Pupil %1").arg(i, 3, 10, QLatin1Char('0'))});
        // Without a school name no school record is added. Otherwise the record also has an
        // emblem, which gives the header a picture that its text must keep clear of.
        if (!school.isEmpty())
            database.exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, scity, bemblem) VALUES (1, ?, ?, ?)"),
                          {school, QStringLiteral("Riverton"), pngOf(60, 60)});
        writeReport(QStringLiteral("rptPage.rpt"), content.toUtf8());
        ReportControl control(database);
        control.setReportFileName(path(QStringLiteral("rptPage.rpt")));
        const report::ReportDocument document = control.build();
        checkNothingOverlaps(document);
        // Only a fixed box cuts its text; columns and headings wrap.
        if (!expected.contains(QStringLiteral("…")))
            QVERIFY2(document.cutTexts.isEmpty(), qPrintable(document.cutTexts.join(QLatin1Char('/'))));
        const QStringList texts = pages(report::documentText(document));
        for (const QString& entry : expected) {
            // Takes an entry apart: "!1:Fitz" gives absent = true, page 1 and the text "Fitz". An
            // entry with no number before a colon, such as "FEES Name Alexandrina", does not
            // convert to a number and is looked for in all pages together.
            const bool absent = entry.startsWith(QLatin1Char('!'));
            const QString where = entry.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('!'));
            bool onPage = false;
            const int page = where.toInt(&onPage);
            // Everything after the first colon is kept, so the wanted text may contain colons
            // itself.
            const QString wanted = onPage ? entry.section(QLatin1Char(':'), 1) : entry;
            // A page that does not exist reads as empty text, so a text expected on it fails
            // instead of reading past the end of the list.
            const QString text = (onPage ? texts.value(page - 1) : texts.join(QString())).replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Passes when the text is found and wanted, or not found and not wanted.
            QVERIFY2(text.contains(wanted) != absent, qPrintable(entry + QStringLiteral(" in:\n") + text));
        }
    }

    void keepsMoneyExact_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("sum");
        // As binary doubles these three add up to slightly more than 0.6; the decimal sum has to
        // be exact.
        QTest::newRow("tenths") << QStringList{"0.10", "0.20", "0.30"} << "0.00" << "0.60";
        // A thousand additions would let even a tiny error in a single cent build up until it
        // shows.
        QTest::newRow("many cents") << QStringList(1000, "0.01") << "0.00" << "10.00";
        QTest::newRow("negative") << QStringList{"-5.25", "2"} << "0.00" << "-3.25";
        // Without a format, the sum prints with the places it needs.
        QTest::newRow("no format") << QStringList{"1.5", "2.25"} << "" << "3.75";
        // A half is rounded up to 3, not to the even neighbour 2.
        QTest::newRow("rounded") << QStringList{"2.5"} << "0" << "3";
        // A format may ask for more places than the value holds; the rest is filled with zeros.
        QTest::newRow("more places than kept") << QStringList{"1.5"} << "0.00000" << "1.50000";
    }
    void keepsMoneyExact()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, format);
        QFETCH(QString, sum);
        // Starts at zero, and each value is converted from its text, so no double comes in
        // between.
        report::Decimal total;
        for (const QString& value : values)
            total += report::Decimal::fromValue(value);
        QCOMPARE(report::formatAmount(total, format), sum);
    }

private:
    // Only joins the names and creates nothing, so a subfolder such as Reports must be made before
    // a file is written into it.
    QString path(const QString& file) const { return m_folder.filePath(file); }

    // Replaces an earlier file of the same name. The file is closed when the function returns, so
    // the content is on disk before a control reads it. If it cannot be opened, only this helper
    // is left, and the calling test runs on with a failure recorded.
    void writeReport(const QString& file, const QByteArray& content)
    {
        QFile out(path(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // Created with the test object and deleted with all its files when that object is destroyed.
    QTemporaryDir m_folder;
};

} // namespace tst_report_engine

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates for it has to be included here, after the class.
SCHOOL_TEST_MAIN(tst_report_engine::ReportEngineTest)
#include "tst_report_engine.moc"
