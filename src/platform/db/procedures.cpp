/*
 * Keeps one process-wide table of procedures written in C++ and runs them by name, whatever the
 * case of the name. A call looks the procedure up, checks its arguments against the declared
 * parameters, and only then runs the body, either in a transaction opened with the registered
 * access or in the one the caller already holds. Registration has to come before the calls, and a
 * body must not register procedures, since a running call holds a reference into the table that an
 * insertion can invalidate.
 */
#include "platform/db/procedures.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace db {

namespace {

struct Procedure {
    // The spelling given at registration, kept for messages; the table's key is its lower case.
    QString name;
    QVector<ProcedureParameter> parameters;
    ProcedureBody body;
    Transaction::Access access;
    // Lets callProcedure run the body without a transaction of its own when none is open.
    bool oneStatementRead = false;
};

QHash<QString, Procedure>& procedureRegistry()
{
    // Built on first use, so a registration made while other static objects are being initialised
    // still finds a table.
    static QHash<QString, Procedure> procedures;
    return procedures;
}

// Throws for an unknown name, so callers need no check; the reference holds until the table next
// changes.
const Procedure& find(const QString& name)
{
    const auto found = procedureRegistry().constFind(name.toLower());
    if (found == procedureRegistry().cend())
        throw DbError::other(QStringLiteral("The procedure %1 is not part of this program.").arg(name));
    return found.value();
}

// Worded to end the sentence "The argument ... must be ...".
QString typeName(ParameterType type)
{
    switch (type) {
    case ParameterType::Int:
        return QStringLiteral("an integer");
    case ParameterType::Text:
        return QStringLiteral("a text");
    case ParameterType::Date:
        return QStringLiteral("a date");
    case ParameterType::Money:
        return QStringLiteral("an amount of money");
    case ParameterType::Bool:
        return QStringLiteral("true or false");
    case ParameterType::Texts:
        return QStringLiteral("texts");
    }
    return QString();
}

bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isMoneyText(const QString& text)
{
    // Takes "12", "-3.5" and "12.50"; refuses "12.", ".5", "+1", "1,000" and "1.234". Callers trim
    // first, as blanks do not match.
    static const QRegularExpression money(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,2})?$"));
    return money.match(text).hasMatch();
}

// The argument as the body receives it; invalid when it is not of the type.
// Money never passes through a floating-point value: only integers and texts are taken.
QVariant checked(ParameterType type, const QVariant& value)
{
    switch (type) {
    case ParameterType::Int:
        return isInteger(value) ? QVariant(value.toLongLong()) : QVariant();
    case ParameterType::Text:
    case ParameterType::Texts:
        return isText(value) ? value : QVariant();
    case ParameterType::Date:
        return value.typeId() == QMetaType::QDate ? value : QVariant();
    case ParameterType::Money:
        // An integer becomes text too (5 gives "5"), so a body receives money in one form
        // whichever was passed.
        if (isInteger(value))
            return QString::number(value.toLongLong());
        return isText(value) && isMoneyText(value.toString().trimmed()) ? QVariant(value.toString().trimmed())
                                                                        : QVariant();
    case ParameterType::Bool:
        return value.typeId() == QMetaType::Bool ? value : QVariant();
    }
    return {};
}

// Gives the body one value for each parameter. With a last parameter of type Texts, the remaining
// arguments are gathered into one list: for (Int, Texts), the arguments 7, "a", "b" become 7 and
// ["a", "b"].
QVariantList checkedArguments(const Procedure& procedure, const QVariantList& arguments)
{
    const QVector<ProcedureParameter>& parameters = procedure.parameters;
    const bool open = !parameters.isEmpty() && parameters.constLast().type == ParameterType::Texts;
    const qsizetype fixed = open ? parameters.size() - 1 : parameters.size();
    if (arguments.size() < fixed || (!open && arguments.size() > fixed))
        throw DbError::other(QStringLiteral("The procedure %1 takes %2 arguments; it was given %3.")
                                 .arg(procedure.name)
                                 .arg(open ? QStringLiteral("at least %1").arg(fixed) : QString::number(fixed))
                                 .arg(arguments.size()));
    QVariantList result;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Arguments past the last parameter are checked against it, which the count check above
        // allows only for Texts.
        const ProcedureParameter& parameter = parameters.at(qMin(i, parameters.size() - 1));
        const QVariant value = checked(parameter.type, arguments.at(i));
        if (!value.isValid())
            throw DbError::other(QStringLiteral("The argument %1 of the procedure %2 must be %3.")
                                     .arg(parameter.name, procedure.name, typeName(parameter.type)));
        if (i < fixed)
            result << value;
        else
            rest << value.toString();
    }
    // Added even when empty, so a body can read its last value by position without testing the
    // size.
    if (open)
        result << rest;
    return result;
}

} // namespace

ProcedureResult ProcedureResult::single(const QString& column, const QVariant& value)
{
    return ProcedureResult{{column}, {{value}}};
}

// The first column of the first row, or an invalid QVariant when there is none.
QVariant ProcedureResult::value() const
{
    if (rows.isEmpty() || rows.constFirst().isEmpty())
        return {};
    return rows.constFirst().constFirst();
}

void registerProcedure(const QString& name, QVector<ProcedureParameter> parameters, ProcedureBody body,
                       Transaction::Access access)
{
    for (qsizetype i = 0; i + 1 < parameters.size(); ++i)
        Q_ASSERT_X(parameters.at(i).type != ParameterType::Texts, "registerProcedure",
                   "only the last parameter takes the remaining texts");
    // A name registered again, in any case, replaces the earlier entry.
    procedureRegistry().insert(name.toLower(), Procedure{name, std::move(parameters), std::move(body), access});
}

void registerOneStatementRead(const QString& name, QVector<ProcedureParameter> parameters, ProcedureBody body)
{
    registerProcedure(name, std::move(parameters), std::move(body), Transaction::Access::ReadOnly);
    // Set after the insertion, because registerProcedure leaves the flag false.
    procedureRegistry()[name.toLower()].oneStatementRead = true;
}

bool isProcedure(const QString& name)
{
    return procedureRegistry().contains(name.toLower());
}

QVector<ProcedureParameter> procedureParameters(const QString& name)
{
    return find(name).parameters;
}

ProcedureResult callProcedure(Database& database, const QString& name, const QVariantList& arguments)
{
    const Procedure& procedure = find(name);
    // Checked before any transaction is opened, so a refused argument costs the database nothing.
    const QVariantList values = checkedArguments(procedure, arguments);
    // Inside an open transaction such a read takes the same path as the other procedures.
    if (procedure.oneStatementRead && database.transactionDepth() == 0)
        return procedure.body(database, values);
    ProcedureResult result;
    runInTransaction(database, [&] { result = procedure.body(database, values); }, procedure.access);
    return result;
}

// The registered access is not consulted here: the body runs under whatever the caller's
// transaction allows.
ProcedureResult callProcedureInTransaction(Database& database, const QString& name, const QVariantList& arguments)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The procedure %1 must be called inside a transaction.").arg(name));
    const Procedure& procedure = find(name);
    return procedure.body(database, checkedArguments(procedure, arguments));
}

// Turns typed text into a value checkedArguments accepts; unreadable text gives an invalid
// QVariant, which it refuses. Text keeps its outer blanks, the other types lose them.
QVariant argumentFromText(ParameterType type, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (type) {
    case ParameterType::Int: {
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case ParameterType::Text:
    case ParameterType::Texts:
        return text;
    case ParameterType::Date: {
        // ISO form is tried first, then day before month: "03/04/2024" is 3 April.
        QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ParameterType::Money:
        return isMoneyText(trimmed) ? QVariant(trimmed) : QVariant();
    case ParameterType::Bool: {
        const QString lower = trimmed.toLower();
        if (lower == QLatin1String("1") || lower == QLatin1String("true"))
            return true;
        if (lower == QLatin1String("0") || lower == QLatin1String("false"))
            return false;
        return {};
    }
    }
    return {};
}

} // namespace db
