#pragma once

#include "platform/ui/operation_row.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;

namespace library {

// What the two older desks (the five-book issue and the return by admission
// number) have in common: the student's admission number and an accession
// number, each taken by Enter, the student's name, the list of books, and
// Clear, Save and Close down the right. Each desk makes these widgets itself,
// in its own tab order.
class OlderDeskWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit* txtAdmnNo = nullptr;
    QLabel* lblName = nullptr;
    QTableWidget* flxBooks = nullptr;
    QLineEdit* txtAceNo = nullptr;
    // Clear, Save and Close.
    static constexpr int ClearButton = 0;
    ui::OperationRow cmdOprn;

public slots:
    virtual void txtAdmnNo_Enter() = 0;
    virtual void txtAceNo_Enter() = 0;
    // Clear empties the desk, Save saves it, Close closes the window.
    void cmdOprn_Click(int index);

protected:
    using QWidget::QWidget;

    // Makes Clear, Save and Close and stands them beside `body`; Enter in the
    // admission and accession boxes then takes what was typed.
    void layOutDesk(QVBoxLayout* body);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Empties the desk for the next student.
    virtual void ResetEntry() = 0;
    // Empties the desk and opens it for typing, with Save on.
    void ClearEntry();
    void LockEntry(bool locked);
    // Before a save: false, after saying why under `title`, when no admission
    // number is typed or no book is listed; otherwise locks the desk, Save off.
    bool readyToSave(bool booksListed, const QString& title);
    // What Save does at this desk.
    virtual void SaveEntry() = 0;
};

} // namespace library
