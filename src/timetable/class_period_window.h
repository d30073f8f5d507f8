#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace timetable {

// "Class Period": the fifteen periods of the school day with their
// descriptions and start-end times; "&Save" replaces the stored periods.
class frmClassPeriod : public QWidget {
    Q_OBJECT
public:
    explicit frmClassPeriod(QWidget* parent = nullptr);

    QLabel* lblBreaks = nullptr;
    QTableWidget* flxPeriods = nullptr;
    QLineEdit* txtCell = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    void flxPeriods_Click();
    void EditCell();
    void txtCell_Change();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveEditor(bool forward);
    void SetupPeriodGrid();
    void setFlexHeading();
};

} // namespace timetable
