#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace timetable {

// "TimeTable Report": prints the stored week of a class division, of a whole
// class, or of a teacher with the teacher's free periods.
class frmTimeTablerpt : public QWidget {
    Q_OBJECT
public:
    explicit frmTimeTablerpt(QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* fmeClass = nullptr;
    QComboBox* cmbClass = nullptr;
    QComboBox* cmbDiv = nullptr;
    QGroupBox* fmeteacher = nullptr;
    QComboBox* cmbTeacher = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptTT;

    void Form_Load();
    void cmbClass_Click();
    void Option1_Click();
    void Option2_Click();
    void cmdprint_Click();

protected:
    // The lists take no typing: every key typed into them is dropped.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadClass();
    void LoadTeacher();
};

} // namespace timetable
