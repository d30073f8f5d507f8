#include "platform/report/report_layout.h"
#include "platform/report/text_fit.h"
#include "support/test_main.h"

#include <QFontMetricsF>
#include <QtTest>

namespace tst_text_fit {

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    // Whether a line fits is never answered wrongly by the quick bound: wide and narrow
    // letters, a tab, a line break and characters the font may not draw itself, at widths
    // just under, at and above the measured width and at the bound itself.
    void fitsWidthAgreesWithMeasuring_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("wide letters") << QStringLiteral("WWWWWWWWWW");
        QTest::newRow("narrow letters") << QStringLiteral("iiiiiiiiiiii");
        QTest::newRow("amount") << QStringLiteral("1,234,567.50");
        QTest::newRow("tab") << QStringLiteral("A\tB");
        QTest::newRow("line break") << QStringLiteral("AB\nCD");
        QTest::newRow("full-width letters") << QStringLiteral("\uFF37\uFF37\uFF37");
        QTest::newRow("accented") << QStringLiteral("\u00C9\u00C9\u00C9\u00C9");
    }
    void fitsWidthAgreesWithMeasuring()
    {
        QFETCH(QString, text);
        const QFontMetricsF metrics = report::fontMetrics(report::reportFont(9));
        const double advance = metrics.horizontalAdvance(text);
        const double bound = text.size() * metrics.maxWidth();
        for (const double width : {advance - 0.5, advance, advance + 0.5, bound, bound + 1}) {
            QCOMPARE(report::fitsWidth(text, metrics, width), advance <= width);
            if (report::plainlyFits(text, metrics, width))
                QVERIFY(advance <= width);
        }
    }

    // Metrics are kept per font: an equal font gets the same figures, another size its own.
    void keepsMetricsPerFont()
    {
        const QFont small = report::reportFont(8);
        const QFont large = report::reportFont(14, true);
        const double smallWidth = report::fontMetrics(small).horizontalAdvance(QStringLiteral("Name"));
        const double largeWidth = report::fontMetrics(large).horizontalAdvance(QStringLiteral("Name"));
        QVERIFY(largeWidth > smallWidth);
        QCOMPARE(report::fontMetrics(report::reportFont(8)).horizontalAdvance(QStringLiteral("Name")), smallWidth);
        QCOMPARE(report::fontMetrics(large).lineSpacing(), QFontMetricsF(large).lineSpacing());
    }

    // A text that fits stays as it is; a longer one wraps, and cut to its box ends with "…".
    void wrapsAndCutsOnlyPastTheWidth()
    {
        const QFont font = report::reportFont(9);
        const QString text = QStringLiteral("Alexandrina Catherine Montgomery Fitz");
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        QCOMPARE(report::wrapLines(text, font, width), QStringList{text});
        QCOMPARE(report::fitText(text, font, width, report::linesHeight(font, 1)), text);
        QVERIFY(!report::breaksAWord(text, font, width));

        const double narrow = width / 2;
        QVERIFY(report::wrapLines(text, font, narrow).size() > 1);
        const QString cut = report::fitText(text, font, narrow, report::linesHeight(font, 1));
        QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
        QVERIFY(report::breaksAWord(text, font, QFontMetricsF(font).horizontalAdvance(QStringLiteral("Alex"))));
    }
};

} // namespace tst_text_fit

SCHOOL_TEST_MAIN(tst_text_fit::TextFitTest)
#include "tst_text_fit.moc"
