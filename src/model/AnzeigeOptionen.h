#pragma once

#include <QList>
#include <QString>

// What the participant list shows: the age groups (keys joined by "," without blanks, in the order of
// the display options dialog; empty = all) and whether weighed participants are listed.
struct TAnzeigeOptionen {
    QString sAltersgruppen;
    bool bGewogeneAnzeigen = true;
};

// The age-group keys of a stored list. The list comes from per-user storage that anyone can edit and
// ends up in the list query, so only a comma-separated list of integers counts; anything else is
// treated as empty (every age group).
QList<int> AltersgruppenSchluessel(const QString& text);
QString AltersgruppenText(const QList<int>& schluessel);

// The main window's form storage "frmTeilnehmer" (per user, across runs).
QString TeilnehmerFensterSchluessel();
TAnzeigeOptionen AnzeigeOptionenLesen();
void AnzeigeOptionenSchreiben(const TAnzeigeOptionen& optionen);
