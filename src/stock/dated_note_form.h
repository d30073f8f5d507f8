#pragma once

#include "platform/ui/message_box.h"
#include "purchasing/stores_document_form.h"
#include "shell/signed_in_year.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include <exception>
#include <type_traits>
#include <utility>

namespace stock {

// A stores document chosen by its date: a number box and a date picker whose
// day lists the documents for Edit, and the document on display. What every
// such member does with them stands here once; the member keeps its records
// and the header fields of its own.
template <class Form>
class DatedNoteForm : public Form {
public:
    // The note on display (0 for none): Delete, Edit and the reading back act on it.
    int loadedNote() const { return m_loaded; }

protected:
    // The member's arguments go to the form; a form is never copied or moved.
    template <class First, class... Rest>
        requires(!std::is_base_of_v<Form, std::remove_cvref_t<First>>)
    explicit DatedNoteForm(First&& first, Rest&&... rest)
        : Form(std::forward<First>(first), std::forward<Rest>(rest)...)
    {
    }

    // The number box and the date picker, laid out by the member.
    void useDatedNote(QLineEdit* numberBox, QDateEdit* datePicker)
    {
        m_number = numberBox;
        m_date = datePicker;
        this->useNoteList(numberBox, datePicker);
    }
    // The member's records: the stored note's removal and its display.
    virtual void removeNote(int number) = 0;
    virtual void showStoredNote(int number) = 0;

    // The number a save writes under: 0 for a new note.
    int numberToSave() const { return this->mode() == Form::Editing ? m_loaded : 0; }
    void setLoaded(int number) { m_loaded = number; }
    // A transfer note just saved: a new note's number is shown in six digits;
    // an edited one keeps its number as shown.
    void showSavedTransferNote(int number, bool adding)
    {
        m_loaded = number;
        if (adding)
            m_number->setText(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
    }
    // Number and date of the note shown.
    void showNumberAndDate(int number, const QDate& date)
    {
        m_loaded = number;
        m_number->setText(QString::number(number));
        const QSignalBlocker block(m_date);
        m_date->setDate(date);
    }

    void LockEntry(bool locked) override
    {
        m_date->setEnabled(!locked);
        this->fmeDetail->setEnabled(!locked);
    }
    void ClearHeader() override
    {
        m_number->clear();
        {
            const QSignalBlocker block(m_date);
            m_date->setDate(shell::proposedDate());
        }
        this->LoadNoteList();
        this->showNoteList(false);
        m_loaded = 0;
    }
    bool ValidateNote() override
    {
        if (this->flxDetail->rowCount() == 0) {
            this->message(QStringLiteral("Atleast one item should be in item details!"));
            this->txtCode->setFocus();
            return false;
        }
        return true;
    }
    void DeleteNote() override
    {
        if (m_loaded != 0)
            removeNote(m_loaded);
    }
    void AfterSave() override
    {
        this->LoadNoteList();
        this->showNoteList(false);
    }
    void AfterDelete() override
    {
        m_loaded = 0;
        this->LoadNoteList();
    }
    void AfterNew() override
    {
        this->showNoteList(false);
        this->txtCode->setFocus();
    }
    void AfterEdit() override { this->LoadNoteList(); }
    void ViewHeader() override
    {
        if (m_loaded != 0)
            this->NoteChosen(m_loaded);
    }
    // Typing in the code or name box lists nothing unless the member looks items up.
    QVector<purchasing::ItemRow> SearchItemsByCode(const QString&) override { return {}; }
    QVector<purchasing::ItemRow> SearchItemsByName(const QString&) override { return {}; }
    void AcceptItem(const purchasing::ItemRow&) override {}
    void NoteChosen(int number) override
    {
        try {
            showStoredNote(number);
        } catch (const std::exception& error) {
            ui::MsgBox(QStringLiteral("ViewHeader") + QString::fromUtf8(error.what()));
        }
    }

private:
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    int m_loaded = 0;
};

} // namespace stock
