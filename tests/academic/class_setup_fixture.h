#pragma once

// Class Setup with a new class being entered, as the office types and
// chooses it, for the tests of what its Save stores.

#include "academic/class_master.h"
#include "support/combo_steps.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace classsetupfixture {

// The window open on a new class GRADE ONE of the level PRIMARY, 8 periods a
// day; nothing saved yet.
inline std::unique_ptr<academic::frmClass> enteringGradeOne()
{
    auto w = std::make_unique<academic::frmClass>();
    w->show();
    w->cmdOprn[ui::CodeTableForm::New]->click();
    QTest::keyClicks(w->txtClassName, QStringLiteral("grade one"));
    testsupport::chooseEntry(w->cmbCategory, QStringLiteral("PRIMARY"));
    testsupport::chooseEntry(w->cmbNoPeriods, QStringLiteral("8"));
    return w;
}

} // namespace classsetupfixture
