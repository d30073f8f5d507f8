#pragma once

#include "library/catalogue.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace library {

class frmTitle;

// The accession window: one row per copy of the title being saved, the
// copy's number editable while the copy is on the shelf. Its Save hands the
// copies back to the titles window.
class frmTitleAce : public QDialog {
    Q_OBJECT
public:
    enum Column { CopyColumn = 0, CodeColumn = 1, NumberColumn = 2, StatusColumn = 3 };
    explicit frmTitleAce(frmTitle& titles, QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblCategory = nullptr;
    QLabel* lblAuthor = nullptr;
    QTableWidget* flxAce = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    // Removes the current copy while it is on the shelf and the rows
    // outnumber the copy count (the right mouse button).
    void RemoveCopy();
    // The copies as the grid holds them.
    QVector<CopyRow> copies() const;
    // The numbers of the stored copies the window read.
    QStringList readCopies() const;
    // Another workstation stored copies of the title meanwhile: they are
    // listed, read as stored, and the copies added here whose numbers were
    // taken are given the numbers offered instead (taken, offered).
    void showCopiesChanged(const QVector<CopyRow>& stored, const QVector<std::pair<QString, QString>>& offered);
    // Ctrl+Down and Ctrl+Up typed in the number editor make the next or the
    // previous row current, keeping the column; other keys move nothing.
    void GridKeyMove(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadInitDetails();
    void LoadEditInitDetails();
    void addRow(const CopyRow& copy);
    int statusOf(int row) const;
    void flxAce_EnterCell(int row);

    frmTitle& m_titles;
    QStringList m_read;
};

} // namespace library
