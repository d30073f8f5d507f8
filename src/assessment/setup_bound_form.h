#pragma once

#include "platform/ui/bound_data_form.h"

#include <QString>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace assessment {

// The small bound windows of the assessment setup: a table of a whole-number
// id and one text (and at most a flag), shown one row at a time in an id box
// and a text box under an optional title band.
struct SetupFormSettings {
    QString objectName = {};
    QString caption = {};
    QString titleBand = {}; // empty: the window has no title band
    QString idLabel = {};
    QString textLabel = {};
    QString idColumn = {};
    QString textColumn = {};
    QString table = {};
    int textLength = 50;        // the text column's width; 0: unlimited
    bool multiLineText = false; // a box of several lines with both scroll bars
    // A check box under the text, bound to a 1/0 column; no box without a column.
    QString flagColumn = {};
    QString flagCaption = {};
    QString flagBoxName = {};
    // The buttons read New, Save and Exit, in this order (empty: as the family lays them).
    bool newSaveExitCaptions = false;
    QVector<ui::BoundDataForm::Command> commandOrder = {};
    // The browse and entry states enable and disable the record buttons
    // instead of showing and hiding them.
    bool buttonsEnable = false;
    // The window opens with its whole button bar in view, Save and Cancel
    // greyed until New or Edit is pressed; after that they show only while a
    // row is entered.
    bool saveCancelGreyedAtOpen = false;
    // The Refresh button is offered while browsing.
    bool refreshOffered = true;
    // New puts the focus in the text box.
    bool focusTextOnNew = false;
    // First and Last on an empty table say "No Records Present " instead of
    // the data layer's error.
    bool noRecordsMessage = false;
    // Delete asks this first (nothing asked when empty).
    QString deleteQuestion = {};
    QString deleteQuestionTitle = {};
    // What Delete does with no row shown.
    enum class EmptyDelete { ShowsError, SaysNothingToDelete, SaysNothing };
    EmptyDelete emptyDelete = EmptyDelete::ShowsError;
    // After Delete the table is read again, so rows stored by others show.
    bool rereadAfterDelete = false;
    // While browsing, every key sends the focus to the id box and centres the window again.
    bool recentreOnKeys = false;
};

// A button bar of New, Edit, Save, Cancel, Delete, Exit (and Refresh).
inline const QVector<ui::BoundDataForm::Command> kSaveBeforeDelete{
    ui::BoundDataForm::Command::Add,    ui::BoundDataForm::Command::Edit,  ui::BoundDataForm::Command::Update,
    ui::BoundDataForm::Command::Cancel, ui::BoundDataForm::Command::Delete, ui::BoundDataForm::Command::Close,
    ui::BoundDataForm::Command::Refresh};

// The boxes of a setup window laid out in `body` (the title band Label3 with
// its picture, lblLabels0/1 and txtFields0/1): 0 the id box (a QLineEdit);
// 1 the text box (a QLineEdit, or a QPlainTextEdit for a text of several lines).
struct SetupBoxes {
    QWidget* txtFields[2] = {};
    QGridLayout* grid = nullptr; // for further rows
};
SetupBoxes layOutSetupBoxes(QWidget* body, const SetupFormSettings& settings);
QString setupBoxText(const QWidget* box);
void setSetupBoxText(QWidget* box, const QString& text);
// The id is never typed; the text only while adding or editing.
void setSetupBoxesEntry(QWidget* const (&txtFields)[2], bool entry);

// One window of the assessment setup, configured by its settings
// (registered as `new SetupBoundForm(commentsWindow())`).
class SetupBoundForm final : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit SetupBoundForm(const SetupFormSettings& settings, QWidget* parent = nullptr);

    QWidget* txtFields[2] = {};
    QCheckBox* flagBox = nullptr; // nullptr when the settings name no flag column
    QLineEdit* idBox() const;
    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

    // The largest id plus one, 1 for an empty table; ids stay in the 16-bit range.
    int NextId() override;

    // New: the new id is written into the id box (no entry begins when it
    // cannot be made).
    void cmdAdd_Click() override;

protected:
    void SetButtons(bool browse) override;
    void setEntryMode(bool entry) override;
    // Lists of the table elsewhere (the achievements window's check lists)
    // refill after every write and delete.
    void afterWrite() override;
    bool confirmDelete() override;
    void afterDelete() override;
    void reportNoRowToDelete(const db::DbError& error) override;
    bool previewKey(const QKeyEvent& key) override;

private:
    // Reads the rows of the table in id order and shows the first.
    void openTable();
    void announceTableChanged();

    const SetupFormSettings m_settings;
};

} // namespace assessment
