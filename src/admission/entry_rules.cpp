/*
 * Decides what typing and Enter do in each field of the admission window, and how much text a
 * field takes. The rules are a table keyed by object name; applyEntryRules finds each widget,
 * limits its length and attaches a key filter that passes every key code through filtered.
 * bindColumns separately ties a few boxes to the database columns they feed. Both look widgets up
 * through a name index built for the one call, so the window's controls must exist and be named
 * beforehand, and a missing name throws.
 */
#include "admission/entry_rules.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace admission {

namespace {

using T = Typing;
using E = EnterKey;

// Every field of the window in one list, so that a clerk can fill the whole
// window from the keyboard.
const EntryRule kRules[] = {
    // The student
    {"txtAdmnNo", T::Own, E::Own, 8},
    {"txtInitials", T::Capitals, E::Next, 10},
    {"txtfname", T::Capitals, E::Next, 35},
    {"txtmName", T::Capitals, E::Next, 35},
    {"txtLname", T::Capitals, E::Next, 35},
    {"optSex0", T::NoRule, E::Next, 0},
    {"optSex1", T::NoRule, E::Next, 0},
    {"dtpDOB", T::NoRule, E::Next, 0},
    {"txtNation", T::Capitals, E::Next, 30},
    {"cmbCategory", T::AsTyped, E::Next, 0},
    {"cmbReligion", T::AsTyped, E::Next, 0},
    {"cmbCaste", T::AsTyped, E::Next, 0},
    {"cmbBGroup", T::AsTyped, E::Next, 0},
    {"txtIDMark", T::NoRule, E::NewLine, 1000},
    {"chkXService", T::NoRule, E::Next, 0},
    // Addresses
    {"txtHouse", T::Capitals, E::Next, 30},
    {"txtPO", T::Capitals, E::Next, 30},
    {"txtDist", T::Capitals, E::Next, 30},
    {"txtState", T::Capitals, E::Next, 30},
    {"txtPhone", T::Capitals, E::Next, 30},
    {"txtPin", T::Capitals, E::Next, 10},
    {"txtIHouse", T::Capitals, E::Next, 30},
    {"txtIPO", T::Capitals, E::Next, 30},
    {"txtIDist", T::Capitals, E::Next, 30},
    {"txtIState", T::Capitals, E::Next, 30},
    {"txtIPhone", T::Capitals, E::Next, 30},
    {"txtIPin", T::Capitals, E::Next, 10},
    {"cmbCountry", T::Nothing, E::NoRule, 0},
    // Parents
    {"txtParentcode", T::NoRule, E::NoRule, 50},
    {"txtPFname", T::Capitals, E::Next, 50},
    {"txtPMname", T::Capitals, E::Next, 50},
    {"txtPFResAddress", T::Capitals, E::NewLine, 1000},
    {"txtPMResAddress", T::Capitals, E::NewLine, 1000},
    {"txtPFPhone", T::AsTyped, E::Next, 15},
    {"txtPFMobile", T::AsTyped, E::Next, 15},
    {"txtPMPhone", T::AsTyped, E::Next, 16},
    {"txtPMMobile", T::AsTyped, E::Next, 16},
    {"txtPFMail", T::AsTyped, E::Next, 30},
    {"txtPMMail", T::AsTyped, E::Next, 30},
    {"txtPFEmrPhone", T::AsTyped, E::Next, 30},
    {"txtPMEmrPhone", T::AsTyped, E::Next, 30},
    {"cmbPFProfession", T::AsTyped, E::Next, 0},
    {"cmbPMProfession", T::AsTyped, E::Next, 0},
    {"txtPFDesig", T::Capitals, E::Next, 0},
    {"txtPMDesig", T::Capitals, E::Next, 0},
    {"txtPFOffAddress", T::Capitals, E::NewLine, 0},
    {"txtPMOffAddress", T::Capitals, E::NewLine, 0},
    {"txtPFOPhone", T::AsTyped, E::Next, 16},
    {"txtPMOPhone", T::AsTyped, E::Next, 15},
    {"txtPFIncome", T::Numeric, E::Next, 9},
    {"txtPMIncome", T::Numeric, E::Next, 9},
    // Guardian, kin, emergency
    {"txtPGname", T::Capitals, E::Next, 50},
    {"txtPGResAddress", T::Capitals, E::NewLine, 0},
    {"txtPGPhone", T::AsTyped, E::Next, 16},
    {"txtPGMobile", T::AsTyped, E::Next, 16},
    {"txtPGMail", T::AsTyped, E::Next, 30},
    {"txtPGRelation", T::AsTyped, E::Next, 30},
    {"txtPGEmrPhone", T::AsTyped, E::Next, 16},
    {"cmbPGProfession", T::AsTyped, E::Next, 0},
    {"txtPGDesig", T::Capitals, E::Next, 50},
    {"txtPGOffice", T::Capitals, E::NewLine, 0},
    {"txtPGOPhone", T::Capitals, E::Next, 16},
    {"txtPGIncome", T::Capitals, E::Next, 30},
    {"txtKinAdmissionNo1", T::Own, E::Own, 8},
    {"txtKinAdmissionNo2", T::Own, E::Own, 8},
    {"txtKinName1", T::Capitals, E::Next, 35},
    {"txtKinName2", T::Capitals, E::Next, 35},
    {"dcKinClass1", T::AsTyped, E::Next, 0},
    {"dcKinClass2", T::AsTyped, E::Next, 0},
    {"cmbKinDiv1", T::None, E::Next, 0},
    {"cmbKinDiv2", T::None, E::Next, 0},
    {"cmbKinRelation1", T::None, E::Next, 0},
    {"cmbKinRelation2", T::None, E::Next, 0},
    {"txtEmrName", T::Capitals, E::Next, 50},
    {"txtEmrPhone", T::AsTyped, E::Next, 30},
    {"txtEmrMobile", T::AsTyped, E::Next, 30},
    {"txtEmrMail", T::AsTyped, E::Next, 30},
    // Academic details and the last school
    {"dcClass", T::AsTyped, E::Next, 0},
    {"cmbDiv", T::Nothing, E::NoRule, 0},
    {"cmbGroup", T::Nothing, E::NoRule, 0},
    {"dtpJoin", T::NoRule, E::Next, 0},
    {"txtTCNo", T::AsTyped, E::Next, 35},
    {"txtTCFrom", T::AsTyped, E::Next, 150},
    {"txtPrincipal", T::Capitals, E::Next, 35},
    {"txtEmailPrinc", T::AsTyped, E::Next, 35},
    {"txtPhonePrinc", T::Capitals, E::Next, 35},
    {"txtEmailSchool", T::NoRule, E::NoRule, 35},
    // Other details
    {"cmbLanguage", T::None, E::Next, 0},
    {"cmbProficiency", T::None, E::Own, 0},
    {"cmbAttnArea", T::None, E::Next, 0},
    {"txtAttnDescription", T::AsTyped, E::Own, 200},
};

// The column each text box of the window with a column of limited length is
// saved into; the student's, parents' and guardian's texts are unlimited.
struct FedColumn {
    // Object name of the text box, matched exactly.
    const char* field;
    const char* table;
    const char* column;
};

// No lengths stand here, only names that ui::feedsColumn is given. Two boxes may feed one column,
// as the two kin numbers do. A name the window lacks makes bindColumns throw.
const FedColumn kColumns[] = {
    {"txtAdmnNo", "Students", "sAdmnNo"},
    {"txtKinAdmissionNo1", "KinDetails", "kinsadmnno"},
    {"txtKinAdmissionNo2", "KinDetails", "kinsadmnno"},
    {"txtAttnDescription", "StudAttn", "vDescription"},
};

// Handles line edits, editable combo boxes and plain text editors; other widgets, and combo boxes
// without a line edit, are passed over. Zero or less means no limit.
void limitLength(QWidget* field, int maxLength)
{
    if (maxLength <= 0)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setMaxLength(maxLength);
    } else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(maxLength);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        // QPlainTextEdit has no length property, so the text is cut after the change: with a limit
        // of 1000, pasting 1200 characters leaves the first 1000. The editor is also the context
        // object, so the connection ends with it.
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, maxLength] {
            const QString current = text->toPlainText();
            if (current.size() <= maxLength)
                return;
            // setPlainText emits textChanged itself; blocking the signal keeps this handler from
            // being entered again by its own cut.
            QSignalBlocker block(text);
            text->setPlainText(current.left(maxLength));
            // setPlainText puts the cursor at the start, so it is moved to the end for typing to
            // go on there.
            text->moveCursor(QTextCursor::End);
        });
    }
}

// Turns a typed key code into the one the field receives, 0 meaning the key is dropped. Under
// None, code 97 gives 0 but 13 goes on to the Enter rule; under Nothing even 13 gives 0, because
// that test comes first. For NewLine and Own a 13 is not sent to EnterToTab.
int filtered(Typing typing, EnterKey enter, int code)
{
    if (typing == T::Nothing)
        return 0;
    int key = code;
    switch (typing) {
    case T::Capitals: key = modMain::UpperKey(key); break;
    case T::Numeric: key = modMain::NumericKeyFilter(key); break;
    case T::None:
        if (key != 13)
            return 0;
        break;
    default: break;
    }
    // Enter is tested on the filtered key, after the switch, so that Capitals, Numeric and None
    // share one rule for moving on.
    if (key == 13 && enter == E::Next)
        modMain::EnterToTab(key);
    return key;
}

} // namespace

namespace {

// The window's widgets by name, gathered in one walk instead of one search of
// the whole window per rule; a name two widgets share is left to findChild.
class AdmissionFieldsByName {
public:
    // Indexes the widgets as they are now. The first widget with a name is stored, a second one
    // replaces the entry with null, and a third finds that null entry and leaves it null. Widgets
    // without a name are skipped.
    explicit AdmissionFieldsByName(QWidget* window)
        : m_window(window)
    {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name.isEmpty())
                continue;
            const auto found = m_byName.constFind(name);
            m_byName.insert(name, found == m_byName.constEnd() ? widget : nullptr);
        }
    }
    // A null here means either an unknown name or a shared one; both go to findChild, which
    // returns null only if the window really has no such widget.
    QWidget* operator()(const char* name) const
    {
        const QString key = QLatin1String(name);
        QWidget* found = m_byName.value(key);
        return found ? found : m_window->findChild<QWidget*>(key);
    }

private:
    // Not owned. The window and its widgets must outlive the index, which is why it is kept as a
    // local of one call.
    QWidget* m_window;
    QHash<QString, QWidget*> m_byName;
};

} // namespace

// Meant to run once per window, after all controls are built: each further call would connect
// another textChanged handler to the text editors. A missing field stops the loop, with the rules
// before it already applied.
void applyEntryRules(QWidget* window)
{
    const AdmissionFieldsByName fields(window);
    for (const EntryRule& rule : kRules) {
        auto* field = fields(rule.field);
        if (!field)
            throw std::logic_error(std::string("The admission window has no field named ") + rule.field + '.');
        // The limit comes before the skip below, so fields without a key filter get theirs too:
        // txtParentcode takes 50 characters though its keys are left alone.
        limitLength(field, rule.maxLength);
        // NoRule with Next still needs a filter, because Enter has to move on from such fields,
        // for instance optSex0 and dtpDOB. NoRule with NewLine, as in txtIDMark, needs none.
        if (rule.typing == T::Own || (rule.typing == T::NoRule && rule.enter != E::Next))
            continue;
        const Typing typing = rule.typing;
        const EnterKey enter = rule.enter;
        // The filter outlives this loop, so it holds copies of the two values.
        ui::attachKeyFilter(field, [typing, enter](int code) { return filtered(typing, enter, code); });
    }
}

// Needs the controls to exist, as applyEntryRules does, and throws at the first missing box after
// binding those before it.
void bindColumns(QWidget* window)
{
    const AdmissionFieldsByName fields(window);
    for (const FedColumn& fed : kColumns) {
        QWidget* box = fields(fed.field);
        if (!box)
            throw std::logic_error(std::string("The admission window has no field ") + fed.field);
        ui::feedsColumn(box, QLatin1String(fed.table), QLatin1String(fed.column));
    }
}

} // namespace admission
