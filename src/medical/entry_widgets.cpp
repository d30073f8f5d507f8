/*
 * Builds ready-configured Qt widgets that belong to the given parent, which deletes them with
 * itself; the object name lets findChild or a style sheet address each one.
 */
#include "medical/entry_widgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace medical {

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

QPushButton* dotsButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(28);
    return button;
}

} // namespace medical
