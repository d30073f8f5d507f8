#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace report_cards {

// The report-card windows' banner: a dark blue strip picHeader holding the
// text in white (lblZone, Tahoma 14 bold, centred). Returns the strip; the
// label comes back through label.
QWidget* makeReportCardBanner(QWidget* parent, const QString& text, QLabel*& label);

} // namespace report_cards
