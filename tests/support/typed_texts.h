#pragma once

#include <QString>
#include <QtTest>

#include <utility>

// The texts every number box is tried with, and the platform's words for
// refusing them. A box's outcome for each text is "=" and what is stored (or
// shown), or the message that refuses it.
namespace testsupport {

struct TypedOutcomes {
    QString grouped;    // "1,250,000.50"
    QString twoPoints;  // "12.50.0"
    QString date;       // "31/02/2025"
    QString negative;   // "-5"
    QString seventeen;  // 17 digits
    QString blank;      // ""
    QString plain;      // the box's own valid text, given with the outcomes
};

inline const char* const kSeventeenDigits = "12345678901234567";

inline QString noNumberRefusal(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(typed.trimmed());
}

inline QString belowZeroRefusal()
{
    return QStringLiteral("The number entered cannot be below 0.");
}

inline QString outOfRangeRefusal(const QString& smallest, const QString& largest)
{
    return QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.").arg(smallest, largest);
}

// Rows "<box> <text>" of columns box, typed and outcome for each text of the
// table, `plain` being the box's valid text.
inline void addTypedTextRows(const QString& box, const QString& plain, const TypedOutcomes& outcomes)
{
    const std::pair<QString, QString> cases[] = {{QStringLiteral("1,250,000.50"), outcomes.grouped},
                                                 {QStringLiteral("12.50.0"), outcomes.twoPoints},
                                                 {QStringLiteral("31/02/2025"), outcomes.date},
                                                 {QStringLiteral("-5"), outcomes.negative},
                                                 {QString::fromLatin1(kSeventeenDigits), outcomes.seventeen},
                                                 {QString(), outcomes.blank},
                                                 {plain, outcomes.plain}};
    for (const auto& [typed, outcome] : cases)
        QTest::addRow("%s \"%s\"", qPrintable(box), qPrintable(typed)) << box << typed << outcome;
}

inline void addTypedTextColumns()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outcome");
}

} // namespace testsupport
