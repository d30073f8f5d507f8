/*
 * Sets up the subjects window and its record: a code table with a short name and two flags, Last
 * Period and Activity. The settings function supplies the texts, Subject names the table and
 * columns, and frmSubject adds the check boxes to the base class's form. The ExtraFields overrides
 * move the flags between the boxes and the record. The flags exclude each other through their
 * toggled handlers, which also run when a row is shown, so the order in which they are set
 * matters.
 */
#include "academic/subject_record.h"

#include "academic/short_name_keys.h"
#include "academic/short_name_settings.h"
#include "platform/ui/form_widgets.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace academic {

namespace {

ui::CodeTableWindowSettings subjectWindowSettings()
{
    ui::CodeTableWindowSettings settings =
        shortNameTableSettings("frmSubject", "Subjects Setup", "Subject ID:", "Subject:", "txtSubId", "txtSubName",
                               "Enter Subject Name", "sshortname");
    settings.messageTitle = QStringLiteral("Subject Setup");
    settings.deleteQuestion = QStringLiteral("Are You Sure(Y/N)");
    settings.deleteIcon = ui::MsgIcon::None;
    settings.deleteTitle = QStringLiteral("Halverin");
    // A reference, so the assignments below land in the settings that are returned.
    ui::CodeTableShortName& shortName = settings.shortName;
    const ui::WindowMessage nameTaken{QStringLiteral("Subject Exists! Enter another one."),
                                      QStringLiteral("Subject Exists")};
    const ui::WindowMessage shortBlank{QStringLiteral("Enter Short Name for the Subject"), QStringLiteral("Short Name")};
    shortName.nameBlank = {QStringLiteral("Enter Subject Name"), QStringLiteral("Subject")};
    shortName.nameTakenNew = nameTaken;
    shortName.nameTakenEdit = nameTaken;
    shortName.shortBlankNew = shortBlank;
    shortName.shortBlankEdit = shortBlank;
    shortName.shortTaken = {QStringLiteral("ShortName Exists! Try another one."), QStringLiteral("Short Name")};
    shortName.errorTitle = QStringLiteral("SUBJECTS");
    return settings;
}

} // namespace

// The names lastperiod and activity must match those used in showExtraFields and fillExtraFields.
Subject::Subject()
    : records::CodeTableRecord(modMain::gcnMain(),
                          records::CodeTableColumns{QStringLiteral("Subjects"), QStringLiteral("nsubjectid"),
                                               QStringLiteral("ssubjectname"),
                                               {QStringLiteral("sshortname"), QStringLiteral("lastperiod"),
                                                QStringLiteral("activity")},
                                               true, db::kLargestSmallId,
                                               {QStringLiteral("ssubjectname"), QStringLiteral("sshortname")}})
{
}

frmSubject::frmSubject(QWidget* parent) : ui::CodeTableForm(subjectWindowSettings(), parent)
{
    // Works on the boxes and the Save button that the base class has already made.
    attachShortNameKeys(*this);
    txtSubId = idBox();
    txtSubName = nameBox();
    txtShortName = shortBox();
    chkLast = new QCheckBox(QStringLiteral("&Last Period"), body());
    chkLast->setObjectName(QStringLiteral("chkLast"));
    chkAct = new QCheckBox(QStringLiteral("&Activity"), body());
    chkAct->setObjectName(QStringLiteral("chkAct"));
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkLast);
    flags->addWidget(chkAct);
    flags->addStretch();
    fieldGrid()->addLayout(flags, 2, 1, 1, 3);
    // A subject goes either in the last period or among the activities.
    connect(chkAct, &QCheckBox::toggled, this, [this](bool ticked) {
        // Only a tick acts. Ticking Activity unticks Last Period, whose own handler then does
        // nothing, so the two cannot call each other endlessly. Both may be off.
        if (ticked)
            chkLast->setChecked(false);
    });
    connect(chkLast, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            chkAct->setChecked(false);
    });

    // Short name, name, the two flags, the buttons, the id box and the scroll bar.
    ui::setTabChain({txtShortName, txtSubName, chkLast, chkAct, cmdOprn[New], cmdOprn[Edit], cmdOprn[Delete],
                     cmdOprn[Save], cmdOprn[Cancel], cmdOprn[Exit], txtSubId, hsMove});
    // Check boxes start out enabled, so they are locked here before the form loads.
    lockExtraFields(true);
    // Called here rather than left to the base constructor, during which createRecord and the
    // other overrides of this class would not yet be in force and the check boxes would not exist.
    Form_Load();
}

std::unique_ptr<records::CodeTableRecord> frmSubject::createRecord()
{
    return std::make_unique<Subject>();
}

void frmSubject::deleteShownRecord()
{
    // The table name is written out again here and must stay the same as the one in Subject().
    modMain::DeleteRecord(modMain::gcnMain(), QStringLiteral("Subjects"), record().columns().keyColumn, shownId());
}

void frmSubject::ClearFields()
{
    // Activity keeps the tick the last shown subject gave it.
    ui::CodeTableForm::ClearFields();
    chkLast->setChecked(false);
}

void frmSubject::showExtraFields()
{
    // Null and 0 both leave a box unticked; any other number, such as 1 or -1, ticks it.
    auto ticked = [](const QVariant& value) { return !value.isNull() && value.toInt() != 0; };
    chkLast->setChecked(ticked(record().field(QStringLiteral("lastperiod"))));
    // Set last, so Activity wins if a row has both flags: with 1 and 1, Last Period is ticked
    // first and then unticked by the Activity handler.
    chkAct->setChecked(ticked(record().field(QStringLiteral("activity"))));
}

void frmSubject::fillExtraFields()
{
    // Writes 1 or 0 and never null, so a flag that was null in the table becomes 0 in the record.
    record().setField(QStringLiteral("lastperiod"), chkLast->isChecked() ? 1 : 0);
    record().setField(QStringLiteral("activity"), chkAct->isChecked() ? 1 : 0);
}

void frmSubject::lockExtraFields(bool locked)
{
    // A check box has no read-only state as a line edit has, so locking means disabling it.
    chkLast->setEnabled(!locked);
    chkAct->setEnabled(!locked);
}

} // namespace academic

#include "moc_subject_record.cpp"
