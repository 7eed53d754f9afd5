#pragma once

#include <QSqlDatabase>

class Random;

namespace demo {

struct ParticipantCounts {
    int eintraege = 0; // Teilnehmer rows
    int personen = 0;
    int gewogen = 0;
    int allkategorie = 0;
    int kata = 0;
};

// Writes exactly `count` Teilnehmer rows (a person with an Allkategorie or Kata entry has more
// than one row) and the start positions of the classes already drawn. Keys run from 1.
ParticipantCounts writeParticipants(QSqlDatabase& db, Random& random, int count);

} // namespace demo
