// Keys as earlier releases stored them in every text column naming a list,
// or as another program wrote them since: with trailing blanks, in another
// case, a staff code with leading zeros or a blank before it, or an empty or
// blank text for none. The upgrade, and Scan Again for those written since,
// writes a row naming a standing entry in any of those forms as the entry
// spells it: never listed, and it keeps the entry from being deleted; a row
// naming a gone entry in any of them is written one way, listed once under
// it, and mended.
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "support/orphan_kinds.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_orphan_key_forms {

using namespace testsupport::orphankinds;

namespace {

// How a row holds the key it names, of the entry that stands or of the gone one.
enum class Form { StandingOtherCase, StandingPadded, StandingZeros, StandingBlankBefore, GonePaddedOtherCase, Blank };

struct KeyForm {
    const char* name;
    Form form;
};

const KeyForm kForms[] = {
    {"standing entry in another case", Form::StandingOtherCase},
    {"standing entry with trailing blanks", Form::StandingPadded},
    {"standing staff code with leading zeros", Form::StandingZeros},
    {"standing staff code with a blank before it", Form::StandingBlankBefore},
    {"gone entry with trailing blanks in another case", Form::GonePaddedOtherCase},
    {"a blank text", Form::Blank},
};

bool namesStaff(const db::KeyReading& reading)
{
    return reading.namingText && reading.byNumber();
}

// The key as the row holds it in that form; empty where the form does not
// fit the column's list (case in a list of numbers, zeros in a list of texts).
QString storedForm(const db::KeyReading& reading, Form form, const QString& standing, const QString& gone)
{
    switch (form) {
    case Form::StandingOtherCase:
        return namesStaff(reading) ? QString() : standing.toLower();
    case Form::StandingPadded:
        return standing + QStringLiteral("  ");
    case Form::StandingZeros:
        return namesStaff(reading) ? QStringLiteral("00") + standing : QString();
    case Form::StandingBlankBefore:
        return namesStaff(reading) ? QStringLiteral(" ") + standing : QString();
    case Form::GonePaddedOtherCase:
        return (namesStaff(reading) ? QStringLiteral("0") + gone : gone.toLower()) + QStringLiteral(" ");
    case Form::Blank:
        return QStringLiteral("  ");
    }
    return QString();
}

QStringList listedOfKind(const QString& kind)
{
    QStringList groups;
    for (const QString& group : listedGroups())
        if (group.startsWith(kind + QLatin1Char(' ')))
            groups << group;
    return groups;
}

} // namespace

class OrphanKeyFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void everyFormIsReadAsItNames_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("form");
        // Left by an earlier release and met by the upgrade, or written since
        // (by another program, an import, a backup restored) and met by Scan
        // Again, which writes keys as the upgrade does first.
        QTest::addColumn<bool>("sinceUpgrade");
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            if (db::isTextColumn(conn(), reference.table, reference.column))
                for (const KeyForm& form : kForms)
                    for (const bool since : {false, true})
                        QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                                     .arg(kindName(reference), QLatin1String(form.name),
                                                          since ? QStringLiteral(", since the upgrade") : QString())))
                            << kindName(reference) << int(form.form) << since;
    }
    void everyFormIsReadAsItNames()
    {
        QFETCH(QString, kind);
        QFETCH(int, form);
        QFETCH(bool, sinceUpgrade);
        const db::ScannedReference reference = scannedReference(kind);
        const db::KeyReading reading = db::keyReadingOf(conn(), reference.table, reference.column,
                                                        reference.parentTable, reference.parentKey);
        const auto [gone, goneInList] = keyOf(reference, 1);
        const auto [standing, standingInList] = keyOf(reference, 2);
        const QString stored = storedForm(reading, Form(form), standing.toString(), gone.toString());
        if (stored.isEmpty())
            QSKIP("The form does not fit the list this column names.");
        const bool goneForm = Form(form) == Form::GonePaddedOtherCase;
        const bool blank = Form(form) == Form::Blank;
        plantRowsTheChecksName(reference);
        plantEntry(reference, standingInList);
        if (sinceUpgrade) {
            // The database is as the upgrade leaves it: the row is another
            // program's.
            plantKindsRow(reference, stored, !blank);
            db::scanOrphanRows(conn(), db::OrphanScan::Again);
        } else {
            plantKindsRow(reference, stored, !blank);
            upgradeRowsOfEarlierReleases(conn());
        }
        const QString rowsStoring = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(reference.table, reference.column);
        QCOMPARE(testsupport::count(rowsStoring, {stored}), 0);
        if (!goneForm) {
            QCOMPARE(listedOfKind(kind), QStringList());
            if (blank) {
                QCOMPARE(testsupport::count(rowsStoring, {QStringLiteral("")}), 1);
                return;
            }
            QCOMPARE(testsupport::count(rowsStoring, {db::storedKeyOfEntry(reading, standingInList)}), 1);
            // The row keeps the entry it names from being deleted.
            const QString refusal = testsupport::refusalOf([&] {
                db::runInTransaction(conn(), [&] { db::refuseCodeInUse(conn(), reference.parentTable, standingInList); });
            });
            QVERIFY2(refusal.contains(QLatin1String("cannot be deleted")), qPrintable(refusal));
            return;
        }
        // The gone key as its row spelled it, without its blanks; a staff
        // code as the digits of its number.
        const QString key = namesStaff(reading) ? gone.toString() : gone.toString().toLower();
        QCOMPARE(testsupport::count(rowsStoring, {key}), 1);
        QCOMPARE(listedOfKind(kind), QStringList{QStringLiteral("%1 %2: 1").arg(kind, key)});
        const db::OrphanRows group = listedGroup(reference.table, reference.column, key);
        const QVector<db::OrphanRowsInWords> words = db::orphanRowsInWords(conn(), {group});
        QVERIFY2(words.constFirst().words.contains(key), qPrintable(words.constFirst().words));
        const db::OrphanMend mend = db::orphanMendOf(reference.table, reference.column).value_or(db::OrphanMend{});
        if (!mend.give && mend.takeOut == db::OrphanTakeOut::Never)
            return;
        QCOMPARE(mendRefusal(group, mend.give ? standingInList : QVariant()), QString());
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(listedOfKind(kind), QStringList());
    }
};

} // namespace tst_orphan_key_forms

SCHOOL_TEST_MAIN(tst_orphan_key_forms::OrphanKeyFormsTest)
#include "tst_orphan_key_forms.moc"
