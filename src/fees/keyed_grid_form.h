#pragma once

#include "fees/keyed_grid_record.h"
#include "platform/db/bound_query.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace fees {

// A list of the database opened from a column's cell button: the first
// column of the confirmed row goes into the cell, its second (an id) into
// `idColumn` when one is given.
struct KeyedGridPick {
    db::BoundQuery query;
    QString caption;
    QString heading1;
    QString heading2;
    int width1 = 1500; // twips; 0 hides the column
    int width2 = 0;
    int idColumn = -1;
    // Non-empty: an id that a row of the grid already has is refused with this message.
    QString takenMessage;
};

struct KeyedGridColumn {
    QString heading;
    int width = 120;
    bool typed = false;  // else set only through its list (or never, when hidden)
    bool hidden = false;
    bool money = false;  // an amount: what is not an amount is not taken
    std::optional<KeyedGridPick> pick;
};

// One list that chooses the key (a year, a class), left to right.
struct KeyedGridSelector {
    QString labelName;
    QString label;
    QString comboName;
    db::BoundQuery query; // id, name
    // A list of academic years that opens on the signed-in year.
    bool signedInYear = false;
};

struct KeyedGridSettings {
    QString windowName;
    QString caption;
    QString heading;
    QString gridCaption;
    // Title of the window's own messages; "" is the program's title.
    QString title;
    QVector<KeyedGridSelector> selectors;
    QVector<KeyedGridColumn> columns;
    // Leaving the grid while this column of the current row is blank is refused.
    int requiredColumn = 0;
    QString requiredMessage;
    // A later list chosen while an earlier one is not ("" when there is one list).
    QString earlierKeyMessage;
    // Edit or Del Row while no rows are loaded; "" does nothing.
    QString notLoadedMessage;
    QString addWithoutKeyMessage = QStringLiteral("Select the Year before proceeding");
    QString saveWithoutKeyMessage = QStringLiteral("Please select the Year before Proceeding");
    QString closeRefusal = QStringLiteral("Save or cancel the changes before closing the window.");
};

// A modal window that edits the rows of one key in a grid held in memory.
// Choosing the key's lists loads its rows (again at every change). States:
//   Browsing (opening, Save, Cancel)  Add Row, Edit, Del Row   grid read-only
//   Adding   (Add Row)                Add Row, Save, Cancel    editable, new-row line last
//   Editing  (Edit)                   Save, Cancel             editable
// Save writes every row under the key the rows were loaded for, in one
// transaction; Del Row deletes the current row's key at once and reads the
// rows again; Cancel drops the edits and empties the grid. Leaving the grid
// for a button while the current row's required column is blank is refused.
// The window closes only while browsing.
class KeyedGridForm final : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing };

    KeyedGridForm(KeyedGridSettings settings, std::unique_ptr<KeyedGridRecord> record, QWidget* parent = nullptr);
    ~KeyedGridForm() override;

    QWidget* Picture2 = nullptr;
    QLabel* Label3 = nullptr;
    QVector<ui::LookupCombo*> selectors;
    // The lists among them named dbcYear and dbcClass; null where the window has none.
    ui::LookupCombo* dbcYear = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    QTableWidget* dgdFeeType = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtHidden = nullptr;

    Mode mode() const { return m_mode; }
    bool rowsLoaded() const { return m_loaded; }

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // The cell button of a column with a list, on the current row.
    void cellButton_Click(int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    friend class KeyedGridDelegate;
    void selector_Changed(int index);
    void loadRows();
    void clearRows();
    void addRow(const QVariantList& values, bool newRowLine);
    void setMode(Mode mode);
    bool keyChosen() const;
    QVariantList chosenKey() const;
    bool isNewRowLine(int row) const;
    void keepNewRowLineLast();
    void dropNewRowLine();
    bool rowCheck(bool forButton);
    // Edit and Delete need the rows of a chosen key on display; the user is told when they are not.
    bool rowCheckedAndLoaded();
    QVariantList rowValues(int row) const;
    QVariant cellValue(int row, int column) const;
    void setCellValue(int row, int column, const QVariant& value);
    void commitTyping();
    void moveDown();
    int firstShownColumn() const;

    KeyedGridSettings m_settings;
    std::unique_ptr<KeyedGridRecord> m_record;
    Mode m_mode = Mode::Browsing;
    bool m_loaded = false;
    QVariantList m_loadedKey;
    bool m_filling = false;
};

} // namespace fees
