/*
 * Checks how text typed into number boxes is read and refused, and how stored decimals are
 * shortened for display. The main test sends one typed text through four readers and three refusal
 * functions, so each data row pins the value and the message together. Values are compared as
 * text, with "none" for a missing one, and an empty refusal means the box accepts the text. Two
 * smaller tests cover amounts below zero and the trimming of trailing zeros.
 */
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_typed_numbers {

namespace {

// Folds an optional into one string, so a single comparison checks both whether there is a value
// and what it is. The caller passes the formatter because the readers return different types.
template <typename T, typename Show>
QString shown(const std::optional<T>& value, Show show)
{
    return value ? show(*value) : QStringLiteral("none");
}

// QString::number is overloaded, so its bare name could not be deduced as the Show argument; this
// function has one signature and can be passed directly.
QString number(qint64 value)
{
    return QString::number(value);
}

using testsupport::notAnAmount;
using testsupport::notANumber;

// Stands for the window's own message and is handed to the functions under test, so getting it
// back proves they use the caller's words for a number below the minimum.
const QString kBelow = QStringLiteral("Below one");
const QString kWholeRange = QStringLiteral("The number entered is out of range: the field holds numbers from 1 to 32767.");
const QString kQuantityRange =
    QStringLiteral("The number entered is out of range: the field holds numbers from 0 to 99999999999.999.");
QString wholeOnly(const char* typed)
{
    return QStringLiteral("\"%1\" is not a whole number: type it without a fraction.").arg(QLatin1String(typed));
}

// The call to amountRefusal passes no limits, so these come from the reader itself.
const QString kAmountRange =
    QStringLiteral("The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99.");

} // namespace

// Every reader takes the whole text: the value it holds, or none and the
// refusal saying why; never the number the text begins with.
class TypedNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // Each row must stream its values in the order the columns are added: the typed text, four
    // readings, then three refusals.
    void readsTheWholeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whole");    // wholeNumberOf
        QTest::addColumn<QString>("id");       // typedIdOf
        QTest::addColumn<QString>("amount");   // amountOf
        QTest::addColumn<QString>("quantity"); // decimalOf, 3 places
        // The refusals of a SMALLINT box from 1 (with the window's words
        // below that), a NUMERIC(14,3) box from 0, and a money box.
        QTest::addColumn<QString>("wholeRefusal");
        QTest::addColumn<QString>("quantityRefusal");
        QTest::addColumn<QString>("amountRefusal");
        const QString none = QStringLiteral("none");
        QTest::newRow("grouped amount") << "1,250,000.50" << none << none << "1250000.50" << "1250000500"
                                        << wholeOnly("1,250,000.50") << QString() << QString();
        QTest::newRow("a half") << "13.5" << none << none << "13.50" << "13500" << wholeOnly("13.5") << QString()
                                << QString();
        // A fraction of zeros still counts as whole, so 1,250.00 reads as 1250, yet the same text
        // is no id.
        QTest::newRow("grouped whole number") << "1,250.00" << "1250" << none << "1250.00" << "1250000" << QString()
                                              << QString() << QString();
        QTest::newRow("two points") << "12.50.0" << none << none << none << none << notANumber("12.50.0")
                                    << notANumber("12.50.0") << notAnAmount("12.50.0");
        QTest::newRow("date") << "31/02/2025" << none << none << none << none << notANumber("31/02/2025")
                              << notANumber("31/02/2025") << notAnAmount("31/02/2025");
        QTest::newRow("letters after digits") << "12abc" << none << none << none << none << notANumber("12abc")
                                              << notANumber("12abc") << notAnAmount("12abc");
        // Reading and refusing are separate: -5 is read as a number, and only the limits of a box
        // turn it away.
        QTest::newRow("negative") << "-5" << "-5" << none << "-5.00" << "-5000" << kBelow
                                  << "The number entered cannot be below 0." << QString();
        // The number fits 64 bits, but as thousandths it would be about 1.2e19, above the 9.2e18
        // limit, so the quantity is none and the refusal speaks of the range.
        QTest::newRow("seventeen digits") << "12345678901234567" << "12345678901234567" << none << none
                                          << none << kWholeRange << kQuantityRange << kAmountRange;
        // Too large even for 64 bits, yet the whole and quantity boxes still report the range,
        // while the money box says it is not an amount.
        QTest::newRow("twenty digits") << "12345678901234567890" << none << none << none << none << kWholeRange
                                       << kQuantityRange << notAnAmount("12345678901234567890");
        // Blank reads as zero except as an id, so a box starting at 1 refuses it with the
        // below-minimum words.
        QTest::newRow("blank") << "  " << "0" << none << "0.00" << "0" << kBelow << QString() << QString();
        QTest::newRow("plain") << " 42 " << "42" << "42" << "42.00" << "42000" << QString() << QString() << QString();
        // 2.0005 is 2000.5 thousandths and rounds up to 2001, while two places give 2.00.
        QTest::newRow("decimals rounded") << "2.0005" << none << none << "2.00" << "2001" << wholeOnly("2.0005")
                                          << QString() << QString();
        QTest::newRow("id with zeros") << "0012" << "12" << "12" << "12.00" << "12000" << QString() << QString()
                                       << QString();
    }
    void readsTheWholeText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whole);
        QFETCH(QString, id);
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, wholeRefusal);
        QFETCH(QString, quantityRefusal);
        QFETCH(QString, amountRefusal);
        QCOMPARE(shown(ui::wholeNumberOf(typed), number), whole);
        QCOMPARE(shown(ui::typedIdOf(typed), [](int value) { return QString::number(value); }), id);
        QCOMPARE(shown(ui::amountOf(typed), [](platform::Money value) { return value.toString(); }), amount);
        QCOMPARE(shown(ui::decimalOf(typed, 3), number), quantity);
        QCOMPARE(ui::wholeNumberRefusal(typed, 1, 32767, kBelow), wholeRefusal);
        // Limits are given in the scaled unit: with 3 places, 99999999999999 means
        // 99999999999.999.
        QCOMPARE(ui::decimalRefusal(typed, 3, 0, 99999999999999LL), quantityRefusal);
        QCOMPARE(ui::amountRefusal(typed), amountRefusal);
    }

    // An amount box refuses a number below zero, in the window's own words
    // when it has them, unless it takes one.
    void amountBoxesBelowZero_data()
    {
        QTest::addColumn<bool>("belowZeroTaken");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("below zero") << false << "-5" << kBelow;
        QTest::newRow("a cent below zero") << false << "-0.01" << kBelow;
        // The value decides, not the sign: minus zero is not below zero.
        QTest::newRow("zero with a sign") << false << "-0.00" << QString();
        QTest::newRow("below zero where taken") << true << "-5" << QString();
        QTest::newRow("no amount where below zero is taken") << true << "-5-" << notAnAmount("-5-");
    }
    void amountBoxesBelowZero()
    {
        QFETCH(bool, belowZeroTaken);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QCOMPARE(ui::NumberBox::amount(belowZeroTaken, kBelow).refusal(typed), refusal);
    }

    // Stored decimals read back as their shortest text; an exponent keeps its zeros.
    void storedDecimalsLoseTrailingZeros_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zeros after decimals") << "12.500" << "12.5";
        QTest::newRow("only zeros after the point") << "3.000" << "3";
        QTest::newRow("whole number") << "100" << "100";
        // Trimming here would leave 1.5e+1, which is 15 instead of 15000000000.
        QTest::newRow("exponent") << "1.5e+10" << "1.5e+10";
        QTest::newRow("below one") << "0.050" << "0.05";
    }
    void storedDecimalsLoseTrailingZeros()
    {
        QFETCH(QString, stored);
        // This local hides the helper template of the same name inside this function.
        QFETCH(QString, shown);
        QCOMPARE(ui::withoutTrailingZeros(stored), shown);
    }
};

} // namespace tst_typed_numbers

SCHOOL_TEST_MAIN(tst_typed_numbers::TypedNumbersTest)
#include "tst_typed_numbers.moc"
