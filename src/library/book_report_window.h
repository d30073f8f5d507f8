#pragma once

#include "platform/report/report_control.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace library {

// "Books Report": the catalogue lists. The ticked titles or publishers go into
// this workstation's rows of a work table and the matching report prints them.
// Print hides the window with its choices kept; Close ends it.
class frmbookrpt : public QDialog {
    Q_OBJECT
public:
    explicit frmbookrpt(QWidget* parent = nullptr);

    QGroupBox* Frame4;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QLabel* Label1;
    QComboBox* cmbCategory;
    QLabel* Label2;
    QComboBox* cmbauthor;
    QGroupBox* Frame3;
    QTreeWidget* lvwItems;
    QRadioButton* optSelect[2];
    QPushButton* cmdprint;
    QPushButton* cmdClose;
    report::ReportControl rptbooks;

public slots:
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void cmbCategory_Click();
    void cmbauthor_Click();
    void optSelect_Click(int index);
    void cmdprint_Click();
    void cmdClose_Click();

private:
    void LoadCategory();
    void LoadAllbooks();
    void LoadBooks();
    void LoadPublishers();
    void InsertBooks();
    void InsertPublishers();
    void clearSelectOptions();
    void printReport(const QString& file, const QString& selection);
    QVector<int> tickedIds() const;
};

} // namespace library
