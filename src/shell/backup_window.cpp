/*
 * Shows the backup dialog and runs sp_backup with the names in its option boxes. The constructor
 * builds the widgets and fills the boxes from modMain; the options start hidden and disabled, and
 * two separate actions show them and enable them. A click on the backup button locks the controls,
 * hands the work to runLongWork and turns its outcome into the state of the bar and a message.
 * While the work runs, m_running makes closeEvent refuse to close the window.
 */
#include "shell/backup_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "shell/backup.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kBackupWindowTitle = QStringLiteral("Backup database");
// These captions also hold the state of the options: cmdAdvance_Click compares the button's text
// with this one to learn whether they are hidden.
const QString kShowOptions = QStringLiteral("Advanced >>");
const QString kHideOptions = QStringLiteral("Advanced <<");

QPushButton* boldButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(kBackupWindowTitle);
    setModal(true);

    // Pictures of the style's own, so the window needs no picture files.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ui::standardIcon(style(), QStyle::SP_ComputerIcon).pixmap(48, 48));
    Picture1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::standardIcon(style(), QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setMinimumWidth(320);
    lblMsg->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    cmdBackup = boldButton(QStringLiteral("Backup..."), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    cmdBackup->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdAdvance = new QPushButton(kShowOptions, this);
    cmdAdvance->setObjectName(QStringLiteral("cmdAdvance"));

    fmeAdvance = new QGroupBox(QStringLiteral("Options..."), this);
    fmeAdvance->setObjectName(QStringLiteral("fmeAdvance"));
    const char* captions[3] = {"Database:", "Device:", "File name:"};
    for (int i = 0; i < 3; ++i) {
        lblFields[i] = new QLabel(QString::fromLatin1(captions[i]), fmeAdvance);
        // The three labels share one object name and are told apart by their index: 0 database, 1
        // device, 2 file name.
        lblFields[i]->setObjectName(QStringLiteral("lblFields"));
    }
    txtDatabase = new QLineEdit(fmeAdvance);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtDevice = new QLineEdit(fmeAdvance);
    txtDevice->setObjectName(QStringLiteral("txtDevice"));
    txtFile = new QLineEdit(fmeAdvance);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    cmdFile = boldButton(QStringLiteral("..."), fmeAdvance);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    // The width is measured from the caption in the button's bold font, with 24 pixels for the
    // frame, so the dots fit at any font size.
    cmdFile->setFixedWidth(cmdFile->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    lblFields[0]->setBuddy(txtDatabase);
    lblFields[1]->setBuddy(txtDevice);
    lblFields[2]->setBuddy(txtFile);

    auto* options = new QGridLayout(fmeAdvance);
    options->addWidget(lblFields[0], 0, 0);
    options->addWidget(txtDatabase, 0, 1, 1, 2);
    options->addWidget(lblFields[1], 1, 0);
    options->addWidget(txtDevice, 1, 1, 1, 2);
    options->addWidget(lblFields[2], 2, 0);
    options->addWidget(txtFile, 2, 1);
    options->addWidget(cmdFile, 2, 2);
    options->setColumnStretch(1, 1);

    pbrOprn = new QProgressBar(this);
    pbrOprn->setObjectName(QStringLiteral("pbrOprn"));
    pbrOprn->setRange(0, 100);
    pbrOprn->setValue(0);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Picture1);
    pictures->addWidget(Image1);
    pictures->addStretch();
    auto* topButtons = new QVBoxLayout;
    topButtons->addWidget(cmdBackup);
    topButtons->addWidget(cmdClose);
    topButtons->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addLayout(pictures, 0, 0);
    layout->addWidget(lblMsg, 0, 1);
    layout->addLayout(topButtons, 0, 2, 2, 1);
    layout->addWidget(fmeAdvance, 1, 0, 1, 2);
    layout->addWidget(pbrOprn, 2, 0, 1, 2);
    layout->addWidget(cmdAdvance, 2, 2);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(12);
    // The window follows its layout's size, so it grows when the options are shown and shrinks
    // again when they are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdBackup, &QPushButton::clicked, this, &frmBackup::cmdBackup_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBackup::cmdClose_Click);
    connect(cmdAdvance, &QPushButton::clicked, this, &frmBackup::cmdAdvance_Click);
    connect(cmdFile, &QPushButton::clicked, this, &frmBackup::cmdFile_Click);

    // Form_Load
    lblMsg->setText(QStringLiteral("It is recommended to close all forms before starting back up operation\n\n"
                                   "Advanced options are meant for advanced users only.\n\n"
                                   "Backup operation may take a few minutes..."));
    // The boxes are filled even though they start hidden, because cmdBackup_Click reads its names
    // from them whether or not the options were opened.
    txtDatabase->setText(modMain::gsDatabase);
    txtDevice->setText(modMain::gsBackupDevice);
    txtFile->setText(modMain::gsBackupFile);
    fmeAdvance->setVisible(false);
    // Hidden and disabled are separate: the button only shows the group, which stays grey until
    // Form_MouseUp enables it. Disabling the group disables the boxes and the button inside it.
    fmeAdvance->setEnabled(false);
}

void frmBackup::cmdAdvance_Click()
{
    // Read before the caption changes: "Advanced >>" means hidden, so this click shows the group
    // and turns the caption to "Advanced <<".
    const bool show = cmdAdvance->text() == kShowOptions;
    cmdAdvance->setText(show ? kHideOptions : kShowOptions);
    fmeAdvance->setVisible(show);
}

void frmBackup::Form_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // Alt must be the only modifier: with Ctrl+Alt the comparison fails. Hiding the options does
    // not undo the enabling; the start of a backup does.
    if (button == Qt::RightButton && shift == Qt::AltModifier)
        fmeAdvance->setEnabled(true);
}

void frmBackup::mouseReleaseEvent(QMouseEvent* event)
{
    // Handled before the base class, which still gets the event.
    Form_MouseUp(event->button(), event->modifiers());
    QDialog::mouseReleaseEvent(event);
}

void frmBackup::cmdFile_Click()
{
    // Made when first asked for: a file dialog reads the file system and its
    // icons, which would slow every opening of the window.
    if (!cdgFile) {
        cdgFile = new QFileDialog(this);
        cdgFile->setObjectName(QStringLiteral("cdgFile"));
        // Any name is accepted, also that of a file that does not exist yet, so a new backup can
        // be named in what is otherwise a dialog for opening.
        cdgFile->setFileMode(QFileDialog::AnyFile);
        cdgFile->setAcceptMode(QFileDialog::AcceptOpen);
    }
    // Only an accepted dialog with a selected file changes m_chosenFile. It outlives the call, so
    // a later Cancel writes the earlier choice into the box, replacing a name typed there since.
    if (ui::runModal(cdgFile) == QDialog::Accepted && !cdgFile->selectedFiles().isEmpty())
        m_chosenFile = cdgFile->selectedFiles().constFirst();
    // Cancelling gives the dialog's last file name, as a chosen one would.
    txtFile->setText(m_chosenFile);
}

void frmBackup::cmdBackup_Click()
{
    // One backup per opening: only Close stays usable afterwards.
    cmdBackup->setEnabled(false);
    cmdAdvance->setEnabled(false);
    fmeAdvance->setEnabled(false);

    // Set before the work and cleared once runLongWork returns, whatever the outcome. Close stays
    // enabled meanwhile, but closeEvent ignores it.
    m_running = true;
    // A fixed mark, not a measurement: two thirds of 100 is rounded to 67. The real progress goes
    // to the WorkProgress that runLongWork hands to the work.
    pbrOprn->setValue(qRound(pbrOprn->maximum() * 2.0 / 3.0));
    // The copy writes nothing to the database, so it needs only a transaction that reads.
    ui::LongWorkSettings settings;
    settings.failureIcon = ui::MsgIcon::Critical;
    settings.access = db::Transaction::Access::ReadOnly;
    settings.failurePrefix = QStringLiteral("Unable to backup database!!!\n\nError: ");
    const ui::LongWorkOutcome outcome = ui::runLongWork(
        this, modMain::gcnMain(), kBackupWindowTitle,
        [this](ui::WorkProgress& progress) {
            // The boxes are read when the work starts; they were disabled above, so the names can
            // no longer be edited.
            sp_backup(modMain::gcnMain(), txtDatabase->text(), txtDevice->text(), txtFile->text(), &progress);
        },
        settings);
    m_running = false;

    // A cancelled backup empties the bar, while after a failure it stays at 67. Neither reaches
    // the success message, and neither enables the backup button again.
    if (outcome == ui::LongWorkOutcome::Cancelled)
        pbrOprn->setValue(0);
    if (outcome != ui::LongWorkOutcome::Done)
        return;
    pbrOprn->setValue(pbrOprn->maximum());
    ui::MsgBox(QStringLiteral("Backup operation successfully completed!"), ui::MsgButtons::Ok,
               ui::MsgIcon::Information, kBackupWindowTitle);
    pbrOprn->setValue(0);
}

void frmBackup::cmdClose_Click()
{
    // Goes through closeEvent, so the button and the cross in the window's frame obey the same
    // refusal during a backup.
    close();
}

void frmBackup::closeEvent(QCloseEvent* event)
{
    // The window waits for a running backup; closing it then would pull the
    // window away from under the backup's own work.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace shell

#include "moc_backup_window.cpp"
