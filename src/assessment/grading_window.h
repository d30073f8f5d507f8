#pragma once

#include "assessment/up_down_arrows.h"
#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace assessment {

// The grade bands of each class level: the upper and lower percentage of a
// band, its grade from a fixed list and two wordings of it. The report cards
// grade a student's percentage by the bands of the class's level.
class frmGrading : public QWidget {
    Q_OBJECT
public:
    explicit frmGrading(QWidget* parent = nullptr);

    QLabel* Label8 = nullptr;
    ui::LookupCombo* cmbCategory = nullptr; // the levels; item data: the level id
    QFrame* Frame1 = nullptr;         // every control below, enabled as a whole
    QListWidget* List1 = nullptr;     // the classes of the level
    QLineEdit* txtFrom = nullptr;     // the upper bound
    UpDownArrows* UpDown1 = nullptr;
    QLineEdit* txtTo = nullptr; // the lower bound
    UpDownArrows* UpDown2 = nullptr;
    QLineEdit* txtGrdDesc = nullptr;
    QComboBox* cmbGrade = nullptr;
    QLineEdit* txtFullDesc = nullptr;
    // One band a row: upper bound, "&", lower bound, grade, short descriptor, description.
    QTableWidget* flxGrade = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmbCategory_Click();
    void cmbGrade_Click();
    void flxGrade_DblClick();
    void flxGrade_MouseDown(Qt::MouseButton button);
    void UpDown1_UpClick() { stepBound(txtFrom, UpDown1, true); }
    void UpDown1_DownClick() { stepBound(txtFrom, UpDown1, false); }
    void UpDown2_UpClick() { stepBound(txtTo, UpDown2, true); }
    void UpDown2_DownClick() { stepBound(txtTo, UpDown2, false); }
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    void setFlex();
    void PopulateFlex();
    void ClearFlex();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void PopulateCategory();
    void PopulateClasses();
    void setEditorDefaults();
    void setAlignments();
    void appendBand(const QStringList& cells);
    QString cellText(int row, int column) const;
    void stepBound(QLineEdit* box, const UpDownArrows* arrows, bool up);
    int chosenLevel() const;
    // The band whose grade was chosen last keeps taking what is typed into the
    // descriptor boxes until the next band is begun: a bound changed, another
    // grade chosen, the level saved. The boxes are then emptied when they
    // still show that band's wordings, so none carries over to the next band.
    void descriptorTyped(int column, const QString& text);
    void closeOpenBand();
    int m_openBand = -1; // its grid row; -1: none
};

} // namespace assessment
