#pragma once

#include "vehicles/renewals.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace vehicles {

// "Renewal": the road tax, insurance and fitness papers due today or earlier
// (the computer's date), a date picker over the next-date column, and Renew,
// which writes the next dates in one transaction and lists the papers again.
class frmRenewal : public QDialog {
    Q_OBJECT
public:
    enum Column { IdColumn = 0, RegNoColumn = 1, TypeColumn = 2, DateColumn = 3, StatusColumn = 4, NextColumn = 5 };

    explicit frmRenewal(QWidget* parent = nullptr);

    QTableWidget* mshfRenewal = nullptr;
    QPushButton* cmdRenew = nullptr;
    QPushButton* cmdOk = nullptr;
    QDateEdit* dtpRenewal = nullptr;

    // Builds the list and shows it (also when the window is shown).
    void Form_Activate();
    void cmdRenew_Click();
    void mshfRenewal_Click();
    void ShowDatePicker();
    void dtpRenewal_Change();
    // Enter (13), Delete (46) and Escape (27) on the picker.
    void dtpRenewal_KeyDown(int keyCode);
    // The next date entered on a row; invalid when none.
    QDate nextDate(int row) const;
    static bool ValidDate(const QDate& date);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DisplayGridData(const QVector<RenewalRow>& rows);
    void InitGrid();
    void EliminateRows();
    void ChkDuplication();
    // Takes over the picked date into the current row; false (message shown,
    // cell emptied, picker hidden) when it lies before the row's renewal date.
    bool takePickedDate(const QString& refusal);
    void clearCurrentCell();
};

} // namespace vehicles
