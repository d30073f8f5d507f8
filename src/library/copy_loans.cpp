#include "library/copy_loans.h"

#include "library/loan_titles.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/stored_keys.h"
#include "students/code_references.h"

#include <QHash>
#include <QSet>
#include <set>
#include <utility>

namespace library {

namespace {

const QString kCopyLoansSource = QStringLiteral("Title Class");
const QString kCopies = QStringLiteral("BooksInfo");

} // namespace

db::BoundQuery loanFormsQuery(const QStringList& accessionNumbers)
{
    QStringList codes;
    QStringList codeOfEach;
    QVariantList ofCodes;
    for (const QString& naceno : accessionNumbers)
        if (const QString code = CodeOf(naceno); !codes.contains(code)) {
            codes << code;
            codeOfEach << codeBeforeNumberSql(QStringLiteral("?"));
            ofCodes << naceno;
        }
    return {QStringLiteral("SELECT DISTINCT i.naceno FROM IssueBook i WHERE %1 IN (%2)")
                .arg(codeBeforeNumberSql(QStringLiteral("i.naceno")), codeOfEach.join(QStringLiteral(", "))),
            ofCodes};
}

namespace {

// The loans naming each copy (by its accession number as given) in any form,
// by the forms they keep it in: searched through the loans' index on the
// code before a copy's number, a range of it for each code the copies
// begin with, whatever the number of copies a title's save adds. A form
// that is another copy's own number exactly names that copy.
QHash<QString, QVector<db::RowsInForms>> loansNamingCopies(db::Database& database, const QStringList& accessionNumbers)
{
    QHash<QString, QString> copyOfKey;
    for (const QString& naceno : accessionNumbers)
        copyOfKey.insert(db::textKeyOf(naceno), naceno);
    QHash<QString, QVariantList> formsOfCopy;
    QVariantList found;
    const db::BoundQuery loanForms = loanFormsQuery(accessionNumbers);
    for (const QString& form : database.firstColumnTexts(loanForms.sql, loanForms.params))
        if (const auto copy = copyOfKey.constFind(db::textKeyOf(form)); copy != copyOfKey.cend()) {
            formsOfCopy[copy.value()] << form;
            found << form;
        }
    QHash<QString, QVector<db::RowsInForms>> named;
    if (found.isEmpty())
        return named;
    QSet<QString> copies;
    for (const QString& copy : database.firstColumnTexts(
             QStringLiteral("SELECT naceno FROM BooksInfo WHERE naceno IN (%1)").arg(db::placeholders(found.size())),
             found))
        copies.insert(copy);
    const std::optional<db::CodeReference> loans = db::referenceOn(QStringLiteral("IssueBook"), QStringLiteral("naceno"));
    if (!loans)
        return named;
    for (auto copy = formsOfCopy.cbegin(); copy != formsOfCopy.cend(); ++copy) {
        db::RowsInForms rows{*loans, db::kTextNamingTexts, copy.key(), {}};
        for (const QVariant& form : copy.value())
            if (form.toString() == copy.key() || !copies.contains(form.toString()))
                rows.forms << form;
        if (!rows.forms.isEmpty())
            named[copy.key()] << rows;
    }
    return named;
}

// The forms the loans found keep the copies in.
QStringList loanForms(const QHash<QString, QVector<db::RowsInForms>>& named)
{
    QStringList forms;
    for (const QVector<db::RowsInForms>& rows : named)
        for (const db::RowsInForms& of : rows)
            if (of.reference.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0)
                for (const QVariant& form : of.forms)
                    forms << form.toString();
    return forms;
}

// A copy goes on the shelf only where no open or missing loan names its
// number, in any form: such a loan is out on a copy deleted while it was
// out, and a copy stored under that number would be lent a second time
// while the first loan stands. Refused in words naming each loan, with what
// the office may do.
void refuseCopiesOfOpenLoans(db::Database& database, const QStringList& accessionNumbers,
                             const QHash<QString, QVector<db::RowsInForms>>& named)
{
    const QStringList forms = loanForms(named);
    if (forms.isEmpty())
        return;
    // The copies as this save writes them, by the key loans name them by.
    QHash<QString, QString> copies;
    for (const QString& naceno : accessionNumbers)
        copies.insert(db::textKeyOf(naceno), naceno);
    QVariantList keptForms;
    for (const QString& form : forms)
        keptForms << form;
    // The forms loans keep are few: each searched for through the loans' index.
    const db::QueryRows loans = database.readAll(
        QStringLiteral("SELECT i.naceno, %1, i.dissuedate, i.cstatus FROM IssueBook i WHERE i.naceno IN (%2) "
                       "AND i.cstatus IN ('I', 'M') ORDER BY i.naceno, i.dissuedate, i.nloanid")
            .arg(QString::fromLatin1(students::pupilInWords("i.sadmnno")), db::placeholders(forms.size())),
        keptForms);
    if (loans.rows.isEmpty())
        return;
    QStringList told;
    for (const QVariantList& loan : loans.rows)
        told << QStringLiteral("copy %1 is %2 the loan of %3 issued %4")
                    .arg(copies.value(db::textKeyOf(loan.value(0).toString())).trimmed(),
                         loan.value(3).toString().trimmed() == QLatin1String("M") ? QStringLiteral("missing on")
                                                                                  : QStringLiteral("out on"),
                         loan.value(1).toString().trimmed(),
                         db::toDate(loan.value(2)).toString(QStringLiteral("dd/MM/yyyy")));
    QString said = told.join(QStringLiteral(", and "));
    said[0] = said.at(0).toUpper();
    const bool one = loans.rows.size() == 1;
    throw CatalogueError(
        kCopyLoansSource,
        QStringLiteral("%1: %2 cannot go on the shelf as well. Check %3 in at Book Return when %4 back, or give %5: "
                       "the title is not saved.")
            .arg(said, one ? QStringLiteral("it") : QStringLiteral("they"),
                 one ? QStringLiteral("that loan") : QStringLiteral("those loans"),
                 one ? QStringLiteral("the book is") : QStringLiteral("the books are"),
                 one ? QStringLiteral("this copy another number") : QStringLiteral("these copies other numbers")));
}

QString copyInWords(const QString& naceno)
{
    return QStringLiteral("book copy %1").arg(naceno.trimmed());
}

} // namespace

CopiesNamedByLoans::CopiesNamedByLoans(const QStringList& rows, const QString& question)
    : CatalogueError(kCopyLoansSource, question), m_rows(rows)
{
}

QVector<db::RowsInForms> loansOfAddedCopies(db::Database& database, QStringList accessionNumbers,
                                            const QStringList& agreed)
{
    if (accessionNumbers.isEmpty())
        return {};
    accessionNumbers.sort();
    // In the order of the locks' names, as every taker of several takes them.
    std::set<QString> locks;
    for (const QString& naceno : std::as_const(accessionNumbers))
        locks.insert(db::codeLockName(kCopies, naceno));
    db::lockNames(database, QStringList(locks.cbegin(), locks.cend()));
    const QHash<QString, QVector<db::RowsInForms>> named = loansNamingCopies(database, accessionNumbers);
    if (named.isEmpty())
        return {};
    refuseCopiesOfOpenLoans(database, accessionNumbers, named);
    // The returned loans of each copy, in words, for the office to agree to.
    QVector<std::pair<QString, QStringList>> told;
    QVector<db::RowsInForms> loans;
    for (const QString& naceno : std::as_const(accessionNumbers)) {
        const QVector<db::RowsInForms> ofCopy = named.value(naceno);
        if (ofCopy.isEmpty())
            continue;
        told.push_back({copyInWords(naceno), db::rowsInFormsInWords(database, ofCopy)});
        loans += ofCopy;
    }
    const db::NamingRowsQuestion asked = db::namingRowsQuestion(told, QStringLiteral("book copies"));
    if (asked.rows == agreed)
        return loans;
    throw CopiesNamedByLoans(asked.rows, asked.question);
}

} // namespace library
