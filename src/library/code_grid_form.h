#pragma once

#include "library/catalogue.h"
#include "platform/ui/code_table_form.h"

#include <QStringList>
#include <QVector>

class QLineEdit;
class QTableView;

namespace ui {
class QueryTableModel;
}

namespace library {

// A further box of a grid code-table window, bound to a column of the record.
struct GridField {
    QString column;
    QString label;
    QString boxName;
    int maxLength = 0;
};

// A duplicate check: the box's text may not be stored in the column by another row.
struct GridDuplicateCheck {
    QString column;
    QLineEdit* box = nullptr; // null: the name box
    QString message;
};

struct CodeGridSettings {
    ui::CodeTableWindowSettings window;
    GridCodeRecord::Settings record;
    QString gridName;        // "flxAuthor"
    QStringList headings;    // the list's headings, key first
    QVector<GridField> fields;
    QString duplicateTitle;  // title of the duplicate-check messages
};

// The grid variant of the code-table family: a list of every row takes the
// place of the scroll bar; picking a row shows it, and the list is locked
// while adding or editing. Ids show as five digits. A member passes its
// settings, adds its duplicate checks and calls Form_Load.
class CodeGridForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    CodeGridForm(CodeGridSettings settings, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    // The further boxes, in the order of the settings.
    QVector<QLineEdit*> fieldBoxes;
    GridCodeRecord& gridRecord();

protected:
    void addDuplicateCheck(GridDuplicateCheck check) { m_checks << check; }

    std::unique_ptr<ui::CodeTableRecord> createRecord() override;
    int LoadIdList() override;
    void ShowRecord() override;
    void SetOprnButtons(ui::EntryMode mode) override;
    bool ValidateEntry() override;
    bool confirmDelete() override;
    void DeleteEntry() override;
    void SaveNewRecord() override;
    void SaveEditedRecord() override;
    void clearExtraFields() override;
    void showExtraFields() override;
    void fillExtraFields() override;
    void lockExtraFields(bool locked) override;

private:
    void selectShownRow();
    CodeGridSettings m_gridSettings;
    QVector<GridDuplicateCheck> m_checks;
    QTableView* m_grid = nullptr;
    ui::QueryTableModel* m_model = nullptr;
};

} // namespace library
