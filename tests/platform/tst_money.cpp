/*
 * Checks exact money arithmetic in whole cents held in 64 bits: reading amounts from text and from
 * database values, writing them back, taking percentages, adding and comparing. Table-driven tests
 * pair a slot that supplies rows with a slot of the same name that fetches them, while sums and
 * overflow are tested in plain slots. Bad input is expected to clear a success flag and give zero,
 * whereas arithmetic that leaves the 64-bit range is expected to throw. Halves are rounded away
 * from zero wherever a result is finer than what is kept.
 */
#include "platform/money.h"
#include "support/test_main.h"

#include <QtTest>
#include <limits>

namespace tst_money {

using platform::Money;
using platform::MoneyOverflow;

namespace {

constexpr qint64 kMost = std::numeric_limits<qint64>::max();
constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
// No text reads as the least amount, which has no positive counterpart.
constexpr qint64 kRefused = kLeast;

} // namespace

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    // Typed text: strictly two decimals, or rounded to the cent; `refused`
    // marks text that form does not take.
    void parsesText_data()
    {
        // The column types must match the streamed values exactly, as QTest stops on a mismatch.
        // That is why the amounts carry the LL suffix: a plain 1250 would be an int.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("strict");
        QTest::addColumn<qlonglong>("rounded");
        const qlonglong refused = kRefused;
        QTest::newRow("two decimals") << "12.50" << 1250LL << 1250LL;
        QTest::newRow("whole") << "7" << 700LL << 700LL;
        QTest::newRow("leading point, sign") << "+.5" << 50LL << 50LL;
        QTest::newRow("trailing point") << "7." << 700LL << 700LL;
        QTest::newRow("negative cents") << "-0.05" << -5LL << -5LL;
        QTest::newRow("grouped by commas") << "1,234.50" << 123450LL << 123450LL;
        QTest::newRow("grouped by blanks") << " 12 000.10 " << 1200010LL << 1200010LL;
        QTest::newRow("half a cent up") << "0.005" << refused << 1LL;
        QTest::newRow("half a cent negative") << "-0.005" << refused << -1LL;
        QTest::newRow("below half a cent") << "0.0049999" << refused << 0LL;
        // 9.995 is 999.5 cents; the half goes up and carries through both nines to 1000 cents.
        QTest::newRow("half carries") << "9.995" << refused << 1000LL;
        QTest::newRow("third decimal") << "-12.345" << refused << -1235LL;
        QTest::newRow("largest") << "92233720368547758.07" << kMost << kMost;
        QTest::newRow("beyond the largest") << "92233720368547758.08" << refused << refused;
        // 7.5 cents at the end would round to 8, one cent past kMost, so the rounded form has to
        // refuse it although the digits before the rounding still fit.
        QTest::newRow("rounding beyond the largest") << "92233720368547758.075" << refused << refused;
        QTest::newRow("commas misplaced") << "12,34" << refused << refused;
        QTest::newRow("comma group too long") << "1,2345" << refused << refused;
        QTest::newRow("comma after point") << "1.234,5" << refused << refused;
        QTest::newRow("two points") << "1.2.3" << refused << refused;
        QTest::newRow("exponent") << "1e3" << refused << refused;
        QTest::newRow("letters") << "12a" << refused << refused;
        QTest::newRow("sign alone") << "-" << refused << refused;
        QTest::newRow("point alone") << "." << refused << refused;
        QTest::newRow("empty") << "" << refused << refused;
    }
    void parsesText()
    {
        QFETCH(QString, text);
        QFETCH(qlonglong, strict);
        QFETCH(qlonglong, rounded);
        // Both parsers share one signature, so each row runs through the same checks twice, once
        // against the strict column and once against the rounded one.
        const std::pair<qlonglong, Money (*)(const QString&, bool*)> forms[] = {{strict, &Money::fromText},
                                                                                {rounded, &Money::fromTextRounded}};
        for (const auto& [expected, parse] : forms) {
            bool ok = false;
            const Money amount = parse(text, &ok);
            QCOMPARE(ok, expected != kRefused);
            // Refused text must also leave a zero amount, so a caller that ignores the flag does
            // not get a half-read number.
            QCOMPARE(amount.cents(), ok ? expected : 0);
            // Round trip: "1,234.50" reads as 123450 cents, is written as "1234.50" and must read
            // back strictly as the same amount. Refused text has no amount to write, so it is left
            // out.
            if (ok)
                QCOMPARE(Money::fromText(amount.toString()), amount);
        }
    }

    // What the drivers hand back for a NUMERIC column.
    void readsDatabaseValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qlonglong>("cents");
        QTest::newRow("text") << QVariant(QStringLiteral("10.10")) << true << 1010LL;
        // Text from a database takes the rounding form: 2.6750 is 267.5 cents and becomes 268,
        // where strict reading would refuse the extra decimals.
        QTest::newRow("text of more decimals") << QVariant(QStringLiteral("2.6750")) << true << 268LL;
        QTest::newRow("integer") << QVariant(7) << true << 700LL;
        QTest::newRow("long integer") << QVariant(qlonglong(-12)) << true << -1200LL;
        QTest::newRow("double") << QVariant(10.1) << true << 1010LL;
        QTest::newRow("double sum") << QVariant(0.1 + 0.2) << true << 30LL;
        // -2.675 is stored as -2.67499999...; its decimal text is what was written.
        QTest::newRow("double half") << QVariant(-2.675) << true << -268LL;
        // A typed null counts as a valid zero, unlike text that is not a number, which gives zero
        // with the flag cleared.
        QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << true << 0LL;
        QTest::newRow("not a number") << QVariant(QStringLiteral("Asha")) << false << 0LL;
        QTest::newRow("date") << QVariant(QDate(2026, 4, 1)) << false << 0LL;
        QTest::newRow("double too large") << QVariant(1e300) << false << 0LL;
        // The integer is read as whole units, so it fits 64 bits itself but not once multiplied by
        // 100 into cents.
        QTest::newRow("integer too large") << QVariant(kMost) << false << 0LL;
    }
    void readsDatabaseValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, valid);
        QFETCH(qlonglong, cents);
        // The flag starts as the opposite of what is expected, so the last check fails if
        // fromValue leaves it untouched.
        bool ok = !valid;
        QCOMPARE(Money::fromValue(value, &ok).cents(), cents);
        QCOMPARE(ok, valid);
    }

    void formats_data()
    {
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << 123450LL << 2 << "1234.50";
        QTest::newRow("negative cents") << -5LL << 2 << "-0.05";
        QTest::newRow("zero") << 0LL << 2 << "0.00";
        // Decimals of -1 ask for as many as the amount needs: 150 cents give "1.5" and -400 give
        // "-4".
        QTest::newRow("as needed") << 150LL << -1 << "1.5";
        QTest::newRow("as needed, whole") << -400LL << -1 << "-4";
        QTest::newRow("none, half up") << 250LL << 0 << "3";
        QTest::newRow("none, half away from zero") << -250LL << 0 << "-3";
        // -0.40 rounds to zero and must lose its minus sign.
        QTest::newRow("none, rounds to zero") << -40LL << 0 << "0";
        QTest::newRow("one, carries") << 999LL << 1 << "10.0";
        QTest::newRow("one, half") << -1235LL << 1 << "-12.4";
        QTest::newRow("more than kept") << 150LL << 5 << "1.50000";
        QTest::newRow("least") << kLeast << 2 << "-92233720368547758.08";
    }
    void formats()
    {
        QFETCH(qlonglong, cents);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Money::fromCents(cents).toString(decimals), text);
    }

    void percentages_data()
    {
        // Rates are in hundredths of a percent, so the result is cents * rate / 10000: 100000 *
        // 1800 / 10000 = 18000, which is 18 percent. For 10 cents at 500 the quotient is 0.5,
        // which goes up to 1.
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<qlonglong>("rate");
        QTest::addColumn<qlonglong>("result");
        QTest::newRow("exact") << 100000LL << 1800LL << 18000LL;
        QTest::newRow("below half") << 1001LL << 1250LL << 125LL;
        QTest::newRow("half up") << 10LL << 500LL << 1LL;
        QTest::newRow("half away from zero") << -10LL << 500LL << -1LL;
        QTest::newRow("half of a cent") << 1LL << 5000LL << 1LL;
        QTest::newRow("above half") << 3LL << 3333LL << 1LL;
        QTest::newRow("negative rate") << 1000LL << -1250LL << -125LL;
        QTest::newRow("more than whole") << 1000LL << 15000LL << 1500LL;
    }
    void percentages()
    {
        QFETCH(qlonglong, cents);
        QFETCH(qlonglong, rate);
        QFETCH(qlonglong, result);
        QCOMPARE(Money::fromCents(cents).percent(rate).cents(), result);
    }

    void sumsAndComparisons()
    {
        Money total;
        for (int i = 0; i < 1000; ++i)
            total += Money::fromText(QStringLiteral("0.01"));
        QCOMPARE(total.toString(), QStringLiteral("10.00"));
        const Money tenths = Money::fromValue(0.1) + Money::fromValue(0.2);
        QCOMPARE(tenths, Money::fromText(QStringLiteral("0.30")));
        QCOMPARE((tenths - Money::fromCents(45)).toString(), QStringLiteral("-0.15"));
        QCOMPARE(Money::fromCents(1250).times(3).toString(), QStringLiteral("37.50"));
        QCOMPARE(Money::fromCents(1250).times(-2).toString(), QStringLiteral("-25.00"));
        QVERIFY(Money::fromCents(-1) < Money());
        QVERIFY(Money() < Money::fromCents(1));
        QVERIFY(Money::fromText(QStringLiteral("1,000")) == Money::fromCents(100000));
        QVERIFY(Money::fromCents(100000) != Money::fromCents(100001));
    }

    void refusesOverflow()
    {
        const Money most = Money::fromCents(kMost);
        const Money least = Money::fromCents(kLeast);
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, most + Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, least - Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, -least);
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, most.times(2));
        // Two percent of kMost would fit, yet the throw is expected: kMost times 200 does not fit
        // 64 bits before the division.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, most.percent(200));
        Money total = most;
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, total += Money::fromCents(1));
        // A sum that throws must leave its target as it was.
        QCOMPARE(total, most);
        QCOMPARE((most - most).cents(), 0LL);
    }
};

} // namespace tst_money

SCHOOL_TEST_MAIN(tst_money::MoneyTest)
#include "tst_money.moc"
