/*
 * Collects the settings of a report, reads its rows and lays them out as a document shown in a
 * preview. The setters only store; run calls build, which loads the definition, gathers parameters
 * and formulas, has fetch read and sort the rows, and passes everything to layoutReport. dataQuery
 * stops earlier and returns the query without reading the report's rows. Settings last until
 * reset, so a control used for a second report keeps whatever was not set again. The letterhead
 * source is shared by all controls.
 */
#include "platform/report/report_control.h"

#include "platform/db/database.h"
#include "platform/db/stored_keys.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "platform/report/selection_formula.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace report {

namespace {

std::function<Letterhead(db::Database&)>& letterheadSource()
{
    // Created on the first call, so it exists however early it is set. While it is empty, build
    // leaves out the school's details.
    static std::function<Letterhead(db::Database&)> source;
    return source;
}

QString joinedConditions(const QStringList& conditions)
{
    QStringList parts;
    // Blank conditions are skipped because "()" is not valid SQL. "a = 1 OR a = 2", "" and "b = 3"
    // give "(a = 1 OR a = 2) AND (b = 3)"; nothing but blanks gives an empty text.
    for (const QString& condition : conditions)
        if (!condition.trimmed().isEmpty())
            parts.append(QStringLiteral("(") + condition + QStringLiteral(")"));
    return parts.join(QStringLiteral(" AND "));
}

// The report's own query or condition with each parameter it names as {?Name}
// turned into a bound value.
SqlCondition withParameters(const QString& condition, const QHash<QString, QString>& parameters)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\?([A-Za-z_][A-Za-z0-9_]*)\\}"));
    SqlCondition bound;
    qsizetype from = 0;
    QRegularExpressionMatchIterator found = placeholder.globalMatch(condition);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const QString name = match.captured(1);
        // The keys of parameters must already be in lower case, as parameterValues makes them.
        const auto value = parameters.constFind(name.toLower());
        if (value == parameters.cend())
            throw ReportError(QStringLiteral("The report's query reads the parameter \"%1\", which was not given.").arg(name));
        // "x = {?Id} AND y = {?Id}" with id 4 becomes "x = ? AND y = ?" with the values 4, 4: a
        // name used twice is bound twice. The placeholder must stand outside quotes, since a ?
        // inside a quoted text is not a parameter.
        bound.sql += condition.mid(from, match.capturedStart() - from) + QLatin1Char('?');
        bound.values.append(*value);
        from = match.capturedEnd();
    }
    // The text after the last placeholder, or the whole condition when it has none.
    bound.sql += condition.mid(from);
    return bound;
}

} // namespace

// Heading='Class ''A''' gives the name Heading and the value Class 'A': the match runs to the last
// quote, then doubled quotes become single ones. On failure neither output is written.
bool parseNamedFormula(const QString& text, QString* name, QString* value)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'(.*)'\\s*$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    *name = match.captured(1);
    *value = match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return true;
}

// "@Title;a;b;TRUE" gives the name Title and the value "a;b", since the parts left over are joined
// again with their semicolons. The value is not trimmed, and on failure neither output is written.
bool parseParameterField(const QString& text, QString* name, QString* value)
{
    QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 2)
        return false;
    QString first = parts.takeFirst().trimmed();
    if (first.startsWith(QLatin1Char('@')))
        first.remove(0, 1);
    if (first.isEmpty())
        return false;
    // The closing TRUE is dropped only when another part remains, so "@Flag;TRUE" keeps TRUE as
    // its value.
    if (parts.size() > 1 && parts.last().trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        parts.removeLast();
    *name = first;
    *value = parts.join(QLatin1Char(';'));
    return true;
}

ReportControl::ReportControl(db::Database& database) : m_database(database) {}

ReportControl::~ReportControl() = default;

// The last preview is left alone, so lastPreview still answers after a reset.
void ReportControl::reset()
{
    m_dataSource.clear();
    m_reportFile.clear();
    m_selection.clear();
    m_sql.clear();
    m_sqlValues.clear();
    m_formulas.clear();
    m_parameters.clear();
    m_procParams.clear();
    m_windowState = WindowState::Normal;
    m_parent = nullptr;
}

void ReportControl::setDataSource(const QString& dataSource)
{
    m_dataSource = dataSource;
}

void ReportControl::setReportFileName(const QString& path)
{
    // "a\b\..\c" becomes "a/c". An empty path stays empty, which build and dataQuery test for.
    m_reportFile = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void ReportControl::setSelectionFormula(const QString& formula)
{
    m_selection = formula;
}

void ReportControl::setSqlQuery(const QString& sql, const QVariantList& values)
{
    // A non-empty query takes the place of the definition's query or procedure. It is run as
    // given: {?Name} is not replaced in it, so its values have to come bound.
    m_sql = sql;
    m_sqlValues = values;
}

void ReportControl::setFormula(int index, const QString& text)
{
    m_formulas.insert(index, text);
}

void ReportControl::setParameterField(int index, const QString& text)
{
    m_parameters.insert(index, text);
}

void ReportControl::setStoredProcParam(int index, const QString& value)
{
    m_procParams.insert(index, value);
}

void ReportControl::setWindowState(WindowState state)
{
    m_windowState = state;
}

void ReportControl::setWindowParent(QWidget* parent)
{
    m_parent = parent;
}

QStringList ReportControl::formulas() const
{
    return m_formulas.values();
}

QStringList ReportControl::parameterFields() const
{
    return m_parameters.values();
}

QStringList ReportControl::storedProcParams() const
{
    return m_procParams.values();
}

ReportPreview* ReportControl::lastPreview() const
{
    return m_lastPreview;
}

void ReportControl::setLetterheadSource(std::function<Letterhead(db::Database&)> source)
{
    // Applies to every control from its next build on; an empty function turns the letterhead off.
    letterheadSource() = std::move(source);
}

db::BoundQuery ReportControl::definitionQuery(const ReportDefinition& definition,
                                              const QHash<QString, QString>& parameters) const
{
    // The formula names tables, while the query may know them by an alias. With the alias s for
    // students, the column name of Students becomes "s.name"; a table without an alias keeps its
    // own name. The second function looks the field up under its table name, not its alias.
    const SqlCondition selection = translateSelection(m_selection, [&definition](const QString& table, const QString& column) {
        const QString alias = definition.aliases.value(table.toLower(), table);
        return alias + QLatin1Char('.') + column;
    }, [&definition](const QString& table, const QString& column) {
        return definition.looseTextFields.contains((table + QLatin1Char('.') + column).toLower());
    });
    const SqlCondition query = withParameters(db::storedKeysWritten(m_database.dialect(), definition.sql), parameters);
    QString sql = query.sql;
    const SqlCondition own = withParameters(db::storedKeysWritten(m_database.dialect(), definition.where), parameters);
    const QString where = joinedConditions({own.sql, selection.sql});
    // The definition's sql must therefore end before any WHERE or ORDER BY, as both are appended
    // here.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QStringList order;
    for (const QString& name : definition.orderByNames)
        order << m_database.dialect().nameOrder(name);
    if (!definition.orderBy.isEmpty())
        order << definition.orderBy;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // The values follow the order of the placeholders in the text: query, own condition,
    // selection. Moving one part of the SQL means moving its values too.
    return {sql, query.values + own.values + selection.values};
}

ReportData ReportControl::fetch(const ReportDefinition& definition, const QHash<QString, QString>& parameters) const
{
    if (!m_database.isOpen())
        throw ReportError(QStringLiteral("The report's data source is not connected."));
    ReportData data;
    // Three sources in order of precedence: the query set on the control, the definition's
    // procedure, the definition's query. Only the last can take a selection formula; the other two
    // refuse one, because ignoring it would print rows the caller meant to leave out.
    if (!m_sql.isEmpty()) {
        if (!m_selection.trimmed().isEmpty())
            throw ReportError(
                QStringLiteral("A record selection cannot be applied to a report given a query of its own."));
        data = runQuery(m_database, m_sql, m_sqlValues);
    } else if (!definition.procedure.isEmpty()) {
        if (!m_selection.trimmed().isEmpty())
            throw ReportError(QStringLiteral("A record selection cannot be applied to a report built on a procedure."));
        data = runProcedure(m_database, definition.procedure, storedProcParams());
    } else {
        const db::BoundQuery query = definitionQuery(definition, parameters);
        data = runQuery(m_database, query.sql, query.params);
    }
    // Group fields sort ahead of the others so that the rows of a group stand together: a group on
    // class and a sort on name give class, name. This applies to all three sources.
    QStringList sortFields;
    for (const GroupSpec& group : definition.groups)
        sortFields.append(group.field);
    sortFields += definition.sort;
    sortRows(data, sortFields);
    return data;
}

QHash<QString, QString> ReportControl::parameterValues(const ReportDefinition& definition) const
{
    QHash<QString, QString> parameters;
    // A report reads this workstation's rows of its work tables unless it is
    // given another session or declares one of its own.
    parameters.insert(QStringLiteral("sessionid"), QString::number(db::sessionId(m_database)));
    // Later inserts replace earlier ones: the session number, then the definition's values, then
    // those set on the control. With SessionId declared as 0 and "@SessionId;12;TRUE" set, the
    // report reads 12. Lower-case keys make the differently written names meet.
    for (auto it = definition.parameters.begin(); it != definition.parameters.end(); ++it)
        parameters.insert(it.key().toLower(), it.value());
    for (const QString& text : m_parameters) {
        QString name;
        QString value;
        if (!parseParameterField(text, &name, &value))
            throw ReportError(QStringLiteral("The report parameter \"%1\" is not of the form @Name;value;TRUE.").arg(text));
        parameters.insert(name.toLower(), value);
    }
    return parameters;
}

db::BoundQuery ReportControl::dataQuery() const
{
    // Tested before the report file, so a control given its own query needs no file here, though
    // build does.
    if (!m_sql.isEmpty())
        return {m_sql, m_sqlValues};
    if (m_reportFile.isEmpty())
        throw ReportError(QStringLiteral("No report file was chosen."));
    const ReportDefinition definition = ReportDefinition::load(m_reportFile);
    // An empty query tells the caller that the rows come from a procedure.
    if (!definition.procedure.isEmpty())
        return {};
    // The sorting fetch does after reading is not part of this query, so its rows may come in
    // another order than the report prints them.
    return definitionQuery(definition, parameterValues(definition));
}

ReportDocument ReportControl::build() const
{
    if (m_reportFile.isEmpty())
        throw ReportError(QStringLiteral("No report file was chosen."));
    const ReportDefinition definition = ReportDefinition::load(m_reportFile);

    LayoutContext context;
    context.values.parameters = parameterValues(definition);
    for (auto it = definition.formulas.begin(); it != definition.formulas.end(); ++it)
        context.values.formulas.insert(it.key().toLower(), it.value());
    // Read after the definition's formulas, so a heading set on the control replaces the one of
    // the same name, whatever its case.
    for (const QString& text : m_formulas) {
        QString name;
        QString value;
        if (!parseNamedFormula(text, &name, &value))
            throw ReportError(QStringLiteral("The heading formula \"%1\" is not of the form Name='text'.").arg(text));
        context.values.formulas.insert(name.toLower(), value);
    }
    context.values.printDate = QDate::currentDate();
    const QFileInfo file(m_reportFile);
    // Pictures are looked for from the folder above the report's own: for /app/reports/x it is
    // /app/reports/.., that is /app.
    context.pictureFolder = file.dir().absoluteFilePath(QStringLiteral(".."));

    const ReportData data = fetch(definition, context.values.parameters);
    if (letterheadSource()) {
        // A database error from the letterhead source is turned into a ReportError that tells
        // which step failed.
        try {
            context.letterhead = letterheadSource()(m_database);
        } catch (const db::DbError& error) {
            throw ReportError(QStringLiteral("The school's details could not be read: %1").arg(error.description()));
        }
        context.values.school.insert(QStringLiteral("name"), context.letterhead.name);
        context.values.school.insert(QStringLiteral("address"), context.letterhead.address);
        context.values.academicYear = context.letterhead.academicYear;
    }
    return layoutReport(definition, data, context);
}

ReportPreview* ReportControl::run()
{
    // Built before any widget exists, so an exception leaves no half-made preview and lastPreview
    // unchanged.
    auto document = std::make_shared<const ReportDocument>(build());
    auto* host = qobject_cast<PreviewHost*>(m_parent.data());
    // A host receives the preview without a parent and takes it in through addPreview; the window
    // state is then not used. Any other parent, or none, leads to a separate window.
    auto* preview = new ReportPreview(document, host ? nullptr : m_parent.data());
    if (host) {
        host->addPreview(preview);
    } else {
        // Without this flag a preview that has a parent would be drawn inside it instead of as a
        // window of its own.
        preview->setWindowFlag(Qt::Window);
        // Closing deletes the preview, so callers must not use the returned pointer after that.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(preview, &ReportPreview::closeRequested, preview, &QWidget::close);
        if (m_windowState == WindowState::Maximised)
            preview->showMaximized();
        else
            preview->show();
    }
    m_lastPreview = preview;
    return preview;
}

} // namespace report
