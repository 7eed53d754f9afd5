#pragma once

#include <QString>

class ResultSet;

// Where the search box puts the cursor, in the list's current order; rows are never hidden.
// Ascending: the first row whose value in the sort column is not smaller than the typed text.
// Descending: the row before the first one whose value is not greater than the text, that is the last
// row still greater than it, where the rows beginning with the text end. When no row qualifies the
// cursor goes to the last row. The text is only compared, never put into SQL.
//
// Text columns compare without regard to case; number columns compare as numbers (the weight column
// as the shown kilograms, so "66,5" finds 66500 g). A sort column qualified by a table ("T.GradPK")
// searches the result column of that name ("GradPK"). Returns -1 (do not move) for an empty list, an
// unknown column, or a text that is no number for a number column.
int TeilnehmerSuchen(const ResultSet& liste, const QString& sortierSpalte, const QString& text,
                     bool absteigend);
