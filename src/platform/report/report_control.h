#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/report/report_layout.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QWidget;

namespace report {

class ReportPreview;
struct ReportData;
struct ReportDefinition;

// The report engine as a printing window drives it: reset, then the report
// file, the record selection or a full query, heading formulas, parameters,
// the data source and the preview's parent, then run. The settings stay
// until the next reset. Every failure is thrown as a ReportError before any
// preview opens.
class ReportControl {
public:
    enum class WindowState { Normal, Maximised };

    explicit ReportControl(db::Database& database);
    ~ReportControl();

    void reset();

    // Kept as the window gives it: the program's own connection answers.
    void setDataSource(const QString& dataSource);
    // The full path of the report file; a path written with backslashes
    // ("...\Reports\rptHolidays.rpt") is read as folders on any system.
    void setReportFileName(const QString& path);
    // {Table.column} compared with values, joined with and/or.
    void setSelectionFormula(const QString& formula);
    // A complete SELECT run in place of the report's own query, its values bound.
    void setSqlQuery(const QString& sql, const QVariantList& values = {});
    // "Name='text'" (blanks allowed around the equals sign).
    void setFormula(int index, const QString& text);
    // "@Name;value;TRUE" (also ";true", and without the at sign).
    void setParameterField(int index, const QString& text);
    void setStoredProcParam(int index, const QString& value);
    void setWindowState(WindowState state);
    // A PreviewHost takes the preview in; any other widget parents a window of its own.
    void setWindowParent(QWidget* parent);

    // Runs the report now and shows its preview.
    ReportPreview* run();
    // Runs the report without a preview.
    ReportDocument build() const;
    // The statement build() reads the report's rows with, its values bound as
    // build() binds them; empty for a report built on a procedure.
    db::BoundQuery dataQuery() const;

    QString dataSource() const { return m_dataSource; }
    QString reportFileName() const { return m_reportFile; }
    QString selectionFormula() const { return m_selection; }
    QString sqlQuery() const { return m_sql; }
    QVariantList sqlValues() const { return m_sqlValues; }
    QStringList formulas() const;
    QStringList parameterFields() const;
    QStringList storedProcParams() const;
    WindowState windowState() const { return m_windowState; }
    ReportPreview* lastPreview() const;

    // Where the page heading finds the school's name, address and emblem.
    static void setLetterheadSource(std::function<Letterhead(db::Database&)> source);

private:
    // The report's parameters by their names in lower case: this workstation's
    // session, the file's own, then those the window set.
    QHash<QString, QString> parameterValues(const ReportDefinition& definition) const;
    // The report's own query with its condition, the record selection and its order.
    db::BoundQuery definitionQuery(const ReportDefinition& definition, const QHash<QString, QString>& parameters) const;
    // The rows of the report; its own condition may read the parameters.
    ReportData fetch(const ReportDefinition& definition, const QHash<QString, QString>& parameters) const;

    db::Database& m_database;
    QString m_dataSource;
    QString m_reportFile;
    QString m_selection;
    QString m_sql;
    QVariantList m_sqlValues;
    QMap<int, QString> m_formulas;
    QMap<int, QString> m_parameters;
    QMap<int, QString> m_procParams;
    WindowState m_windowState = WindowState::Normal;
    QPointer<QWidget> m_parent;
    QPointer<ReportPreview> m_lastPreview;
};

// "Name='text'" split into its name and text; false when the text is not of that form.
bool parseNamedFormula(const QString& text, QString* name, QString* value);
// "@Name;value;TRUE" split into its name and value.
bool parseParameterField(const QString& text, QString* name, QString* value);

} // namespace report
