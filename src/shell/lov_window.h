#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

// What the next showing of the list of values lists and hands back; filled by
// modMain::SetupLov.
class clsLov {
public:
    QString Caption;
    // The column of the chosen row that is handed back, counted from 1.
    int ReturnField = 0;
    QString Col2Name;
    QString Col1Name;
    // Widths in twips; a width of 0 hides the column.
    int ColWidth2 = 0;
    int ColWidth1 = 0;
    // How many leading columns of the query are shown (1 to 3).
    int Fields = 0;
    QString Query;
    // Values bound to the query's placeholders, in order.
    QVariantList QueryParams;
};

// The pick list: lists the query's rows, finds a row by the beginning of its
// code ("12%") or of its name ("%sm"), and hands the chosen row back to the
// target text box when its window closes.
class ListOfValues : public QWidget {
    Q_OBJECT
public:
    explicit ListOfValues(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFind = nullptr;
    QTableWidget* msfLOV = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Fills the grid from the settings in modMain::goLov. A query the database
    // refuses is thrown to the window that opens the popup.
    void UserControl_Initialize();
    // Writes the chosen value into modMain::goLovTarget (nothing on Cancel).
    void UserControl_Terminate();

    void cmdFind_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtFind_Change();
    void msfLOV_SelChange();
    void msfLOV_DblClick();

    // The text of a grid cell; row and column counted from 1 (row 0 is the heading).
    QString cellText(int row, int column) const;
    // The width that shows every visible column side by side.
    int fittingWidth() const;

private:
    void unloadHost(int result);
    void clearFindMark();

    int m_cancelled = 0;
    bool m_settingsGiven = false;
    // The second column of each query row, whether shown or not.
    QStringList m_secondColumn;
    int m_markRow = -1;
    int m_markColumn = -1;
    bool m_inSelChange = false;
};

// The window of the list of values, shown modally for one pick.
class frmLov : public QDialog {
    Q_OBJECT
public:
    explicit frmLov(QWidget* parent = nullptr);

    ListOfValues* ListOfValues1 = nullptr;

    // Closes the window, handing back first: Accepted for OK, Rejected for Cancel.
    void Unload(int result);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_unloadResult = QDialog::Accepted;
    bool m_handedBack = false;
};

// The one way windows open the list of values, after modMain::SetupLov and
// setting modMain::goLovTarget: shows frmLov modally, owned by the owner's
// window. When it returns (the result is Accepted unless the user cancelled),
// the target holds the chosen row's return column and modMain::gsLovSecond the
// row's second column.
int ShowLov(QWidget* owner = nullptr);

} // namespace shell
