#pragma once

#include <QDialog>

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace shell {

// Backs the school database up through sp_backup. The names it sends stand in
// an options frame that an ordinary user never needs: it is hidden behind
// "Advanced >>" and can be edited only after a right click with Alt held.
// One backup per opening: afterwards only Close is left.
class frmBackup : public QDialog {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblMsg = nullptr;
    QPushButton* cmdBackup = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAdvance = nullptr;
    QGroupBox* fmeAdvance = nullptr;
    QLabel* lblFields[3] = {};
    QLineEdit* txtDatabase = nullptr;
    QLineEdit* txtDevice = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdFile = nullptr;
    QFileDialog* cdgFile = nullptr; // made when the file button is first pressed
    QProgressBar* pbrOprn = nullptr;

    void cmdAdvance_Click();
    void Form_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void cmdFile_Click();
    void cmdBackup_Click();
    void cmdClose_Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_chosenFile;
    bool m_running = false;
};

} // namespace shell
