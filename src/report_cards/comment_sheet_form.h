#pragma once

#include "platform/db/database_fwd.h"
#include "report_cards/reception_report.h"
#include "report_cards/report_card_form.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace report_cards {

// A stored comment sheet: its general comment and its subject rows.
struct StoredCommentSheet {
    QString generalComments;
    QVector<ReceptionSubjectRow> rows;
};

// What "&Score Sheet" of a comment sheet reads of the selectors.
struct CommentSheetPrintChoice {
    std::optional<int> classId;     // none: no class chosen
    std::optional<int> examTypeId;  // none: no assessment type chosen
    QString termName;
    int yearId = 0;
};

// What tells one comment sheet from another: its window settings (from
// commentSheetSettings), how its print button stands, where its sheets are
// stored and how they print.
struct CommentSheetKind {
    ReportCardForm::Settings settings;
    bool printStandsApart = false;       // a gap above "&Score Sheet"
    bool hideCommentListOnSave = false;  // the comment list closed after Update
    // The sheet stored under the key; nothing when there is none.
    std::function<std::optional<StoredCommentSheet>(db::Database&, const ReportCardKey&)> findSheet;
    // Saves the sheet under the key in one transaction; the lines of the
    // subjects `takenOut` go.
    std::function<void(db::Database&, const ReportCardKey& key, const QString& generalComments,
                       const QVector<CardSubjectComment>& subjects, const QList<int>& takenOut)>
        saveSheet;
    // "&Score Sheet", run showing a failure with the window's title.
    std::function<void(db::Database&, report::ReportControl&, const CommentSheetPrintChoice&)> printSheet;
};

// The family's settings of a comment sheet: a grid of subject and comment,
// every class, the students of the chosen division, the four operations
// beside the grid, the lists reaching the kind's stored sheets (their head
// table `sheetHeads`). A kind sets its name and error title and may add to them.
ReportCardForm::Settings commentSheetSettings(const QString& objectName, const QString& errorTitle,
                                              const QString& sheetHeads);

// A "Mark Sheet" with a comment per subject: one student's sheet for a class,
// division, term and assessment type, the subjects listed with a comment each
// and one general comment below the grid, Edit/Update/Cancel/Close beside it
// and "&Score Sheet" printing the class's sheets. The sheets of its kind are
// stored and printed as the kind says.
class CommentSheetForm final : public ReportCardForm {
    Q_OBJECT
public:
    // The grid's columns. The subject id is the item data of its hidden
    // column, the comment id that of the comment.
    enum Column { SubjectIdColumn = 0, SubjectColumn = 1, CommentColumn = 2 };

    explicit CommentSheetForm(CommentSheetKind kind, QWidget* parent = nullptr);

    QLineEdit* txtGeneralComments = nullptr;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    void PrintReportCard() override;

protected:
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();

    CommentSheetKind m_kind;
};

} // namespace report_cards
