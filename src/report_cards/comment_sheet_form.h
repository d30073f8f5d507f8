#pragma once

#include "report_cards/reception_report.h"
#include "report_cards/report_card_form.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class QLineEdit;

namespace db {
class Database;
}

namespace report {
class ReportControl;
}

namespace report_cards {

// A "Mark Sheet" with a comment per subject: one student's sheet for a class,
// division, term and assessment type, the subjects listed with a comment each
// and one general comment below the grid, Edit/Update/Cancel/Close beside it
// and "&Score Sheet" printing the class's sheets. A member says where its
// sheets are stored and how they print.
class CommentSheetForm : public ReportCardForm {
    Q_OBJECT
public:
    // The grid's columns. The subject id is the item data of its hidden
    // column, the comment id that of the comment.
    enum Column { SubjectIdColumn = 0, SubjectColumn = 1, CommentColumn = 2 };
    enum PrintButton { ScoreSheetButton = 4 };

    // What a member adds to the family's settings.
    struct SheetOptions {
        bool printStandsApart = false;    // a gap above "&Score Sheet"
        bool hideCommentListOnSave = false;  // the comment list closed after Update
    };

    // A stored sheet: its general comment and its subject rows.
    struct StoredSheet {
        QString generalComments;
        QVector<ReceptionSubjectRow> rows;
    };

    QLineEdit* txtGeneralComments = nullptr;
    std::unique_ptr<report::ReportControl> rptMark;

    ~CommentSheetForm() override;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;

    // The family's settings: a grid of subject and comment, the students of
    // the chosen division, the four operations beside the grid. A member sets
    // its name and error title and may add to them.
    static Settings sheetSettings(const QString& objectName, const QString& errorTitle);

protected:
    CommentSheetForm(const Settings& settings, SheetOptions options, QWidget* parent);

    // The sheet stored under the key; nothing when there is none.
    virtual std::optional<StoredSheet> findSheet(db::Database& database, const ReportCardKey& key) = 0;
    // Saves the sheet under the key in one transaction.
    virtual void saveSheet(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                           const QVector<CardSubjectComment>& subjects) = 0;
    // "&Score Sheet".
    virtual void printSheet() = 0;

    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();

    SheetOptions m_options;
};

} // namespace report_cards
