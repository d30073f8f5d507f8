#pragma once

#include "platform/ui/gone_codes.h"
#include "platform/ui/operation_row.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace lesson_plans {

struct TopicRecord;

// "Topic Details": the lesson topics of each class and subject with their
// twelve teaching notes. A topic is found by its id (typed, or picked from the
// list that Down or a double-click opens in find mode), then edited in place
// or deleted.
class frmTopicDetails : public QWidget {
    Q_OBJECT
public:
    explicit frmTopicDetails(QWidget* parent = nullptr);

    enum Operation { New, Edit, Delete, Save, Cancel, Find, Exit };
    enum Mode { Browsing, Entering, Editing, Finding };

    QGroupBox* fmeHeader = nullptr;
    QGroupBox* fmeTopic = nullptr;
    ui::LookupCombo* cmbClass = nullptr;
    ui::LookupCombo* cmbSubject = nullptr;
    QLineEdit* txttopicid = nullptr;
    QLineEdit* Text1 = nullptr; // hidden: the id an edit is stored under
    QLineEdit* txtTitle = nullptr;
    // The twelve notes in the table's order; the administration and limited
    // ability notes are single lines (QLineEdit), the others QPlainTextEdit.
    QWidget* notes[12] = {};
    QTableWidget* mshshow = nullptr;
    QWidget* pctToolBtn = nullptr;
    ui::OperationRow cmdOprn;

    Mode mode() const { return m_mode; }
    QString noteText(int index) const;
    void setNoteText(int index, const QString& text);

public slots:
    void cmdOprn_Click(int index);
    void NewRecord();
    void EditRecord();
    void DeleteRecord();
    void SaveRecord();
    void CancelOperation();
    void FindRecord();
    void CloseRecord();
    // Enter in the id box in find mode.
    void lookUpTypedId();
    // Opens the topic list under the id box (find mode).
    void showTopicList();
    // Picks the current row of the topic list.
    void mshshow_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clearfields();
    void SetButtonState(Mode mode);
    void setFramesEnabled(bool enabled);
    bool ValidateEntry();
    TopicRecord entry() const;
    // The id chosen in the list, or kept as it stands; invalid for none.
    QVariant chosenId(const ui::LookupCombo* box) const;
    void Showrecord(int id);
    void cmbClass_Click();
    void hideTopicList();

    Mode m_mode = Browsing;
    // The class or subject a shown topic names that its list does not offer
    // (gone under an earlier release, or no longer among the class's
    // subjects), saved again as it stands while it stays chosen.
    ui::KeptCodes m_kept;
};

} // namespace lesson_plans
