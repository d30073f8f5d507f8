/*
 * Shows the groups one row at a time and lets the user add, rename and delete them on top of the
 * bound data form. The constructor builds the boxes, binds them to their columns and opens the
 * recordset. Editing, writing and deleting each ask shownGroupId whether the row is group 0, which
 * has to keep its name and its place.
 */
#include "academic/groups_window.h"

#include "platform/db/database.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace academic {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

frmGroups::frmGroups(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmGroups"));
    setWindowTitle(QStringLiteral("Groups"));

    Label1 = ui::makeHeading(QStringLiteral("Label1"), QStringLiteral("G R O U P S"), body(), 1.3);

    auto* grid = new QGridLayout;
    const char* captions[] = {"Group ID:", "Group Name:"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), body());
        label->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        grid->addWidget(label, i, 0);
        grid->addWidget(txtFields[i], i, 1);
        // Letters are typed as capitals; Enter goes on to Update while it is shown.
        ui::attachKeyFilter(txtFields[i], [this](int key) {
            key = modMain::UpperKey(key);
            if (key == 13 && cmdUpdate->isVisible()) {
                cmdUpdate->setFocus();
                return 0;
            }
            return key;
        });
    }
    // setEntryMode switches only the name box, so it leaves the id read-only during an entry too.
    txtFields[0]->setReadOnly(true);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addStretch();

    // Needs the boxes made in the loop above, since it dereferences txtFields[1].
    setEntryMode(false);
    bindField(txtFields[0], QStringLiteral("ngroupid"), FieldKind::Integer);
    bindField(txtFields[1], QStringLiteral("sgroupname"));
    try {
        // RowsSql, unlike Groups::Named, also returns group 0, so that row can be shown here and
        // needs the guards below.
        openRecordset(modMain::gcnMain(), Groups::RowsSql(modMain::gcnMain()), QStringLiteral("Groups"), {QStringLiteral("ngroupid")});
        // The same ceiling as in NextId, 32767, keeps the proposed id and the id claimed at the
        // save within one range.
        claimIdOnSave(QStringLiteral("ngroupid"), std::numeric_limits<qint16>::max());
    } catch (const std::exception& error) {
        // A failed opening is reported and the window is still built, so later code tests for a
        // recordset and a current row before using them.
        showError(error);
    }
    SetButtons(true);
    ui::centerInClientArea(this);
}

int frmGroups::shownGroupId() const
{
    // Text that yields no id reads as 0, so an empty id box gets the same protection as "no
    // group".
    return ui::typedIdOf(txtFields[0]->text()).value_or(0);
}

void frmGroups::setEntryMode(bool entry)
{
    txtFields[1]->setReadOnly(!entry);
}

int frmGroups::NextId()
{
    return db::proposedId(modMain::gcnMain(), QStringLiteral("Groups"), QStringLiteral("ngroupid"),
                      std::numeric_limits<qint16>::max());
}

void frmGroups::cmdAdd_Click()
{
    // The focus moves to the name only when a new row was really started.
    if (addWithNewId(txtFields[0]))
        txtFields[1]->setFocus();
}

void frmGroups::cmdEdit_Click()
{
    if (!adoPrimaryRS || !adoPrimaryRS->hasCurrentRow())
        return;
    // The base call goes first because starting an edit can unlock the name through
    // setEntryMode(true); a lock set before it would be undone.
    ui::BoundDataForm::cmdEdit_Click();
    // "No group" keeps its name.
    if (shownGroupId() == 0)
        txtFields[1]->setReadOnly(true);
    else
        txtFields[1]->setFocus();
}

bool frmGroups::checkBeforeWrite()
{
    if (txtFields[1]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Groupname cannot be left blank"), MsgButtons::Ok, MsgIcon::Information);
        txtFields[1]->setFocus();
        return false;
    }
    // Second guard for group 0: whatever the box holds, the name from the recordset is put back
    // before the write. The isEditing() test keeps rows being added out of this.
    if (isEditing() && shownGroupId() == 0)
        txtFields[1]->setText(adoPrimaryRS->value(QStringLiteral("sgroupname")).toString());
    return true;
}

void frmGroups::afterWrite()
{
    MsgBox(QStringLiteral("Data Saved Successfully"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("GROUPS"));
}

bool frmGroups::confirmDelete()
{
    // "No group" is never deleted; with no row shown nothing is asked.
    if (!rows() || !rows()->hasCurrentRow() || shownGroupId() == 0)
        return false;
    return MsgBox(QStringLiteral("                 Delete(Y/N)?"), MsgButtons::YesNo, MsgIcon::None,
                  QStringLiteral("Groups"))
        == MsgAnswer::Yes;
}

void frmGroups::closeEvent(QCloseEvent* event)
{
    if (ui::isEntering(m_mode)) {
        MsgBox(QStringLiteral("Please SAVE or CANCEL before proceeding"), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("GROUPS"));
        // Ignoring the event keeps the window open; the return keeps the base from handling the
        // close while an entry is unfinished.
        event->ignore();
        return;
    }
    ui::BoundDataForm::closeEvent(event);
}

} // namespace academic

#include "moc_groups_window.cpp"
