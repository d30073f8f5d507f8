#include "students/parent_master_window.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "students/parent_master.h"
#include "platform/ui/standard_icon.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <limits>

namespace students {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const char* const kParentColumns[12] = {"nParentCode",      "vName",        "vAddress",       "vPhone",
                                  "vMobile",          "vFax",         "nProfessionId",  "vOfficialAddress",
                                  "vDesignation",     "vOfficialPhone", "vAnnualIncome", "nAccCode"};
const char* const kCaptions[11] = {"Parent ID:", "Name:",        "Address:",        "Phone:",
                                   "Mobile:",    "Fax:",         "Profession:",     "Official Address:",
                                   "Designation:", "Official Phone:", "Annual Income:"};

const QString kParentMasterWindowTitle = QStringLiteral("Halverin");
const QString kMasterTitle = QStringLiteral("PARENT MASTER");

// Runs an action each time the watched window is hidden.
class ReloadWhenHidden : public QObject {
public:
    ReloadWhenHidden(QObject* watched, std::function<void()> action) : QObject(watched), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// The typed Parent ID as a whole number that fits the column, if it is one.
std::optional<qint64> typedCode(const QString& text)
{
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok || code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return code;
}

} // namespace

frmParentMaster::frmParentMaster(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmParentMaster"));
    setWindowTitle(QStringLiteral("ParentMaster"));

    Picture1 = new QWidget(body());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    auto* heading = new QHBoxLayout(Picture1);
    Label3 = new QLabel(QStringLiteral("Parent Details"), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    Label3->setFont(headingFont);
    QPalette headingColours = Label3->palette();
    headingColours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label3->setPalette(headingColours);
    heading->addWidget(Label3);
    heading->addStretch();

    framDet = new QGroupBox(body());
    framDet->setObjectName(QStringLiteral("framDet"));
    auto* grid = new QGridLayout(framDet);
    for (int i = 0; i < 12; ++i) {
        txtFields[i] = new QLineEdit(framDet);
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    for (int i = 0; i < 11; ++i) {
        lblLabels[i] = new QLabel(QString::fromLatin1(kCaptions[i]), framDet);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        lblLabels[i]->setBuddy(txtFields[i]);
        grid->addWidget(lblLabels[i], i, 0);
        if (i != 0 && i != 6)
            grid->addWidget(txtFields[i], i, 1, 1, 3);
    }
    // The ledger account and its button stand at the right of the Parent ID,
    // outside the details: the account is made for a saved parent, while browsing.
    txtFields[11]->setParent(body());
    txtFields[11]->setReadOnly(true);
    // Shown in the window's colour, so it does not look like a box to type in.
    QPalette readOnly = txtFields[11]->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    txtFields[11]->setPalette(readOnly);
    txtFields[11]->setToolTip(QStringLiteral("Ledger account"));
    cmdCreateLedger = new QToolButton(body());
    cmdCreateLedger->setObjectName(QStringLiteral("cmdCreateLedger"));
    cmdCreateLedger->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogNewFolder));
    cmdCreateLedger->setToolTip(QStringLiteral("Create ledger"));
    grid->addWidget(txtFields[0], 0, 1, 1, 3);
    // The profession is chosen in the list; its id is kept in the hidden box under it.
    cmbPFProfession = new ui::LookupCombo(framDet);
    cmbPFProfession->setObjectName(QStringLiteral("cmbPFProfession"));
    ui::choosesEntry(cmbPFProfession, QStringLiteral("nProfessionId"), QStringLiteral("Profession"));
    cmbPFProfession->setSource(modMain::gcnMain(), professionsQuery(), 0, 1);
    cmdProf = new QToolButton(framDet);
    cmdProf->setObjectName(QStringLiteral("cmdProf"));
    cmdProf->setText(QStringLiteral("..."));
    cmdProf->setToolTip(QStringLiteral("Add New Profession"));
    txtFields[6]->setVisible(false);
    lblLabels[6]->setBuddy(cmbPFProfession);
    grid->addWidget(cmbPFProfession, 6, 1, 1, 2);
    grid->addWidget(cmdProf, 6, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);

    // The account's row lines up with the Parent ID's, the first row of the details.
    auto* ledgerRow = new QHBoxLayout;
    ledgerRow->addWidget(txtFields[11]);
    ledgerRow->addWidget(cmdCreateLedger);
    auto* ledgerColumn = new QVBoxLayout;
    const QMargins frameMargins = framDet->contentsMargins();
    ledgerColumn->setContentsMargins(0, frameMargins.top() + grid->contentsMargins().top(), 0, 0);
    ledgerColumn->addLayout(ledgerRow);
    ledgerColumn->addStretch();
    auto* details = new QHBoxLayout;
    details->addWidget(framDet, 1);
    details->addLayout(ledgerColumn);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture1);
    layout->addLayout(details);
    layout->addStretch();

    // The navigation strip stands above the buttons; the buttons in the order
    // New, Edit, Delete, Save, Cancel, Exit. Refresh is kept out of sight.
    pctToolBtn = commandBar();
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    placeStatusAboveButtons();
    useNewSaveExitCaptions(false);
    arrangeCommands({Command::Add, Command::Edit, Command::Delete, Command::Update, Command::Cancel, Command::Close});
    cmdUpdate->setVisible(true);
    cmdCancel->setVisible(true);
    cmdRefresh->setVisible(false);

    ui::attachKeyFilter(txtFields[10], [](int key) { return modMain::NumericKeyFilter(key); });
    connect(cmbPFProfession, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { cmbPFProfession_Click(index); });
    connect(cmdProf, &QToolButton::clicked, this, [this] { cmdProf_Click(); });
    connect(cmdCreateLedger, &QToolButton::clicked, this, [this] { cmdCreateLedger_Click(); });

    for (int i = 0; i < 12; ++i) {
        const bool whole = i == 0 || i == 6 || i == 11;
        bindField(txtFields[i], QString::fromLatin1(kParentColumns[i]), whole ? FieldKind::Integer : FieldKind::Text);
    }
    // Browsing: the details locked, Save and Cancel disabled.
    SetButtons(true);
    adoPrimaryRS = std::make_unique<clsParentMaster>(modMain::gcnMain());
    adoPrimaryRS->onMoveComplete = [this] {
        showCurrentRow();
        adoPrimaryRS_MoveComplete();
    };
    try {
        adoPrimaryRS->open();
    } catch (const std::exception& error) {
        showError(error);
    }
    try {
        LoadProfessions();
    } catch (const std::exception& error) {
        showError(error);
    }
    ui::centerInClientArea(this);
}

frmParentMaster::~frmParentMaster() = default;

clsParentMaster* frmParentMaster::PrimaryCLS() const
{
    return static_cast<clsParentMaster*>(adoPrimaryRS.get());
}

void frmParentMaster::SetButtons(bool browse)
{
    cmdAdd->setEnabled(browse);
    cmdEdit->setEnabled(browse);
    cmdUpdate->setEnabled(!browse);
    cmdCancel->setEnabled(!browse);
    framDet->setEnabled(!browse);
    cmdDelete->setEnabled(browse);
    cmdClose->setEnabled(browse);
    cmdNext->setEnabled(browse);
    cmdFirst->setEnabled(browse);
    cmdLast->setEnabled(browse);
    cmdPrevious->setEnabled(browse);
}

void frmParentMaster::adoPrimaryRS_MoveComplete()
{
    ui::BoundDataForm::adoPrimaryRS_MoveComplete();
    rememberRowCode();
    showRowProfession();
}

void frmParentMaster::afterWrite()
{
    rememberRowCode();
}

void frmParentMaster::rememberRowCode()
{
    m_rowCode.reset();
    if (isAdding() || !adoPrimaryRS->hasCurrentRow())
        return;
    const QVariant code = adoPrimaryRS->value(QStringLiteral("nParentCode"));
    if (code.isValid() && !code.isNull())
        m_rowCode = code.toLongLong();
}

void frmParentMaster::LoadProfessions()
{
    cmbPFProfession->refill();
    showRowProfession();
}

void frmParentMaster::showRowProfession()
{
    const QString id = txtFields[6]->text().trimmed();
    const QSignalBlocker blocker(cmbPFProfession);
    cmbPFProfession->setCurrentIndex(id.isEmpty() ? -1 : cmbPFProfession->indexOfId(id.toInt()));
}

void frmParentMaster::cmbPFProfession_Click(int index)
{
    if (index < 0)
        return;
    txtFields[6]->setText(cmbPFProfession->itemData(index).toString());
}

void frmParentMaster::cmdProf_Click()
{
    auto* professions =
        qobject_cast<QDialog*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmProfession")));
    if (!professions)
        return;
    // The list is read again once the profession window has closed (it
    // closes without finishing the dialog, so its hiding is what tells).
    professions->installEventFilter(new ReloadWhenHidden(professions, [self = QPointer<frmParentMaster>(this)] {
        if (!self)
            return;
        try {
            self->LoadProfessions();
        } catch (const std::exception& error) {
            self->showError(error);
        }
    }));
    ui::centerInClientArea(professions);
    ui::runModal(professions);
}

void frmParentMaster::cmdAdd_Click()
{
    ui::BoundDataForm::cmdAdd_Click();
    if (!isAdding())
        return;
    showRowProfession();
    txtFields[0]->setFocus();
}

void frmParentMaster::cmdCancel_Click()
{
    // Every step is carried out even when one before it failed. The row that
    // was shown before New or Edit is shown again.
    m_mode = ui::EntryMode::Browsing;
    SetButtons(true);
    try {
        adoPrimaryRS->cancelUpdate();
    } catch (const std::exception&) {
    }
    try {
        showCurrentRow();
        adoPrimaryRS_MoveComplete();
    } catch (const std::exception&) {
    }
}

std::optional<qint64> frmParentMaster::storedCode() const
{
    if (isAdding())
        return std::nullopt;
    return m_rowCode;
}

bool frmParentMaster::ValidateParent()
{
    auto refuse = [](QLineEdit* box, const QString& text, MsgIcon icon, const QString& title) {
        MsgBox(text, MsgButtons::Ok, icon, title);
        box->setFocus();
        return false;
    };
    if (txtFields[1]->text().trimmed().isEmpty())
        return refuse(txtFields[1], QStringLiteral("Enter Name of parent"), MsgIcon::Information, kParentMasterWindowTitle);
    if (txtFields[2]->text().trimmed().isEmpty())
        return refuse(txtFields[2], QStringLiteral("Enter Address of parent"), MsgIcon::Information, kParentMasterWindowTitle);
    // Students and invoicing find a parent by its code: one whole number per parent.
    const std::optional<qint64> code = typedCode(txtFields[0]->text());
    if (!code)
        return refuse(txtFields[0], QStringLiteral("Enter Parent ID as a whole number"), MsgIcon::Information, kParentMasterWindowTitle);
    const std::optional<qint64> stored = storedCode();
    if (PrimaryCLS()->codeInUse(*code, stored))
        return refuse(txtFields[0], QStringLiteral("Parent ID already exists"), MsgIcon::Information, kParentMasterWindowTitle);
    return true;
}

void frmParentMaster::checkInsideWrite()
{
    PrimaryCLS()->refuseDeletedProfession();
    const std::optional<qint64> stored = storedCode();
    const std::optional<qint64> code = typedCode(txtFields[0]->text());
    if (stored && code && *stored != *code)
        PrimaryCLS()->checkCodeMayChange(*stored);
}

void frmParentMaster::showError(const std::exception& error)
{
    // A saved row's code is its only key: another workstation stored it a
    // moment before, which is told as the check before the save tells it.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error);
        dbError && dbError->kind() == db::DbError::Kind::DuplicateKey && (ui::isEntering(m_mode))) {
        MsgBox(QStringLiteral("Parent ID already exists"), MsgButtons::Ok, MsgIcon::Information, kParentMasterWindowTitle);
        txtFields[0]->setFocus();
        return;
    }
    if (dynamic_cast<const CodeNamedByStudents*>(&error)) {
        MsgBox(QStringLiteral("Student information exists for the parent\nThe Parent ID cannot be changed"),
               MsgButtons::Ok, MsgIcon::Critical, kMasterTitle);
        txtFields[0]->setFocus();
        return;
    }
    ui::BoundDataForm::showError(error);
}

void frmParentMaster::cmdDelete_Click()
{
    try {
        if (!adoPrimaryRS->hasCurrentRow())
            throw db::DbError::noCurrentRow();
        if (MsgBox(QStringLiteral("Do you Want to Delete(Y/N)"), MsgButtons::YesNo, MsgIcon::Question, kMasterTitle)
            != MsgAnswer::Yes)
            return;
        if (!PrimaryCLS()->deleteCurrentUnlessNamed()) {
            // The students named on a line of their own.
            QString students = PrimaryCLS()->namingStudents();
            students[0] = students[0].toUpper();
            MsgBox(QStringLiteral("Student information exists for the parent\nThe parent cannot be deleted\n") + students,
                   MsgButtons::Ok, MsgIcon::Critical, kMasterTitle);
            return;
        }
        // The row after the deleted one is shown; past the end, the last row, with a beep.
        if (adoPrimaryRS->recordCount() == 0) {
            clearBoxes();
            showRowProfession();
        } else if (adoPrimaryRS->eof()) {
            ui::Beep();
            adoPrimaryRS->moveLast();
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmParentMaster::cmdCreateLedger_Click()
{
    // The account code is stored on the saved row, so the Parent ID shown must be that row's.
    const std::optional<qint64> stored = storedCode();
    const std::optional<qint64> typed = typedCode(txtFields[0]->text());
    const QString unsaved = QStringLiteral("Please save the parent details");
    if (!stored || !typed || *stored != *typed) {
        MsgBox(unsaved, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    accounts::LedgerAccounts::FirstLedger ledger;
    try {
        // The parent's one account: looked for and made in one transaction,
        // under the parent's lock, so a second click or workstation makes none.
        modMain::goAccounts = std::make_shared<accounts::AccountsLink>(modMain::gcnMain());
        ledger = PrimaryCLS()->createLedger(*modMain::goAccounts, modMain::gnLocCode, *stored, txtFields[1]->text(),
                                            txtFields[2]->text());
        modMain::goAccounts.reset();
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    // Told once the transaction has ended: a box waiting for the user must not
    // keep the other workstations waiting on the database.
    if (!ledger.rowFound) {
        MsgBox(unsaved, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    txtFields[11]->setText(QString::number(ledger.code));
    if (!ledger.made)
        MsgBox(QStringLiteral("The parent already has the ledger account %1.").arg(ledger.code), MsgButtons::Ok,
               MsgIcon::Information);
}

} // namespace students

#include "moc_parent_master_window.cpp"
