#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace report_cards {

// The report-card windows' banner: a dark blue strip picHeader holding the
// text in white (lblZone, Tahoma 14 bold, centred). Returns the strip; the
// label comes back through label.
QWidget* makeReportCardBanner(QWidget* parent, const QString& text, QLabel*& label);

// The report windows' heading strip picHeader: white, holding the heading
// (named headingName, 1.4 times the window's font). Returns the strip; the
// heading comes back through heading.
QWidget* makeWhiteHeader(QWidget* parent, const QString& headingName, const QString& text, QLabel*& heading);

} // namespace report_cards
