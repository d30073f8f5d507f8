/*
 * Asks a question over one or two searchable lists and hands back the keys behind the user's
 * picks. The constructor fills the lists, the second only when `rows` is not empty. Index and text
 * changes in either list rerun one check that enables OK through chosenKey and chosenRow, the same
 * methods the caller reads after the dialog is accepted. Both look the current text up afresh, so
 * no choice is stored.
 */
#include "shell/orphan_entry_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// A list to choose from by name; typing finds one.
QComboBox* choiceList(const char* name, const QVector<db::OrphanEntry>& choices, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // setEditable creates the completer, so it must come before these calls. Typing "mat" offers
    // "Applied Maths" as well as "Maths".
    list->completer()->setCompletionMode(QCompleter::PopupCompletion);
    list->completer()->setFilterMode(Qt::MatchContains);
    list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    for (const db::OrphanEntry& choice : choices)
        list->addItem(choice.words, choice.key);
    // The first item added to an empty list becomes current; without this the dialog would open
    // with an entry already chosen.
    list->setCurrentIndex(-1);
    return list;
}

// Only a choice of the list: a text typed that names none chooses nothing.
QVariant chosenIn(const QComboBox* list)
{
    // The whole text must match, in either case: "maths" finds "Maths", "mat" finds nothing. The
    // first match is taken, so choices need words differing by more than case.
    const int at = list->findText(list->currentText(), Qt::MatchFixedString);
    return at < 0 ? QVariant() : list->itemData(at);
}

} // namespace

frmOrphanEntry::frmOrphanEntry(const QString& question, const QVector<db::OrphanEntry>& entries,
                               const QVector<db::OrphanEntry>& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrphanEntry"));
    setWindowTitle(QStringLiteral("Give Another"));

    lblQuestion = new QLabel(question, this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setWordWrap(true);

    cboEntry = choiceList("cboEntry", entries, this);
    if (!rows.isEmpty()) {
        lblRow = new QLabel(QStringLiteral("Which of them is given it?"), this);
        lblRow->setObjectName(QStringLiteral("lblRow"));
        cboRow = choiceList("cboRow", rows, this);
    }

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto chosen = [this] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(chosenKey().isValid() && (!cboRow || chosenRow().isValid()));
    };
    for (QComboBox* list : {cboEntry, cboRow})
        if (list) {
            connect(list, &QComboBox::currentIndexChanged, this, chosen);
            connect(list, &QComboBox::editTextChanged, this, chosen);
        }
    // No signal has come since the connections were made, so OK is set once by hand; it starts
    // disabled.
    chosen();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblQuestion);
    layout->addWidget(cboEntry);
    if (cboRow) {
        layout->addWidget(lblRow);
        layout->addWidget(cboRow);
    }
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

QVariant frmOrphanEntry::chosenKey() const
{
    return chosenIn(cboEntry);
}

QVariant frmOrphanEntry::chosenRow() const
{
    return cboRow ? chosenIn(cboRow) : QVariant();
}

} // namespace shell

#include "moc_orphan_entry_dialog.cpp"
