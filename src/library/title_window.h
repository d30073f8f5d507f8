#pragma once

#include "library/catalogue.h"
#include "library/title_ace_window.h"
#include "platform/ui/operation_row.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace ui {
class LookupCombo;
class QueryTableModel;
}

namespace library {

// The book titles window: the catalogue of titles with their authors; Save
// checks the entry and hands over to the accession window, whose Save comes
// back to SaveRecord with the copies.
class frmTitle : public QDialog {
    Q_OBJECT
public:
    explicit frmTitle(QWidget* parent = nullptr);
    ~frmTitle() override;

    ui::EntryMode intOprn = ui::EntryMode::Browsing;

    QLineEdit* txtTitleID = nullptr;
    QLineEdit* txtAceCode = nullptr;
    QLineEdit* txtTitle = nullptr;
    ui::LookupCombo* dbcCategory = nullptr;
    ui::LookupCombo* dbcPublisher = nullptr;
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtCopies = nullptr;
    QPushButton* cmdCopies = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QComboBox* dbcAuthor = nullptr;
    QTableWidget* flxAuthor = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* flxTitle = nullptr;
    ui::OperationRow cmdOprn;
    QPushButton* cmdrptBooks = nullptr;

    void cmdOprn_Click(int index);
    // The Save button's checks; then the accession window is shown.
    void Save();
    // Called by the accession window's Save with its copies.
    void SaveRecord(const QVector<CopyRow>& copies);
    // Adds the answer of the "..." question to the copy count.
    void AddCopies(const QString& answer);
    void SearchTitle(const QString& text);
    // Adds the author to the author grid unless it is there already.
    void AddAuthor(int authorId);
    // The "Delete Author?" command: after a Yes, the current author row goes.
    void mnuDelAuthor_Click();
    // Removes the current author row without asking (the right mouse button).
    void RemoveAuthorRow();

    // What the accession window reads of the entry.
    int copiesCount() const;
    QString aceCode() const;
    QString authorLine() const;
    int shownTitleId() const;
    frmTitleAce* aceWindow() const { return m_ace; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadTitles();
    void LoadAuthorList();
    void ShowTitle();
    void InitAuthorGrid();
    void ClearFields();
    void SetButtonState(ui::EntryMode mode);
    void LockFields(bool locked);
    bool ValidateTitle();
    QList<int> gridAuthors() const;
    // The words each author of the grid is shown by, by id.
    QHash<int, QString> shownAuthors() const;
    void closeAce();
    void giveCommandsToMainWindow();

    // A box of the record and what it shows of a title and gives back to it.
    struct TitleField {
        QWidget* box = nullptr;
        std::function<void(const Title&)> show;
        std::function<void(Title&)> gather;
    };
    QVector<TitleField> m_fields;
    std::unique_ptr<Title> m_title;
    ui::QueryTableModel* m_titles = nullptr;
    QPointer<frmTitleAce> m_ace;
};

} // namespace library
