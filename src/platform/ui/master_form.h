#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <exception>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlRecord;
class QToolButton;

namespace db {
class Database;
}

namespace ui {

// The numeric value a text begins with: leading blanks are skipped, then an
// optional sign and digits are read; 0 when the text begins with no number.
// A number beyond the 32-bit range is refused with "Overflow".
int leadingNumber(const QString& text);

// A record navigator over one small table keyed by a whole number: one row at
// a time in the member's boxes, the buttons New, Edit, Delete, Save, Cancel and
// Exit in a button bar, and First, Previous, Next and Last around a status line.
// Every move queries the table afresh in key order, starting from the id shown.
// Members give the table, show a row, prepare and write an entry; the base keeps
// the two modes (browse, entry), the moves, the keys and the status texts.
class MasterForm : public QWidget {
    Q_OBJECT
public:
    explicit MasterForm(QWidget* parent = nullptr);
    ~MasterForm() override;

    QWidget* pctToolBtn = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QToolButton* cmdFirst = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdLast = nullptr;
    QLabel* lblStatus = nullptr;

    bool isAdding() const { return m_adding; }
    bool isEditing() const { return m_editing; }

    virtual void cmdAdd_Click();
    virtual void cmdEdit_Click();
    virtual void cmdUpdate_Click();
    virtual void cmdCancel_Click();
    virtual void cmdDelete_Click();
    void cmdClose_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();

    // Shows the first row with the status "First Record"; an empty table changes nothing.
    void InitialPosition();

protected:
    // The table walked, its key column and the columns a row shows (the key among them).
    void setTable(db::Database& database, const QString& table, const QString& keyColumn, const QStringList& columns);
    // The box that shows the key; the shown id is its text's numeric value.
    void setIdBox(QLineEdit* box);
    // The area above the button bar where the member lays out its boxes.
    QWidget* body() const { return m_body; }
    db::Database& database() const { return *m_database; }
    QString tableName() const { return m_table; }
    QString keyColumn() const { return m_key; }
    int shownId() const;

    virtual void showRow(const QSqlRecord& row) = 0;
    // Empties the member's boxes for a new row (the id box is already filled).
    virtual void clearForNew() = 0;
    // Checks and writes the entry; false when it was refused and the entry stays open.
    virtual bool saveRow() = 0;
    // Unlocks the member's boxes for an entry (and gives the first one the focus), or locks them.
    virtual void setEntryMode(bool entry) { (void)entry; }

    // Browse mode when true: New, Edit, Delete, Exit and the moves enabled; Save and Cancel when false.
    virtual void SetButtons(bool browse);
    // The largest id plus one, 1 for an empty table.
    virtual int NextId();
    // Deletes the row of the shown id.
    virtual void deleteShownRow();
    virtual void showError(const std::exception& error);
    // A move that failed: the error is shown, then Last (after Next) or First (after Previous).
    virtual void moveFailed(bool forward, const std::exception& error);

    bool m_adding = false;
    bool m_editing = false;

private:
    QString selectSql(const QString& where, bool descending) const;
    // Runs one move's query; shows the row found, returns false when there is none.
    bool showFirstOf(const QString& where, bool descending, const QVariantList& params, int* id = nullptr);

    db::Database* m_database = nullptr;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    QLineEdit* m_idBox = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace ui
