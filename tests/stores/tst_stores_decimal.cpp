/*
 * Checks the stores' decimal number at its three ends: reading typed text, reading database
 * values, and multiplying and printing. The expected results are texts with a fixed number of
 * places, so a rounding error shows up as a different digit.
 */
#include "stores/decimal.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_stores_decimal {

using stores::Decimal;

// For texts known to be numbers: value() throws on an empty result, so a wrong text ends the test
// instead of counting as zero.
Decimal typed(const QString& text)
{
    return Decimal::fromText(text).value();
}

class StoresDecimalTest : public QObject {
    Q_OBJECT
private slots:
    // Typed numbers are read whole, to four places, halves away from zero;
    // a text that is no number reads as none ("-"), never as its beginning.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12" << "12.0000";
        QTest::newRow("fraction") << "0.5" << "0.5000";
        QTest::newRow("leading point") << ".25" << "0.2500";
        // The grouping commas are dropped and the rest is read as one number.
        QTest::newRow("grouped") << "1,250,000.50" << "1250000.5000";
        QTest::newRow("trailing text") << "2.5kg" << "-";
        QTest::newRow("two points") << "12.50.0" << "-";
        QTest::newRow("date") << "31/02/2025" << "-";
        QTest::newRow("negative") << "-2" << "-2.0000";
        // The fifth place is a 5, so the fourth goes from 0 to 1; with a 4 in the next row it
        // stays.
        QTest::newRow("five places up") << "1.00005" << "1.0001";
        QTest::newRow("five places down") << "1.00004" << "1.0000";
        QTest::newRow("negative half") << "-0.00005" << "-0.0001";
        // An empty text is zero, while a lone point below is no number.
        QTest::newRow("nothing") << "" << "0.0000";
        QTest::newRow("lone point") << "." << "-";
        QTest::newRow("no number") << "abc" << "-";
        QTest::newRow("fourteen digits") << "99999999999999.5" << "99999999999999.5000";
        // Held in units of a ten-thousandth this would be about 1.23 x 10^19, above the 64-bit
        // limit of about 9.22 x 10^18. The fourteen digits above need just under 10^18 and fit.
        QTest::newRow("sixteen digits, beyond 64 bits of units") << "1234567890123456" << "-";
        QTest::newRow("twenty digits, negative") << "-12345678901234567890" << "-";
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const std::optional<Decimal> read = Decimal::fromText(typed);
        QCOMPARE(read ? read->toString(4) : QStringLiteral("-"), shown);
    }

    // Values read back from either database are exact.
    void storedValues()
    {
        QCOMPARE(Decimal::fromValue(QVariant(2.5)).toString(4), QStringLiteral("2.5000"));
        // 0.1 has no exact binary form, so the double must be rounded to four places and not cut
        // off.
        QCOMPARE(Decimal::fromValue(QVariant(0.1)).toString(4), QStringLiteral("0.1000"));
        QCOMPARE(Decimal::fromValue(QVariant(12)).toShortString(), QStringLiteral("12"));
        // The short form drops zeros at the end: 7.2500 gives 7.25. A null value below reads as 0.
        QCOMPARE(Decimal::fromValue(QVariant(QStringLiteral("7.2500"))).toShortString(), QStringLiteral("7.25"));
        QCOMPARE(Decimal::fromValue(QVariant()).toShortString(), QStringLiteral("0"));
    }

    // A rate times a conversion factor, as the purchase rate is made.
    void products()
    {
        QCOMPARE(typed(QStringLiteral("2.5")).times(Decimal::fromInt(12)).toString(4),
                 QStringLiteral("30.0000"));
        // 0.3333 x 0.5 is 0.16665; the half in the fifth place goes up, giving 0.1667.
        QCOMPARE(typed(QStringLiteral("0.3333")).times(typed(QStringLiteral("0.5")))
                     .toString(4),
                 QStringLiteral("0.1667"));
        QCOMPARE(typed(QStringLiteral("19.99")).toString(2), QStringLiteral("19.99"));
        // Printing with fewer places rounds halves the same way: 0.125 gives 0.13.
        QCOMPARE(typed(QStringLiteral("0.125")).toString(2), QStringLiteral("0.13"));
    }
};

} // namespace tst_stores_decimal

SCHOOL_TEST_MAIN(tst_stores_decimal::StoresDecimalTest)
#include "tst_stores_decimal.moc"
