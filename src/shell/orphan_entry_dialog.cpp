#include "shell/orphan_entry_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

frmOrphanEntry::frmOrphanEntry(const QString& question, const QVector<db::OrphanEntry>& entries, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrphanEntry"));
    setWindowTitle(QStringLiteral("Give Another"));

    lblQuestion = new QLabel(question, this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setWordWrap(true);

    cboEntry = new QComboBox(this);
    cboEntry->setObjectName(QStringLiteral("cboEntry"));
    cboEntry->setEditable(true);
    cboEntry->setInsertPolicy(QComboBox::NoInsert);
    cboEntry->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cboEntry->completer()->setFilterMode(Qt::MatchContains);
    cboEntry->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    for (const db::OrphanEntry& entry : entries)
        cboEntry->addItem(entry.words, entry.key);
    cboEntry->setCurrentIndex(-1);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto chosen = [this] { buttons->button(QDialogButtonBox::Ok)->setEnabled(chosenKey().isValid()); };
    connect(cboEntry, &QComboBox::currentIndexChanged, this, chosen);
    connect(cboEntry, &QComboBox::editTextChanged, this, chosen);
    chosen();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblQuestion);
    layout->addWidget(cboEntry);
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

QVariant frmOrphanEntry::chosenKey() const
{
    // Only an entry of the list: a text typed that names none chooses nothing.
    const int at = cboEntry->findText(cboEntry->currentText(), Qt::MatchFixedString);
    return at < 0 ? QVariant() : cboEntry->itemData(at);
}

} // namespace shell

#include "moc_orphan_entry_dialog.cpp"
