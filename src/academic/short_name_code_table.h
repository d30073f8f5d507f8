#pragma once

#include "platform/ui/code_table_form.h"

class QLineEdit;

namespace academic {

// A message of the window's own: its text and title (information icon).
struct WindowMessage {
    QString text;
    QString title;
};

// What the code-table windows with a short name (rooms, subjects) set besides
// the family's settings: the short-name box, the messages of the checks before
// saving, the question and table of Delete and how errors are reported.
struct ShortNameSettings {
    QString shortColumn;
    QString shortBoxName;
    QString shortLabel = QStringLiteral("Short Name:");
    int shortMaxLength = 5;
    WindowMessage nameBlank;
    WindowMessage nameTakenNew;
    WindowMessage nameTakenEdit;
    WindowMessage shortBlankNew;
    WindowMessage shortBlankEdit;
    WindowMessage shortTaken;
    QString deleteQuestion;
    ui::MsgIcon deleteIcon = ui::MsgIcon::None;
    QString deleteTitle;
    // The table name Delete hands to the shared DeleteRecord.
    QString deleteTable;
    // Title of errors trapped by New, Edit, Save and Cancel (critical icon).
    QString errorTitle;
};

// A code-table window of an id, a name and a short name: both texts are
// required and unique (trimmed, without regard to case) before every save,
// Edit unlocks both boxes whatever is shown, and Delete asks its own question
// and deletes through the shared DeleteRecord. The buttons are plain:
// New, Edit, Remove, Save, Cancel, Close.
class ShortNameCodeTableForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    QLineEdit* shortBox() const { return m_shortBox; }

protected:
    ShortNameCodeTableForm(ui::CodeTableWindowSettings settings, ShortNameSettings shortSettings,
                           QWidget* parent = nullptr);

    const ShortNameSettings& shortSettings() const { return m_short; }

    void NewEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void SaveEntry() override;
    void textTakenAtSave(const QString& column) override;
    void CancelEntry() override;

    void clearExtraFields() override;
    void showExtraFields() override;
    void fillExtraFields() override;
    void lockExtraFields(bool locked) override;


private:
    // The four checks before a save; false (after its message) when one fails.
    bool checkTexts(bool editing);

    ShortNameSettings m_short;
    QLineEdit* m_shortBox = nullptr;
};

} // namespace academic
