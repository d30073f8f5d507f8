#pragma once

#include "report_cards/report_card_form.h"
#include "report_cards/report_card.h"

#include <optional>

class QPlainTextEdit;

namespace report_cards {

// "Reception Mark Sheet": the early-years report of a reception student for a
// term and assessment type: a comment per subject or topic, added to the grid
// one row at a time, the class teacher and three texts; saved, deleted,
// printed, and printed empty to be filled in by hand.
class frmRecp : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmRecp(QWidget* parent = nullptr);

    enum Column { TopicColumn = 0, CommentColumn = 1 };
    enum ReceptionButton { EmptySheetButton = 5 };

    // The system's names of the family's student selector and grid.
    ui::LookupCombo* dbcStudent = nullptr;
    QTableWidget* flexRecp = nullptr;

    QLineEdit* txtClsTeacher = nullptr;
    QGroupBox* framSubTopic = nullptr;
    ui::LookupCombo* dcbSubTopic = nullptr;  // item data: the topic id
    QPlainTextEdit* txtDesc = nullptr;
    QPushButton* cmdAddFlex = nullptr;
    QGroupBox* framGeneral = nullptr;
    QPlainTextEdit* txtGenComments = nullptr;
    QLineEdit* txtYrsRep = nullptr;
    QLineEdit* txtOtherDetails = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;

    // Picks that chain differently from the family's.
    void dbcDivision_Click() override;
    void dbcSubject_Click() override;
    void dcbSubTopic_Click();
    void cmdAddFlex_Click();
    void cmdDelete_Click();

    void StartEdit() override;
    void SetEditButtons(ui::EntryMode mode) override;
    void setFlexHeading() override;
    // The assessment-type pick: the students, then the stored sheet.
    void LoadExamDetails() override;
    void LoadStudents();
    void LoadSheet();
    void LoadStudentSheet();
    // Save: CheckSheet, then the sheet stored in place of the old one.
    void UpdateRecord() override;
    bool CheckSheet();
    void DeleteSheet();
    void PrintReportCard() override;
    void PrintEmptyReport();

protected:
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildReceptionControls();
    // The sheet of the chosen class, division, student, term (of the
    // signed-in year) and assessment type; nothing when one is not chosen.
    std::optional<ReportCardKey> chosenSheetKey() const;
    // A topic row at the end of the grid.
    void appendTopicRow(const QString& topic, const QString& comment, int topicId);
};

} // namespace report_cards
