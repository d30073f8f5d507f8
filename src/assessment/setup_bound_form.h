#pragma once

#include "platform/ui/bound_data_form.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace assessment {

// The small bound windows of the assessment setup: a table of a whole-number
// id and one text, shown one row at a time in an id box and a text box under
// an optional title band.
struct SetupFormLayout {
    QString objectName;
    QString caption;
    QString titleBand; // empty: the window has no title band
    QString idLabel;
    QString textLabel;
    QString idColumn;
    QString textColumn;
    QString table;
    int textLength = 50;        // the text column's width; 0: unlimited
    bool multiLineText = false; // a box of several lines with both scroll bars
    // The browse and entry states enable and disable the record buttons
    // instead of showing and hiding them.
    bool buttonsEnable = false;
    // The Refresh button is offered while browsing.
    bool refreshOffered = true;
    // New puts the focus in the text box.
    bool focusTextOnNew = false;
    // First and Last on an empty table say "No Records Present " instead of
    // the data layer's error.
    bool noRecordsMessage = false;
};

class SetupBoundForm : public ui::BoundDataForm {
    Q_OBJECT
public:
    SetupBoundForm(const SetupFormLayout& layout, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr; // the title band, nullptr when the window has none
    QLabel* lblLabels[2] = {};
    // 0 the id box (a QLineEdit); 1 the text box (a QLineEdit, or a
    // QPlainTextEdit for a text of several lines).
    QWidget* txtFields[2] = {};
    QLineEdit* idBox() const;
    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

    // The largest id plus one, 1 for an empty table; ids stay in the 16-bit range.
    int NextId() override;

    // New: the new id is written into the id box (no entry begins when it
    // cannot be made).
    void cmdAdd_Click() override;
    void cmdFirst_Click() override;
    void cmdLast_Click() override;

protected:
    // Reads the rows of the table in id order (with the member's further
    // columns) and shows the first.
    void openTable(const QStringList& moreColumns = {});
    void SetButtons(bool browse) override;
    // The id is never typed; the text only while adding or editing.
    void setEntryMode(bool entry) override;
    void adoPrimaryRS_MoveComplete() override;
    // Lists of the table elsewhere (the achievements window's check lists)
    // refill after every write and delete.
    void afterWrite() override;
    void afterDelete() override;
    void announceTableChanged();
    // The buttons in the order they stand in the window's button bar.
    void arrangeButtons(std::initializer_list<QPushButton*> order);
    // The captions New, Save and Exit (in place of Add, Update and Close), and
    // the tips of the record buttons.
    void useNewSaveExitCaptions();
    // A box beside the two of the table (the assessment types' flag).
    void addRow(QWidget* box);
    // Runs a move to the first or last row; the empty table's failure is
    // reported as the layout says.
    void runEndMove(const std::function<void()>& move);

    const SetupFormLayout m_layout;

private:
    QGridLayout* m_fields = nullptr;
};

} // namespace assessment
