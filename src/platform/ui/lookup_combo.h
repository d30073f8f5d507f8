#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QComboBox>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace ui {

// A list of codes filled from the database: each row of a record class's
// query gives one entry, its name as the text and its id as the item data,
// and keeps the name as the words it was shown by (ui::chosenEntryWords).
// Optional leading entries ("<All>", "<NONE>") come before the rows.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    // Where the rows come from. The id and name may be the same column.
    void setSource(db::Database& database, db::BoundQuery query, int idColumn = 0, int nameColumn = 1);
    // New values for the query's placeholders, used from the next refill on.
    void setFilterValues(const QVariantList& values);
    // Entries listed before the rows, in the order added, each with its id.
    void addLeadingEntry(const QString& text, const QVariant& id = QVariant());
    void clearLeadingEntries();
    // Refills whenever a record class announces that one of these tables changed.
    void refillOn(const QStringList& tables);
    // Each row's entry shows its id after its name (see nameWithId), for lists
    // in which two rows may share a name, such as pupils by admission number.
    void showIdWithName(bool show = true) { m_idWithName = show; }
    // The column of the query giving each entry's words, as a save compares
    // the entry chosen with the one its id names then (ui::chosenEntryWords),
    // where the text shown is more than those words ("7   ANN"); by default
    // the text shown.
    void setWordsColumn(int column) { m_wordsColumn = column; }

    // Runs the query again and lists its rows, keeping the chosen id selected
    // when it is still listed. Throws db::DbError when the query fails.
    void refill();
    // Refills every list as refill does; lists with the same source (database,
    // statement, values and columns) share one reading of its rows, so that a
    // window with several lists of one table asks the database once.
    static void refillTogether(std::initializer_list<LookupCombo*> lists);
    // Removes every entry, leading entries included, until the next refill.
    void clearEntries();

    QVariant currentId() const;
    int indexOfId(const QVariant& id) const;
    // Selects the entry of that id; false (and nothing selected) when it is not listed.
    bool selectId(const QVariant& id);
    bool hasSource() const { return m_database != nullptr; }
    // The width at which every entry's text is shown whole: what the list
    // asks for when it adjusts itself to its contents, measured without the
    // pop-up that Qt builds at once for a list so adjusted.
    int widthShowingEntries() const;

signals:
    // After every refill, whether started by the window or by a change notice.
    void refilled();

private:
    // The source's rows as (id, name, words), read from the database.
    struct SourceRow {
        QVariant id;
        QString name;
        QString words;
    };
    using SourceRows = QList<SourceRow>;
    SourceRows readSource() const;
    bool sameSource(const LookupCombo& other) const;
    // Lists the leading entries and these rows, keeping the chosen id selected.
    void fillWith(const SourceRows& rows);
    void tableChanged(const QString& table);

    db::Database* m_database = nullptr;
    db::BoundQuery m_query;
    int m_idColumn = 0;
    int m_nameColumn = 1;
    int m_wordsColumn = -1;
    QList<QPair<QString, QVariant>> m_leading;
    QStringList m_watchedTables;
    bool m_idWithName = false;
};

// A name told apart from others of the same name by its id: "BEN (1023)".
QString nameWithId(const QString& name, const QVariant& id);

// True when two ids name the same row: numbers compare by value, whatever
// integer type each database returned them as; texts exactly.
bool sameId(const QVariant& a, const QVariant& b);

} // namespace ui
