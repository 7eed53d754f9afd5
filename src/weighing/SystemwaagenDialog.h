#pragma once

#include <QString>

class tAltersgruppe;

// What the weigh flow needs of the dialog that weighs on the registered system scale. The scale link
// provides the dialog; the flow only sees this interface, so it can be plugged in at start-up (and
// replaced in tests).
class SystemwaagenDialog {
public:
    virtual ~SystemwaagenDialog() = default;

    // Prepares a weighing: the person ("Vorname Nachname"), the club text, the class the entry is in, the
    // tolerance in grams and the age group with the classes the weight may fall into (sorted by weight;
    // it stays owned by the caller and lives until the dialog has closed).
    virtual void initwiegen(const QString& psname, const QString& psVerein, const QString& psgemeldet,
                            int piOffset, tAltersgruppe* pioAltersgruppe) = 0;
    // Shows the dialog modally; 1 when a class was found and confirmed.
    virtual int exec() = 0;
    // After 1: the key of the class the weight fell into.
    virtual int resiGewichtPK() const = 0;
};
